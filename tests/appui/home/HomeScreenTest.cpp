/*
 * Shows the app's home screen through the shared UIController and checks the nodes, preferences,
 * back stack and logged events that result. In HomeScreenTest, showHome() seeds the support
 * folder, has the router go home, lets half a second pass and hands back the HomeScreen of the
 * running scene, which the tests then tap or measure. The router, the language, the settings and
 * the replaced Java statics outlive a single fixture, so several tests put them back before they
 * end. HomeStripLayout needs no screen and checks only arithmetic, while EditionSwitcherTest turns
 * on allFeatures and goes home by itself.
 */
#include <gmock/gmock.h>

#include "appui/home/HomeScreen.h"
#include "appui/shell/AppNavigation.h"
#include "appui/shell/SeedScreen.h"
#include "appui/shell/UIController.h"
#include "appui/shell/VexlorScene.h"
#include "data/courses/CourseSummary.h"
#include "data/i18n/VexlorI18N.h"
#include "data/messages/InAppMessageManager.h"
#include "data/storage/Prefs.h"
#include "desktop/host/automation/ShownNodes.h"
#include "desktop/host/automation/Target.h"
#include "engine/core/FileUtils.h"
#include "engine/core/WeakRef.h"
#include "engine/java/StaticMethods.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionCrossFade.h"
#include "engine/ui/MenuItem.h"
#include "platform/CppUtil.h"
#include "platform/Settings.h"
#include "platform/VexlorJavaBridge.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "widgets/buttons/SystemButton.h"

namespace appui {
namespace {

using namespace engine;

// Each test gets a fresh fixture object from GoogleTest, so the navigation and the seeding flag
// start anew every time, while the router is a singleton whose back stack has to be emptied by
// hand.
class HomeScreenTest : public test::OnBothDevices<> {
protected:
    HomeScreenTest() {
        widgets::Navigation::install(&navigation);
        UIController::sharedInstance()->clearSceneBackStack();
    }
    // The installed pointer refers to a member of this fixture. The destructor body runs before
    // the members are destroyed, so nothing is left pointing at a dead object.
    ~HomeScreenTest() override { widgets::Navigation::install(nullptr); }

    /// Seeds the support folder as the first start does, once, and shows home.
    HomeScreen* showHome() {
        // exchange returns the old flag and sets it in one step: the first call sees false and
        // seeds, later calls see true and skip. A second visit within a test therefore finds the
        // files and preferences the first one left.
        if (!std::exchange(m_bSeeded, true)) {
            SeedScreen::Job job;
            job.supportDir = data::CppUtil::getAppSupportDir();
            job.seedArchive = FileUtils::sharedInstance()->find("seed.zip");
            SeedScreen::seed(job);
        }

        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions work only in functions
        // that return void. On failure the caller gets whatever home() finds, possibly null, so
        // the tests check the result themselves.
        EXPECT_TRUE(UIController::sharedInstance()->goHome());
        seconds(0.5);
        return home();
    }

    // During a cross-fade the running scene is the transition itself, so the lookup goes on in the
    // scene that is fading in. The result is null when no scene runs or when the screen layer
    // holds something other than a HomeScreen, which the tests use to tell that home was left.
    static HomeScreen* home() {
        Scene* running = Director::sharedInstance()->getRunningScene();
        if (auto* fade = dynamic_cast<TransitionCrossFade*>(running)) running = fade->getIncomingScene();
        return running ? dynamic_cast<HomeScreen*>(running->getChildByTag(tags::kScreenLayer)) : nullptr;
    }

    AppNavigation navigation;

private:
    bool m_bSeeded = false;
};

// Finds each button by its label and compares the world boxes. For example, at one pixel per dip
// two buttons of 232 with a gap of 80 take 544, so in a window 1024 wide the row runs from 240 to
// 784 and leaves 240 on both sides.
TEST_P(HomeScreenTest, TheHubButtonsAreOneWidthInACentredRowAboveTheBottom) {
    ASSERT_NE(showHome(), nullptr);
    const float m = dp(1);
    std::vector<const char*> keys{"My Projects", "Workshop"};
    if (UIController::sharedInstance()->hasCommunity()) keys.push_back("Community");
    std::vector<Rect> boxes;
    for (const char* key : keys) {
        const auto shown = desktop::Target(key).find();
        // FAIL returns from the test, so the empty result is never dereferenced below.
        if (!shown) FAIL() << key;
        // The key finds the node that shows the text; the box to measure is that of the button
        // around it.
        const auto* button = findAncestor<SystemButton>(shown->node);
        ASSERT_NE(button, nullptr) << key;
        boxes.push_back(button->getWorldBoundingBox());
        EXPECT_EQ(button->getScaleDips(), 20) << key;
    }

    const float width = boxes[0].size.width;
    EXPECT_GE(width, 232 * m);
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_NEAR(boxes[i].size.width, width, 0.5f);
        EXPECT_NEAR(boxes[i].origin.y, 32 * m, 0.5f);
        if (i > 0) {
            EXPECT_NEAR(boxes[i].origin.x - boxes[i - 1].maxX(), 80 * m, 0.5f);
        }
    }
    // The left margin must equal the right one within a pixel, which holds for two buttons as well
    // as for three.
    EXPECT_NEAR(boxes.front().origin.x, winSize().width - boxes.back().maxX(), 1);
    shot();
}

TEST_P(HomeScreenTest, InAnotherLanguageNoCloudCoversTheNameUnderACourseCard) {
    // The language has to change before the screen is made, so that its labels and the name looked
    // up below are both French.
    VexlorI18N::setLanguage("fr");
    ASSERT_NE(showHome(), nullptr);
    const std::string name = VexlorI18N::get("Bolt's First Steps");
    const std::vector<desktop::ShownNode> shown = desktop::listShownNodes();
    const auto clouds = std::ranges::find(shown, "home/clouds.png", &desktop::ShownNode::picture);
    const auto subtitle = std::ranges::find(shown, name, &desktop::ShownNode::text);
    // English returns before the assertions that follow, since a fatal one leaves the test at once
    // and would skip a reset placed after it. The node list was taken earlier and still holds the
    // French texts.
    VexlorI18N::setLanguage("en");
    ASSERT_NE(clouds, shown.end());
    ASSERT_NE(subtitle, shown.end()) << name;
    // Drawn later, the clouds would hide what they overlap of the name.
    if (clouds->box.intersects(subtitle->box)) {
        // Both iterators point into the same vector, which lists nodes in drawing order, so the
        // greater one is drawn later and lies on top.
        EXPECT_GT(subtitle, clouds) << "the clouds hide " << name;
    }
    shot();
}

// Going home a second time must bring the strip back on page 2 through the stored "home.activity"
// value. The screen is looked up again afterwards, because the first pointer may no longer be
// valid once home has been shown anew.
TEST_P(HomeScreenTest, TheCourseStripComesBackOnThePageItWasLeftOn) {
    HomeScreen* first = showHome();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->getCourseStrip(), nullptr);
    first->getCourseStrip()->setPage(2);
    EXPECT_EQ(first->getCourseStrip()->getPageOrClickedIndex(), 2);

    ASSERT_TRUE(UIController::sharedInstance()->goHome());
    seconds(0.5);
    HomeScreen* again = home();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getCourseStrip()->getPageOrClickedIndex(), 2);
    EXPECT_EQ(data::Prefs::prefs()->getIntValue("home.activity"), 2);
}

// Compares each button with the router's or navigation's own answer instead of a fixed
// expectation, so the test holds whether or not the app has that screen.
TEST_P(HomeScreenTest, OffersNoButtonForAScreenTheAppLacks) {
    ASSERT_NE(showHome(), nullptr);
    const UIController* router = UIController::sharedInstance();
    EXPECT_EQ(static_cast<bool>(desktop::Target("Community").find()), router->hasCommunity());
    EXPECT_EQ(static_cast<bool>(desktop::Target("button-info.png").find()), router->hasSettings());
    EXPECT_EQ(static_cast<bool>(desktop::Target("Sign in").find()), navigation.hasLoginScreen());
}

TEST_P(HomeScreenTest, MakingItEmptiesTheBackStackAndTheTemporaryProjectsAndPlaysTheBackground) {
    const std::string temporary = data::CppUtil::getUserDataDir() + "temp_projects/abc/";
    ASSERT_TRUE(runtime::Utils::makeDirs(temporary));
    // The remembered scene and the temporary folder must exist before home is shown; otherwise the
    // checks for an empty stack and a removed folder would pass without proving anything.
    UIController::sharedInstance()->rememberScene(SceneId::MyProjects);

    HomeScreen* screen = showHome();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(UIController::sharedInstance()->getCurrentSceneId(), SceneId::Invalid);
    EXPECT_FALSE(runtime::Utils::fileExists(temporary));
    const runtime::Stage* stage = runtime::Runtime::sharedInstance()->getStage();
    // The runtime's stage hangs directly below the home screen, at the background depth, so the
    // project playing on it is the screen's backdrop.
    EXPECT_EQ(stage->getParent(), screen);
    EXPECT_EQ(stage->getZOrder(), depth::kBackground);
    const auto& actors = runtime::Runtime::sharedInstance()->getSprites();
    EXPECT_TRUE(std::ranges::any_of(actors, [](const runtime::Sprite* actor) { return actor->getLabel() == "Vex"; }));
}

TEST_P(HomeScreenTest, NothingOfTheScreenHidesTheActorsOfItsBackground) {
    ASSERT_NE(showHome(), nullptr);
    const auto& actors = runtime::Runtime::sharedInstance()->getSprites();
    const std::vector<desktop::ShownNode> shown = desktop::listShownNodes();
    const Node* stage = runtime::Runtime::sharedInstance()->getStage();
    // Climbs from the node through its parents, counting the stage itself as inside. Actors may
    // overlap one another, so nodes of the stage are left out of the check for what hides them.
    const auto inStage = [&](const Node* node) {
        for (; node; node = node->getParent()) {
            if (node == stage) return true;
        }
        return false;
    };
    for (const char* name : {"Vex", "Rocket", "Balloon"}) {
        const auto actor = std::ranges::find(actors, name, &runtime::Sprite::getLabel);
        ASSERT_NE(actor, actors.end()) << name;
        const Node* node = (*actor)->getSpriteObj();
        // The projection yields const Node*, the same type as the node sought, as the comparison
        // in ranges::find needs.
        const auto drawn =
            std::ranges::find(shown, node, [](const desktop::ShownNode& n) -> const Node* { return n.node; });
        ASSERT_NE(drawn, shown.end()) << name << " is not shown";
        // The rocket spins: what it may cover is the circle round its picture.
        Rect box = drawn->box;
        if (std::string_view(name) == "Rocket") {
            const Size picture = node->getContentSize();
            const Point corner = node->convertToWorldSpace({picture.width, picture.height});
            const Point centre = node->convertToWorldSpace({picture.width / 2, picture.height / 2});
            // The radius is half the picture's diagonal in world units. An unscaled picture of 60
            // by 80 has its centre 50 from a corner, so the box becomes 100 by 100 about the same
            // middle and holds the rocket at any angle.
            const float radius = std::hypot(corner.x - centre.x, corner.y - centre.y);
            box = Rect(box.midX() - radius, box.midY() - radius, 2 * radius, 2 * radius);
        }
        EXPECT_TRUE(box.minX() >= 0 && box.minY() >= 0 && box.maxX() <= winSize().width &&
                    box.maxY() <= winSize().height)
            << name << " leaves the window";
        // Only nodes after the actor in the list are drawn over it, so earlier ones may overlap it
        // freely.
        for (auto later = std::next(drawn); later != shown.end(); ++later) {
            if (inStage(later->node)) continue;
            EXPECT_FALSE(later->box.intersects(box)) << name << " stands behind " << later->picture << later->text;
        }
    }
    shot();
}

TEST_P(HomeScreenTest, WhereClassesCanBeBookedTheToolbarOffersOnlyWhatCanOpen) {
    const auto setRegion = [](std::string region) {
        java::defineStatic(data::cppVexlorHelper.classPath(), "getDeviceRegion", [region] { return region; });
    };
    desktop::Target::setTextLookup(&VexlorI18N::find);
    setRegion("IN");
    HomeScreen* screen = showHome();
    const UIController* router = UIController::sharedInstance();
    // The answer is read while the region is still IN. The region then returns to US ahead of the
    // assertions, because a fatal one would skip a reset placed after it.
    const bool canBook = router->hasZDKClassScheduling();
    setRegion("US");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(canBook);
    // The booking button carries one of two texts, and either counts as offered.
    const bool offered = desktop::Target("TEXT_ZDK_CLASS_SCHEDULING_HOME_BUTTON").find() ||
                         desktop::Target("TEXT_ZDK_CLASS_SCHEDULING_HOME_BUTTON_SCHEDULED").find();
    EXPECT_EQ(offered, canBook);
    EXPECT_FALSE(desktop::Target("button-info.png").find());
    // Signed out, with neither sign-in nor settings to open, the main menu would hold nothing.
    const bool anyEntry = navigation.hasLoginScreen() || router->hasSettings();
    // A menu without entries is not attached to the screen, which shows as a missing parent.
    EXPECT_EQ(screen->getMainMenu()->getParent() != nullptr, anyEntry);
}

TEST_P(HomeScreenTest, ASecondTapWhileTheCommunityOpensGoesNowhere) {
    HomeScreen* screen = showHome();
    ASSERT_NE(screen, nullptr);
    UIController* router = UIController::sharedInstance();
    router->clearSceneBackStack();
    screen->communityClicked();
    EXPECT_TRUE(screen->isNavigating());
    // The first tap has set the navigating state, so this tap and the workshop one must be
    // ignored. Had the second been accepted, Community would also be the previous scene, or the
    // workshop would be the current one.
    screen->communityClicked();
    screen->workshopClicked();
    seconds(1);
    EXPECT_EQ(home(), nullptr);
    EXPECT_EQ(router->getCurrentSceneId(), SceneId::Community);
    EXPECT_NE(router->getPreviousSceneId(), SceneId::Community);
    router->clearSceneBackStack();
}

TEST_P(HomeScreenTest, ACourseTapIsCountedAndTheTileOfAClassWithoutAssignmentsOpensNothing) {
    std::vector<std::string> clicks;
    java::defineStatic(data::cppVexlorAnalyticsHelper.classPath(), "logEventWithArgs",
                       [&](std::string name, java::Map) { clicks.push_back(name); });
    HomeScreen* screen = showHome();
    ASSERT_NE(screen, nullptr);
    // Drops whatever was logged while home was being shown, so that the list below holds the
    // course tap alone.
    clicks.clear();

    data::CourseSummary placeholder;
    placeholder.title = "Lessons";
    placeholder.placeholder = true;
    // A placeholder tile is logged like any other tap but must not set the navigating state; if it
    // did, the workshop button would stop answering.
    screen->onCourseSelected(placeholder);
    EXPECT_FALSE(screen->isNavigating());
    seconds(0.8);
    EXPECT_EQ(home(), screen);
    EXPECT_EQ(UIController::sharedInstance()->getCurrentSceneId(), SceneId::Invalid);
    EXPECT_THAT(clicks, testing::ElementsAre("course_cabinet_clicked"));

    // The buttons still work.
    screen->workshopClicked();
    EXPECT_TRUE(screen->isNavigating());
    seconds(0.8);
    UIController::sharedInstance()->clearSceneBackStack();
}

TEST_P(HomeScreenTest, TheClassBookingPageOpensOverTheHomeScreenWhoseButtonsStillWorkAfterIt) {
    java::defineStatic(data::cppVexlorHelper.classPath(), "isConnected", [] { return true; });
    std::vector<std::string> pages;
    // Replaces the Java call that opens the web page and keeps its address, so the test sees what
    // would be opened without leaving the home screen.
    java::defineStatic(data::cppVexlorHelper.classPath(), "loginWebView",
                       [&](std::string url, java::Map) { pages.push_back(url); });
    HomeScreen* screen = showHome();
    ASSERT_NE(screen, nullptr);

    data::CourseSummary booking;
    booking.guid = "zdk-class-scheduling";
    screen->onCourseSelected(booking);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages.front(), testing::HasSubstr("/app/scheduling"));
    // The page covers the screen, which stays: once the page is closed without a result, the buttons answer.
    EXPECT_FALSE(screen->isNavigating());
    seconds(0.8);
    EXPECT_EQ(home(), screen);
    screen->workshopClicked();
    EXPECT_TRUE(screen->isNavigating());
    seconds(0.8);
    UIController::sharedInstance()->clearSceneBackStack();
}

// Visits home 40 times and keeps only weak references, which do not hold the objects alive. Just
// the last screen and stage may survive; a higher count means that something still owns one that
// was left.
TEST_P(HomeScreenTest, ScreensAndStagesThatWereLeftAreFreed) {
    std::vector<WeakRef<HomeScreen>> screens;
    std::vector<WeakRef<runtime::Stage>> stages;
    for (int i = 0; i < 40; ++i) {
        screens.emplace_back(showHome());
        stages.emplace_back(runtime::Runtime::sharedInstance()->getStage());
    }
    frames(2);
    const auto alive = [](const auto& refs) {
        return std::ranges::count_if(refs, [](const auto& ref) { return ref; });
    };
    EXPECT_EQ(alive(screens), 1);
    EXPECT_EQ(alive(stages), 1);
}

// Runs each TEST_P of the fixture once per device, with deviceName supplying the end of the test's
// name.
INSTANTIATE_TEST_SUITE_P(, HomeScreenTest, test::kBothDevices, test::deviceName);

TEST(HomeStripLayout, AShortScreenNarrowsTheGapsBeforeTheStrip) {
    // A tablet (multiplier 2): 1536 high, buttons of 120 from 64 up. Room for the strip and its offset: 1208.
    struct Case {
        float cardHeight;
        HomeScreen::StripLayout expected;
    };
    const Case cases[] = {
        {1112, {.offset = 96, .gap = 32}},  // fits exactly
        {1144, {.offset = 72, .gap = 24}},  // half of the 64 that the gaps may give
        {1240, {.offset = 48, .gap = 16, .height = 1176, .cloudScaleY = 1176.f / 1240}},  // more than they can
        {0, {.offset = 96, .gap = 32}},                                                   // no strip
    };
    for (const Case& c : cases) {
        const HomeScreen::StripLayout layout = HomeScreen::layOutStrip(1536, 64, 120, c.cardHeight, 2);
        EXPECT_FLOAT_EQ(layout.offset, c.expected.offset) << c.cardHeight;
        EXPECT_FLOAT_EQ(layout.gap, c.expected.gap) << c.cardHeight;
        EXPECT_FLOAT_EQ(layout.height, c.expected.height) << c.cardHeight;
        EXPECT_FLOAT_EQ(layout.cloudScaleY, c.expected.cloudScaleY) << c.cardHeight;
    }
}

/// The edition switcher exists only where school mode does, which Android lacks.
class EditionSwitcherTest : public test::EngineTest {
protected:
    EditionSwitcherTest() {
        // The preferences and messages of this test's own folder, with no user, edition or welcome message that an
        // earlier test left.
        data::Prefs::prefs()->sync();
        data::InAppMessageManager* messages = data::InAppMessageManager::sharedInstance();
        messages->setMessageList(data::InAppMessageManager::readMessages());
        // This setting is shared by the whole process, so the destructor turns it off again for
        // the tests that follow.
        platform::Settings::current().allFeatures = true;
        UIController::sharedInstance()->clearSceneBackStack();
    }
    ~EditionSwitcherTest() override { platform::Settings::current().allFeatures = false; }
};

TEST_F(EditionSwitcherTest, SwitchingTheEditionBuildsANewHomeScreen) {
    // The home edition, chosen or not yet, switches to the school's at the first tap.
    for (const std::string_view edition : {data::Prefs::kHomeApp, data::Prefs::kUnknownApp}) {
        data::Prefs::prefs()->setAppId(edition);
        UIController::sharedInstance()->goHome();
        seconds(0.5);
        EXPECT_FALSE(shows("home/appswitcher-home-icon.png")) << edition;
        tap("home/appswitcher-school-icon.png");
        seconds(0.5);

        EXPECT_EQ(data::Prefs::prefs()->getAppId(), "s") << edition;
        EXPECT_TRUE(shows("home/appswitcher-home-icon.png")) << edition;
        EXPECT_FALSE(shows("home/appswitcher-school-icon.png")) << edition;
        // The new home screen is already showing, so no switch may be left waiting for a later
        // visit to act on.
        EXPECT_EQ(UIController::sharedInstance()->takeAppSwitch(), AppSwitch::None) << edition;
    }
}

TEST_F(EditionSwitcherTest, TheMessagesButtonWaitsForTheirDialog) {
    UIController::sharedInstance()->goHome();
    seconds(0.5);
    const bool offered = UIController::sharedInstance()->hasInAppMessages();
    // Either picture counts as the messages button, and one must show exactly when the router can
    // open the messages.
    EXPECT_EQ(shows("controls/btn-notification-blue.png") || shows("controls/btn-notification-green.png"), offered);
}

}
}
