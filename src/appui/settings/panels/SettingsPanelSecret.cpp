/*
 * Builds a list of developer controls from a table of rows and handles their use. Checkboxes read
 * and write the preference named by their row, while buttons run an action chosen by their tag.
 * The tags join the table, the controls and the handlers, so they must stay unique within the
 * table. One button steps a stored tour count and edition through a cycle, and a label shows the
 * current pair.
 */
#include "appui/settings/panels/SettingsPanelSecret.h"

#include <algorithm>

#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/courses/Course.h"
#include "data/mcaddons/MinecraftFileManager.h"
#include "data/net/HttpRequest.h"
#include "data/projects/store/ProjectCleanup.h"
#include "data/projects/sync/ProjectRequests.h"
#include "data/storage/Prefs.h"
#include "engine/core/Log.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/controls/LabelledToggle.h"
#include "widgets/screen/Navigation.h"

using namespace engine;

namespace appui {

namespace {

constexpr float kLeft = 8;
constexpr const char* kTourKey = "app.has_seen_tour";

}

// Describes the tab from top to bottom. A checkbox needs a key, since its state lives in the
// preferences; the other rows leave it empty and are told apart by their tag. A text that starts
// with TEXT_ is looked up for translation when the tab is built.
std::vector<VexlorSetting> SettingsPanelSecret::rows() {
    using enum VexlorSetting::Kind;
    const bool mcFiles = data::AppFeatureFlags::appUsesFilesForMCAddons();
    return {
        {kCheckbox, "Show Safe Area", "settings.secret.show_safe_area", kShowSafeArea},
        {kCheckbox, "Show conditional dialogs", "settings.secret.show_conditional_dialogs", kConditionalDialogs},
        {kButton, "Enable new feature icons", "", kNewFeatureIcons},
        {kButton, "TEXT_PARENTS_SECTION_RESET_COURSES", "", kResetCourses},
        {kButton, "TEXT_PARENTS_SECTION_DELETE_COURSES", "", kDeleteCourses},
        {kButton, "TEXT_PARENTS_SECTION_DELETE_TUTORIALS", "", kDeleteTutorials},
        {kButton, "TEXT_PARENTS_SECTION_SET_ONBOARDING", "", kStepOnboarding},
        {kLabel, "", "", kOnboardingState},
        {kButton, "Show Onboarding", "", kShowOnboarding},
        {mcFiles ? kButton : kHidden, "Delete Minecraft addons", "", kDeleteMCAddons},
    };
}

float SettingsPanelSecret::initScrollViewControls(ScrollViewWithMenuV2* scrollView) {
    m_vSettings = rows();
    const data::Prefs* prefs = data::Prefs::prefs();
    float y = -dp(20);
    // y is the top edge of the next control; each visible row lowers it by its own height plus
    // dp(20).
    for (const VexlorSetting& row : m_vSettings) {
        // Texts without a key are shown as they stand, in every language.
        const std::string text = row.text.starts_with("TEXT_") ? tr(row.text) : row.text;
        switch (row.kind) {
            case VexlorSetting::kCheckbox: {
                auto* box = VexlorCheckbox::createWithTarget(weakCall(this, &SettingsPanelSecret::_onCheckboxChanged),
                                                             text, dp(20));
                box->setTag(row.tag);
                // Compared as text, matching what _onCheckboxChanged writes: a value other than
                // "true" shows an unchecked box.
                box->setChecked(prefs->getValue(row.key) == "true");
                _addButton(box, dp(kLeft), y);
                y -= heightOf(box) + dp(20);
                break;
            }
            case VexlorSetting::kButton: {
                auto* button = SystemButton::create(SystemButtonType::Accent, text, fonts::kBold, dp(28));
                button->setTag(row.tag);
                button->setCallback(weakCall(this, &SettingsPanelSecret::_onButtonSelected));
                _addButton(button, dp(kLeft), y);
                y -= heightOf(button) + dp(20);
                break;
            }
            case VexlorSetting::kLabel: {
                // The onboarding label has no text in the table because its content is worked out
                // here and again after each step.
                const bool state = row.tag == kOnboardingState;
                Label* label =
                    _addLabel(state ? _getOnboardingState() : text, dp(20), dp(kLeft), y,
                              {.width = scrollView->getViewSize().width - dp(kLeft), .align = TextAlignment::Left});
                label->setTag(row.tag);
                // Kept so that the step button can replace the text without building the tab
                // again.
                if (state) m_pOnboardingState = label;
                y -= heightOf(label) + dp(20);
                break;
            }
            // Hidden rows end here: they get no control and leave y alone, so no gap shows in
            // their place.
            default: break;
        }
    }
    data::ProjectRequests::clearPendingRequests();
    return y;
}

// The shared HttpRequest and the target held by Course are not owned by this panel, so leaving it
// has to cancel and clear them explicitly. The cancel is not limited to requests started by the
// buttons here.
void SettingsPanelSecret::onExit() {
    SettingsPanelBase::onExit();
    data::HttpRequest::sharedHttpRequest()->cancelPendingRequests(true);
    data::Course::setCourseReceivedTarget(nullptr, nullptr);
}

void SettingsPanelSecret::_onCheckboxChanged(MenuItem* sender) {
    auto* box = dynamic_cast<VexlorCheckbox*>(sender);
    if (!box || m_vSettings.empty()) return;
    // The tag is the only link from a box to its preference; the key itself is not stored in the
    // control.
    auto row = std::ranges::find(m_vSettings, box->getTag(), &VexlorSetting::tag);
    if (row == m_vSettings.end()) {
        engine::log("ERROR: missing setting for tag {}", box->getTag());
        row = m_vSettings.begin();
    }
    data::Prefs::prefs()->setValue(row->key, box->isSelected() ? "true" : "false");
}

void SettingsPanelSecret::_onButtonSelected(MenuItem* sender) {
    if (!sender) return;
    UIController* router = UIController::sharedInstance();
    switch (sender->getTag()) {
        case kNewFeatureIcons: data::Prefs::prefs()->setBoolValueIfDifferent("app.mkt.hulevels", false); return;
        case kResetCourses:
            data::Course::resetAllProgress();
            // Cleared once the stored progress is reset, so that the router does not go on with a
            // course from before the reset.
            router->clearCourse();
            return;
        case kDeleteCourses:
            data::Course::deleteAllCoursesFromDevice();
            router->clearCourse();
            return;
        case kDeleteTutorials: data::ProjectCleanup::deleteAllTutorials(); return;
        case kStepOnboarding:
            _setOnboarding();
            // _setOnboarding is static and changes only the preferences, so the label has to be
            // refreshed here.
            if (m_pOnboardingState) m_pOnboardingState->setString(_getOnboardingState());
            return;
        case kShowOnboarding: router->switchSeedNextScene(false); return;
        case kDeleteMCAddons: _deleteMCAddons(); return;
        default: return;
    }
}

// A tour count that was never stored reads as 0. "Unknown" covers an empty app id as well as one
// that is neither home nor school.
std::string SettingsPanelSecret::_getOnboardingState() {
    const data::Prefs* prefs = data::Prefs::prefs();
    const std::string edition = prefs->getAppId();
    const char* name = edition == data::Prefs::kHomeApp     ? "Home"
                       : edition == data::Prefs::kSchoolApp ? "School"
                                                            : "Unknown";
    return tr("TEXT_PARENTS_SECTION_ONBOARDING_STATE_FORMAT", prefs->getIntValue(kTourKey, 0), std::string(name));
}

// The cycle has seven states, written as count and edition: 0 unknown, 2 home, 2 unknown, 2
// school, 1 home, 1 unknown, 1 school, then 0 unknown again. A count of 0 leads to 2 home whatever
// the edition is. With another count, an app id outside the three editions stops the method before
// anything is written, as does a negative count.
void SettingsPanelSecret::_setOnboarding() {
    data::Prefs* prefs = data::Prefs::prefs();
    const int count = prefs->getIntValue(kTourKey, 0);
    const std::string stored = prefs->getAppId();
    // An empty id counts as the unknown edition. The view may point into stored, which therefore
    // has to outlive it.
    const std::string_view edition = stored.empty() ? data::Prefs::kUnknownApp : std::string_view(stored);
    const bool home = edition == data::Prefs::kHomeApp;
    const bool school = edition == data::Prefs::kSchoolApp;
    const bool unknown = edition == data::Prefs::kUnknownApp;

    // The home and unknown branches change only the edition, so the count keeps this starting
    // value.
    int nextCount = count;
    std::string_view nextEdition;
    if (count == 0) {
        nextCount = 2;
        nextEdition = data::Prefs::kHomeApp;
    } else if (count < 0 || !(home || school || unknown)) {
        return;
    } else if (home) {
        nextEdition = data::Prefs::kUnknownApp;
    } else if (unknown) {
        nextEdition = data::Prefs::kSchoolApp;
    } else {
        // From school the count steps down: 1 goes to 0, and 2 or more to 1.
        nextCount = count == 1 ? 0 : 1;
        nextEdition = count == 1 ? data::Prefs::kUnknownApp : data::Prefs::kHomeApp;
    }
    prefs->setValue(kTourKey, nextCount, data::Prefs::Write::Flush);
    prefs->setAppId(nextEdition);
}

// The feature flag is tested here too, although rows() already hides the button without it. After
// the permission dialog the deletion does not resume by itself, because the dialog gets an empty
// callback: the button has to be pressed again.
void SettingsPanelSecret::_deleteMCAddons() {
    if (!data::AppFeatureFlags::appUsesFilesForMCAddons()) return;
    data::Prefs::prefs()->debugInitMCPermisions();
    MinecraftFileManager folder;
    if (folder.hasPermissions()) {
        folder.deleteVexlorContent();
        return;
    }
    // Without the folder permission there is nothing that the app may delete: ask for it.
    widgets::Navigation::current().showMCPermissionsDialog(true, {});
}

}
