/*
 * Stacks the sections of the account tab from y = 0 downwards: each `_add` method takes the y of
 * its top and answers the y at which the next section starts. The controls take their first state
 * from the preferences, the privileges and the signed-in user. Their handlers store the new choice
 * first and then, where the tab's look depends on it, have the whole screen rebuilt. The scroll
 * distance crosses that rebuild in `g_keptScroll`, which `_refreshKeepingPlace` sets and `init`
 * reads.
 */
#include "appui/settings/panels/SettingsPanelAccount.h"

#include <optional>

#include "appui/settings/panels/SettingsPanelAccountIdHelper.h"
#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/account/UserItem.h"
#include "data/content/Privileges.h"
#include "data/courses/Course.h"
#include "data/net/BrowserUrlUtils.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/storage/Prefs.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/CppUtil.h"
#include "widgets/buttons/LanguageSelectorButton.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/controls/LabelledToggle.h"
#include "widgets/screen/VexlorLayer.h"
#include "widgets/text/IconLabel.h"

using namespace engine;
using util::BrowserContentType;

namespace appui {

namespace {

constexpr float kModeSize = 16;
constexpr float kCheckboxSize = 20;
constexpr float kLinkSize = 28 * 0.8f;
constexpr float kDescriptionSize = 16;
constexpr float kSecondModeOffset = 200;
constexpr float kLinkGap = 32;
constexpr float kLinkLeft = 16;

/// How far below its top the panel that asked for the rebuild under way was scrolled.
std::optional<float> g_keptScroll;

// `key` is a translation key. The button is not placed yet; the caller does that with
// `_addButton`, once its size is known.
SystemButton* makeLink(std::string_view key, MenuItem::Handler handler) {
    auto* link = SystemButton::create(SystemButtonType::LinkTight, tr(key), fonts::kBold, dp(kLinkSize));
    link->setCallback(std::move(handler));
    return link;
}

}

// `index` decides the place of a button, `tag` tells the handler which one was chosen, and `text`
// is a translation key that is looked up when the button is made.
std::vector<AppModeDescription> SettingsPanelAccount::getAppModes() {
    return {{0, kHomeModeTag, "TEXT_SETTINGS_ACCOUNT_MODE_HOME"},
            {1, kSchoolModeTag, "TEXT_SETTINGS_ACCOUNT_MODE_SCHOOL"}};
}

bool SettingsPanelAccount::init(Size size) {
    // The base builds the whole content here, so the limits of the scroll view that are used below
    // are those of the new content.
    if (!SettingsPanelBase::init(size)) return false;
    // A rebuild that this panel asked for shows the part that the grown-up was working on.
    if (ScrollViewWithMenuV2* scroll = getScrollView(); g_keptScroll) {
        // The distance is measured from the top, because the content may change its height in the
        // rebuild. If the top was at -400 and the view at -250, 150 was kept; with a new top at
        // -500 the view goes to -350. The clamp covers content that became too short for that.
        const Point top = scroll->minContainerOffset();
        scroll->setContentOffset(scroll->clampOffset({top.x, top.y + *g_keptScroll}));
    }
    return true;
}

// The distance is set only while `refresh` runs, so a panel that is opened in any other way starts
// without it. After `refresh` no member is touched, only the file's own variable.
void SettingsPanelAccount::_refreshKeepingPlace() {
    const ScrollViewWithMenuV2* scroll = getScrollView();
    g_keptScroll = scroll->getContentOffset().y - scroll->minContainerOffset().y;
    UIController::sharedInstance()->refresh();
    g_keptScroll.reset();
}

// A section that is not offered leaves `y` as it was, so the next one moves up without a gap. The
// links come last and are always added, so their bottom is the bottom of the content.
float SettingsPanelAccount::initScrollViewControls(ScrollViewWithMenuV2* /*scrollView*/) {
    float y = 0;
    if (data::AppFeatureFlags::appSupportsSchoolMode()) y = _addModes(y);
    if (VexlorI18N::isEnglish()) y = _addAccount(y);
    if (data::AppFeatureFlags::appSupportsCommunity()) y = _addPublishing(y);
    if (data::AppFeatureFlags::appSupportsLanguageOverrides()) y = _addLanguage(y);
    return _addLinks(y);
}

// The header and the first row of buttons hang from the same `y`, in two columns. As y falls
// downwards, `std::min` picks the lower of two edges.
float SettingsPanelAccount::_addModes(float y) {
    Label* header = _addLabel(tr("TEXT_SETTINGS_ACCOUNT_MODE_HEADER"), dp(kHeaderSize), 0, y);
    float bottom = y - heightOf(header);
    for (const AppModeDescription& mode : getAppModes()) {
        _addModeRadioButton(mode, y);
        // A button is placed by its centre, so half its height is taken off to get its lower edge:
        // with the top at 0 and a height of 30, the centre is at -15 and the edge at -30.
        bottom = std::min(bottom, m_vModes.back()->getPositionY() - heightOf(m_vModes.back()) / 2);
    }
    return _addSeparator(bottom);
}

void SettingsPanelAccount::_addModeRadioButton(const AppModeDescription& mode, float top) {
    auto* button = VexlorRadioButton::createWithTarget(weakCall(this, &SettingsPanelAccount::_onModeSelected),
                                                       tr(mode.text), dp(kModeSize));
    button->setTag(mode.tag);
    const bool school = data::Prefs::prefs()->isSchoolApp();
    // The one stored edition decides both buttons, so exactly one of the two is selected.
    button->setSelected(mode.tag == kSchoolModeTag ? school : !school);
    // Two buttons share a row: index 0 goes to the first column and index 1 to the second, 200
    // points further right, while an index of 2 would begin the next row.
    const float x = dp(kColumn) + (mode.index % 2 == 1 ? dp(kSecondModeOffset) : 0);
    const int rowIndex = mode.index / 2;
    const auto row = static_cast<float>(rowIndex);
    _addButton(button, x, top - row * (heightOf(button) + dp(kGap)));
    // `_addModes` reads the button just added from the back of this list.
    m_vModes.emplace_back(button);
}

float SettingsPanelAccount::_addAccount(float y) {
    Label* header = _addLabel(tr("TEXT_SETTINGS_ACCOUNT_TYPE_HEADER"), dp(kHeaderSize), 0, y);
    float bottom = y - heightOf(header);
    // `row` is the top of the next free row in the value column and moves down with each item that
    // is added there.
    float row = y;
    if (data::AppFeatureFlags::appShouldEnableSchoolOnlyCapability()) {
        Label* school = _addLabel(tr("TEXT_SETTINGS_ACCOUNT_TYPE_SCHOOL"), dp(kHeaderSize), dp(kColumn), row);
        row -= heightOf(school) + dp(kGap);
    }
    const Ref<data::UserItem> user = data::UserItem::create(true);
    const bool signedIn = user->isSignedIn();
    // The link is for a signed-in user whose role is "parent", in the home edition and in English.
    if (signedIn && user->getRole() == "parent" && data::Prefs::prefs()->isHomeApp() && VexlorI18N::isEnglish()) {
        auto* manage = makeLink("TEXT_SETTINGS_MANAGE", weakCall(this, &SettingsPanelAccount::_manageAccountSelected));
        _addButton(manage, dp(kColumn), row);
        row -= heightOf(manage) + dp(kGap);
    }
    // The name row has a label of its own at the left, so it never shares the header's row.
    if (row == y) row -= heightOf(header) + dp(kGap);
    const float nameHeight = SettingsPanelAccountIdHelper::createAndAddControls(
        getScrollView(), tr("TEXT_SETTINGS_ACCOUNT_ID"), 0, dp(kColumn), row);
    row -= nameHeight;
    bottom = std::min(bottom, row);
    if (data::AppFeatureFlags::appSupportsDeleteAccount() && signedIn && VexlorI18N::isEnglish()) {
        row -= dp(kGap);
        auto* look =
            IconLabel::create("settings/icon-remove.png", tr("TEXT_SETTINGS_ACCOUNT_DELETE_ACCOUNT"), dp(kHeaderSize));
        auto* remove = SpriteButton::create(look, weakCall(this, &SettingsPanelAccount::_deleteAccountSelected));
        _addButton(remove, dp(kColumn), row);
        // No comparison is needed here, as this button hangs below everything that `bottom`
        // covered so far.
        bottom = row - heightOf(remove);
    }
    return _addSeparator(bottom);
}

float SettingsPanelAccount::_addPublishing(float y) {
    Label* header = _addLabel(tr("TEXT_SETTINGS_LABEL_PUBLISHING_HEADER"), dp(kHeaderSize), 0, y);
    m_pPublishing = VexlorCheckbox::createWithTarget(weakCall(this, &SettingsPanelAccount::onAllowPublishingChanged),
                                                     tr("TEXT_SETTINGS_CHECKBOX_LABEL_PUBLISHING"), dp(kCheckboxSize));
    m_pPublishing->setChecked(data::Privileges::canPublish());
    _addButton(m_pPublishing.get(), dp(kColumn), y);
    // The description hangs under the check box, not under the header, and wraps in the width that
    // is left to the right of the column.
    const float below = y - heightOf(m_pPublishing) - dp(8);
    Label* text = _addLabel(tr("TEXT_SETTINGS_LABEL_PUBLISHING_DESCRIPTION"), dp(kDescriptionSize), dp(kColumn), below,
                            {.width = getContentSize().width - dp(kColumn), .align = TextAlignment::Left});
    return _addSeparator(std::min(y - heightOf(header), below - heightOf(text)));
}

float SettingsPanelAccount::_addLanguage(float y) {
    Label* header = _addLabel(tr("TEXT_SETTINGS_LANG_HEADER"), dp(kHeaderSize), 0, y);
    m_pOverride = VexlorCheckbox::createWithTarget(weakCall(this, &SettingsPanelAccount::onOverrideDeviceLanguage),
                                                   tr("TEXT_SETTINGS_CHECKBOX_LABEL_OVERRIDE_DEVICE_LANGUAGE"),
                                                   dp(kCheckboxSize));
    m_pOverride->setChecked(data::Prefs::prefs()->isDeviceLanguageOverridden());
    _addButton(m_pOverride.get(), dp(kColumn), y);

    // The button shows the language in effect, whether it comes from the device or from the user's
    // choice.
    m_pLanguageButton = LanguageSelectorButton::create(VexlorI18N::getLanguageDescription().displayName);
    m_pLanguageButton->setSize(dpSize(400, 40));
    m_pLanguageButton->setCallback(weakCall(this, &SettingsPanelAccount::onChooseLanguage));
    // A language can be chosen only while the override is on. The check box already has its stored
    // state at this point, so the button can follow it.
    m_pLanguageButton->setEnabled(m_pOverride->isSelected());
    const float below = y - heightOf(m_pOverride) - dp(8);
    _addButton(m_pLanguageButton.get(), dp(kColumn), below);
    return _addSeparator(std::min(y - heightOf(header), below - heightOf(m_pLanguageButton)));
}

// The links are collected first, since which of them exist depends on the app, and are then set
// side by side. The privacy policy is always among them, so the row is never empty.
float SettingsPanelAccount::_addLinks(float y) {
    std::vector<SystemButton*> links;
    if (VexlorI18N::supportsTerms()) {
        links.push_back(makeLink("TEXT_SETTINGS_LINK_TERMS", weakCall(this, &SettingsPanelAccount::termsSelected)));
    }
    links.push_back(
        makeLink("TEXT_SETTINGS_LINK_PRIVACY_POLICY", weakCall(this, &SettingsPanelAccount::privacyPolicySelected)));
    if (data::AppFeatureFlags::appShouldEnableSchoolOnlyCapability()) {
        links.push_back(makeLink("TEXT_SETTINGS_LINK_ADDITIONAL_TERMS",
                                 weakCall(this, &SettingsPanelAccount::additionalTermsSelected)));
    }
    if (data::AppFeatureFlags::appIsEnglishApp()) {
        links.push_back(
            makeLink("TEXT_SETTINGS_LINK_LICENSES", weakCall(this, &SettingsPanelAccount::_licenseSelected)));
    }
    float x = dp(kLinkLeft);
    float bottom = y;
    for (SystemButton* link : links) {
        _addButton(link, x, y);
        // With links 100 wide and a multiplier of 1, the first starts at 16 and the second at 16 +
        // 100 + 32 = 148.
        x += widthOf(link) + dp(kLinkGap);
        bottom = std::min(bottom, y - heightOf(link));
    }
    return bottom - dp(kGap);
}

// Handlers

void SettingsPanelAccount::_onModeSelected(MenuItem* sender) {
    // A null sender, like any tag but the school one, selects the home edition. The edition is
    // stored before the rebuild, because the new buttons read it from the preferences.
    data::Prefs::prefs()->setAppId(sender && sender->getTag() == kSchoolModeTag ? data::Prefs::kSchoolApp
                                                                                : data::Prefs::kHomeApp);
    _refreshKeepingPlace();
}

// The spinner stays up until one of the two token handlers below takes it down, so both must hide
// it.
void SettingsPanelAccount::_manageAccountSelected() {
    if (!VexlorLayer::isConnected()) return _okPrompt(tr("TEXT_SETTINGS_MANAGE_OFFLINE_ERROR"));
    _showSpinner();
    _fetchOneTimeToken();
}

void SettingsPanelAccount::_onOneTimeTokenReceivedSuccess(const std::string& token) {
    _hideSpinner();
    util::BrowserUrlUtils::openContentUrl(BrowserContentType::ParentDashboard, {}, token);
}

// Comes both for a failed request and for a reply that holds no usable token.
void SettingsPanelAccount::_onOneTimeTokenReceivedError() {
    _hideSpinner();
    _okPrompt(tr("TEXT_SETTINGS_MANAGE_SERVER_ERROR"));
}

void SettingsPanelAccount::onAllowPublishingChanged() {
    data::Privileges::setCanPublish(m_pPublishing->isSelected());
}

void SettingsPanelAccount::onOverrideDeviceLanguage() {
    // The rebuilds below can take this panel off the screen, and `self` keeps it alive until the
    // method has ended.
    const Ref self = this;
    data::Prefs::prefs()->setDeviceLanguageOverridden(m_pOverride->isSelected());
    if (data::AppFeatureFlags::appSupportsLanguageOverrides() && m_pLanguageButton) {
        m_pLanguageButton->setEnabled(m_pOverride->isSelected());
    }
    _refreshLanguage();
    // `_refreshLanguage` returns without a rebuild if the language in effect stayed the same, so
    // this call makes sure that there is one.
    _refreshKeepingPlace();
}

void SettingsPanelAccount::onChooseLanguage() {
    // The dialog goes into the running scene, not into this panel, and so lies at dialog depth
    // over the whole screen. Without a scene nothing opens. The choice comes back through
    // `onLanguageSelected`.
    Scene* running = Director::sharedInstance()->getRunningScene();
    LanguageSelectorDialog* dialog = running ? LanguageSelectorDialog::create() : nullptr;
    if (!dialog) return;
    dialog->setListener(this);
    running->addChild(dialog, depth::kDialog);
    dialog->showTopDown();
}

void SettingsPanelAccount::onLanguageSelected(LanguageDescription language) {
    // Holds the panel through the rebuild that `_refreshLanguage` may start.
    const Ref self = this;
    data::Prefs::prefs()->setAppLanguage(language.code);
    _refreshLanguage();
}

void SettingsPanelAccount::_refreshLanguage() {
    // Nothing below is needed if the language in effect did not change.
    if (!VexlorI18N::refreshAppLanguage()) return;
    UIController* router = UIController::sharedInstance();
    // The guid is copied first, so that the argument does not depend on the course object that
    // `setCourse` is about to set anew.
    if (data::Course* course = router->getCurrentCourse()) router->setCourse(std::string(course->getGuid()), true);
    _refreshKeepingPlace();
    data::ProjectCategory::create()->deleteCachedProjects();
    // The summaries are dropped before the broadcast, so that whoever reads them in answer to it
    // does not get those from before the switch.
    data::Course::clearCourseSummaries();
    data::CppUtil::broadcastAvailableCourses();
}

// The legal pages need no token, so this handler and the three below open them directly, without
// the spinner or the connection check of the account link.
void SettingsPanelAccount::termsSelected() {
    util::BrowserUrlUtils::openContentUrl(BrowserContentType::Terms);
}

void SettingsPanelAccount::privacyPolicySelected() {
    util::BrowserUrlUtils::openContentUrl(BrowserContentType::Privacy);
}

void SettingsPanelAccount::additionalTermsSelected() {
    util::BrowserUrlUtils::openContentUrl(BrowserContentType::EduTerms);
}

void SettingsPanelAccount::_licenseSelected() {
    util::BrowserUrlUtils::openContentUrl(BrowserContentType::Licenses);
}

}
