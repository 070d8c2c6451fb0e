#pragma once

#include <string>
#include <vector>

#include "appui/settings/panels/SettingsCourseCard.h"
#include "appui/settings/panels/SettingsPanelBase.h"

namespace appui {

/// The course tab: one card for each installed course, and a button that downloads all courses at once.
class SettingsPanelCourses : public SettingsPanelBase, public SettingsCourseCardListener {
public:
    static SettingsPanelCourses* create(engine::Size size) { return engine::create<SettingsPanelCourses>(size); }

    float initScrollViewControls(ScrollViewWithMenuV2* scrollView) override;
    void onAnswerKeysSelected(int index) override;

    const std::vector<std::string>& getGuids() const { return m_vGuids; }

protected:
    void _onOneTimeTokenReceivedSuccess(const std::string& token) override;
    void _onOneTimeTokenReceivedError() override;

private:
    void _openAnswerKeys(std::string_view token) const;
    void _bulkDownloadSelected();

    std::vector<std::string> m_vGuids;
    int m_iAnswerKeysIndex = -1;
};

}
