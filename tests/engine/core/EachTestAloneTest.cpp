/*
 * Checks that what one test leaves behind is gone before the next one starts. The checks come in
 * pairs of halves: the first changes shared state or shows something, and the second, run after
 * it, expects no trace of that. The halves are registered by name, and the two tests at the end
 * run them by that name and judge the exit status and the printed summary.
 */
#include <gmock/gmock.h>

#include "engine/core/Clock.h"
#include "engine/java/StaticMethods.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Menu.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/engine/support/Halves.h"

namespace engine {
namespace {

constexpr std::string_view kLeftClass = "com/vexlor/test/Left";

void leaveTheClockStoppedAndAnAnswer() {
    // A clock taken over at zero and a Java answer are both process-wide state, which the second
    // half must find undone.
    Clock::takeOver(Clock::Duration(0));
    java::defineStatic(kLeftClass, "answer", [] { return 7; });
    EXPECT_EQ(java::callStatic<int>(kLeftClass, "answer"), 7);
}

void findTheWallClockAndNoAnswer() {
    EXPECT_FALSE(Clock::isDriven());
    EXPECT_EQ(java::callStatic<int>(kLeftClass, "answer"), std::nullopt);
}

// The constant exists for its initializer, which registers the halves before main runs. The list
// has to keep this order, since the second half looks for what the first one left.
[[maybe_unused]] const bool kHalves =
    test::registerHalves("EachTestAloneHalves", {{"LeavesTheClockStoppedAndAnAnswer", leaveTheClockStoppedAndAnAnswer},
                                                 {"FindsTheWallClockAndNoAnswer", findTheWallClockAndNoAnswer}});

/// A scene that lives on from test to test, as the one of the app's editor does.
Scene* keptScene() {
    // The static reference keeps one scene alive for the whole process, so a node left on it by
    // the first half would still be there in the second.
    static const Ref<Scene> kept = makeRef<Scene>();
    return kept;
}

// Built as a local variable by the halves, so gtest does not call SetUp or TestBody on it: its
// constructor prepares the scene and its destructor cleans up.
struct OnTheKeptScene : test::EngineTest {
    OnTheKeptScene() : EngineTest(test::Device::Exact) {
        Director::sharedInstance()->replaceScene(keptScene());
        waitUntil([] { return Director::sharedInstance()->isTakingInput(); }, "the kept scene to take input");
    }
    void TestBody() override {}

    /// A button over the whole frame, which keeps the touches that it takes ahead of ordinary menus.
    Menu* button(std::string& log, char name, int priority) {
        // The callback holds the log by reference, so the log has to outlive the menu.
        Menu* menu = show(Menu::createWithItem(MenuItemSprite::create(
            LayerColor::create(Color::rgb(0xFF0000), winSize()), LayerColor::create(Color::rgb(0x0000FF), winSize()),
            nullptr, [&log, name](MenuItem*) { log += name; })));
        menu->setTouchPriority(priority);
        return menu;
    }
};

// Carries over from the first half to the second, so that the final text tells which buttons were
// tapped in both.
std::string g_log;

void showAButtonOnTheKeptScene() {
    OnTheKeptScene test;
    // Ten below the default puts this button ahead of the one in the second half. If it stayed on
    // the scene, it would take that tap as well and the log would read "aa" instead of "ab".
    test.button(g_log, 'a', Menu::kDefaultTouchPriority - 10);
    test.tap(Point(200, 150));
    EXPECT_EQ(g_log, "a");
}

void tapAButtonOfItsOwnOnTheKeptScene() {
    OnTheKeptScene test;
    EXPECT_EQ(keptScene()->getChildrenCount(), 0u) << "what the last test showed is still on the scene";
    test.button(g_log, 'b', Menu::kDefaultTouchPriority);
    test.tap(Point(200, 150));
    EXPECT_EQ(g_log, "ab");
}

[[maybe_unused]] const bool kShownHalves =
    test::registerHalves("ShownNodesHalves", {{"ShowsAButtonOnTheKeptScene", showAButtonOnTheKeptScene},
                                              {"TapsAButtonOfItsOwnThere", tapAButtonOfItsOwnOnTheKeptScene}});

TEST(EachTestAlone, WhatATestShowedGoesWithItEvenFromASceneThatStays) {
    const auto [status, output] = test::runHalves("ShownNodesHalves");
    EXPECT_EQ(status, 0) << output;
    // The count matters, because a run that matches no test also ends with status 0.
    EXPECT_THAT(output, testing::HasSubstr("[  PASSED  ] 2 tests."));
}

TEST(EachTestAlone, WhatATestLeftSetIsPutBackBeforeTheNext) {
    const auto [status, output] = test::runHalves("EachTestAloneHalves");
    EXPECT_EQ(status, 0) << output;
    EXPECT_THAT(output, testing::HasSubstr("[  PASSED  ] 2 tests."));
}

}
}
