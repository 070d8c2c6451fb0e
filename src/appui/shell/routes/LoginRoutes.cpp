// Signing in through the service's page, and where the user lands after signing in or out.

#include "appui/account/MVOLoginRegDialog.h"
#include "appui/account/SyncProgressScreen.h"
#include "appui/shell/SeedScreen.h"
#include "appui/shell/UIController.h"
#include "appui/shell/VexlorScene.h"
#include "appui/web/WkWebViewLayer.h"
#include "command/app/SignOutCommands.h"
#include "data/AppFeatureFlags.h"
#include "data/account/UserItem.h"
#include "data/analytics/AppEvent.h"
#include "data/courses/Course.h"
#include "data/net/ClientVersionInfo.h"
#include "data/net/Query.h"
#include "data/net/ServerUtils.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/projects/store/ProjectMigrator.h"
#include "data/storage/Prefs.h"
#include "engine/core/MainThread.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionCrossFade.h"
#include "platform/CppUtil.h"
#include "widgets/dialogs/InfoDialog.h"
#include "widgets/dialogs/Prompts.h"

using data::CppUtil;
using data::UserItem;

namespace appui {

namespace {

constexpr std::string_view kDefault = "default";
constexpr std::string_view kLoginContextKey = "_loginctx";
constexpr std::string_view kFromNotificationKey = "backFromNotificationLoginReg";
constexpr std::string_view kSuccessKey = "status";
constexpr int kPromptDepth = 200;
constexpr int kPromptPriority = -140;
constexpr float kPromptButtonSpacing = 16;

std::string clientQuery() {
    return data::ClientVersionInfo::getVersionInfoForURLV1();
}

/// Whether signing in as somebody else now would lose projects on this device.
bool switchIsBlocked() {
    const data::UnsyncedProjectInfo projects = data::ProjectItem::getUnsyncedProjectInfoStatic();
    if (projects.numNewSignedIn + projects.numSignedInOnServer > 0) return true;
    return !data::ProjectMigrator::projectsMigrated() && projects.numUnknownOwner > 0;
}

}

void UIController::goLoginScreen(std::string_view context, std::string_view origin) {
    m_sLoginCtx = context;
    if (!CppUtil::isConnected()) {
        _forgetLoginPage();
        showError("PROJECTS_LOGIN_OFFLINE_TEXT");
        return;
    }

    const auto path = [](std::string_view path) { return ServerUtils::getVexlorPath(path); };
    // The platform watches these addresses; Android decides by rules of its own.
    const std::vector<WebViewLayerCallbackSpec> watched{
        {.kind = 0, .code = WebViewResult::Closed, .url = path("/app/signinreg_close")},
        {.kind = 0, .code = WebViewResult::Closed, .url = path("/app/close")},
        {.kind = 1,
         .code = WebViewResult::SignedIn,
         .url = path("/app/signinreg_token") + "?token=",
         .followUpUrl = path("/auth/mobilelogin") + "?" + clientQuery()},
    };
    std::string url = path("/app/signinreg") + "?" +
                      data::Query::encoded(clientQuery()).addId("ctx", context).addId("orig", origin).str();
    if (!CppUtil::supportsCustomTabs()) url += "&excludedServices=google";
    // The page gets no token: whoever is signed in may sign in as somebody else.
    CppUtil::addWebViewLayer(url, weakCall(this, &UIController::onLoginComplete), watched, {});
}

void UIController::goLoginScreenFromDialog(std::string_view context, std::string_view origin) {
    if (!isCurrentState(SceneId::LoginPage)) {
        saveInstanceState();
        rememberScene(SceneId::LoginPage);
    }
    goLoginScreen(context, origin);
}

void UIController::goLoginScreenFromNotification(std::string_view context) {
    rememberScene(SceneId::Home);
    getCurrentState().setBool(kFromNotificationKey, true);
    if (!isCurrentState(SceneId::LoginPage)) {
        saveInstanceState();
        rememberScene(SceneId::LoginPage);
    }
    goLoginScreen(context, kDefault);
}

void UIController::_forgetLoginPage() {
    if (isCurrentState(SceneId::LoginPage)) popSceneBackStack();
    m_sLoginCtx.clear();
}

void UIController::onLoginComplete(const WebViewLayerCallbackData& result) {
    if (data::AppFeatureFlags::appSupportsZDKClassScheduling()) data::Course::clearCourseSummaries();

    switch (result.code) {
        case WebViewResult::None:
            stopBlockingSpinner();
            _forgetLoginPage();
            return;
        case WebViewResult::Closed:
            stopBlockingSpinner();
            if (!loginNextScreenFound()) goHome();
            return;
        case WebViewResult::SignedIn:
            stopBlockingSpinner();
            _signedIn(result.data);
            return;
        default: goHome(); return;
    }
}

void UIController::_signedIn(const std::string& reply) {
    if (!UserItem::staticIsSignedIn()) {
        const engine::Ref<UserItem> user = UserItem::create(true);
        // A reply that was not accepted changes nothing: the anonymous work and progress stay.
        if (user->update(reply, kSuccessKey) && user->isSignedIn()) {
            data::Prefs::onUserChanged();
            data::Course::rememberGuestProgress();
            data::Course::resetAllProgress();
            data::AppEvent::dbDeleteAll();
            if (m_pCurrentCourse) setCourse(std::string(m_pCurrentCourse->getGuid()), true);
            // Projects left by an account whose sign-in went, as with a damaged database, stay that child's.
            data::ProjectItem::handOverProjectsStatic(UserItem::staticUsername());
        }
        _finishLogin();
        return;
    }

    const engine::Ref<UserItem> incoming = UserItem::create(false);
    if (!incoming->deserialize(reply, kSuccessKey)) {
        _forgetLoginPage();
        return;
    }
    const engine::Ref<UserItem> stored = UserItem::create(true);
    if (stored->isSameUserAs(incoming)) {
        // The service has ended the token from before; the new one takes its place.
        UserItem::create(true)->update(reply, kSuccessKey);
        m_sTokenEndedTold.clear();
        _finishLogin();
        return;
    }
    if (switchIsBlocked()) {
        // A platform that hosts the page in a scene of its own takes it away first.
        engine::Scene* running = engine::Director::sharedInstance()->getRunningScene();
        const auto& children = running ? running->getChildren() : engine::Node::Children{};
        if (auto* page = children.empty() ? nullptr : dynamic_cast<WkWebViewLoginLayer*>(children.front().get())) {
            page->hideNativeWindows();
        }
        const std::string text =
            tr("TEXT_ASSOCIATE_SIGNOUT_FIRST_FORMAT", stored->getDisplayName(), incoming->getDisplayName());
        _forgetLoginPage();
        _okPrompt(text, tr("TEXT_OK"), [this] { _migrateProjects(); });
        return;
    }
    command::LogoutCommand(false).execute();
    if (UserItem::create(true)->update(reply, kSuccessKey)) {
        data::ProjectItem::handOverProjectsStatic(UserItem::staticUsername());
        _finishLogin();
    } else {
        _forgetLoginPage();
    }
}

void UIController::_tokenRefused() {
    // Told once for each token: every request that it still carries is refused the same way.
    const std::string token = UserItem::staticUserToken();
    if (token.empty() || token == m_sTokenEndedTold) return;
    m_sTokenEndedTold = token;
    showOkPrompt(tr("TEXT_SIGN_IN_AGAIN"), {.yes = tr("TEXT_PROJECTS_LOGIN"),
                                            .accepted = weakCall(this, [this] { goLoginScreen(kDefault, kDefault); })});
}

void UIController::tellSignInLost() {
    // The splash chooses the first screen itself, and a prompt over a screen that is fading in would go with it.
    engine::Scene* running = engine::Director::sharedInstance()->getRunningScene();
    if (!running || dynamic_cast<SeedScreen*>(running) || dynamic_cast<engine::TransitionCrossFade*>(running)) {
        engine::MainThread::post([this] { tellSignInLost(); });
        return;
    }
    showOkPrompt(tr("TEXT_SIGN_IN_AGAIN"), {.yes = tr("TEXT_PROJECTS_LOGIN"),
                                            .accepted = weakCall(this, [this] { goLoginScreen(kDefault, kDefault); })});
}

void UIController::_finishLogin() {
    if (!loginNextScreenFound()) goHome();
}

bool UIController::loginNextScreenFound() {
    if (getCurrentSceneId() == SceneId::Invalid) {
        m_sLoginCtx.clear();
        return false;
    }

    if (vxlrapp::appui::MVOLoginRegDialog::supportsLoginCtx(m_sLoginCtx)) {
        _saveToPreviousBackStackState(kLoginContextKey, m_sLoginCtx);
        m_sLoginCtx.clear();
        goBack();
        return true;
    }
    m_sLoginCtx.clear();

    switch (getCurrentSceneId()) {
        case SceneId::I18NProjects: return goI18NProjects(ProjectFilterType::Stored, {}), true;
        // The gate was passed on the way in: the settings come straight back.
        case SceneId::I18NSettings: return goI18NSettings(), true;
        case SceneId::Settings: return goQVSettings(), true;
        case SceneId::FinderTemplates: return goSearch(m_pLastCategory, {.back = true, .state = &getCurrentState()});
        case SceneId::OnboardingTour: return goBack(), true;
        case SceneId::MyProjects: return goQVProjects(ProjectFilterType::Stored, {.back = true}), true;
        case SceneId::Templates:
            return goQVSearch(m_pLastCategory, {.back = true, .state = &getCurrentState()},
                              CommunityCategoryType::Stored, data::CommunityActivityType::Stored);
        default: return false;
    }
}

void UIController::_okPrompt(std::string_view text, std::string_view button, engine::Callback<> done) {
    engine::Scene* running = engine::Director::sharedInstance()->getRunningScene();
    if (!running) return;
    InfoDialog* dialog = InfoDialog::create({.background = BackgroundType::Standard,
                                             .buttons = ConfirmButtonType::OrangeBlue,
                                             .touchPriority = kPromptPriority,
                                             .scrollbar = false,
                                             .legacyLayout = true});
    dialog->setYesNoButtonSpacing(kPromptButtonSpacing);
    dialog->setRelativeButtonScaling(true);
    dialog->setAcceptTarget([done](InfoDialog*) { engine::notify(done); });
    dialog->setDismissTarget([done](InfoDialog*) { engine::notify(done); });
    running->addChild(dialog, kPromptDepth);
    dialog->showPlain({}, text, button);
}

void UIController::_migrateProjects() {
    if (!data::AppFeatureFlags::appIsEnglishApp()) {
        goI18NProjects(ProjectFilterType::Stored);
    } else if (data::Prefs::prefs()->getMyActivityType() == data::ActivityType::MinecraftResource) {
        goQVMyMCAddonSelector(ProjectFilterType::Stored);
    } else {
        goQVProjects(ProjectFilterType::Stored);
    }
}

bool UIController::goLogoutSync() {
    return _show(VexlorScene<SyncProgressScreen>::create(), {.push = SceneId::LogoutSync});
}

void UIController::handleLogoutNavigation() {
    if (getTopSceneId() != SceneId::FinderTemplates) {
        goHome();
        return;
    }
    if (data::AppFeatureFlags::appIsEnglishApp()) {
        goQVSearch(m_pLastCategory, {.back = true}, CommunityCategoryType::Stored, data::CommunityActivityType::Stored);
    } else {
        goSearch(m_pLastCategory, {.back = true});
    }
}

}
