/*
 * Drives the button widgets with simulated touches and checks their size, pictures, sound and
 * callbacks. A test puts an item on the screen, often through `offer`, presses or taps it, lets
 * frames or seconds pass so that animations move on, and then looks at what is shown. Handlers
 * from `counting` add to one counter of the fixture, so a test that gives them to two items sees
 * the sum.
 */
#include "runtime/sound/SoundPolicy.h"
#include "tests/engine/support/EngineTest.h"
#include "widgets/buttons/ButtonDropdown.h"
#include "widgets/buttons/ButtonWithTouchdownState.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/buttons/LanguageSelectorButton.h"
#include "widgets/buttons/QuizAnswerButton.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/buttons/SpriteButtonToggle.h"
#include "widgets/controls/AnimatedSpriteButtonToggle.h"
#include "widgets/controls/ButtonFilter.h"
#include "widgets/controls/Joystick.h"
#include "widgets/controls/LabelledToggle.h"
#include "widgets/screen/VexlorLayer.h"

using namespace engine;
using enum SystemButtonType;
using test::IsNear;

namespace {

constexpr const char* kOff = "controls/unchecked.png";
constexpr const char* kOn = "controls/checked.png";
// Serves as a third picture that can be told from the other two by its name.
constexpr const char* kBetween = "controls/radio-selected.png";

class ButtonsTest : public test::EngineTest {
protected:
    // Puts the item in a menu of its own in the middle of the screen, where `press(middle())`
    // reaches it, and gives it back so that calls can be chained.
    template <class T>
    T* offer(T* item) {
        show(makeMenu({place(item, Anchor::Center, middle())}));
        return item;
    }

    Point middle() const { return winSize().center(); }
    MenuItem::Handler counting() {
        // The handler holds the fixture's address, so it must not run after the test has ended.
        return [this](MenuItem*) { ++m_iCalls; };
    }

    int m_iCalls = 0;
};

TEST_F(ButtonsTest, GrowWhilePressedAndAlwaysReturnToTheirOwnSize) {
    // The number beside each item is its growth while pressed, in dp. The Ref keeps an item alive
    // before it enters a menu and after it leaves it.
    const std::pair<Ref<MenuItem>, float> cases[] = {
        {SystemButton::create(Primary, "Go"), 16},
        {ImageButton::create(kOn), 10},
        {SpriteButton::create(makeSprite(kOn)), 10},
        {SpriteButtonToggle::create(kOff, kOn), 10},
        {QuizAnswerButton::createWithTarget({}, {100, 40}, Node::create()), 16},
    };
    for (const auto& [item, growth] : cases) {
        // A scale other than 1 shows whether the button returns to its own size or merely to the
        // usual one.
        offer(item.get())->setScale(0.5f);
        const float width = widthOf(item);
        // Releases after three frames catch the animation on its way. A button that took its size
        // of the moment as its base would grow with each round.
        for (int i = 0; i < 5; ++i) {
            press(middle());
            frames(3);
            release();
        }
        press(middle());
        seconds(0.2);
        // The growth is a fixed width on the screen and does not shrink with the scale: at half
        // size a system button still gains the full 16 dp.
        EXPECT_NEAR(widthOf(item), width + dp(growth), 0.1);

        // Disabling comes while the finger is down, so the release reaches a disabled button,
        // which must still shrink back.
        item->setEnabled(false);
        release();
        seconds(0.3);
        EXPECT_FLOAT_EQ(item->getScale(), 0.5f);
        item->removeFromParent();
    }
}

TEST_F(ButtonsTest, ClickOnlyWhileInterfaceSoundsAreOn) {
    offer(SystemButton::create(Primary, "Go", counting()));
    data::SoundPolicyStack::current()->changePolicy(false);
    press("Go");
    EXPECT_EQ(loudness(), 0);
    release();

    data::SoundPolicyStack::current()->changePolicy(true);
    press("Go");
    EXPECT_GT(loudness(), 0);
    release();
    // The handler ran for both presses: the policy silences the sound and not the button.
    EXPECT_EQ(m_iCalls, 2);
}

TEST_F(ButtonsTest, FrameFollowsTheTextAlsoWhileDisabled) {
    for (const SystemButtonType type : {Orange, OrangeSmall, Primary, DialogPrimaryFading, Link}) {
        auto* button = SystemButton::create(type, "OK");
        button->setEnabled(false);
        button->setText("Something much longer");
        // A new button with the long text gives the expected size, so the test needs no numbers
        // that depend on the font.
        EXPECT_EQ(sizeOf(button), sizeOf(SystemButton::create(type, "Something much longer")));
        if (const Node* disabled = button->getDisabledImage()) {
            EXPECT_EQ(sizeOf(disabled), sizeOf(button));
        }
    }
    EXPECT_EQ(sizeOf(SystemButton::create(DialogPrimary, "OK")), dpSize(120, 52));
}

TEST_F(ButtonsTest, FixedWidthShrinksTheTextDownTheLadderAndThenCutsIt) {
    // Sizes before and after: 60 goes down to 16, while 16 and 12 stay as they are. At that point
    // the text is cut and ends in dots.
    const std::pair<float, float> cases[] = {{60, 16}, {16, 16}, {12, 12}};
    for (const auto& [from, to] : cases) {
        auto* button = SystemButton::create(Orange, "A caption that is far too long", fonts::kBold, dp(from));
        offer(button)->setFixedWidth(dp(120), true);
        EXPECT_EQ(button->getFontSize(), dp(to));
        EXPECT_LT(wait("A cap*...").box.size.width, dp(120));
        button->removeFromParent();
    }
}

TEST_F(ButtonsTest, TextFadesWithTheMenu) {
    auto* button = offer(SystemButton::create(Link, "Terms of use"));
    button->getParent()->setOpacity(0);
    // The displayed opacity includes that of the parents, so 0 here shows that the menu's fade
    // reaches the parts of the text.
    for (const Node* part : button->getNormalImage()->getChildren()) EXPECT_EQ(part->getDisplayedOpacity(), 0);
}

TEST_F(ButtonsTest, DropdownOpensChoosesAndClosesOnATapOutside) {
    auto* dropdown = ButtonDropdown::create(dp(18));
    dropdown->addItem("All", 1);
    dropdown->addItem("Published and waiting for review", 2);
    dropdown->setSize(dpSize(180, 44));
    dropdown->selectItem(0);
    addMenu(show(create<appui::VexlorLayer>()), {place(dropdown, Anchor::Center, middle())});

    tap(middle());
    seconds(0.3);
    shot();
    tap("Published and waiting for review");
    EXPECT_TRUE(shows("Publi*..."));
    // This is the position in the list, counted from 0, and not the 2 given to addItem.
    EXPECT_EQ(dropdown->itemSelected(), 1);

    tap(middle());
    // The button itself now shows the second item, so "All" can be seen only while the list is
    // open.
    wait("All");
    EXPECT_TRUE(dropdown->isSelected());
    tap(Point(10, 10));
    EXPECT_FALSE(shows("All"));
    EXPECT_FALSE(dropdown->isSelected());

    tap(middle());
    // The layer that holds the menu. The Ref keeps it alive between leaving the screen and being
    // shown again, after which the open list must be gone.
    const Ref<Node> screen = dropdown->getParent()->getParent();
    screen->removeFromParent();
    show(screen.get());
    seconds(0.3);
    EXPECT_FALSE(shows("All"));
}

TEST_F(ButtonsTest, QuizAnswerHasFlippedWhenItsHandlerRuns) {
    std::vector<bool> seen;
    auto* answer = offer(QuizAnswerButton::createWithTarget({}, {500, 0}, Node::create()));
    // Records the state at the moment of the call, so a handler that ran before the flip would
    // leave false and true instead of true and false.
    answer->setCallback([&](MenuItem*) { seen.push_back(answer->isToggled()); });
    // A height of 0 was asked for and 45 dp came out; the width gains the same 45 dp.
    EXPECT_EQ(sizeOf(answer), Size(500 + dp(45), dp(45)));

    for (const bool chosen : {true, false}) {
        tap(middle());
        seconds(0.3);
        EXPECT_EQ(shows("btn-answer-selected.png"), chosen);
        EXPECT_EQ(shows("btn-answer-unselected.png"), !chosen);
    }
    EXPECT_EQ(seen, (std::vector{true, false}));
}

TEST_F(ButtonsTest, LanguageRowGreysWhilePressedAndFadesWhileDisabled) {
    auto* row = offer(LanguageSelectorButton::create("English"));
    row->setSize(dpSize(400, 40));
    press(middle());
    seconds(0.2);
    EXPECT_EQ(row->getColor(), colors::kRowPressed);
    release();
    seconds(0.2);
    EXPECT_EQ(row->getColor(), colors::kRow);
    row->externallyUnselected();
    // Being unselected from outside turns the row white, whereas a release leaves it in kRow.
    // Enabling it again below also brings back kRow.
    EXPECT_EQ(row->getColor(), Color(kWhite));

    row->setEnabled(false);
    EXPECT_EQ(row->getOpacity(), 38);
    row->setEnabled(true);
    EXPECT_EQ(row->getOpacity(), 255);
    EXPECT_EQ(row->getColor(), colors::kRow);
}

TEST_F(ButtonsTest, CheckboxFlipsByItsTextButRadioButtonWaitsForItsOwner) {
    auto* checkbox = VexlorCheckbox::createWithTarget(counting(), "Sounds", dp(20));
    auto* radio = VexlorRadioButton::createWithTarget(counting(), "English", dp(20));
    show(makeMenuColumn({checkbox, radio}, dp(20)), middle());

    tap("Sounds");
    tap("English");
    // Both handlers ran, but only the checkbox changed: the radio button reports the tap and
    // leaves the selection to its owner.
    EXPECT_EQ(m_iCalls, 2);
    EXPECT_TRUE(checkbox->isSelected());
    EXPECT_TRUE(shows("radio-unselected.png"));

    radio->setEnabled(false);
    // Selecting works while disabled, but the picture shows it only once the button is enabled
    // again.
    radio->setSelected(true);
    EXPECT_TRUE(shows("radio-disabled.png"));
    radio->setEnabled(true);
    EXPECT_TRUE(shows("radio-selected.png"));
}

TEST_F(ButtonsTest, AnimatedToggleIgnoresTapsOnItsWayAndNeedsNoFrames) {
    auto* toggle = offer(AnimatedSpriteButtonToggle::create({kOff, kOn}, {{10, kBetween}}));
    toggle->setCallback(counting());
    tap(middle());
    // This tap falls into the change to kOn and is ignored, which is why one call is counted
    // below.
    tap(middle());
    EXPECT_TRUE(shows(kBetween));
    seconds(0.7);
    EXPECT_TRUE(shows(kOn));
    EXPECT_EQ(m_iCalls, 1);

    tap(middle());
    // The way back shows kOff at once, with no time passing in between.
    EXPECT_TRUE(shows(kOff));
}

TEST_F(ButtonsTest, FilterHasAtMostOneActiveButton) {
    struct : ButtonFilterListener {
        void onButtonFilterButtonSelected(int, int index) override { heard.push_back(index); }
        std::vector<int> heard;
    } listener;
    auto* filter = show(ButtonFilter::create({{kOff, kOn, ""}, {"controls/radio-unselected.png", kBetween, ""}}));
    filter->setListener(&listener);

    tap(kOff);
    tap("radio-unselected.png");
    EXPECT_FALSE(shows(kOn));
    // Tapping the active button, which now shows its selected picture, turns it off and is heard
    // as -1.
    tap(kBetween);
    // There are buttons 0 and 1, so 2 selects nothing and the listener hears nothing.
    filter->setSelectedButton(2);

    const Point first = wait(kOff).box.center();
    filter->fadeAllButtonsOut();
    // Buttons that are fading out ignore the tap; the last 0 in the list comes from the tap after
    // they are back.
    tap(first);
    filter->fadeAllButtonsIn();
    seconds(0.6);
    tap(first);
    EXPECT_EQ(listener.heard, (std::vector{0, 1, -1, 0}));
}

TEST_F(ButtonsTest, JoystickFollowsWithinItsCircleAndLetsGoOnEndOrCancel) {
    auto* stick = show(place(Joystick::create(), Anchor::Center, middle()));
    const auto deflection = [&] { return Point(stick->getX(), stick->getY()); };

    // A press 100 dp from the middle does not take hold, so the move after it has no effect.
    press(middle() + dpPoint(100, 0));
    moveTo(middle() + dpPoint(120, 0));
    EXPECT_EQ(stick->getAmount(), 0);
    release();

    press(middle());
    moveTo(middle() + dpPoint(300, 0));
    EXPECT_THAT(deflection(), IsNear(Point(1, 0)));
    // 75 dp give half the deflection, so the full one is reached at 150 dp and the 300 above are
    // held to 1. The sign of y is turned round.
    moveTo(middle() + dpPoint(0, 75));
    EXPECT_THAT(deflection(), IsNear(Point(0, -0.5)));
    release();
    EXPECT_EQ(stick->getAmount(), 0);
    // The angle of the last deflection stays after the release, while the amount returns to 0.
    EXPECT_NEAR(stick->getAngle(), toRadians(-90), 0.01);

    press(middle());
    moveTo(middle() + dpPoint(75, 0));
    stick->onTouchCancelled(nullptr);
    EXPECT_EQ(stick->getAmount(), 0);
}

TEST_F(ButtonsTest, TouchdownButtonShowsTheFingerAndKeepsTheLookThatItsOwnerGaveIt) {
    const auto activate = [](MenuItem* item) { static_cast<ButtonWithTouchdownState*>(item)->setActivatedState(); };
    auto* button = offer(ButtonWithTouchdownState::create(kOff, kOn, kBetween, activate));
    press(middle());
    EXPECT_TRUE(shows(kBetween));
    EXPECT_FALSE(shows(kOff));
    release();
    frames();
    EXPECT_TRUE(shows(kOn));
    EXPECT_FALSE(shows(kBetween));

    // The touched picture replaces the activated one too, and on release the handler activates the
    // button again.
    press(middle());
    EXPECT_FALSE(shows(kOn));
    release();
    frames();
    EXPECT_TRUE(shows(kOn));
    button->setUnselectedState();
    EXPECT_TRUE(shows(kOff));
    EXPECT_FALSE(shows(kOn));
    // The next button uses the same pictures in the same place, so this one would disturb the
    // checks by name.
    button->removeFromParent();

    // Without a touched picture the activated one stands in, half seen; without that the button keeps its picture.
    auto* untouched = offer(ButtonWithTouchdownState::create(kOff, kOn, "", {}));
    press(middle());
    EXPECT_TRUE(shows(kOn));
    EXPECT_FALSE(shows(kOff));
    EXPECT_EQ(wait(kOn).node->getOpacity(), 127);
    release();
    frames();
    EXPECT_TRUE(shows(kOff));
    untouched->setActivatedState();
    // The same picture now stands for the activated state and must be back at full opacity.
    EXPECT_EQ(wait(kOn).node->getOpacity(), 255);
    untouched->removeFromParent();

    auto* plain = offer(ButtonWithTouchdownState::create(kOff, "", "", {}));
    press(middle());
    EXPECT_TRUE(shows(kOff));
    release();
    plain->setActivatedState();
    EXPECT_TRUE(shows(kOff));
}

}
