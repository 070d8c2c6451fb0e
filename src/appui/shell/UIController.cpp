/*
 * Keeps the back stack and the scene on display in step. A route builds its scene and passes it to
 * `_show` with a `Step`, which says how the stack changes before the director replaces the scene.
 * Going back works the other way round: `goBack` drops the top entry, looks up the rebuild
 * function for the one beneath and hands it that entry's saved state. Home stands outside this
 * scheme, because reaching it empties the stack. Messages and the spinner are attached to
 * whichever scene is running, so they disappear when that scene is replaced.
 */
#include "appui/shell/UIController.h"

#include "appui/home/HomeScreen.h"
#include "appui/shell/SceneTable.h"
#include "appui/shell/SeedScreen.h"
#include "appui/shell/VexlorScene.h"
#include "data/courses/Course.h"
#include "data/courses/CourseChapter.h"
#include "data/net/HttpRequest.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/storage/Prefs.h"
#include "designer/Studio.h"
#include "engine/core/Immortal.h"
#include "engine/core/MainThread.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionCrossFade.h"
#include "platform/CppUtil.h"
#include "runtime/hardware/DeviceUIHelper.h"
#include "runtime/scheduler/Runtime.h"
#include "widgets/dialogs/InfoDialog.h"
#include "widgets/indicators/Spinner.h"

using data::CppUtil;
using engine::Director;

namespace appui {

namespace {

constexpr float kFadeSeconds = 0.25f;
/// The dialog of a message that the service left for the next home screen.
constexpr int kServerMessageTag = static_cast<int>(0xABCDEF12);
constexpr int kServerMessageDepth = 10;

constexpr std::string_view kMessageImage = "server.messageimage";
constexpr std::string_view kMessage = "server.message";
constexpr std::string_view kMessageLinkText = "server.messagelinktext";
constexpr std::string_view kMessageLink = "server.messagelink";

/// How the router's own messages look.
InfoDialog* makeRouterDialog() {
    return InfoDialog::create({.background = BackgroundType::Standard,
                               .buttons = ConfirmButtonType::OrangeBlue,
                               .touchPriority = priority::kPrompt,
                               .scrollbar = false,
                               .legacyLayout = true});
}

/// Shows, once, the message that the service left in the preferences.
void addServerMessage(engine::Scene* home) {
    data::Prefs* prefs = data::Prefs::prefs();
    const std::string image = prefs->getValue(kMessageImage);
    const std::string message = prefs->getValue(kMessage);
    // Either an image or a text is enough to open the dialog. Link values alone show nothing, and
    // they stay in the preferences because the clearing below is not reached.
    if (image.empty() && message.empty()) return;

    InfoDialog* dialog = makeRouterDialog();
    dialog->setTag(kServerMessageTag);
    home->addChild(dialog, kServerMessageDepth);
    dialog->showPlain(image, message, prefs->getValue(kMessageLinkText), prefs->getValue(kMessageLink));
    // All four keys are emptied together, so a later message without a link cannot pick up the
    // link of this one.
    for (const std::string_view key : {kMessageImage, kMessage, kMessageLinkText, kMessageLink}) {
        prefs->setValue(key, "");
    }
}

}

UIController* UIController::sharedInstance() {
    if (!m_pInstance) {
        // The pointer is set before `init` runs, so anything that `init` sets off and that asks
        // for the router gets this object instead of starting a second `init`.
        m_pInstance = &engine::immortal<UIController>();
        m_pInstance->init();
    }
    return m_pInstance;
}

bool UIController::init() {
    Director::sharedInstance()->replaceScene(SeedScreen::create());
    CppUtil::setOrientationChangeDelegate(this);
    // The platform's web view says when it starts loading a page and when it gives up.
    CppUtil::setWebViewBusyTarget([this](bool busy) { busy ? startBlockingSpinner() : stopBlockingSpinner(); });
    engine::NotificationCenter::sharedInstance()->addObserver(
        this, data::kEventTokenRefused, weakCall(this, [this](engine::Object*) { _tokenRefused(); }));
    return true;
}

// Showing a screen

bool UIController::_show(engine::Scene* scene, const Step& step) {
    // This test precedes every change to the stack, which lets routes pass on the result of a
    // failed create unchecked.
    if (!scene) return false;

    if (!step.back) {
        // What the screen being left writes goes to its own entry, which is on top until the push.
        if (step.save) saveInstanceState();
        // At most one entry goes, and only from the top. With A and B on the stack, a step that
        // replaces B and pushes C leaves A and C, so Back from C leads to A rather than to its
        // sibling B.
        for (const SceneId sibling : step.replaces) {
            if (isCurrentState(sibling)) {
                popSceneBackStack();
                break;
            }
        }
        // The top is compared after a sibling has been removed. With `once`, pushing B onto A and
        // B leaves the stack as it is; without it, B would be there twice and Back would show the
        // same screen again.
        if (step.push != SceneId::Invalid && !(step.once && isCurrentState(step.push))) rememberScene(step.push);
    }
    Director::sharedInstance()->replaceScene(step.fade ? _addTransitionEffect(scene) : scene);
    return true;
}

engine::Scene* UIController::_addTransitionEffect(engine::Scene* scene) {
    if (CppUtil::isPhone()) return scene;
    return engine::TransitionCrossFade::create(kFadeSeconds, scene);
}

void UIController::_leaveProject() {
    CppUtil::setShouldLockOrientation(false);
    runtime::Runtime::sharedInstance()->stopScripts(nullptr, nullptr);
}

// Home and back

bool UIController::goHome(BackStackState* state) {
    _leaveProject();
    // The home screen plays its background in the runtime, so the runtime is emptied before the screen is made.
    runtime::Runtime::sharedInstance()->reset(true);

    auto* scene = VexlorScene<HomeScreen>::create(state);
    if (!scene) return false;
    // A state is handed over only by `goBack`, which clears the stack itself. The home screen has no entry.
    if (!state) clearSceneBackStack();
    // The dialog is added before the scene is shown, so it fades in together with the home screen.
    // The null check above must come first, since the message is erased as it is shown.
    addServerMessage(scene);
    // `back` is set even for a fresh visit: it keeps `_show` from saving or pushing anything.
    return _show(scene, {.back = true, .fade = true});
}

void UIController::goBack() {
    // An open web page lies over the current screen, so closing it uses up the request and no
    // entry is popped.
    if (CppUtil::webViewLayerIsOpen()) return CppUtil::webViewLayerDismiss();

    popSceneBackStack();
    if (getCurrentSceneId() == SceneId::Invalid) {
        goHome();
        return;
    }

    BackStackState& previous = getCurrentState();
    const Rebuild rebuild = findRebuild(previous.getId());
    if (previous.getId() == SceneId::Home) {
        // The stack is cleared only after the rebuild, because `previous` is an entry of that
        // stack and the home route reads its state through the pointer. Clearing first would leave
        // the pointer dangling.
        if (rebuild(*this, {.back = true, .state = &previous})) clearSceneBackStack();
        return;
    }
    // An entry whose screen cannot be made again is skipped: the way back leads further down.
    if (!rebuild || !rebuild(*this, {.back = true, .state = &previous})) goBack();
}

void UIController::goBackTwoScreens() {
    // This drops the current screen's entry without showing anything, and `goBack` then drops the
    // next. From A, B and C the user lands on A.
    popSceneBackStack();
    goBack();
}

void UIController::goBackOnBackKeyFromHomeScreen() {
    engine::Scene* running = Director::sharedInstance()->getRunningScene();
    if (engine::Node* dialog = running ? running->getChildByTag(tags::kStandardDialog) : nullptr) {
        running->removeChild(dialog);
        return;
    }
    if (CppUtil::webViewLayerIsOpen()) {
        // Each press undoes one thing: a page with history goes back one page, and only a page
        // without history is closed.
        return CppUtil::webViewLayerCanGoBack() ? CppUtil::webViewLayerGoBack() : CppUtil::webViewLayerDismiss();
    }
    DeviceUIHelper::shutdownHardware();
    Director::sharedInstance()->end();
}

void UIController::refresh() {
    runtime::Runtime::sharedInstance()->stopScripts(nullptr, nullptr);
    switch (getTopSceneId()) {
        case SceneId::Home: goHome(); return;
        case SceneId::I18NSettings:
        case SceneId::Settings: dispatchSettings(); return;
        case SceneId::OnboardingTour:
            // The tour writes its state to its entry first, since the rebuilt tour is given that
            // same entry to restore from.
            saveInstanceState();
            goOnboardingTour(0, &getCurrentState());
            return;
        default: return;
    }
}

bool UIController::hasInAppMessages() const {
    return true;
}

// Services for all screens

void UIController::startBlockingSpinner() {
    Spinner::showSpinner(Director::sharedInstance()->getRunningScene());
}

void UIController::stopBlockingSpinner() {
    Spinner::hideSpinner(Director::sharedInstance()->getRunningScene());
}

void UIController::showError(std::string_view key) {
    engine::Scene* running = Director::sharedInstance()->getRunningScene();
    if (!running) return;
    InfoDialog* dialog = makeRouterDialog();
    running->addChild(dialog, depth::kDialog);
    dialog->showPlain({}, tr(key), tr("TEXT_OK"));
}

void UIController::showErrorOnNextScreen(std::string_view key) {
    // The key is copied into a string because the check may run again long after the caller's text
    // is gone.
    _showErrorWhenGone(Director::sharedInstance()->getRunningScene(), std::string(key));
}

void UIController::_showErrorWhenGone(engine::WeakRef<engine::Scene> leaving, const std::string& key) {
    engine::Scene* running = Director::sharedInstance()->getRunningScene();
    // The leaving scene is held weakly, so waiting does not keep it alive; once it is destroyed,
    // the lock yields null and no longer matches the running scene.
    if (!running || running == leaving.lock().get() || dynamic_cast<SeedScreen*>(running) ||
        dynamic_cast<engine::TransitionCrossFade*>(running)) {
        // The check posts itself again until a lasting screen is up, so the message is delayed
        // rather than dropped.
        engine::MainThread::post([this, leaving, key] { _showErrorWhenGone(leaving, key); });
        return;
    }
    showError(key);
}

void UIController::_saveToPreviousBackStackState(std::string_view key, std::string_view text) {
    // Without an entry below the top there is nothing to write to, and the text is dropped.
    if (getPreviousSceneId() == SceneId::Invalid) return;
    // Only the top entry can be reached, so it is moved aside while the one below is changed. With
    // A and B on the stack, B is taken off, A receives the text, and B goes back on top with its
    // state intact.
    BackStackState top = std::move(getCurrentState());
    popSceneBackStack();
    getCurrentState().setString(key, text);
    // This pushes a blank entry merely to make room; the assignment below overwrites it, its
    // `Invalid` id included.
    rememberScene(SceneId::Invalid);
    getCurrentState() = std::move(top);
}

void UIController::setLastProjectCategory(data::ProjectCategory* category) {
    m_pLastCategory = category;
}

void UIController::setLastProject(data::ProjectItem* project) {
    m_pLastProject = project;
}

// Only an open project needs to hear of it: the editor saves it.

void UIController::onAppEnterBackground() {
    if (editor::Studio::isOnDisplay()) editor::Studio::sharedInstance()->onAppEnterBackground();
}

void UIController::onAppEnterForeground() {
    if (editor::Studio::isOnDisplay()) editor::Studio::sharedInstance()->onAppEnterForeground();
}

}
