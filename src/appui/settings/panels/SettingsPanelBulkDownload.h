#pragma once

#include <array>
#include <deque>

#include "appui/settings/panels/BulkDownloadCategory.h"
#include "appui/settings/panels/SettingsPanelBase.h"

class VexlorCheckbox;

namespace appui {

/// The check boxes of the bulk download, by which the user chooses what to fetch for offline use. The choice is kept
/// when the panel leaves the scene.
class SettingsPanelBulkDownload : public SettingsPanelBase {
public:
    static constexpr int kCategories = 5;

    static SettingsPanelBulkDownload* create(engine::Size size) {
        return engine::create<SettingsPanelBulkDownload>(size);
    }

    float initScrollViewControls(ScrollViewWithMenuV2* scrollView) override;
    void onExit() override;

    /// The checked groups, in the order of `BulkDownloadCategory`.
    std::deque<BulkDownloadCategory> getSettings() const;
    void restorePersistentInstanceState();
    void savePersistentInstanceState() const;

    /// Null for a group that is not offered.
    VexlorCheckbox* getCheckbox(BulkDownloadCategory category) const { return m_vBoxes[static_cast<size_t>(category)]; }

private:
    float _addBox(BulkDownloadCategory category, float y);

    std::array<engine::Ref<VexlorCheckbox>, kCategories> m_vBoxes;
};

}
