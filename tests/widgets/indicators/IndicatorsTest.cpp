/*
 * Checks the spinner, the progress bar and the three dots by their effect on taps, by what is
 * drawn and by measured sizes and opacities. The spinner is shared through static calls, so
 * showing it again and hiding it are tested as one sequence. Waits let animations and status
 * changes reach the screen, while the dots are mostly set to exact moments by hand.
 */
#include <thread>

#include "tests/engine/support/EngineTest.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/indicators/ProgressBarWithGlow.h"
#include "widgets/indicators/Spinner.h"
#include "widgets/indicators/ThreeDotSpinner.h"

using namespace engine;

namespace {

using IndicatorsTest = test::EngineTest;

TEST_F(IndicatorsTest, SpinnerBlocksEvenPromptsUntilItIsHidden) {
    int taps = 0;
    auto* button = SystemButton::create(SystemButtonType::Primary, "Go", [&](MenuItem*) { ++taps; });
    Node* screen = show(makeGroup());
    addMenu(screen, {place(button, Anchor::Center, {300, 300})}, priority::kPrompt);

    Spinner::showSpinner(screen);
    // Showing it twice must not need hiding twice: one hideSpinner() frees the button again.
    Spinner::showSpinner(screen);
    tap(Point(300, 300));
    EXPECT_EQ(taps, 0);

    Spinner::hideSpinner();
    tap("Go");
    EXPECT_EQ(taps, 1);
}

TEST_F(IndicatorsTest, HidingASpinnerWhoseParentDiedLooksAtTheScene) {
    Spinner::showSpinner();
    // Nothing holds this new parent, so it is gone after the frames have run, and hiding must
    // still remove the spinner.
    Spinner::showSpinner(Node::create());
    frames();
    Spinner::hideSpinner();
    EXPECT_FALSE(shows("spinner.png"));
}

TEST_F(IndicatorsTest, StatusComesFromAnyThreadAndIsCutBetweenCharacters) {
    Spinner* spinner = Spinner::showSpinner();
    // With 254 letters before it, the two-byte "é" covers bytes 255 and 256, so a cut after 255
    // bytes would split it. The whole letter is dropped instead.
    const std::string start(254, 'i');
    std::thread([&] { spinner->setStatus(start + "é and more"); }).join();
    seconds(0.15);
    EXPECT_TRUE(shows(start));

    spinner->setStatus({});
    seconds(0.15);
    EXPECT_THAT(wait("spinner.png").box.center(), test::IsNear(winSize().center()));
}

TEST_F(IndicatorsTest, ProgressBarGlidesAndKeepsItsEndsRound) {
    auto* bar = show(ProgressBarWithGlow::create(100, true));
    bar->setContentSize({400, 24});
    // Out of range values are clamped. At 1 the plain share would be 4, but the fill keeps a
    // minimum of dp(9); at 98 it would be 392, but it stops dp(6) short of the end.
    const std::pair<int, float> cases[] = {{-5, 0}, {1, dp(9)}, {50, 200}, {98, 400 - dp(6)}, {500, 400}};
    for (const auto& [value, width] : cases) {
        bar->setCurrent(value);
        seconds(0.25);
        // A full bar is drawn with a different picture from a partial one. A bar without fill has
        // no such node and counts as width 0.
        const auto fill = desktop::Target(value < 100 ? "*partial.png" : "*fill.png").find();
        EXPECT_EQ(fill ? fill->box.size.width : 0, width) << value;
    }
    EXPECT_EQ(bar->getCurrent(), 100);
}

TEST_F(IndicatorsTest, DotsLightUpInTurnAndRestDim) {
    auto* dots = show(ThreeDotSpinner::create("controls/radio-unselected.png"), winSize().center());
    const auto levels = [dots] {
        std::vector<int> opacities;
        for (const Node* dot : dots->getChildren()) opacities.push_back(dot->getOpacity());
        return opacities;
    };
    const float dot = widthOf(dots->getChildren().front());
    // The two gaps are 0.4 of a dot each, so the last centre lies 2 × 1.4 = 2.8 dots beyond the
    // first.
    EXPECT_NEAR(widthOf(dots), 3 * dot + 0.8f * dot, 0.01);
    EXPECT_NEAR(dots->getChildren().back()->getPositionX(), dot / 2 + 2.8f * dot, 0.01);

    // Half way through its second of three pulses the middle dot is at its brightest.
    dots->updateTweenAction(1.5f, "");
    EXPECT_EQ(levels(), (std::vector{76, 255, 76}));
    dots->updateTweenAction(2.25f, "");
    // A quarter of the way into the third pulse, the last dot is halfway between 76.5 and 255,
    // which is 165 once truncated.
    EXPECT_EQ(levels(), (std::vector{76, 76, 165}));

    dots->setOpacity(128);
    dots->updateTweenAction(0.5f, "");
    // Resting dots keep 0.3 of the node's own opacity: 128 × 0.3 gives 38.
    EXPECT_EQ(levels(), (std::vector{128, 38, 38}));

    dots->setOpacity(255);
    dots->start();
    seconds(0.5);
    EXPECT_TRUE(dots->isSpinning());
    EXPECT_GT(levels()[1], 200);
    dots->stop();
    EXPECT_FALSE(dots->isSpinning());
    EXPECT_EQ(levels(), (std::vector{76, 76, 76}));
}

}
