// The main menu of a screen, and the actions that it and the toolbar start.

#include <array>

#include "data/AppFeatureFlags.h"
#include "data/account/ObjectWithPrivileges.h"
#include "data/storage/Prefs.h"
#include "runtime/sound/SoundPolicy.h"
#include "runtime/sound/VoiceoverPlayer.h"
#include "widgets/menus/MenuItemSeparator.h"
#include "widgets/screen/Navigation.h"
#include "widgets/screen/VexlorLayer.h"
#include "widgets/text/IconLabel.h"

using namespace engine;
using vxlrapp::appui::MVOLoginRegInitialState;
using vxlrapp::appui::PermissionsUIConfig;
using widgets::Navigation;

namespace appui {

namespace {

// Stands in for a picture in entries that have none, so each label still gets an icon.
constexpr std::string_view kNoIcon = "ide/label-blank.png";
// Passed twice when the menu's own Login entry is chosen: as the context here and again inside
// `onLogin`.
constexpr std::string_view kDefaultContext = "default";
constexpr Color kDisabledEntry = Color::grey(187);

// An entry that is added whether or not someone is signed in. With `translated` false the text is
// shown as written instead of being looked up by `tr`.
struct PlainEntry {
    int id;
    std::string_view text;
    bool translated = true;
};

constexpr std::array kPlainEntries{
    PlainEntry{MenuId::Create, "TEXT_MENU_CREATE"},
    PlainEntry{MenuId::Community, "TEXT_MENU_COMMUNITY"},
    PlainEntry{MenuId::Projects, "TEXT_MENU_PROJECTS"},
    PlainEntry{MenuId::Home, "TEXT_MENU_HOME"},
    PlainEntry{MenuId::ClearProjectCaches, "Clear project caches", false},
    PlainEntry{MenuId::Debug, "Debug", false},
    PlainEntry{MenuId::Debug1, "Debug 1", false},
    PlainEntry{MenuId::Debug2, "Debug 2", false},
};

Navigation& app() {
    return Navigation::current();
}

// Keeps exactly one of the two entries visible, the one that would change something: with sounds
// on, SoundOff shows and SoundOn is hidden.
void offerSoundSwitch(ToolbarButtonDropdown& menu, bool soundsOn) {
    menu.setMenuItemVisible(MenuId::SoundOn, !soundsOn);
    menu.setMenuItemVisible(MenuId::SoundOff, soundsOn);
}

}

// Entries

void VexlorLayer::addMenuItem(int id) {
    // The table is tried first, and a hit returns before the user's state is looked at. Create
    // gets its text through `tr`, while Debug appears literally.
    if (const auto entry = std::ranges::find(kPlainEntries, id, &PlainEntry::id); entry != kPlainEntries.end()) {
        return addMenuItem(id, kNoIcon, entry->translated ? tr(entry->text) : std::string(entry->text));
    }

    // Logout needs a signed-in name and Login needs none, so a screen can ask for both and gets at
    // most one. Login also needs a language that supports it and an available login screen. When
    // no condition holds, nothing is added and the caller isn't told.
    const auto user = app().getSignedInName();
    if (id == MenuId::Logout && user) {
        addMenuItem(id, "ide/label-sign-out.png", tr("TEXT_PROJECTS_LOGOUT_UNAME", *user));
    } else if (id == MenuId::Login && !user && VexlorI18N::supportsLoginReg() && app().hasLoginScreen()) {
        addMenuItem(id, "ide/label-sign-in.png", tr("TEXT_PROJECTS_LOGIN"));
    }
}

// Even an entry put into another `menu` reports to this screen. Without `menu` the main menu must
// exist.
void VexlorLayer::addMenuItem(int id, std::string_view icon, std::string_view text, ToolbarButtonDropdown* menu) {
    auto* label = IconLabel::create(icon, text, dp(20), {.color = colors::kMenuText, .gravity = GravityType::Plain});
    label->setDisabledColor(kDisabledEntry);

    auto* entry = MenuItemLabel::create(label, weakCall(this, &VexlorLayer::_onMenuItemSelected));
    // The tag is all that `_onMenuItemSelected` reads from an entry, and `removeMenuItem` finds
    // the entry by it too.
    entry->setTag(id);
    (menu ? menu : getMainMenu())->addItem(entry);
}

void VexlorLayer::addSoundMenuItems() {
    addMenuItem(MenuId::SoundOn, kNoIcon, tr("TEXT_MENU_ITEM_ENABLE_SOUND"));
    addMenuItem(MenuId::SoundOff, kNoIcon, tr("TEXT_MENU_ITEM_DISABLE_SOUND"));
    // Both entries have to be in the menu before one of them can be hidden.
    offerSoundSwitch(*m_pMainMenu, data::SoundPolicyStack::current()->allowSounds());
}

void VexlorLayer::addMCPermissionsMenuItems() {
    if (!data::AppFeatureFlags::appUsesFilesForMCAddons()) return;
    addMenuItem(MenuId::MinecraftPermissions, kNoIcon, tr("TEXT_MENU_ITEM_MC_PERMS"));
    // Has to follow the add, because the update returns early while the entry is absent.
    _updateMCPermissionsItem();
}

void VexlorLayer::addSeparator() {
    auto* separator = MenuItemSeparator::create();
    // Disabled so that the line itself can't be chosen.
    separator->setEnabled(false);
    m_pMainMenu->addItem(separator);
}

void VexlorLayer::removeMenuItem(int id) {
    m_pMainMenu->removeItemByTag(id);
}

void VexlorLayer::setMenuItemEnabled(int id, bool enabled) {
    if (m_pMainMenu) m_pMainMenu->setMenuItemEnabled(id, enabled);
}

void VexlorLayer::setMenuItemNewFeatureIcon(int id, bool show) {
    // A null item or one of another type ends as a null label, so an entry without an `IconLabel`
    // is left alone.
    const auto* entry = dynamic_cast<MenuItemLabel*>(m_pMainMenu->getMenuItem(id));
    if (auto* label = entry ? dynamic_cast<IconLabel*>(entry->getLabel()) : nullptr) {
        label->showFeatureIcon(show, vxlrapp::NewFeatureIconPosition::RightSide);
    }
}

void VexlorLayer::replaceMainMenu(ToolbarButtonDropdown* menu) {
    // The old menu may live on elsewhere, so it must stop reporting here. The order also lets the
    // current menu be passed again: its listener is cleared, then set. Null leaves the screen
    // without a main menu.
    if (m_pMainMenu) m_pMainMenu->setListener(nullptr);
    m_pMainMenu = menu;
    if (menu) menu->setListener(this);
}

void VexlorLayer::onPrepareOptionsMenu() {
    // Permissions can change after the entry was added, so its state is worked out again.
    _updateMCPermissionsItem();
}

// The entry is enabled only while the permissions are still lacking. Screens that never added it
// are left as they are.
void VexlorLayer::_updateMCPermissionsItem() {
    if (!m_pMainMenu->hasItem(MenuId::MinecraftPermissions)) return;
    setMenuItemEnabled(MenuId::MinecraftPermissions, !app().hasMCPermissions());
}

// Selections

void VexlorLayer::_onMenuItemSelected(MenuItem* sender) {
    // The id is copied out first, so nothing after this line depends on `sender`, whatever the
    // screen's handler does.
    const int id = sender->getTag();
    // Folded away before the action runs, so that it doesn't stay open over a prompt or dialog the
    // action brings up.
    if (m_pMainMenu) m_pMainMenu->showDropdown(false);
    if (!onMenuItemSelected(id)) _runStandardAction(id);
}

void VexlorLayer::_runStandardAction(int id) {
    switch (id) {
        case MenuId::SoundOn: return onEnableSounds();
        case MenuId::SoundOff: return onDisableSounds();
        case MenuId::Create: return onGoToCreate();
        case MenuId::Community: return onGoToExplore();
        case MenuId::Projects: return onGoToProjects();
        case MenuId::Home:
        case MenuId::HomeButton:
        case MenuId::CloseButton: return onGoToHome();
        case MenuId::ClearProjectCaches: return onClearProjectCaches();
        case MenuId::Logout: return onLogout();
        case MenuId::Login: return onLogin(kDefaultContext);
        case MenuId::Back: return onGoBack();
        case MenuId::BackTwoScreens: return onGoBackTwoScreens();
        case MenuId::CreateProject: return onCreateProject();
        case MenuId::CreateMinecraftProject: return onCreateMCPEProject();
        case MenuId::LeaveSeedScreen: return switchSeedNextScene(true);
        case MenuId::MinecraftPermissions: return onGrantMCPermissions();
        // Ids without a standard action end here. Debug, Debug1 and Debug2 are among them, so they
        // do something only on a screen that handles them in `onMenuItemSelected`.
        default: return;
    }
}

// Writes to the same current policy that `addSoundMenuItems` reads, so menu and policy agree.
// Turning sounds off also stops a voiceover that is already playing.
void VexlorLayer::_setSoundsEnabled(bool enabled) {
    offerSoundSwitch(*m_pMainMenu, enabled);
    data::SoundPolicyStack::current()->changePolicy(enabled);
    if (!enabled) VoiceoverPlayer::sharedInstance()->stopVoiceover();
}

// Other screens

void VexlorLayer::onGoBack() {
    // The guard is tested and set in one step: if it was false, this call leaves and sets it, and
    // a second call finds true and does nothing. Going back two screens shares the guard, so the
    // two together also leave only once.
    if (_beginLeaving()) app().goBack();
}

void VexlorLayer::onGoBackTwoScreens() {
    if (_beginLeaving()) app().goBackTwoScreens();
}

void VexlorLayer::onGoToHome() {
    app().goToHome();
}

void VexlorLayer::onGoToCreate() {
    app().goToCreate();
}

void VexlorLayer::onGoToProjects() {
    app().goToProjects();
}

void VexlorLayer::onGoToExplore() {
    app().goToExplore(tr("COMMUNITY_SCREEN_TITLE"));
}

void VexlorLayer::onShowProjectsForUser(data::ProjectItem* project) {
    app().goToProjectsOfPublisher(project);
}

void VexlorLayer::switchSeedNextScene(bool flag) {
    app().switchSeedNextScene(flag);
}

// Projects

void VexlorLayer::onCreateProject() {
    playInterfaceSound();
    app().createProject(Navigation::ProjectKind::Coding);
}

void VexlorLayer::onCreateMCPEProject() {
    playInterfaceSound();
    app().createProject(Navigation::ProjectKind::Minecraft);
}

void VexlorLayer::onClearProjectCaches() {
    app().clearProjectCaches();
}

void VexlorLayer::onGrantMCPermissions() {
    // The entry is updated when the dialog calls back, so it turns grey if the permissions have
    // been granted by then.
    app().showMCPermissionsDialog(false, weakCall(this, &VexlorLayer::_updateMCPermissionsItem));
}

void VexlorLayer::reportSelected(Ref<data::ProjectItem> project) {
    // The answer comes later, so the project is kept in the field for `_confirmReport` and
    // `getReportedProject`. A new report replaces the old one.
    m_pReportedProject = std::move(project);
    // Declining and closing the prompt both mean no report, so both drop the project.
    const Callback<> forget = weakCall(this, [this] { m_pReportedProject.reset(); });
    _yesNoPrompt(tr("TEXT_PROJECTS_REPORT_CONFIRM"),
                 {.accepted = weakCall(this, &VexlorLayer::_confirmReport), .cancelled = forget, .dismissed = forget});
}

void VexlorLayer::_confirmReport() {
    if (m_pReportedProject) app().reportProject(m_pReportedProject);
    // The project is still held at this point and is let go by `onProjectReported`, so an override
    // can read it before calling the base. Closing the thanks counts the same as accepting it.
    const Callback<> done = weakCall(this, &VexlorLayer::onProjectReported);
    _okPrompt(tr("TEXT_PROJECTS_REPORT_THANK_YOU"), {.accepted = done, .dismissed = done});
}

// Signing in and out

void VexlorLayer::onLogin(std::string_view context) {
    app().goLoginScreen(context, kDefaultContext);
}

void VexlorLayer::onLoginActionSelected(std::string_view context, std::string_view origin) {
    app().goLoginScreenFromDialog(context, origin);
}

void VexlorLayer::onLogout() {
    // Three outcomes. Migrated with 2 unsynced projects: the user chooses between syncing and
    // deleting. Not migrated with 0 unsynced and 1 of unknown owner: a prompt leads to migration,
    // and this call doesn't log out. Migrated with 0 unsynced: logged out at once, even if some
    // owners are unknown.
    const Navigation::UnsavedProjects projects = app().getUnsavedProjects();
    if (projects.migrated && projects.unsynced > 0) {
        app().showLogoutDialog(weakCall(this, &VexlorLayer::_onLogoutSync),
                               weakCall(this, &VexlorLayer::_onLogoutDelete));
    } else if (!projects.migrated && projects.unsynced + projects.unknownOwner > 0) {
        _okPrompt(tr("TEXT_VEXLORLAYER_LOGOUT_REVIEW"), {.accepted = [] { app().migrateProjects(); }});
    } else {
        app().logOut();
    }
}

void VexlorLayer::_onLogoutSync() {
    // Syncing needs a connection. Offline the user only gets a message and stays signed in.
    if (isConnected()) {
        app().goLogoutSync();
    } else {
        _okPrompt(tr("PROJECTS_SAVE_ON_LOGOUT_OFFLINE_TEXT"));
    }
}

void VexlorLayer::_onLogoutDelete() {
    // Deleting takes a second confirmation, and this is the one place that passes true to
    // `logOut`.
    _yesNoPrompt(tr("TEXT_PROJECTS_DELETE_UNSAVED_CONFIRM"),
                 {.yes = tr("TEXT_DELETE"), .no = tr("TEXT_CANCEL"), .accepted = [] { app().logOut(true); }});
}

// Locked items

bool VexlorLayer::_handleObjectWithPermissions(const vxlrapp::data::ObjectWithPrivileges* object,
                                               const PermissionsUIConfig& texts, std::string_view context) {
    using enum MVOLoginRegInitialState;
    using vxlrapp::data::PrivilegeType;

    // A null object counts as unrecognized, so it is treated as locked and shows `errorMessage`.
    switch (object ? object->getPrivilege() : PrivilegeType::Unrecognized) {
        // The only false result: nothing has been shown and the caller may go ahead.
        case PrivilegeType::Accessible: return false;
        case PrivilegeType::RequiresSignin:
            _askToSignIn(data::Prefs::prefs()->isSchoolApp() ? SchoolLogin : HomeRegistration,
                         "TEXT_MVO_LOGINREG_NO_INTERNET_CREATE_MSG", texts, context);
            break;
        case PrivilegeType::RequiresVerification:
            _askToSignIn(VerifyEmail, "TEXT_MVO_LOGINREG_NO_INTERNET_VERIFY_MSG", texts, context);
            break;
        case PrivilegeType::RequiresParentConsent:
            _askToSignIn(VerifyParentEmail, "TEXT_MVO_LOGINREG_NO_INTERNET_VERIFY_PARENT_MSG", texts, context);
            break;
        case PrivilegeType::RequiresAssignment: _okPrompt(tr("TEXT_MVO_NO_TEACHER_ASSIGNMENT_MSG")); break;
        default: _okPrompt(texts.errorMessage);
    }
    return true;
}

void VexlorLayer::_askToSignIn(MVOLoginRegInitialState state, std::string_view offlineKey,
                               const PermissionsUIConfig& texts, std::string_view context) {
    // The dialog needs the service, so offline the user gets a message instead. Online, this
    // screen is the dialog's listener, and a login chosen there arrives in
    // `onLoginActionSelected`.
    if (isConnected()) {
        app().showLoginRegDialog(_dialogHost(), {state, texts, std::string(context)}, this);
    } else {
        // `offlineKey` is a key and is translated here, while `reasonMessage` goes in as it
        // stands.
        _okPrompt(_generateOfflineMessage(tr(offlineKey), texts.reasonMessage));
    }
}

std::string VexlorLayer::_generateOfflineMessage(std::string_view message, std::string_view subject) {
    return tr("TEXT_MVO_LOGINREG_NO_INTERNET_ERROR_FMT", message, subject);
}

void VexlorLayer::_debugShowLoginRegDialog(MVOLoginRegInitialState state) {
    // Skips the privilege and connection checks, so each state can be looked at directly.
    app().showLoginRegDialog(_dialogHost(), {state, {.subjectName = "SECRET SETTINGS"}, "DEBUG"}, this);
}

}
