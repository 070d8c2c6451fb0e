#pragma once

#include <string>
#include <vector>

#include "appui/settings/panels/SettingsPanelBase.h"

namespace appui {

/// One row of the hidden panel.
struct VexlorSetting {
    enum Kind { kCheckbox = 1, kHidden = 2, kLabel = 3, kButton = 4 };

    int kind;
    std::string text;
    std::string key;  ///< empty for a row without a preference
    int tag;
    std::string spare = {};
};

/// The developer tab: switches bound to preferences, buttons that reset stored state, and the onboarding state.
class SettingsPanelSecret : public SettingsPanelBase {
public:
    enum Tag {
        kShowSafeArea = 1,
        kNewFeatureIcons = 2,
        kResetCourses = 4,
        kDeleteCourses = 5,
        kDeleteTutorials = 6,
        kStepOnboarding = 7,
        kShowOnboarding = 8,
        kDeleteMCAddons = 9,
        kConditionalDialogs = 10,
        kOnboardingState = 30,
    };

    static SettingsPanelSecret* create(engine::Size size) { return engine::create<SettingsPanelSecret>(size); }
    static std::vector<VexlorSetting> rows();

    float initScrollViewControls(ScrollViewWithMenuV2* scrollView) override;
    void onExit() override;

    void _onCheckboxChanged(engine::MenuItem* sender);
    void _onButtonSelected(engine::MenuItem* sender);

    /// "Tour seen: 2, edition: Home".
    static std::string _getOnboardingState();
    /// Moves the tour count and the edition on to the next state of their cycle.
    static void _setOnboarding();
    void _deleteMCAddons();

private:
    std::vector<VexlorSetting> m_vSettings;
    engine::Ref<engine::Label> m_pOnboardingState;
};

}
