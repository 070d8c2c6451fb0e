/*
 * Checks how the router changes screens and keeps its back stack, with screens that do little but
 * record what happens to them. RecordingScreen adds its events to a shared log and puts a scroll
 * value into the state it is given, and Routes lets a test push such a screen under a scene id of
 * its choice. The tests then go back or pop entries and compare the log, the ids on the stack, the
 * saved values and the screen on display. Log and router outlive a test, so the fixture resets
 * them first.
 */
#include <fmt/core.h>

#include <filesystem>

#include "appui/home/HomeScreen.h"
#include "appui/shell/UIController.h"
#include "appui/shell/VexlorScene.h"
#include "data/storage/Prefs.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionCrossFade.h"
#include "platform/CppUtil.h"
#include "tests/engine/support/EngineTest.h"

namespace appui {
namespace {

using namespace engine;

// One list for all the screens, so that the order of events between two of them can be compared.
// It is also still there when a screen has been destroyed.
std::vector<std::string> g_log;

/// Notes what happens to it, and keeps a place in its entry.
class RecordingScreen : public VexlorLayer {
public:
    static RecordingScreen* create(std::string name, float scroll = 0) {
        return engine::create<RecordingScreen>(std::move(name), scroll);
    }
    RecordingScreen(std::string name, float scroll) : m_sName(std::move(name)), m_fScroll(scroll) {}

    bool init() override {
        _note("init");
        return VexlorLayer::init();
    }
    // Entering is noted after the base class has run and leaving before it, so both notes fall
    // while the layer is in the scene.
    void onEnter() override {
        VexlorLayer::onEnter();
        _note("enter");
    }
    void onEnterTransitionDidFinish() override {
        VexlorLayer::onEnterTransitionDidFinish();
        _note("shown");
    }
    void onExit() override {
        _note("exit");
        VexlorLayer::onExit();
    }
    // The value lands in this screen's own entry. Tests read it back with getFloat once that entry
    // is on top of the stack.
    void onSaveInstanceState(BackStackState& state) override {
        _note("save");
        state.setFloat(stateKeys::kScroll, m_fScroll);
    }

private:
    void _note(std::string_view what) { g_log.push_back(m_sName + ' ' + std::string(what)); }

    std::string m_sName;
    float m_fScroll;
};

/// Reaches the end of every route, for screens that only tests have.
struct Routes : UIController {
    static bool show(Scene* scene, SceneId push, bool fade = false) {
        // Naming _show through Routes gives access to a member that is not public. The pointer is
        // then applied to the shared controller, which need not be a Routes itself. `save` asks
        // the screen that leaves to store its state.
        return (router().*(&Routes::_show))(scene, {.push = push, .save = true, .fade = fade});
    }
    static UIController& router() { return *sharedInstance(); }
};

class RouterTest : public test::OnBothDevices<> {
protected:
    RouterTest() {
        g_log.clear();
        Routes::router().clearSceneBackStack();
        // The router keeps the last list shown of the community for the way back to it, also from an earlier test.
        Routes::router().setLastProjectCategory(nullptr);
        frames();
    }

    bool isPhone() const { return GetParam() == test::Device::Phone; }

    /// The screen on display, also while it fades in.
    Node* screenOnDisplay() const {
        Scene* running = Director::sharedInstance()->getRunningScene();
        // While a fade runs, the running scene is the transition, and the arriving screen sits in
        // its incoming scene. The tag has to be looked up there.
        if (auto* fade = dynamic_cast<TransitionCrossFade*>(running)) running = fade->getIncomingScene();
        return running ? running->getChildByTag(tags::kScreenLayer) : nullptr;
    }

    UIController& router = Routes::router();
};

TEST_P(RouterTest, TheNextScreenIsMadeBeforeTheLastLeavesAndShownAfterItsFadeIn) {
    ASSERT_TRUE(Routes::show(VexlorScene<RecordingScreen>::create("A", 120.f), SceneId::Finder));
    seconds(0.5);
    // Drops what A noted on its way in, so that the lists below begin with B.
    g_log.clear();

    ASSERT_TRUE(Routes::show(VexlorScene<RecordingScreen>::create("B"), SceneId::FinderForAndroid, true));
    // No frame has run yet. B was created as an argument, before the route began, and A has saved
    // but not left: if B could not be made, A would still be there.
    EXPECT_THAT(g_log, testing::ElementsAre("B init", "A save"));
    frames();
    // The phone shows B without the fade, even though one was asked for.
    if (isPhone()) {
        EXPECT_THAT(g_log, testing::ElementsAre("B init", "A save", "A exit", "B enter", "B shown"));
    } else {
        // The fade takes a quarter of a second, and only then has the next screen arrived.
        EXPECT_THAT(g_log, testing::ElementsAre("B init", "A save", "A exit", "B enter"));
        seconds(0.3);
        EXPECT_THAT(g_log, testing::ElementsAre("B init", "A save", "A exit", "B enter", "B shown"));
    }
}

TEST_P(RouterTest, EachScreenSavesIntoItsOwnEntryAndBackSkipsWhatCannotBeRebuilt) {
    Routes::show(VexlorScene<RecordingScreen>::create("A", 120.f), SceneId::Community);
    // Puts A on display first, as the screen on display is the one asked to save when B is shown.
    frames();
    Routes::show(VexlorScene<RecordingScreen>::create("B", 40.f), SceneId::Project);
    frames();
    Routes::show(VexlorScene<RecordingScreen>::create("C"), SceneId::FinderForAndroid);
    frames();
    ASSERT_EQ(router.getCurrentSceneId(), SceneId::FinderForAndroid);
    ASSERT_EQ(router.getPreviousSceneId(), SceneId::Project);

    router.popSceneBackStack();
    // B's entry holds B's own 40. Had the save come after the push, each value would sit one entry
    // too high and A's 120 would turn up here.
    EXPECT_EQ(router.getCurrentState().getFloat(stateKeys::kScroll), 40);
    router.popSceneBackStack();
    EXPECT_EQ(router.getCurrentState().getFloat(stateKeys::kScroll), 120);

    // Neither the editor's entry nor the community, which this app cannot show yet, can be rebuilt: Back goes home.
    router.rememberScene(SceneId::Project);
    router.rememberScene(SceneId::FinderForAndroid);
    // The stack is now Community, Project, FinderForAndroid. Back leaves the top entry, passes
    // over the other two and ends with an empty stack.
    router.goBack();
    seconds(0.5);
    EXPECT_NE(dynamic_cast<HomeScreen*>(screenOnDisplay()), nullptr);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Invalid);
}

TEST_P(RouterTest, BackOntoTheUsersProjectsOrTheCommunityKeepsTheTwoNewestRemixLists) {
    namespace fs = std::filesystem;
    const fs::path lists = data::CppUtil::getAppSupportDir() + "rl/";
    for (const SceneId list : {SceneId::MyProjects, SceneId::Community}) {
        // The second round would otherwise start with the folders that the first one left.
        fs::remove_all(lists);
        const auto now = fs::file_time_type::clock::now();
        // The name gives the age in hours: p1 is the newest and p3 the oldest, the one that has to
        // go.
        for (int age : {3, 1, 2}) {
            const fs::path folder = lists / fmt::format("p{}", age);
            fs::create_directories(folder);
            // Creation gives all three folders nearly the same time, so the age is set afterwards.
            fs::last_write_time(folder, now - std::chrono::hours(age));
        }
        router.clearSceneBackStack();
        router.rememberScene(list);
        Routes::show(VexlorScene<RecordingScreen>::create("Details"), SceneId::ProjectDetails);
        frames();
        router.goBack();
        seconds(0.5);
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(lists)) left.push_back(entry.path().filename().string());
        // A directory iterator gives no fixed order, so the names are compared as a set. The scene
        // id tells which round failed.
        EXPECT_THAT(left, testing::UnorderedElementsAre("p1", "p2")) << static_cast<int>(list);
    }
}

TEST_P(RouterTest, BackOntoAHomeEntryRebuildsHomeFromItAndEmptiesTheStack) {
    router.rememberScene(SceneId::Home);
    router.getCurrentState().setBool("backFromNotificationLoginReg", true);
    Routes::show(VexlorScene<RecordingScreen>::create("Sign-in"), SceneId::LoginPage);
    frames();

    router.goBack();
    seconds(0.5);
    EXPECT_NE(dynamic_cast<HomeScreen*>(screenOnDisplay()), nullptr);
    // Home has no entry while it shows, so the remembered one is used up by going back.
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Invalid);
    EXPECT_THAT(g_log, testing::Contains("Sign-in exit"));
}

TEST_P(RouterTest, AServerMessageShowsOnceOnTheNextHomeScreen) {
    data::Prefs* prefs = data::Prefs::prefs();
    prefs->setValue("server.message", "We are closed on Sunday.");
    prefs->setValue("server.messagelinktext", "More");

    ASSERT_TRUE(router.goHome());
    seconds(1);
    EXPECT_TRUE(shows("We are closed on Sunday."));
    // The fallback "unset" tells an emptied key from a missing one. The image and the link were
    // not set above, yet all four keys are emptied together.
    for (const char* key : {"server.message", "server.messageimage", "server.messagelinktext", "server.messagelink"}) {
        EXPECT_EQ(prefs->getValue(key, "unset"), "") << key;
    }

    router.goHome();
    seconds(1);
    EXPECT_FALSE(shows("We are closed on Sunday."));
}

TEST_P(RouterTest, AValueForThePreviousScreenGoesBelowTheTopAndNeedsTwoEntries) {
    router.rememberScene(SceneId::Community);
    // With a single entry there is no previous screen. The value must be dropped and not land in
    // the top entry.
    router._saveToPreviousBackStackState("SearchQuery", "cats");
    EXPECT_EQ(router.getCurrentState().getString("SearchQuery"), "");

    router.getCurrentState().setInteger("page", 2);
    router.rememberScene(SceneId::ProjectDetails);
    router.getCurrentState().setString("projectPath", "/p/1");
    router._saveToPreviousBackStackState("SearchQuery", "dogs");

    EXPECT_EQ(router.getCurrentSceneId(), SceneId::ProjectDetails);
    EXPECT_EQ(router.getCurrentState().getString("projectPath"), "/p/1");
    EXPECT_EQ(router.getCurrentState().getString("SearchQuery"), "");
    router.popSceneBackStack();
    EXPECT_EQ(router.getCurrentState().getString("SearchQuery"), "dogs");
    // The page number from before is still there, so the value was added to the entry and did not
    // replace its state.
    EXPECT_EQ(router.getCurrentState().getInteger("page"), 2);
}

TEST_P(RouterTest, ARouteWhoseScreenCannotBeMadeLeavesScreenAndStackAlone) {
    Routes::show(VexlorScene<RecordingScreen>::create("A"), SceneId::Finder);
    frames();
    Node* before = screenOnDisplay();

    // A null scene stands for a screen that could not be made. The route must give up before it
    // pushes an entry or touches the running screen.
    EXPECT_FALSE(Routes::show(nullptr, SceneId::Community));
    seconds(0.5);
    EXPECT_EQ(screenOnDisplay(), before);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Finder);
    EXPECT_EQ(router.getPreviousSceneId(), SceneId::Invalid);
}

TEST_P(RouterTest, BackOnHomeClosesTheRoutersMessageFirst) {
    router.goHome();
    seconds(0.5);
    router.showError("TEXT_SERVER_ERROR_DEFAULT");
    seconds(1);
    ASSERT_TRUE(shows("Something went wrong. Please try again later."));

    // With a message open, this key press is spent on closing it, and home stays.
    router.goBackOnBackKeyFromHomeScreen();
    frames();
    EXPECT_FALSE(shows("Something went wrong. Please try again later."));
    EXPECT_NE(dynamic_cast<HomeScreen*>(screenOnDisplay()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(, RouterTest, test::kBothDevices, test::deviceName);

}
}
