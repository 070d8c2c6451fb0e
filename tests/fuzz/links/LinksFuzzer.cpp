// Reads a stranger's link, as in-app messages carry them and the host hands them over, and follows it in the app
// on an offline device. Nothing may crash, hang or leak; only a web address reaches the browser, and web pages open
// only on the service.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "appui/links/DeepLink.h"
#include "appui/shell/SeedScreen.h"
#include "appui/shell/UIController.h"
#include "data/i18n/VexlorI18N.h"
#include "data/net/ServerUtils.h"
#include "desktop/host/Host.h"
#include "desktop/host/automation/Robot.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/java/StaticMethods.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "entry/DisplaySetup.h"
#include "platform/Settings.h"
#include "platform/VexlorJavaBridge.h"
#include "tests/engine/support/TempFolder.h"
#include "tests/fuzz/support/Fuzzing.h"

namespace {

using appui::DeepLink;
using Shape = DeepLink::Shape;

constexpr double kFollowingSeconds = 0.3;

std::vector<std::string> browsed;
std::vector<std::string> pages;

/// The app at tablet size with no window, its home screen showing, on a device that is offline.
struct App {
    App() : host(desktop::SdlView::Kind::Offscreen, desktop::kTabletSize, folder.path()) {
        namespace java = engine::java;
        java::defineStatic("com/vexlor/VexlorBlockCoding/Vexlor", "isPhone", [] { return false; });
        java::defineStatic(data::cppVexlorHelper.classPath(), "isConnected", [] { return false; });
        java::defineStatic(data::cppVexlorHelper.classPath(), "openURL",
                           [](const std::string& url) { browsed.push_back(url); });
        for (const char* method : {"loginWebView", "showWebPage"}) {
            java::defineStatic(data::cppVexlorHelper.classPath(), method,
                               [](const std::string& url, const java::Map&) { pages.push_back(url); });
        }
        entry::DisplaySetup{folder.path("_app/"), false}.applyTo(host.getView());
        engine::Director::sharedInstance()->startAnimation();
        engine::Director::sharedInstance()->replaceScene(engine::Scene::create());
        VexlorI18N::initAppLanguage();
        platform::Settings::current().allFeatures = true;
        appui::SeedScreen::seedCourseTables();
        robot.frames();
        // What a link does shows in the screens' nodes; drawing them would only slow the run down.
        engine::Director::sharedInstance()->setDrawingOff(true);
    }

    test::TempFolder folder;
    desktop::Host host;
    desktop::Robot robot;
};

void requireSound(const DeepLink& link, std::string_view text) {
    fuzz::require(link.text() == text, "a link that is not its text");
    switch (link.shape()) {
        case Shape::Web: fuzz::require(text.starts_with("http:") || text.starts_with("https:"), "not the web"); break;
        case Shape::Path: fuzz::require(link.segments().size() >= 3, "a path without three segments"); break;
        case Shape::Name: fuzz::require(link.segments().size() == 2, "a name without two pieces"); break;
    }
    for (const auto& [key, value] : link.query()) static_cast<void>(link.value(key));
    static_cast<void>(link.addressQuery());
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static App& app = *new App();  // the host lives as long as the process: GL does not like to be torn down
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<DeepLink> link = DeepLink::parse(text);
    if (link) requireSound(*link, text);

    // Each link starts from the home screen. Most lead nowhere, so home is rebuilt only after one that led away.
    appui::UIController& router = *appui::UIController::sharedInstance();
    static bool away = true;
    if (away) {
        const engine::AutoreleasePool pool;
        router.clearSceneBackStack();
        router.goHome();
        app.robot.seconds(kFollowingSeconds);
    }
    const engine::Scene* home = engine::Director::sharedInstance()->getRunningScene();
    browsed.clear();
    pages.clear();
    {
        const engine::AutoreleasePool pool;
        router.openLink(text);
        app.robot.seconds(kFollowingSeconds);
    }
    away = engine::Director::sharedInstance()->getRunningScene() != home || router.getBackStackSize() != 0;

    for (const std::string& url : browsed)
        fuzz::require(link && link->shape() == Shape::Web && url == text, "the browser opened " + url);
    for (const std::string& url : pages) fuzz::require(ServerUtils::isServiceUrl(url), "a web page opened " + url);
    return 0;
}
