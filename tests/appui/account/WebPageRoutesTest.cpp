/*
 * Opens the web pages through the shared router and checks what the platform's helper class is
 * asked to show, hide or sign in to. The fixture puts recorders in place of three static methods;
 * a test then enters by a router call, plays the page's part by handing JSON to
 * CppUtil::onWebPageMessage, and reads the recorded addresses, the drawing flag and the running
 * scene. Frames must run between these steps, because a change of scene can be a cross-fade under
 * way. The router and the director outlive a test, so each one starts from an emptied back stack
 * on the home screen.
 */
#include <gmock/gmock.h>

#include "appui/home/HomeScreen.h"
#include "appui/shell/AppNavigation.h"
#include "appui/shell/UIController.h"
#include "appui/web/WkWebViewLayer.h"
#include "data/AppFeatureFlags.h"
#include "data/i18n/VexlorI18N.h"
#include "data/storage/Prefs.h"
#include "desktop/host/automation/Target.h"
#include "engine/core/Immortal.h"
#include "engine/java/StaticMethods.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionCrossFade.h"
#include "platform/CppUtil.h"
#include "platform/Settings.h"
#include "platform/VexlorJavaBridge.h"
#include "tests/data/support/LocalService.h"
#include "tests/data/support/SignIn.h"
#include "tests/engine/support/EngineTest.h"

namespace appui {
namespace {

using namespace engine;
using testing::HasSubstr;

class WebPageRoutesTest : public test::EngineTest {
protected:
    WebPageRoutesTest() {
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        const std::string helper(data::cppVexlorHelper.classPath());
        // Defined anew for each test, because the lambda records into the members of the fixture
        // at hand.
        java::defineStatic(helper, "showWebPage", [this](const std::string& url, const java::Map& headers) {
            shown.push_back(url);
            shownHeaders = headers;
        });
        java::defineStatic(helper, "hideWebPage", [this] { ++hidden; });
        // Kept apart from showWebPage, so that a test can tell a sign-in or booking page from the
        // game and editor pages by which list grew.
        java::defineStatic(helper, "loginWebView", [this](const std::string& url, const java::Map& headers) {
            pages.push_back(url);
            shownHeaders = headers;
        });
        router.clearSceneBackStack();
        router.goHome();
        seconds(0.5);
    }
    // A test may end while a page still covers the scene, with drawing off on the shared director.
    // The next test needs frames that are drawn.
    ~WebPageRoutesTest() override {
        router.clearSceneBackStack();
        Director::sharedInstance()->setDrawingOff(false);
    }

    // During a cross-fade the running scene is the transition itself, so the search moves on to
    // the scene coming in. The result is null when there is no scene or when the screen layer is
    // of another kind, as it is once home is back.
    WkWebViewLayer* pageScreen() const {
        Scene* running = Director::sharedInstance()->getRunningScene();
        if (auto* fade = dynamic_cast<TransitionCrossFade*>(running)) running = fade->getIncomingScene();
        return running ? running->getChild<WkWebViewLayer>(tags::kScreenLayer) : nullptr;
    }
    bool homeOnDisplay() const {
        Scene* running = Director::sharedInstance()->getRunningScene();
        if (auto* fade = dynamic_cast<TransitionCrossFade*>(running)) running = fade->getIncomingScene();
        return running && dynamic_cast<HomeScreen*>(running->getChildByTag(tags::kScreenLayer));
    }
    // Compares names exactly, case included. A missing header reads as an empty string, so a check
    // for a prefix fails instead of crashing.
    std::string header(std::string_view name) const {
        for (const auto& [key, value] : shownHeaders) {
            if (key == name) return value;
        }
        return {};
    }

    // Members are built before the constructor's body runs, so the service is there when the body
    // goes home.
    test::LocalService server;
    UIController& router = *UIController::sharedInstance();
    std::vector<std::string> shown;
    std::vector<std::string> pages;
    // Holds the headers of the latest call, whether that was showWebPage or loginWebView, so check
    // them before opening another page.
    java::Map shownHeaders;
    int hidden = 0;
};

TEST_F(WebPageRoutesTest, TheGamePageCoversAStillScreenUntilItAsksToClose) {
    test::signIn(server, {.username = "ann"});
    ASSERT_TRUE(router.goEmberfold());
    seconds(0.5);
    WkWebViewLayer* screen = pageScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->logId(), "emberfold");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0], HasSubstr("/mobile/emberfold/?id="));
    EXPECT_THAT(header("X-Vexlor-Authorization"), testing::StartsWith("t="));
    EXPECT_TRUE(Director::sharedInstance()->isDrawingOff());

    // In turn: no text, JSON that is not an object, a message that is not a string, a word with no
    // meaning here, and text that breaks off.
    for (const std::string junk : {"", "[]", "{\"message\":1}", "{\"message\":\"fly\"}", "{\"message\""}) {
        data::CppUtil::onWebPageMessage(junk);
    }
    frames(2);
    // The same pointer shows that the layer was not rebuilt either.
    EXPECT_EQ(pageScreen(), screen) << "a message that means nothing changes nothing";

    data::CppUtil::onWebPageMessage(R"({"message":"closeEditor","done":false})");
    seconds(0.5);
    EXPECT_FALSE(Director::sharedInstance()->isDrawingOff());
    EXPECT_TRUE(homeOnDisplay());
    EXPECT_EQ(hidden, 1);
}

// The id has to stay one segment of the path. In "a?b&c=d#e" the four separators become %3F, %26,
// %3D and %23, while the colon and tilde of "my1_a.b:c~d" stay. Dots are escaped when they are the
// whole id, as in "." and "..", but not inside a longer one. The question mark that ends each
// expected path is the start of the real query, so a path with anything more after the id does not
// match.
TEST_F(WebPageRoutesTest, TheEditorsAddressKeepsAnOrdinaryIdAsItIsAndNeverStepsUp) {
    const struct {
        const char* id;
        const char* path;
    } cases[] = {
        {"block-stone", "/minecraft/editor/block-stone?"},
        {"my1_a.b:c~d", "/minecraft/editor/my1_a.b:c~d?"},
        {"a?b&c=d#e", "/minecraft/editor/a%3Fb%26c%3Dd%23e?"},
        {"..", "/minecraft/editor/%2E%2E?"},
        {".", "/minecraft/editor/%2E?"},
    };
    for (const auto& [id, path] : cases) {
        router.goQVMCAddonEditor(id);
        seconds(0.5);
        EXPECT_THAT(shown.back(), HasSubstr(path)) << id;
        // Leaves the editor again, so that each id is opened from the same place and shown.back()
        // is its own address.
        router.goBack();
        seconds(0.5);
    }
}

TEST_F(WebPageRoutesTest, LeavingOtherwiseStillDrawsAgainAndClosesThePage) {
    // The slash is escaped to %2F, so the two dots after it belong to a longer segment and stay as
    // they are.
    router.goQVMCAddonEditor("my add-on/..");
    seconds(0.5);
    ASSERT_NE(pageScreen(), nullptr);
    EXPECT_EQ(pageScreen()->logId(), "mcresourceeditor");
    EXPECT_THAT(shown.back(), HasSubstr("/minecraft/editor/my%20add-on%2F..?id="));
    EXPECT_THAT(shown.back(), HasSubstr("&installer=share"));
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::AddonEditor);

    // The page sends no message here: leaving by the router alone must turn drawing on and hide
    // the page, and do so once.
    router.goHome();
    seconds(0.5);
    EXPECT_FALSE(Director::sharedInstance()->isDrawingOff());
    EXPECT_EQ(hidden, 1);
}

TEST_F(WebPageRoutesTest, TheBackKeyLeavesThePageForTheScreenBelowDrawnAgain) {
    widgets::Navigation::install(&engine::immortal<AppNavigation>());  // the back key goes through it to the router
    router.goQVMCAddonEditor("block-stone");
    seconds(0.5);
    ASSERT_NE(pageScreen(), nullptr);
    ASSERT_TRUE(Director::sharedInstance()->isDrawingOff());

    key(Key::Back);
    seconds(0.5);
    EXPECT_EQ(pageScreen(), nullptr);
    EXPECT_TRUE(homeOnDisplay());
    EXPECT_FALSE(Director::sharedInstance()->isDrawingOff());
    EXPECT_EQ(hidden, 1);
    // The flag tells what the director intends; a pixel at the middle of a home button tells that
    // a frame was really painted.
    const std::optional<desktop::ShownNode> button = desktop::Target("TEXT_HOME_PROJECTS").find();
    if (!button) FAIL() << "no projects button";
    EXPECT_THAT(pixelAt(button->visiblePart.center()), testing::Not(test::IsColor(kBlack))) << "home is drawn again";
    widgets::Navigation::install(nullptr);
}

// The two remembered scenes stand for the way in, so the stack reads Finder, MyAddons, AddonEditor
// while the page is open. Closing as done must leave Finder, MyAddons. If the editor or a second
// MyAddons were left below, the pop at the end would uncover that instead of Finder.
TEST_F(WebPageRoutesTest, AnEditorClosedAsDoneLeavesNothingOfItsWayInOnTheStack) {
    router.rememberScene(SceneId::Finder);
    router.rememberScene(SceneId::MyAddons);
    router.goQVMCAddonEditor("a1");
    seconds(0.5);
    ASSERT_EQ(router.getCurrentSceneId(), SceneId::AddonEditor);
    data::CppUtil::onWebPageMessage(R"({"message":"closeEditor","done":true})");
    seconds(0.5);
    EXPECT_FALSE(Director::sharedInstance()->isDrawingOff());
    EXPECT_EQ(pageScreen(), nullptr) << "some screen other than the empty one behind the page";
    // The list of add-ons comes back once, over what lay below it.
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::MyAddons);
    router.popSceneBackStack();
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Finder);
}

TEST_F(WebPageRoutesTest, WhereAddOnsAreFilesTheEditorOpensOnceTheFolderQuestionIsAnswered) {
    ASSERT_TRUE(data::AppFeatureFlags::switchOn("appUsesFilesForMCAddons"));
    // A failed ASSERT returns from the test at once, so a destructor puts the flag and the
    // navigation back, whichever way the test ends.
    const struct Restore {
        ~Restore() {
            data::AppFeatureFlags::switchOff("appUsesFilesForMCAddons");
            widgets::Navigation::install(nullptr);
        }
    } restore;
    widgets::Navigation::install(&engine::immortal<AppNavigation>());
    data::Prefs::prefs()->debugInitMCPermisions();

    router.goQVMCAddonEditor("a1");
    seconds(0.5);
    EXPECT_EQ(pageScreen(), nullptr) << "the page waits for the question";
    ASSERT_TRUE(shows("TEXT_GRANT_MC_HELP_SECONDARY_ACTION"));
    // The secondary answer is enough: the question has to be answered, not agreed to, before the
    // editor opens.
    tap("TEXT_GRANT_MC_HELP_SECONDARY_ACTION");
    seconds(0.5);
    ASSERT_NE(pageScreen(), nullptr);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::AddonEditor);
}

TEST_F(WebPageRoutesTest, APageThatAsksForASignInOpensTheSignInPage) {
    router.goEmberfold();
    seconds(0.5);
    // Nobody has signed in here. The request for a sign-in arrives in pages through loginWebView,
    // and drawing has to be on again by then.
    data::CppUtil::onWebPageMessage(R"({"message":"promptLogin"})");
    frames(2);
    EXPECT_FALSE(Director::sharedInstance()->isDrawingOff());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages[0], HasSubstr("&ctx=default&orig=default"));
}

TEST_F(WebPageRoutesTest, AddOnsThePageDownloadsAreSavedOrSharedAndNoneArrivesAfterTheScreenIsLeft) {
    // Keeps the old value while setting the new one, for the last line of the test to put back.
    const bool allFeatures = std::exchange(platform::Settings::current().allFeatures, true);
    std::vector<std::string> photos;
    std::vector<std::string> shares;
    const std::string helper(data::cppVexlorHelper.classPath());
    java::defineStatic(helper, "saveImageToPhotos", [&](const std::string& path) { photos.push_back(path); });
    java::defineStatic(helper, "shareMCAddon", [&](const std::string& path) {
        shares.push_back(path);
        return true;
    });
    const auto openEditor = [&] {
        router.goQVMCAddonEditor("a1");
        seconds(0.5);
        return pageScreen();
    };

    ASSERT_NE(openEditor(), nullptr);
    data::CppUtil::onWebPageMessage(R"({"message":"runAddon","id":"zombie-dance","type":"skin"})");
    // First the request is given time to finish, then the app gets two frames to act on the
    // result.
    test::LocalService::settle();
    frames(2);
    EXPECT_EQ(photos.size(), 1u) << "a skin goes to the photos";
    EXPECT_TRUE(shares.empty());

    ASSERT_NE(openEditor(), nullptr);
    data::CppUtil::onWebPageMessage(R"({"message":"downloadAddon","id":"zombie-dance"})");
    test::LocalService::settle();
    frames(2);
    ASSERT_EQ(shares.size(), 1u) << "anything else is shared";
    EXPECT_THAT(shares[0], testing::EndsWith(".mcaddon"));

    // A download still on its way when the page asks for a sign-in, or when the screen is left otherwise.
    ASSERT_NE(openEditor(), nullptr);
    data::CppUtil::onWebPageMessage(R"({"message":"downloadAddon","id":"zombie-dance"})");
    // Sent straight after the download, with no settling in between, so the sign-in overtakes a
    // request that is still running.
    data::CppUtil::onWebPageMessage(R"({"message":"promptLogin"})");
    test::LocalService::settle();
    frames(2);
    router.onLoginComplete({WebViewResult::Closed, ""});
    seconds(0.5);
    // Added to the scene by hand, so that it can be removed without the router taking part. The
    // Ref keeps the layer alive after removeFromParent, so the late download finds an object that
    // exists but is no longer on screen.
    const Ref<WkWebViewLayer> layer = WkWebViewLayer::create({}, "", "", "a2");
    Director::sharedInstance()->getRunningScene()->addChild(layer);
    layer->downloadAddon("zombie-dance");
    layer->removeFromParent();
    test::LocalService::settle();
    frames(2);
    // Both counts are still those of the first two downloads, so neither of the abandoned ones was
    // delivered.
    EXPECT_EQ(shares.size(), 1u);
    EXPECT_EQ(photos.size(), 1u);
    platform::Settings::current().allFeatures = allFeatures;
}

TEST_F(WebPageRoutesTest, ClassBookingLiesOverTheScreenWithoutAnEntryAndNeedsTheInternet) {
    // With this answer the booking page goes through loginWebView, where the fixture records it.
    java::defineStatic(data::cppVexlorHelper.classPath(), "supportsCustomTabs", [] { return false; });
    test::signIn(server, {.username = "ann"});
    EXPECT_TRUE(router.goZDKClassScheduling(true));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages[0], HasSubstr("/app/scheduling?id="));
    EXPECT_THAT(pages[0], testing::EndsWith("&excludedServices=google#/from-cabinet"));
    // Invalid is the answer while the back stack has no entry: the fixture emptied it, and the
    // booking page added nothing.
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Invalid);
    EXPECT_THAT(header("X-Vexlor-Authorization"), testing::StartsWith("t=")) << "unlike the sign-in page";

    // The booking page reports its closing through the same call as a sign-in page, and home must
    // be there beneath it.
    router.onLoginComplete({WebViewResult::Closed, ""});
    seconds(0.5);
    EXPECT_TRUE(homeOnDisplay());

    server.setOnline(false);
    EXPECT_FALSE(router.goZDKClassScheduling(false));
    seconds(0.5);
    EXPECT_TRUE(shows("TEXT_ZDK_CLASS_SCHEDULING_OFFLINE"));
    // Still the one page from before, so the refused call opened nothing.
    EXPECT_EQ(pages.size(), 1u);
}

}
}
