/*
 * Turns the platform's calls into calls on the app. Start, pause and resume act directly on the
 * engine, while results from web views, pickers and links are packed into lambdas and posted
 * through `MainThread`, so that the callbacks kept by `CppUtil` run on the main thread and not on
 * the caller's. The logging calls and the getters towards the end skip that queue and go straight
 * to the data classes.
 */
#include "entry/NativeEntry.h"

#include <map>

#include "appui/shell/UIController.h"
#include "data/analytics/VexlorAnalytics.h"
#include "data/i18n/VexlorI18N.h"
#include "data/net/ClientVersionInfo.h"
#include "data/net/ServerUtils.h"
#include "data/storage/Prefs.h"
#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "entry/ApplicationHost.h"
#include "platform/CppUtil.h"

namespace entry {

using data::CppUtil;
using engine::MainThread;

void nativeInit(int width, int height) {
    engine::Director* director = engine::Director::sharedInstance();
    // A view on the director means that the app is already running, so only the context is
    // rebuilt; this path ignores `width` and `height`.
    if (director->getOpenGLView()) return director->contextRecreated();

    engine::GLView* view = engine::GLView::sharedInstance();
    if (!engine::expect(view)) return;
    // The size goes in before `run()`, so that the app starts with its frame size known.
    view->setFrameSize({width, height});
    engine::immortal<ApplicationHost>().run();
}

void nativeOnPause() {
    // Before an application exists there is nobody to tell, and the call does nothing.
    if (auto* application = engine::Application::sharedInstance()) application->applicationDidEnterBackground();
}

void nativeOnResume() {
    if (auto* application = engine::Application::sharedInstance()) application->applicationWillEnterForeground();
}

void nativeOnWebViewConfigured() {
    MainThread::post([] { CppUtil::onWebViewBusy(true); });
}

void nativeOnDismissClicked() {
    MainThread::post([] { CppUtil::onWebViewBusy(false); });
}

void nativeOnWebViewFinishedCallback(int code, std::string data) {
    // The lambda owns its string, because it may run after this function and its parameters are
    // gone.
    MainThread::post([code, data = std::move(data)] { CppUtil::onWebViewFinished({WebViewResult{code}, data}); });
}

void nativeOnWebPageMessage(std::string message) {
    MainThread::post([message = std::move(message)] { CppUtil::onWebPageMessage(message); });
}

void nativeOnImagePickedCallback(bool success, int width, int height) {
    MainThread::post([=] {
        CppUtil::onImagePicked({success, static_cast<double>(width), static_cast<double>(height)});
    });
}

void nativeOnSoundPickedCallback(bool success, std::string path, std::string mimeType) {
    MainThread::post([=] { CppUtil::onSoundPicked(success, path, mimeType); });
}

void nativeOnDeepLink(std::string link) {
    MainThread::post([link = std::move(link)] { appui::UIController::sharedInstance()->openLink(link); });
}

void nativeLogWebViewEvent(const std::string& name) {
    data::VexlorAnalytics::logWebViewView(name);
}

void nativeLogWebViewEventWithArgs(const std::string& name, const std::vector<std::string>& keysAndValues) {
    std::map<std::string, std::string> args;
    // The bound `i + 1` skips an empty list and drops a last key without a value: of five strings,
    // the pairs 0-1 and 2-3 are taken and string 4 is left out. `emplace` does not overwrite an
    // existing key.
    for (size_t i = 0; i + 1 < keysAndValues.size(); i += 2) args.emplace(keysAndValues[i], keysAndValues[i + 1]);
    data::VexlorAnalytics::logEventWithArgs(name, args);
}

std::string nativeGetURLParameters() {
    return data::ClientVersionInfo::getVersionInfoForURLV1();
}

bool nativeRequiresHttpAuth() {
    return ServerUtils::requiresHttpAuth();
}

std::string nativeGetHost() {
    return ServerUtils::getHost();
}

std::string nativeGetHttpUser() {
    return ServerUtils::getHttpUser();
}

std::string nativeGetHttpPwd() {
    return ServerUtils::getHttpPwd();
}

std::string getApiUrl() {
    return data::VexlorAnalytics::getServerUrl();
}

int getSiteId() {
    return data::VexlorAnalytics::kSiteId;
}

std::string getAppId() {
    return data::Prefs::prefs()->getAppId();
}

std::string getHttpLocaleParameter() {
    return VexlorI18N::getHttpLocaleParameter();
}

}
