#include <thread>

#include "tests/engine/support/EngineTest.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/indicators/ProgressBarWithGlow.h"
#include "widgets/indicators/Spinner.h"

using namespace engine;

namespace {

using IndicatorsTest = test::EngineTest;

TEST_F(IndicatorsTest, SpinnerBlocksEvenPromptsUntilItIsHidden) {
    int taps = 0;
    auto* button = SystemButton::create(SystemButtonType::Primary, "Go", [&](MenuItem*) { ++taps; });
    Node* screen = show(makeGroup());
    addMenu(screen, {place(button, Anchor::Center, {300, 300})}, priority::kPrompt);

    Spinner::showSpinner(screen);
    Spinner::showSpinner(screen);
    tap(Point(300, 300));
    EXPECT_EQ(taps, 0);

    Spinner::hideSpinner();
    tap("Go");
    EXPECT_EQ(taps, 1);
}

TEST_F(IndicatorsTest, HidingASpinnerWhoseParentDiedLooksAtTheScene) {
    Spinner::showSpinner();
    Spinner::showSpinner(Node::create());
    frames();
    Spinner::hideSpinner();
    EXPECT_FALSE(shows("spinner.png"));
}

TEST_F(IndicatorsTest, StatusComesFromAnyThreadAndIsCutBetweenCharacters) {
    Spinner* spinner = Spinner::showSpinner();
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
    const std::pair<int, float> cases[] = {{-5, 0}, {1, dp(9)}, {50, 200}, {98, 400 - dp(6)}, {500, 400}};
    for (const auto& [value, width] : cases) {
        bar->setCurrent(value);
        seconds(0.25);
        const auto fill = desktop::Target(value < 100 ? "*partial.png" : "*fill.png").find();
        EXPECT_EQ(fill ? fill->box.size.width : 0, width) << value;
    }
    EXPECT_EQ(bar->getCurrent(), 100);
}

}
