/*
 * Tests the parental gate on two levels: its random questions alone, and the whole dialog in a
 * scene on both devices. The dialog tests read the right digit from the panel's current question
 * and answer with a tap or by handing the panel a key of its keypad. Two counters in the fixture
 * record which callback the gate ran. An approval is reported only once the gate has gone, so time
 * has to run before the counters are read.
 */
#include <map>

#include "appui/settings/gate/ParentalGatePanel.h"
#include "appui/settings/gate/ParentalGateV1.h"
#include "appui/shell/AppNavigation.h"
#include "appui/shell/UIController.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "tests/engine/support/EngineTest.h"

namespace appui {
namespace {

using namespace engine;

TEST(ParentalGateQuestionTest, EveryQuestionHasASingleDigitAnswerAndTimesIsAskedHalfTheTime) {
    // A fixed seed makes the 4000 draws the same on every run, so the counts below cannot fail by
    // chance now and then.
    Random::seed(7);
    std::map<int, int> byOperator;
    for (int i = 0; i < 4000; ++i) {
        const ParentalGatePanel::Question q = ParentalGatePanel::makeQuestion();
        ASSERT_GE(q.answer, 0);
        ASSERT_LE(q.answer, 9);
        ASSERT_GE(q.first, 1);
        ASSERT_LE(q.first, 9);
        ASSERT_GE(q.second, 0);
        switch (q.op) {
            case ParentalGatePanel::kPlus: ASSERT_EQ(q.answer, q.first + q.second); break;
            case ParentalGatePanel::kMinus: ASSERT_EQ(q.answer, q.first - q.second); break;
            case ParentalGatePanel::kTimes:
                ASSERT_EQ(q.answer, q.first * q.second);
                // Plus and minus may use 0 as the second number, but times may not: 7 x 0 must
                // never be asked.
                ASSERT_GE(q.second, 1);
                break;
            default: FAIL() << "operator " << q.op;
        }
        ++byOperator[q.op];
    }
    // Half of 4000 is 2000, and the other half splits into about 1000 each. Chance alone spreads
    // these counts by roughly 30, so the margins are wide.
    EXPECT_NEAR(byOperator[ParentalGatePanel::kTimes], 2000, 200);
    EXPECT_NEAR(byOperator[ParentalGatePanel::kPlus], 1000, 150);
    EXPECT_NEAR(byOperator[ParentalGatePanel::kMinus], 1000, 150);
}

class ParentalGateTest : public test::OnBothDevices<> {
protected:
    ParentalGateTest() {
        widgets::Navigation::install(&navigation);
        // A new router shows its first screen: the tests start on an empty scene after it.
        UIController::sharedInstance()->clearSceneBackStack();
        seconds(0.1);
        Director::sharedInstance()->replaceScene(Scene::create());
        seconds(0.1);
    }
    ~ParentalGateTest() override { widgets::Navigation::install(nullptr); }

    // Adds a gate to the running scene and waits until it has come to rest. Both callbacks capture
    // the fixture, and their counts add up over several gates in one test.
    ParentalGateV1* open() {
        ParentalGateV1* gate = ParentalGateV1::create();
        // An ASSERT cannot be used in a function that returns a value, so the tests that need it
        // check the pointer again.
        EXPECT_NE(gate, nullptr);
        gate->setTarget([this] { ++approvals; });
        gate->setDismissTarget([this] { ++dismissals; });
        scene()->addChild(gate, depth::kDialog);
        gate->showFromCenter(false);
        seconds(0.5);
        return gate;
    }

    // Keys carry their digit as tag. The result is null if the keypad has no such child or the
    // child is no menu item.
    static MenuItem* key(ParentalGateV1* gate, int digit) {
        return dynamic_cast<MenuItem*>(gate->getPanel()->getKeypad()->getChildByTag(digit));
    }
    static int rightDigit(ParentalGateV1* gate) { return gate->getPanel()->getQuestion().answer; }
    // The remainder keeps the result on the keypad: 4 gives 5, and 9 gives 0.
    static int wrongDigit(ParentalGateV1* gate) { return (rightDigit(gate) + 1) % 10; }
    bool inScene() const { return scene()->getChildByTag(tags::kStandardDialog) != nullptr; }

    AppNavigation navigation;
    int approvals = 0;
    int dismissals = 0;
};

TEST_P(ParentalGateTest, AWrongDigitShakesTheGateAndARightOneAfterItStillOpens) {
    ParentalGateV1* gate = open();
    ASSERT_NE(gate, nullptr);
    const Point rest = gate->getContent()->getPosition();
    const std::string question = ParentalGatePanel::questionText(gate->getPanel()->getQuestion());
    EXPECT_TRUE(shows(question));
    shot();

    tap(std::to_string(wrongDigit(gate)));
    // Short enough to catch the gate in the middle of its shake. Half a second later it must be
    // back exactly where it rested, with the same question.
    seconds(0.12);
    EXPECT_NE(gate->getContent()->getPosition(), rest);
    seconds(0.5);
    EXPECT_EQ(gate->getContent()->getPosition(), rest);
    EXPECT_TRUE(inScene());
    EXPECT_TRUE(shows(question));
    EXPECT_EQ(approvals, 0);

    tap(std::to_string(rightDigit(gate)));
    EXPECT_EQ(approvals, 0);  // not before the gate has gone
    seconds(0.6);
    EXPECT_EQ(approvals, 1);
    EXPECT_FALSE(inScene());
    EXPECT_EQ(dismissals, 0);
}

TEST_P(ParentalGateTest, WhateverClosesTheGateFirstDecidesAndTheTargetRunsOnce) {
    ParentalGateV1* gate = open();
    // The gate leaves the scene while the test still calls it, and this reference keeps it alive
    // until the end.
    const Ref held = gate;
    gate->getPanel()->buttonPressed(key(gate, rightDigit(gate)));
    // No time passes between these three calls, so the gate is still closing when the second
    // answer and the back key arrive. Only the first may count.
    gate->getPanel()->buttonPressed(key(gate, rightDigit(gate)));
    gate->keyBackClicked();
    seconds(1);
    EXPECT_EQ(approvals, 1);
    EXPECT_EQ(dismissals, 0);

    gate = open();
    gate->keyBackClicked();
    gate->getPanel()->buttonPressed(key(gate, rightDigit(gate)));
    gate->keyBackClicked();
    seconds(1);
    // Still 1 from the first gate: the late right answer added nothing.
    EXPECT_EQ(approvals, 1);
    EXPECT_EQ(dismissals, 1);
}

TEST_P(ParentalGateTest, TheCloseButtonRunsNeitherTargetAndALateAnswerReportsNothing) {
    ParentalGateV1* gate = open();
    const Ref held = gate;
    tap("controls/flat-dialog-close.png");
    gate->getPanel()->buttonPressed(key(gate, rightDigit(gate)));
    seconds(1);
    EXPECT_FALSE(inScene());
    // The sum is 0 only if neither callback ran, as both counters can only grow.
    EXPECT_EQ(approvals + dismissals, 0);

    // Once out of the scene the panel has no listener left.
    EXPECT_EQ(gate->getPanel()->getListener(), nullptr);
}

TEST_P(ParentalGateTest, SettingsAreReachedThroughOneGateOnly) {
    UIController* router = UIController::sharedInstance();
    ASSERT_TRUE(router->goSettings());
    seconds(0.5);
    // The first call put up the gate, and while it stands a second request is refused instead of
    // stacking another.
    EXPECT_FALSE(router->goSettings());
    int gates = 0;
    for (Node* child : scene()->getChildren()) gates += dynamic_cast<ParentalGateV1*>(child) != nullptr;
    EXPECT_EQ(gates, 1);
}

INSTANTIATE_TEST_SUITE_P(, ParentalGateTest, test::kBothDevices, test::deviceName);

}
}
