/*
 * Builds the home screen and routes the user on from it. init lays out from the bottom up, as the
 * place of the clouds and the course strip follows from the height of the hub buttons. onEnter
 * restores the strip's page; once the transition is over the screen starts to listen for messages,
 * which in the school-only edition waits for the course list. Hub buttons and courses share
 * m_bNavigating through _beginNavigation and _navigationEnded, so a second tap is dropped while a
 * route is under way. onExit saves the strip's page and takes the listeners off again.
 */
#include "appui/home/HomeScreen.h"

#include "appui/shell/UIController.h"
#include "appui/tours/SchoolIntro.h"
#include "data/AppFeatureFlags.h"
#include "data/account/UserItem.h"
#include "data/account/ZDKSchedulingStatusManager.h"
#include "data/courses/Course.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/storage/Prefs.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "platform/CppUtil.h"
#include "util/Time.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/screen/Navigation.h"
#include "widgets/screen/SecretSettingsLauncher.h"
#include "widgets/text/Ellipsizer.h"

using namespace engine;
using data::AppFeatureFlags;
using data::Prefs;

namespace appui {

namespace {

constexpr int kHubDepth = depth::kToolbar;
constexpr int kCloudsDepth = 40;
/// On a phone the clouds reach up over the cards' foot, where the course names of the other languages are.
constexpr int kCloudsBehindCardsDepth = kHubDepth - 1;
constexpr float kHubFontSize = 24;
constexpr float kToolbarFontSize = 26;
constexpr float kNarrowestHubButton = 232;
constexpr float kHubGap = 80;
constexpr float kHubPressGrowth = 20;
constexpr float kToolbarPressGrowth = 16;

// This key and the next belong to the saved screen state, in which onSaveInstanceState leaves the
// open message page for init. The app and settings keys further down are kept in Prefs.
constexpr std::string_view kFromMessageLogin = "backFromNotificationLoginReg";
constexpr std::string_view kMessagePage = "IAMessageIdx";
constexpr std::string_view kHasScheduled = "app.zdk_has_scheduled";
constexpr std::string_view kLastMessagesShown = "app.last_msg_timestamp";
constexpr std::string_view kSchoolIntroViews = "app.school_intro_views";
constexpr std::string_view kShowConditionalDialogs = "settings.secret.show_conditional_dialogs";
// onCourseSelected compares a tile's title with this text, so the two have to match exactly, dots
// included.
constexpr std::string_view kHouseAdTitle = "More...";
/// The tile whose page opens over the home screen, which stays.
constexpr std::string_view kClassSchedulingGuid = "zdk-class-scheduling";
constexpr engine::Size kMessagesSize{810, 460};  // points
constexpr int kMessagesDepth = 200;
constexpr float kClassroomTextSize = 14;
constexpr uint8_t kClassroomOpacity = 153;
constexpr size_t kClassroomTextBytes = 30;
constexpr float kToolbarRoom = 56;  // points that the strip leaves above itself
constexpr float kHeaderMargin = 20;

bool schoolOnly() {
    return AppFeatureFlags::appShouldEnableSchoolOnlyCapability();
}

/// Where the course strip's page is kept between visits.
std::string_view stripKey() {
    // The two editions keep separate pages, since their strips can hold different courses. onEnter
    // reads and onExit writes under the same key.
    return schoolOnly() ? "schoolapp.home.activity" : "home.activity";
}

// A hub button before it is built: `text` is a translation key, and `action` the method that a tap
// runs on the screen.
struct HubButton {
    std::string_view text;
    std::string_view icon;
    void (HomeScreen::*action)();
};

UIController& router() {
    return *UIController::sharedInstance();
}

SystemButton* makeToolbarButton(std::string_view text) {
    return SystemButton::create(SystemButtonType::Orange, text, fonts::kBold, dp(kToolbarFontSize));
}

}

HomeScreen::~HomeScreen() {
    // Covers a screen that is destroyed while still listening, which would leave the manager with
    // a dangling pointer. After a normal onExit the flag is false and nothing is removed twice.
    if (m_bListening) data::InAppMessageManager::sharedInstance()->removeListener(this);
}

bool HomeScreen::init(BackStackState* state) {
    // Has to come before clearSceneBackStack, after which `state` must not be read. The page waits
    // in m_iMessagePageToReopen until _showMessageOnEnter opens it.
    if (state && state->getBool(kFromMessageLogin)) m_iMessagePageToReopen = state->getInteger(kMessagePage);
    if (!VexlorLayer::init()) return false;
    if (!data::UserItem::staticIsSignedIn()) data::UserItem::syncAddDataIfNecessary();
    m_pCourseLoader = data::Course::create({});

    // The entry that was handed over is gone from here on.
    router().clearSceneBackStack();
    // Tells whether this screen comes from a change of edition, as set by appSwitcherClicked.
    // _shouldShowMessages then holds the messages back.
    m_appSwitch = router().takeAppSwitch();

    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    setKeypadEnabled(true);

    if (schoolOnly()) {
        _configureBackground({.fallbackImage = "common/schoolapp/home/home-bg.png"});
    } else {
        _configureBackground(
            {.projectPath = "activities/system/", .projectFile = "activities/system/puzzlescreen.json"});
    }
    float headerRoom = 0;
    if (Prefs::prefs()->isSchoolApp()) {
        auto* logo = makeSprite("home/schoolapp/logo.png");
        // _initClassroomInfo finds the logo by this tag and places the class and the name under
        // it.
        logo->setTag(kSchoolLogoTag);
        const float top = dp(AppFeatureFlags::appSupportsResponsiveLayout() ? 16 : 20);
        addAt(this, logo, Anchor::Top, {windowSize().width / 2, windowSize().height - top}, kHubDepth);
        // The class and the name go below the logo; the courses keep clear of them.
        const float lineHeight = heightOf(makeLabel("Ag", dp(kClassroomTextSize)));
        // The part of the header that goes beyond the toolbar room, which layOutStrip sets aside
        // itself. At one unit per dp, a top of 20, a logo 60 high and a text line of 17 give 20 +
        // 60 + 8 + 17 + 20 - 56 = 69; a header that fits in the toolbar room gives 0.
        headerRoom = std::max(0.f, top + heightOf(logo) + dp(8) + lineHeight + dp(kHeaderMargin) - dp(kToolbarRoom));
    }
    _addHubButtons(headerRoom);
    _addToolbarItems();

    data::ProjectItem::purgeTempProjectsStatic();
    addChild(SecretSettingsLauncher::create());
    return true;
}

// Places the hub buttons, then the clouds above them, then hands the remaining height to the
// course strip. `headerRoom` is the height at the top that the strip has to leave free.
void HomeScreen::_addHubButtons(float headerRoom) {
    std::vector<HubButton> buttons{
        {"TEXT_HOME_PROJECTS", "controls/btn-icon-projects.png", &HomeScreen::myProjectsClicked}};
    if (VexlorI18N::supportsTemplatesFromHomeScreen()) {
        buttons.push_back({"TEXT_HOME_WORKSHOP", "controls/btn-icon-workshop.png", &HomeScreen::workshopClicked});
    }
    if (AppFeatureFlags::appSupportsCommunity() && router().hasCommunity()) {
        buttons.push_back({"TEXT_HOME_COMMUNITY", "controls/btn-icon-community.png", &HomeScreen::communityClicked});
    }

    Menu::Items items;
    float width = dp(kNarrowestHubButton);
    for (const HubButton& button : buttons) {
        SystemButton* item = SystemButton::createWithIcon(SystemButtonType::HomeScreen, button.icon, tr(button.text),
                                                          fonts::kBold, dp(kHubFontSize));
        item->setScaleDips(kHubPressGrowth);
        item->setCallback(weakCall(this, button.action));
        // The widest button, or the minimum if that is wider, sets the width for the whole row.
        width = std::max(width, item->getContentSize().width);
        items.emplace_back(item);
    }

    const Size window = windowSize();
    const float count = static_cast<float>(items.size());
    const float safeBottom = _getSafeBottomMargin(0);
    // The device's safe margin replaces the usual 32 dp where there is one; the two are not added
    // up.
    const float bottom = safeBottom > 0 ? safeBottom : dp(32);
    float height = 0;
    // The centre of the first button. In a window 1000 wide, two buttons of 232 with a gap of 80
    // take 544, so the first centre is 500 - 272 + 116 = 344 and the next 344 + 312 = 656, evenly
    // spread around 500.
    float x = window.width / 2 - (count * width + (count - 1) * dp(kHubGap)) / 2 + width / 2;
    // Heights are read after the common width is set, and the tallest has to be known before a
    // button is placed. That is why there are two loops.
    for (const Ref<MenuItem>& item : items) {
        static_cast<SystemButton*>(item.get())->setFixedWidth(width);
        height = std::max(height, item->getContentSize().height);
    }
    for (const Ref<MenuItem>& item : items) {
        item->setPosition({x, bottom + height / 2});
        x += width + dp(kHubGap);
    }
    Menu* menu = makeMenu(items);
    // The menu sits at the origin, so the positions given to its items are positions on the
    // screen.
    menu->setPosition({});
    addChild(menu, kHubDepth);

    const float cardHeight = ActivityScrollView::getDefaultCardHeightWithoutDecorations();
    // The header is taken off the window's height, so the layout treats it as a shorter window.
    const StripLayout strip = layOutStrip(window.height - headerRoom, bottom, height, cardHeight, dp(1));
    m_pClouds = makeSprite(schoolOnly() ? "home/schoolapp/clouds.png" : "home/clouds.png");
    // The clouds are stretched to a wider window but not squeezed into a narrower one. The lower
    // limit of 1 avoids dividing by zero.
    if (window.width > m_pClouds->getContentSize().width) {
        m_pClouds->setScaleX(window.width / std::max(1.f, m_pClouds->getContentSize().width));
    }
    m_pClouds->setScaleY(strip.cloudScaleY);
    const bool namesUnderCards = data::CppUtil::isPhone() && VexlorI18N::requiresHomeScreenCabinetSubtitles();
    addAt(this, m_pClouds, Anchor::Bottom, {window.width / 2, bottom + height + strip.gap},
          namesUnderCards ? kCloudsBehindCardsDepth : kCloudsDepth);
    // A strip height of 0 means that the cards fit and keep their default height.
    _addCourseStrip(bottom + height + strip.gap + strip.offset, strip.height > 0 ? strip.height : cardHeight);
}

void HomeScreen::_addCourseStrip(float y, float cardHeight) {
    // On tablets the cards keep their pictures' own size; a short screen scales the whole strip down.
    m_pStrip = ActivityScrollView::create(data::CppUtil::isPhone() ? cardHeight : 0);
    if (!m_pStrip) return;
    const float natural = ActivityScrollView::getDefaultCardHeightWithoutDecorations();
    // A default height of 300 with 240 left gives a scale of 0.8. Phones skip this, because create
    // was already given the final height.
    if (!data::CppUtil::isPhone() && natural > 0 && cardHeight < natural) m_pStrip->setScale(cardHeight / natural);
    m_pStrip->setPosition({0, y});
    addChild(m_pStrip.get(), kHubDepth);
}

void HomeScreen::onCourseSelected(const data::CourseSummary& summary) {
    logAnalyticsClick("course_cabinet_clicked");
    // The school's tile for a class without assignments is no course.
    if (summary.placeholder || !_beginNavigation()) return;
    // The entry may belong to a list that the route replaces: it is copied first.
    const data::CourseSummary chosen = summary;
    if (chosen.title == kHouseAdTitle) {
        _navigationEnded(router().goAds());
        return;
    }
    if (Prefs::prefs()->isSchoolApp()) {
        const vxlrapp::appui::PermissionsUIConfig texts{.errorMessage = tr("TEXT_MVO_LOGINREG_DEFAULT_ERROR"),
                                                        .reasonMessage = tr("TEXT_MVO_LOGINREG_REASON_CHAPTER_MSG")};
        // True means that the tap has been dealt with here and no course opens. The screen stays,
        // so the navigation lock is released by hand.
        if (_handleObjectWithPermissions(&chosen, texts, "lockedcabinet")) {
            m_bNavigating = false;
            return;
        }
    }
    const bool left = router().goCourse(chosen);
    // The scheduling page counts as not having left: this screen is still there underneath and has
    // to go on taking taps.
    _navigationEnded(left && chosen.guid != kClassSchedulingGuid);
}

void HomeScreen::_addToolbarItems() {
    AppToolbar* toolbar = getToolbar();
    // _addSignIn uses the toolbar without a check of its own and relies on this one.
    if (!toolbar) return;
    toolbar->setRightPadding(dp(16));

    if (AppFeatureFlags::appSupportsNotifications() && router().hasInAppMessages()) {
        m_pMessagesButton = MenuItemToggle::create({ImageButton::create("controls/btn-notification-blue.png"),
                                                    ImageButton::create("controls/btn-notification-green.png")});
        m_pMessagesButton->setCallback(weakCall(this, &HomeScreen::messagesButtonClicked));
        // Sets the first picture from the unread state. It does nothing until m_pMessagesButton is
        // assigned, so it follows the creation.
        onMessagesReceived();
        toolbar->addButtonRight(m_pMessagesButton);
    }

    if (AppFeatureFlags::appSupportsSchoolMode()) {
        m_pAppSwitcher = MenuItemToggle::create({ImageButton::create("home/appswitcher-school-icon.png"),
                                                 ImageButton::create("home/appswitcher-home-icon.png")});
        // Until an edition is chosen the home edition shows, and the switcher offers the school's.
        const bool home = Prefs::prefs()->isHomeApp() || Prefs::prefs()->getAppId() == Prefs::kUnknownApp;
        m_pAppSwitcher->setSelectedIndex(home ? 0 : 1);
        m_pAppSwitcher->setCallback(weakCall(this, &HomeScreen::appSwitcherClicked));
        toolbar->addButtonLeft(m_pAppSwitcher);
    }

    if (AppFeatureFlags::appSupportsZDKClassScheduling() && router().hasZDKClassScheduling()) {
        // A missing value counts as scheduled. The invitation to schedule shows when false has
        // been stored.
        const bool scheduled = Prefs::prefs()->getBoolValue(kHasScheduled, true);
        SystemButton* button = makeToolbarButton(tr(scheduled ? "TEXT_ZDK_CLASS_SCHEDULING_HOME_BUTTON_SCHEDULED"
                                                              : "TEXT_ZDK_CLASS_SCHEDULING_HOME_BUTTON"));
        button->setScaleDips(kToolbarPressGrowth);
        button->setCallback(weakCall(this, &HomeScreen::goZDKClassScheduling));
        toolbar->addButtonRight(button);
    }

    if (VexlorI18N::supportsLoginReg()) _addSignIn();
}

// Offers one of three things: a menu with settings where class scheduling is supported, a menu for
// logging out when signed in, or a plain login button if there is a login screen to go to.
void HomeScreen::_addSignIn() {
    AppToolbar* toolbar = getToolbar();
    const bool signedIn = data::UserItem::staticIsSignedIn();
    if (AppFeatureFlags::appSupportsZDKClassScheduling()) {
        addMenuItem(MenuId::Login);
        addMenuItem(MenuId::Logout);
        if (router().hasSettings()) addMenuItem(kInfoButtonId, "ide/label-blank.png", tr("TEXT_MENU_SETTINGS"));
        addMenuItem(MenuId::Home);
        // The home entry is added but hidden, so the check below leaves it out when it decides
        // whether the menu has something to show.
        getMainMenu()->setMenuItemVisible(MenuId::Home, false);
        // A menu that would open on nothing is left out.
        const auto offered = [this](int id) { return getMainMenu()->hasItem(id); };
        if (offered(MenuId::Login) || offered(MenuId::Logout) || offered(kInfoButtonId)) {
            toolbar->addButtonRight(getMainMenu());
        }
    } else if (signedIn) {
        addMenuItem(MenuId::Logout);
        toolbar->addButtonRight(getMainMenu());
    } else if (widgets::Navigation::current().hasLoginScreen()) {
        SystemButton* button = makeToolbarButton(tr("TEXT_PROJECTS_LOGIN"));
        button->setTag(MenuId::Login);
        button->setCallback(weakCall(this, &HomeScreen::_onMenuItemSelected));
        toolbar->addButtonRight(button);
    }
}

// Fits the strip between the hub buttons and the toolbar in three stages: full spacing, reduced
// spacing, then shorter cards. `m` is the length of one dp, and the distances are multiples of it.
HomeScreen::StripLayout HomeScreen::layOutStrip(float windowHeight, float bottom, float hubHeight, float cardHeight,
                                                float m) {
    // Room above the buttons once the full gap of 16 and the toolbar's 56 are taken off. With m =
    // 1, a window of 600, a bottom of 32 and buttons 60 high, it is 436.
    const float room = windowHeight - bottom - hubHeight - 16 * m - 56 * m;
    const float wanted = 48 * m + cardHeight;
    if (wanted <= room) return {.offset = 48 * m, .gap = 16 * m};

    const float excess = wanted - room;
    // Up to 32 dp can be won from the spacing, 24 from the offset and 8 from the gap. With a room
    // of 436 and cards of 400 the excess is 12 and the share 0.375, so the offset drops to 39 and
    // the gap to 13, which together give back the 12.
    if (excess < 32 * m) {
        const float share = excess / (32 * m);
        return {.offset = 48 * m - 24 * m * share, .gap = 16 * m - 8 * m * share};
    }
    // With the spacing at its smallest, the cards take what is left. In the same window that is
    // 600 - 32 - 60 - 8 - 56 - 24 = 420, so cards of 440 shrink and the clouds scale by 420 / 440.
    // At an excess of exactly 32 dp the result equals the card height, so the stages meet without
    // a jump.
    const float height = windowHeight - bottom - hubHeight - 8 * m - 56 * m - 24 * m;
    return {.offset = 24 * m, .gap = 8 * m, .height = height, .cloudScaleY = cardHeight > 0 ? height / cardHeight : 1};
}

LeftButtonConfig HomeScreen::getLeftButtonConfig() const {
    // The icon is left empty where there are no settings, or where class scheduling is supported
    // and _addSignIn offers them as a menu entry.
    if (AppFeatureFlags::appSupportsZDKClassScheduling() || !router().hasSettings()) return {"", kInfoButtonId};
    return {"home/button-info.png", kInfoButtonId};
}

// Leaving

bool HomeScreen::_beginNavigation() {
    // Sets the flag and returns whether it was free, in one step. A caller that gets true has to
    // report back through _navigationEnded or clear the flag, or later taps on the hub buttons and
    // courses are dropped.
    return !std::exchange(m_bNavigating, true);
}

void HomeScreen::_navigationEnded(bool left) {
    // After a route that succeeded the flag stays set, so taps during the transition do nothing;
    // onEnter clears it if the screen comes back.
    if (!left) m_bNavigating = false;
}

void HomeScreen::myProjectsClicked() {
    logAnalyticsClick("projects_clicked");
    if (!_beginNavigation()) return;
    _navigationEnded(router().dispatchProjects(ProjectFilterType::Stored, {}, data::ActivityType::Stored));
}

void HomeScreen::workshopClicked() {
    logAnalyticsClick("workshop_clicked");
    if (!_beginNavigation()) return;
    _navigationEnded(router().dispatchFinder());
}

void HomeScreen::communityClicked() {
    logAnalyticsClick("community_clicked");
    if (!_beginNavigation()) return;
    auto* category = data::ProjectCategory::create({.name = tr("COMMUNITY_SCREEN_TITLE"), .published = true});
    _navigationEnded(
        router().dispatchSearch(category, {}, CommunityCategoryType::Stored, data::CommunityActivityType::Stored));
}

void HomeScreen::goZDKClassScheduling() {
    logAnalyticsClick("live_class_clicked");
    // Scheduling is refused offline with a prompt. The navigation lock is not involved, so there
    // is nothing to release afterwards.
    if (isConnected()) {
        router().goZDKClassScheduling(false);
    } else {
        _okPrompt(tr("TEXT_ZDK_CLASS_SCHEDULING_OFFLINE"));
    }
}

void HomeScreen::messagesButtonClicked() {
    _openMessages();
}

// Does nothing while a dialog is open, so there is one at a time. A negative page means that the
// manager's first page is used.
void HomeScreen::_openMessages(int page) {
    if (!AppFeatureFlags::appSupportsNotifications() || m_pMessagesDialog) return;
    const data::InAppMessageManager::Pages pages = data::InAppMessageManager::sharedInstance()->getMessagesToDisplay();
    m_pMessagesDialog = InAppMessageDialog::create(dpSize(kMessagesSize.width, kMessagesSize.height), pages.messages);
    if (!m_pMessagesDialog) return;
    m_pMessagesDialog->setListener(this);
    m_pMessagesDialog->setStartingPage(page >= 0 ? page : pages.firstPage);
    addChild(m_pMessagesDialog.get(), kMessagesDepth);
}

void HomeScreen::onPageViewed(int page) {
    // A page may be reported when the dialog has already been let go; it is then not marked.
    if (!m_pMessagesDialog) return;
    if (data::InAppMessage* message = m_pMessagesDialog->getMessageAt(page)) {
        data::InAppMessageManager::sharedInstance()->markViewed(message);
    }
}

void HomeScreen::onInAppMessageActionInvoked(data::InAppMessage* message) {
    // The link may replace this screen: the message outlives the dialog until the route returns.
    const engine::Ref<data::InAppMessage> held(message);
    if (message && !message->getAction().empty()) router().goDeepLink(message->getAction());
}

void HomeScreen::onInAppMessageDialogDismissed() {
    // Reading may have changed what is unread, so the button's picture is set anew.
    onMessagesReceived();
    // Frees the slot that _openMessages checks; without this the messages could not be opened
    // again on this screen.
    m_pMessagesDialog.reset();
}

void HomeScreen::onSaveInstanceState(BackStackState& state) {
    VexlorLayer::onSaveInstanceState(state);
    // The page is kept just for a trip to the login that began in a message. init reads it back
    // under the same two keys.
    if (state.getBool(kFromMessageLogin) && m_pMessagesDialog) {
        state.setInteger(kMessagePage, m_pMessagesDialog->getCurrentPage());
    }
}

void HomeScreen::_showMessageOnEnter() {
    if (!AppFeatureFlags::appSupportsNotifications()) return;
    if (m_iMessagePageToReopen >= 0) {
        // A page to reopen goes before the usual checks and leaves the time of the last showing
        // alone. The exchange resets it to -1, so it reopens once.
        _openMessages(std::exchange(m_iMessagePageToReopen, -1));
    } else if (_shouldShowMessages()) {
        _openMessages();
        // _shouldShowMessages measures its waiting time from here.
        Prefs::prefs()->setLongValue(kLastMessagesShown, runtime::Utils::nowInSeconds());
    }
}

// Chooses what pops up in the school-only edition once the course list has been answered: the
// introduction the first time, later on messages if they are due. The secret setting brings the
// introduction back each time.
void HomeScreen::_selectAndShowPopup() {
    Prefs* prefs = Prefs::prefs();
    if (!prefs->getBoolValue(kShowConditionalDialogs, false) && prefs->getIntValue(kSchoolIntroViews, 0) > 0) {
        if (_shouldShowMessages()) {
            _openMessages();
            prefs->setLongValue(kLastMessagesShown, runtime::Utils::nowInSeconds());
        }
        return;
    }
    // With the secret setting on, the count is left untouched, so turning the setting off returns
    // to the state before.
    if (!prefs->getBoolValue(kShowConditionalDialogs, false)) prefs->setValue(kSchoolIntroViews, 1);
    Scene* running = Director::sharedInstance()->getRunningScene();
    SchoolIntro* intro = SchoolIntro::create();
    if (!running || !intro) return;
    intro->setTarget(this, weakCall(this, &HomeScreen::_onSwitchApp));
    // The introduction is added to the running scene, not to this screen; its answer comes back
    // through _onSwitchApp.
    running->addChild(intro, depth::kDialog);
    intro->showFromCenter(false);
}

void HomeScreen::_onSwitchApp() {
    if (!m_pAppSwitcher) return;
    // appSwitcherClicked reads the index as it stands after a tap, so a switch made from the
    // introduction has to flip it first.
    m_pAppSwitcher->setSelectedIndex(m_pAppSwitcher->getSelectedIndex() == 1 ? 0 : 1);
    appSwitcherClicked();
}

void HomeScreen::appSwitcherClicked() {
    // Index 1 is the school edition. A missing switcher counts as a choice of the home edition.
    const bool toSchool = m_pAppSwitcher && m_pAppSwitcher->getSelectedIndex() == 1;
    // The edition and the direction of the switch are stored before the refresh, since a new home
    // screen reads both in init.
    Prefs::prefs()->setAppId(toSchool ? Prefs::kSchoolApp : Prefs::kHomeApp);
    router().setAppSwitch(toSchool ? AppSwitch::ToSchool : AppSwitch::ToHome);
    router().refresh();
}

bool HomeScreen::onMenuItemSelected(int id) {
    if (id == kInfoButtonId) {
        logAnalyticsClick("settings_clicked");
        router().goSettings();
        return true;
    }
    // Signing in is counted here but reported as not handled, unlike the settings, which end with
    // true.
    if (id == MenuId::Login) logAnalyticsClick("signin_clicked");
    return false;
}

// Entering and leaving

void HomeScreen::onEnter() {
    VexlorLayer::onEnter();
    // Gives back the lock that a successful route left set, so a screen that is returned to takes
    // taps again.
    m_bNavigating = false;
    if (m_pStrip) {
        // Nothing saved opens the first page, and a negative saved value is raised to 0.
        m_pStrip->setPage(std::max(Prefs::prefs()->getIntValue(stripKey(), 0), 0));
        m_pStrip->setListener(this);
    }
}

void HomeScreen::onEnterTransitionDidFinish() {
    VexlorLayer::onEnterTransitionDidFinish();

    // The status is asked for when the popup is due and false has been stored; a missing value
    // counts as scheduled and asks nothing.
    if (AppFeatureFlags::appSupportsZDKClassScheduling() && router().isTimeToShowZDKClassSchedulingPopup() &&
        !Prefs::prefs()->getBoolValue(kHasScheduled, true)) {
        m_pSchedulingStatus = data::ZDKSchedulingStatusManager::create();
        m_pSchedulingStatus->getSchedulingStatus();
    }

    if (schoolOnly()) {
        // The strip, the class and what pops up all wait for the list.
        data::Course::setCourseListReceivedTarget(this, &HomeScreen::_onCourseListReceived);
        m_pCourseLoader->getCourseList();
        return;
    }
    // The flag keeps the screen from being added to the manager twice.
    if (AppFeatureFlags::appSupportsNotifications() && !m_bListening) {
        _listenForMessages();
        _showMessageOnEnter();
    }
}

void HomeScreen::_listenForMessages() {
    data::InAppMessageManager* messages = data::InAppMessageManager::sharedInstance();
    // The listener is added before the update is asked for, so the screen hears of what the update
    // brings.
    messages->addListener(this);
    m_bListening = true;
    messages->updateMessages();
}

void HomeScreen::_onCourseListReceived(data::CourseHttpContext* /*context*/) {
    // Whether or not the list came, the screen goes on with what it has.
    data::Course::setCourseListReceivedTarget(nullptr, nullptr);
    if (!schoolOnly()) return;
    // The strip was built in init before this list arrived, so it is filled again now.
    if (m_pStrip) m_pStrip->reloadActivities();
    if (AppFeatureFlags::appSupportsNotifications() && !m_bListening) _listenForMessages();
    _initClassroomInfo();
    _selectAndShowPopup();
}

// Writes the class and the user's name in one centred line under the logo. Without a logo or a
// signed-in user there is no line.
void HomeScreen::_initClassroomInfo() {
    Node* logo = getChildByTag(kSchoolLogoTag);
    if (!logo || !data::UserItem::staticIsSignedIn()) return;
    const auto label = [](std::string_view text) {
        Label* made = makeLabel(Ellipsizer::ellipsize(text, kClassroomTextBytes), dp(kClassroomTextSize));
        made->setOpacity(kClassroomOpacity);
        return made;
    };
    // The top of the line, 8 dp below the logo. init counted the same 8 dp into the header room,
    // so the two have to change together.
    const float y = pointOf(logo, Anchor::Bottom).y - dp(8);
    const float x = windowSize().width / 2;
    Label* name = label(data::UserItem::staticDisplayName());
    const std::vector<data::ClassroomFromServer> classes = data::Course::getCurrentClassroomsFromServer();
    // Without a class the name stands alone, centred and without the separator. With several, the
    // first one is shown.
    if (classes.empty()) {
        addAt(this, name, Anchor::Top, {x, y}, kHubDepth);
        return;
    }
    Label* classroom = label(classes.front().classname);
    Sprite* separator = makeSprite("home/schoolapp/icon-separator.png");
    separator->setOpacity(kClassroomOpacity);
    const float gap = dp(8);
    const float height = std::max({heightOf(classroom), heightOf(separator), heightOf(name)});
    const float middle = y - height / 2;
    // Centres the three as one row. Widths of 100, 10 and 90 with gaps of 8 make 216, so around x
    // = 512 the row starts at 404, the separator at 512 and the name at 530, ending at 620.
    float left = x - (widthOf(classroom) + widthOf(separator) + widthOf(name) + 2 * gap) / 2;
    for (Node* item : std::initializer_list<Node*>{classroom, separator, name}) {
        addAt(this, item, Anchor::Left, {left, middle}, kHubDepth);
        left += widthOf(item) + gap;
    }
}

// Decides whether messages open unasked. The call can have a lasting effect: when the stored flag
// reads true it is changed to false, whatever the answer turns out to be.
bool HomeScreen::_shouldShowMessages() {
    if (!AppFeatureFlags::appSupportsNotifications() || m_appSwitch != AppSwitch::None) return false;
    Prefs* prefs = Prefs::prefs();
    // With nothing stored the flag reads as true, so the first call skips the waiting time and
    // later ones are held to it.
    if (prefs->getBoolValue("app.has_seen_splash", true)) {
        prefs->setBoolValue("app.has_seen_splash", false);
    } else {
        const int64_t since = runtime::Utils::nowInSeconds() - prefs->getLongValue(kLastMessagesShown);
        const bool teacherWaits = data::InAppMessageManager::sharedInstance()->hasUnreadTeacherMessages() &&
                                  AppFeatureFlags::appShouldEnableSchoolOnlyCapability();
        // The waiting time is 21600 seconds, or six hours: messages shown 5 hours ago (18000) stay
        // closed, and after 7 hours (25200) they may open. Unread teacher messages in the
        // school-only edition do not wait.
        if (since <= 21600 && !teacherWaits) return false;
    }
    return data::InAppMessageManager::sharedInstance()->hasNotifications() && !m_pMessagesDialog;
}

void HomeScreen::onExit() {
    // Not the base's exit: a voice-over that is playing goes on while the next screen comes.
    Layer::onExit();  // NOLINT(bugprone-parent-virtual-call)
    // Clears the target just when it is this screen, since another one may have registered in the
    // meantime.
    if (data::Course::isCourseListReceivedTarget(this)) data::Course::setCourseListReceivedTarget(nullptr, nullptr);
    if (m_pStrip) {
        // onEnter reads this value under the same key when the user comes back.
        Prefs::prefs()->setValue(stripKey(), m_pStrip->getPageOrClickedIndex());
        m_pStrip->setListener(nullptr);
    }
    if (m_bListening) {
        data::InAppMessageManager::sharedInstance()->removeListener(this);
        // Cleared so that the screen listens again on its next entry and the destructor has
        // nothing left to remove.
        m_bListening = false;
    }
}

void HomeScreen::onMessagesReceived() {
    if (m_pMessagesButton) {
        // The boolean serves as the index: false picks the blue picture, true the green one for
        // unread messages.
        m_pMessagesButton->setSelectedIndex(data::InAppMessageManager::sharedInstance()->hasUnreadNotification());
    }
}

void HomeScreen::keyBackClicked() {
    // An open dialog takes the back key for itself; leaving the screen needs a second press.
    if (m_pMessagesDialog) return m_pMessagesDialog->dismiss(nullptr);
    router().goBackOnBackKeyFromHomeScreen();
}

}
