#pragma once

#include <vector>

#include "appui/settings/panels/SettingsPanelBase.h"
#include "engine/ui/EditBox.h"

class VexlorCheckbox;

namespace appui {

/// One row of the classroom tab's description.
struct ClassroomRow {
    enum Kind { kField = 1, kGap = 2, kStep = 3, kParagraph = 4, kUp = 5, kDown = 6, kEnd = 7 };

    int kind;
    const char* text = "";
    const char* key = "";
    int labelTag = 0;
    int editTag = 0;
    const char* hint = "";
};

/// The classroom tab: classroom mode, the name of the drone that the class pairs with, and how to set it up.
class SettingsPanelClassroom : public SettingsPanelBase, public engine::EditBoxDelegate {
public:
    static constexpr int kDroneLabelTag = 1;
    static constexpr int kDroneFieldTag = 2;

    static SettingsPanelClassroom* create(engine::Size size) { return engine::create<SettingsPanelClassroom>(size); }
    /// Ends with the row whose edit tag is -1.
    static std::vector<ClassroomRow> getDescription();

    float initScrollViewControls(ScrollViewWithMenuV2* scrollView) override;
    void refreshClassroomSettings();

    void teacherDashboardSelected();
    void onClassroomModeChanged();
    void editBoxEditingDidEnd(engine::EditBox* editBox) override;

    VexlorCheckbox* getClassroomCheckbox() const { return m_pClassroom; }

private:
    engine::Ref<VexlorCheckbox> m_pClassroom;
};

}
