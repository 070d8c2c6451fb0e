#include "tests/engine/support/EngineTest.h"
#include "tests/widgets/support/SampleCards.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/menus/FixedSizeMenuItemLabel.h"
#include "widgets/menus/MVOFlyoutMenu.h"
#include "widgets/menus/MenuItemSeparator.h"
#include "widgets/menus/VexlorDropdownMenuWithMask.h"
#include "widgets/menus/VexlorMenu.h"
#include "widgets/menus/VexlorMenuItem.h"
#include "widgets/menus/VexlorMenuItemToggleButton.h"
#include "widgets/text/IconLabel.h"

namespace {

using namespace engine;
using testing::ElementsAre;

class MenusTest : public test::EngineTest {
protected:
    VexlorMenuItem* entry(const std::string& text, int tag = Node::kNoTag) {
        auto* item = VexlorMenuItem::create(IconLabel::create("", text, 40), note(text));
        item->setTag(tag);
        return item;
    }
    MenuItem::Handler note(const std::string& text) {
        return [this, text](MenuItem*) { taps.push_back(text); };
    }

    VexlorDropdownMenuWithMask* openDropdown() {
        auto* menu = show(VexlorDropdownMenuWithMask::create());
        menu->setHandler([this] { taps.push_back("outside"); });
        menu->addItem(entry("One", 1));
        menu->addItem(MenuItemSeparator::create());
        menu->addItem(entry("The second", 2));
        menu->addItem(entry("Three", 3));
        menu->setTouchPriority(priority::kPrompt);
        menu->setVisible(true, {1500, 1200});
        return menu;
    }

    std::vector<std::string> taps;
};

TEST_F(MenusTest, EachKindOfMenuHasItsOwnHitArea) {
    const auto hits = [&](VexlorMenu* menu, int tag, Point point) {
        auto* item = VexlorMenuItem::create(makeGroup({100, 100}));
        item->setTag(tag);
        item->setTouchRect({400, 400, 150, 150});
        menu->addChild(place(item, Anchor::BottomLeft, {500, 500}));
        return menu->vexlorItemForTouch({0, point}) == item;
    };
    EXPECT_TRUE(hits(VexlorMenu::create(), 0, {600, 600}));
    EXPECT_FALSE(hits(VexlorMenu::create(), 0, {499, 550}));
    EXPECT_TRUE(hits(ExtendedTouchMenu::create(), 0, {410, 410}));
    EXPECT_FALSE(hits(ExtendedTouchMenu::create(), 0, {560, 560}));
    EXPECT_TRUE(hits(VexlorActorItemMenu::create(), tags::kCardMenu, {452, 632}));
    EXPECT_FALSE(hits(VexlorActorItemMenu::create(), tags::kCardMenu, {617, 550}));
    EXPECT_FALSE(hits(VexlorActorItemMenu::create(), 0, {452, 632}));
}

TEST_F(MenusTest, AProjectCardIsHitOnlyInItsAdjustedRectangleAndHidesWhatFollows) {
    auto* card = test::SampleCard::create(nullptr, test::SampleCard::kSize);
    auto* button = place(SpriteButton::create(card, note("card")), Anchor::BottomLeft, {500, 500});
    button->setUserData(card);
    auto* behind = VexlorMenuItem::create(makeGroup(winSize()), note("behind"));
    show(VexlorProjectMenu::create({button, place(behind, Anchor::BottomLeft, {})}));

    tap(Point(600, 540));
    tap(Point(600, 700));
    EXPECT_THAT(taps, ElementsAre("card"));
}

TEST_F(MenusTest, ALinkChangesColourAndAToggleButtonLeavesItsStateToItsOwner) {
    Label* label = makeLabel("Link", 40);
    auto* link = FixedSizeMenuItemLabel::create(label, {0, 0, 1}, {1, 0, 0});
    auto* toggle = VexlorMenuItemToggleButton::create();
    toggle->setSubItems({entry("On"), entry("Off")});
    toggle->setSelectedIndex(0);
    toggle->setCallback(note("toggle"));
    show(makeMenuRow({link, toggle}, 100), {500, 500});

    press("Link");
    seconds(0.2);
    EXPECT_EQ(label->getColor(), Color::rgb(0xFF0000));
    EXPECT_EQ(link->getScale(), 1);
    release();
    tap("On");
    seconds(0.2);
    EXPECT_EQ(label->getColor(), Color::rgb(0x0000FF));
    EXPECT_TRUE(shows("On"));
    EXPECT_THAT(taps, ElementsAre("toggle"));
}

TEST_F(MenusTest, ADropdownStacksItsEntriesAndClosesTheGapOfAHiddenOne) {
    auto* menu = openDropdown();
    seconds(0.5);
    const Rect one = wait("One").visiblePart;
    const Rect second = wait("The second").visiblePart;
    EXPECT_NEAR(one.minX(), second.minX(), 1);
    EXPECT_NEAR(one.minY() - second.maxY(), 80, 1);
    EXPECT_NEAR(wait("user-menu.png").visiblePart.maxX(), 1500, 1);

    menu->setMenuItemVisible(2, false);
    EXPECT_NEAR(wait("Three").visiblePart.minY(), second.minY(), 1);
    EXPECT_EQ(menu->getItem(-1), menu->getItemByTag(1));
    EXPECT_EQ(menu->getItem(4), menu->getItemByTag(3));
}

TEST_F(MenusTest, ADropdownSharesTapsBetweenItsEntriesAndItsMask) {
    auto* menu = openDropdown();
    seconds(0.5);
    const Rect second = wait("The second").visiblePart;
    tap(Point(second.maxX() + 70, second.minY() - 15));
    tap(Point(second.midX(), second.maxY() + 40));
    menu->setMenuItemEnabled(3, false);
    tap("Three");
    menu->setVisible(false, {});
    tap(second.center());
    EXPECT_THAT(taps, ElementsAre("The second", "outside", "outside"));
}

TEST_F(MenusTest, AnEntryPressedWhileItPopsInEndsAtItsFullSize) {
    const MenuItem* first = openDropdown()->getItem(0);
    frames(3);
    ASSERT_LT(first->getScale(), 1);
    press(first->getWorldBoundingBox().center());
    release();
    seconds(0.5);
    EXPECT_EQ(first->getScale(), 1);
}

TEST_F(MenusTest, AFlyoutClosesOnlyAtATapOutsideAndTakesNoChoiceMeanwhile) {
    for (const bool vertical : {false, true}) {
        const Menu::Items items{entry("Copy"), entry("Delete")};
        MVOFlyoutMenuBase* flyout = MVOFlyoutMenu::create(items, {900, 900});
        if (vertical) flyout = MVOVertFlyoutMenu::create(items, {900, 900});
        const WeakRef watched = show(flyout);
        flyout->present();
        seconds(0.3);

        tap(flyout->getBoundingBox().origin + Point(10, 10));
        tap("Delete");
        const Point copy = wait("Copy").visiblePart.center();
        for (const Point point : {Point(100, 100), copy}) {
            press(point);
            release();
        }
        seconds(0.3);
        EXPECT_FALSE(watched);
        EXPECT_THAT(std::exchange(taps, {}), ElementsAre("Delete"));
    }
}

}
