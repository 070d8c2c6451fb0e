/*
 * Sends simulated fingers over a menu and checks which items fire and what they show. Each
 * lettered button appends its letter to a shared log when it fires, so one string records both the
 * number and the order of the calls, while pixel colours tell the look: red at rest, blue when
 * pressed. Some tests go through the fixture's finger helpers; others call the menu's touch
 * methods directly, to choose an order of calls or to pass a touch at an exact point.
 */
#include "engine/ui/Menu.h"

#include "engine/render/Label.h"
#include "engine/scene/LayerColor.h"
#include "tests/engine/support/EngineTest.h"

namespace engine {
namespace {

using test::IsColor;

constexpr Color kRed = Color::rgb(0xFF0000);
constexpr Color kBlue = Color::rgb(0x0000FF);

struct MenuTest : test::EngineTest {
    MenuTest() : EngineTest(test::Device::Exact) {}

    static Node* square(Color color) { return LayerColor::create(color, {40, 40}); }
    MenuItem::Handler note(char letter) {
        return [this, letter](MenuItem*) { log += letter; };
    }
    MenuItem* add(MenuItem* item, Point position) {
        item->setPosition(position);
        menu->addChild(item);
        return item;
    }
    MenuItem* addButton(char name, Point position) {
        return add(MenuItemSprite::create(square(kRed), square(kBlue), nullptr, note(name)), position);
    }

    // Weak, so that the fixture does not keep the menu alive and a test can see it being
    // destroyed.
    WeakRef<Menu> menu = show(Menu::create());
    std::string log;
};

TEST_F(MenuTest, ThePressFollowsTheFingerAndTheLastItemFires) {
    addButton('a', {50, 50});
    addButton('b', {150, 50})->setScale(2);
    press(Point(50, 50));
    EXPECT_THAT(pixelAt({50, 50}), IsColor(kBlue));
    tap(Point(50, 50));  // the same finger again: its first press is cancelled
    EXPECT_EQ(log, "a");

    press(Point(50, 50));
    // A second finger on b has no effect while the first holds a; had it fired, the final log
    // would be "abb".
    press(Point(150, 50), 1);
    release(1);
    // x 185 is 35 from b's position: more than half its own width of 40, but within half of the 80
    // it has at scale 2.
    moveTo(Point(185, 50));
    EXPECT_THAT(pixelAt({50, 50}), IsColor(kRed));
    release();
    drag(Point(50, 50), Point(50, 200));
    EXPECT_EQ(log, "ab");
}

TEST_F(MenuTest, WhatIsHiddenOrDisabledTakesNoTouch) {
    MenuItem* item = addButton('a', {50, 50});
    // 20 away from the item's position on both axes, exactly half its side of 40.
    const Touch touch(0, {70, 70});
    const std::function<void(bool)> switches[] = {
        [&](bool on) { item->setEnabled(on); },
        [&](bool on) { item->setVisible(on); },
        [&](bool on) { menu->setEnabled(on); },
        [&](bool on) { scene()->setVisible(on); },
    };
    for (const auto& set : switches) {
        set(false);
        EXPECT_FALSE(menu->onTouchBegan(touch));
        set(true);
        EXPECT_TRUE(menu->onTouchBegan(touch));
        // Lets go of the item, so that the next switch starts with nothing held.
        menu->onTouchCancelled(&touch);
    }
}

TEST_F(MenuTest, BearsBeingDrivenByHandInAnyOrder) {
    // A strong reference, because the item has to outlive removeAllChildren() and be added again.
    const Ref<MenuItem> item = addButton('a', {50, 50});
    const Touch touch(0, {50, 50});
    menu->setTouchEnabled(false);
    tap(Point(50, 50));
    menu->onTouchEnded(touch);

    menu->onTouchBegan(touch);
    // A null touch cancels whatever is held, and the second call finds nothing left to cancel.
    menu->onTouchCancelled(nullptr);
    menu->onTouchCancelled(nullptr);
    menu->onTouchMoved(touch);
    menu->onTouchEnded(touch);

    menu->onTouchBegan(touch);
    menu->removeAllChildren();
    menu->onTouchEnded(touch);
    EXPECT_EQ(log, "");
    EXPECT_FALSE(item->isSelected());

    menu->addChild(item);
    menu->onTouchBegan(touch);
    menu->onTouchEnded(touch);
    EXPECT_EQ(log, "a");
}

TEST_F(MenuTest, AHandlerMayDestroyItsMenu) {
    const WeakRef<MenuItem> item = addButton('a', {50, 50});
    item->setCallback([&](MenuItem*) {
        menu->removeAllChildren();
        menu->removeFromParent();
        // Still runs inside the item's own callback, so both objects must last until it returns,
        // although nothing in the tree holds them any more.
        log = menu && item ? "alive" : "dead";
    });
    tap(Point(50, 50));
    EXPECT_EQ(log, "alive");
    EXPECT_FALSE(menu || item);
}

TEST_F(MenuTest, OneNodeCanBeEveryLook) {
    Node* look = square(kRed);
    auto* item = MenuItemSprite::create(look, look, look);
    add(item, {50, 50});
    item->selected();
    EXPECT_THAT(pixelAt({50, 50}), IsColor(kRed));
    item->setEnabled(false);
    // The old node stops being the selected look but still serves as the disabled one, so
    // replacing it must not take it off the screen.
    item->setSelectedImage(square(kBlue));
    EXPECT_THAT(pixelAt({50, 50}), IsColor(kRed));
}

TEST_F(MenuTest, AToggleAdvancesBeforeItsHandlerAndSettingItCallsNobody) {
    auto* toggle =
        MenuItemToggle::create({MenuItemSprite::create(square(kRed)), MenuItemSprite::create(square(kBlue))});
    toggle->setCallback([&](MenuItem*) { log += std::to_string(toggle->getSelectedIndex()); });
    add(toggle, {50, 50});
    tap(Point(50, 50));
    EXPECT_THAT(pixelAt({50, 50}), IsColor(kBlue));
    tap(Point(50, 50));
    toggle->setSelectedIndex(1);
    // Past the end of the two entries; the look of index 1 must still show afterwards, and the log
    // must not grow.
    toggle->setSelectedIndex(7);
    EXPECT_EQ(log, "10");
    EXPECT_THAT(pixelAt({50, 50}), IsColor(kBlue));
}

TEST_F(MenuTest, ALabelItemReturnsToItsOwnScaleHoweverFastItIsPressed) {
    MenuItem* item = add(MenuItemFont::create("Play"), {200, 150});
    item->setScale(0.5f);
    for (int i = 0; i < 3; ++i) {
        item->selected();
        frames(10);
        EXPECT_FLOAT_EQ(item->getScale(), 0.6f);
        item->unselected();
        // Too short for the item to settle, so the next press starts in mid-animation. Taking the
        // scale of that moment as the resting one would make the item grow with each round.
        frames(2);
    }
    frames(10);
    EXPECT_EQ(item->getScale(), 0.5f);
}

}
}
