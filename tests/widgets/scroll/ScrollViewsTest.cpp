/*
 * Drives scroll views, a scroll bar and page dots with simulated fingers, wheel steps and elapsed
 * time, then checks offsets, fired buttons and shown nodes. The base fixture makes buttons whose
 * handlers log their text in one shared list; the pager and list fixtures fill a view in their
 * constructors, before the test body starts. A test acts, lets time pass where motion must settle,
 * and compares the log or the content offset. Offsets run from zero into the negative as content
 * shifts left or down, so a list at its top rests at view height minus content height.
 */
#include "engine/input/TouchDispatcher.h"
#include "engine/input/Wheel.h"
#include "tests/engine/support/EngineTest.h"
#include "widgets/layout/Layout.h"
#include "widgets/menus/ProjectCardSpriteButton.h"
#include "widgets/menus/VexlorMenuItem.h"
#include "widgets/screen/BackStackState.h"
#include "widgets/scroll/Pagination.h"
#include "widgets/scroll/ScrollViewScrollbar.h"
#include "widgets/scroll/ScrollViewWithMenu.h"
#include "widgets/scroll/ScrollViewWithScrollArrows.h"
#include "widgets/scroll/ScrollViewWithScrollbar.h"

namespace appui {
namespace {

using namespace engine;
using test::IsNear;
using testing::ElementsAre;
using testing::IsEmpty;

class ScrollViewsTest : public test::EngineTest {
protected:
    using EngineTest::EngineTest;

    /// A button of 200 by 100 with its lower left corner at `corner`.
    MenuItem* button(const std::string& text, Point corner) {
        Node* face = makeGroup({200, 100});
        addPinned(face, makeLabel(text, 40));
        return place(VexlorMenuItem::create(face, note(text)), Anchor::BottomLeft, corner);
    }
    // The handler keeps a copy of the text but captures the fixture by pointer, so it must not run
    // after the test has ended.
    MenuItem::Handler note(const std::string& text) {
        return [this, text](MenuItem*) { taps.push_back(text); };
    }

    // Texts of the fired buttons in firing order. Tests compare the whole list, so a button that
    // should have stayed silent shows up as an extra entry.
    std::vector<std::string> taps;
};

/// A node with one button of its own.
class Page : public Node, public ObjectWithAltMenu, public ObjectWithMenu {
public:
    Page(Size size, MenuItem* button) : m_pMenu(addMenu(this, {button})) {
        setContentSize(size);
        // The menu takes no touches itself. Its button is reached through the container that asks
        // the page for its menu, which lets that container tell a tap from a swipe.
        m_pMenu->setTouchEnabled(false);
    }
    Menu* getAltMenu() override { return m_pMenu; }
    Menu* getMenu() override { return m_pMenu; }

private:
    Menu* m_pMenu;
};

// Records the page numbers handed to the pagination hook. They are not limited to existing pages:
// pulling back from page 0 records -1.
class Pager : public VexlorScrollViewWithCardsWithMenus {
public:
    std::vector<int> announced;

private:
    void scrollViewPossiblePagination(int page) override { announced.push_back(page); }
};

class PagerTest : public ScrollViewsTest {
protected:
    static constexpr Size kPage{1000, 600};
    // Distance between the left edges of neighbouring pages: 1000 for the page plus a gap of 20.
    static constexpr float kPitch = 1020;

    PagerTest() {
        pager->initWithViewSize(kPage);
        pager->init({}, 0);
        pager->setDirection(ScrollDirection::Horizontal);
        pager->setPagingEnabled(true);
        pager->setPageSize(kPage);
        pager->setPageSpacing(kPitch - kPage.width);
        // Three pages and two gaps make 2 * 1020 + 1000 = 3040, so the last page rests at an
        // offset of -2040.
        pager->setContentSize({2 * kPitch + kPage.width, kPage.height});
        for (int page = 0; page < 3; ++page) {
            addAt(pager, create<Page>(kPage, button(fmt::format("Go {}", page), {700, 0})), {}, {page * kPitch, 0});
        }
        show(pager.get());
    }

    // Turns the offset into a page number, so -2040 gives 2040 / 1020 = 2. Callers compare with
    // whole numbers, so a view that stops between pages fails too. The extra 0.3 seconds catch one
    // that starts moving again after reporting rest.
    float restingPage() {
        waitUntil([&] { return pager->isAtRest(); });
        seconds(0.3);
        return -pager->getContentOffset().x / kPitch;
    }

    Ref<Pager> pager = makeRef<Pager>();
};

TEST_F(PagerTest, ASwipeOverTheThresholdTurnsExactlyOnePage) {
    // The threshold lies between the two lengths used here: a drag of 190 falls back to page 0,
    // one of 210 counts as a turn. The second drag of 210 pulls to the right, where no page
    // exists, so it announces -1 yet rests at 0.
    drag(Point(800, 300), Point(610, 300));
    EXPECT_EQ(restingPage(), 0);
    drag(Point(500, 300), Point(710, 300));
    EXPECT_EQ(restingPage(), 0);
    swipe(Point(990, 300), Point(10, 300));
    EXPECT_EQ(restingPage(), 1);
    // The first pass turns from page 1 to 2. The second pulls past the last page: 3 is announced,
    // but the view returns to 2.
    for (int time = 0; time < 2; ++time) {
        drag(Point(800, 300), Point(590, 300));
        EXPECT_EQ(restingPage(), 2);
    }
    EXPECT_THAT(pager->announced, ElementsAre(0, -1, 1, 2, 3));
}

TEST_F(PagerTest, AButtonFiresOnATapButNotOnASwipeFromIt) {
    swipe("Go 0", Point(400, 50));
    EXPECT_EQ(restingPage(), 1);
    tap("Go 1");
    // With page 1 in view, page 2 starts at 1020 and its button spans 1720 to 1920. The point hits
    // that button, but beyond the 1000-wide view, so nothing may fire.
    tap(Point(kPitch + 800, 50));
    EXPECT_THAT(taps, ElementsAre("Go 1"));
}

TEST_F(PagerTest, TheWheelTurnsPagesAndACancelledTouchSpringsBack) {
    dispatchWheelScroll(kPage.center(), {0, -1});
    EXPECT_EQ(restingPage(), 1);
    EXPECT_THAT(pager->announced, ElementsAre(1));

    press(Point(800, 300));
    moveTo(Point(700, 300));
    moveTo(Point(400, 300));
    // The finger has travelled 400, enough for a turn had it lifted. Cancelling must bring page 1
    // back instead.
    TouchDispatcher::sharedInstance()->cancelAllFingers();
    EXPECT_EQ(restingPage(), 1);
}

TEST_F(PagerTest, WithoutPagesItRestsWhereverItIsLeft) {
    pager->setPagingEnabled(false);
    pager->setPageSize({});
    pager->setPageSpacing(0);
    drag(Point(800, 300), Point(500, 300));
    waitUntil([&] { return pager->isAtRest(); });
    const float offset = pager->getContentOffset().x;
    // A drag of 300 has to move the content by roughly that much and leave it there, short of the
    // -1020 where a page would have rested.
    EXPECT_LT(offset, -250);
    EXPECT_GT(offset, -kPitch + 100);
    EXPECT_THAT(pager->announced, IsEmpty());
}

class MenuListTest : public ScrollViewsTest {
protected:
    MenuListTest() { fill(10, false); }

    // Rows hang down from the top of the content: row 0 spans -100 to 0, row 1 spans -200 to -100.
    // Ten rows give a content height of 1000 in a view of 400.
    void fill(int rows, bool keepPlace) {
        list->startRefresh(keepPlace);
        for (int row = 0; row < rows; ++row)
            list->addMenuChild(button(fmt::format("Row {}", row), {0, -100 * (row + 1)}));
        list->endAddingChildren({600, 100 * rows});
        list->endRefresh();
    }

    ScrollViewWithMenuV2* list = show(ScrollViewWithMenuV2::create({600, 400}, true), {0, 200});
};

TEST_F(MenuListTest, ARowFiresOnlyWithinTheTapBox) {
    // The finger returns to its start before lifting, so the farthest travel decides and not the
    // end point: 39 still fires, 41 no longer does.
    for (const auto& [row, travel] : {std::pair{"Row 0", 39}, {"Row 1", 41}}) {
        const Point start = wait(row).visiblePart.center();
        press(start);
        moveTo(start + Point(travel, 0));
        moveTo(start);
        release();
    }
    tap(Point(100, 150));  // a row lies there, below the view
    EXPECT_THAT(taps, ElementsAre("Row 0"));
}

TEST_F(MenuListTest, WithScrollingOffNeitherFingerNorWheelMovesIt) {
    list->setScrollingEnabled(false);
    swipe("Row 3", "Row 0");
    dispatchWheelScroll({100, 400}, {0, -1});
    tap("Row 2");
    // The top of the list: 400 - 1000 = -600.
    EXPECT_EQ(list->getContentOffset().y, -600);
    EXPECT_THAT(taps, ElementsAre("Row 2"));
}

TEST_F(MenuListTest, ACardsOwnButtonComesBeforeTheCard) {
    auto* card = ProjectCardSpriteButton::create(create<Page>(Size(600, 200), button("Inner", {})));
    card->setCallback(note("Card"));
    list->startRefresh(false);
    list->addMenuChild(place(card, Anchor::TopLeft, {}));
    list->addStaticChild(place(create<Page>(Size(600, 200), button("Static", {})), Anchor::TopLeft, {0, -200}));
    list->endAddingChildren({600, 400});

    tap("Inner");
    // On the card but to the right of its inner button, which ends at 200, so the card itself
    // answers.
    tap(Point(500, 500));
    tap("Static");
    // The static page is not part of the menu. Its button is tapped before and after this switch,
    // and just one of the two taps may be logged.
    list->setCheckNonMenuChildren(true);
    tap("Static");
    EXPECT_THAT(taps, ElementsAre("Inner", "Card", "Static"));
}

TEST_F(MenuListTest, ARefreshThatComesUnderAFingerWaitsForItToLift) {
    int rebuilds = 0;
    const auto rebuild = [&](bool keepPlace) {
        ++rebuilds;
        fill(12, keepPlace);
    };
    press("Row 1");
    frames(2);
    // True means the refresh was taken over for later: the callback runs once the finger is up, so
    // the pressed row still exists to receive its tap. With no finger down the call returns false.
    EXPECT_TRUE(list->holdRefresh(false, rebuild));
    frames(3);
    EXPECT_EQ(rebuilds, 0);
    EXPECT_EQ(list->getScrollMenu()->getChildrenCount(), 10u);
    release();
    frames(2);
    EXPECT_THAT(taps, ElementsAre("Row 1"));
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(list->getScrollMenu()->getChildrenCount(), 12u);
    EXPECT_FALSE(list->holdRefresh(false, rebuild));
}

TEST_F(MenuListTest, KeepsAndRestoresItsPlace) {
    list->scrollToMenuItem(list->getScrollMenu()->getChildren()[5]);
    // Row 5 spans 400 to 500 above the bottom of the content, so -400 puts its lower edge on the
    // lower edge of the view.
    EXPECT_EQ(list->getContentOffset().y, -400);
    fill(13, true);
    // The distance from the top is what is kept: 1000 - 400 - 400 = 200 before, 1300 - 700 - 400 =
    // 200 after.
    EXPECT_EQ(list->getContentOffset().y, -700);

    BackStackState state(SceneId::Home);
    list->onSaveInstanceState(state);
    fill(13, false);
    EXPECT_EQ(list->getContentOffset().y, -900);
    list->onRestoreInstanceState(&state);
    // The restored place must win over a fill that does not ask to keep it; without the restore
    // this gives -900, as above.
    fill(13, false);
    EXPECT_EQ(list->getContentOffset().y, -700);
}

TEST_F(ScrollViewsTest, ReplacedItemsTakeOverThePress) {
    const auto view = makeRef<ScrollViewWithMenu>();
    view->initWithViewSize({600, 100});
    view->init({button("A", {}), button("B", {200, 0})}, 0);
    show(view.get());

    press("B");
    // The press on the second item passes to its successor D. The later update leaves no second
    // item, so that release logs nothing.
    view->updateMenuItems({button("C", {}), button("D", {200, 0})});
    release();
    press("D");
    view->updateMenuItems({button("E", {})});
    release();
    EXPECT_THAT(taps, ElementsAre("D"));
}

TEST_F(ScrollViewsTest, ArrowsPageThroughButtonsThatDoNotFit) {
    auto* strip = show(ScrollViewWithScrollArrows::create({900, 100}));
    const auto fill = [&](int count) {
        strip->startRefresh(false);
        for (int index = 0; index < count; ++index)
            strip->addMenuChild(button(std::to_string(index), {200 * index, 0}));
        strip->endAddingChildren({200 * count, 100});
        strip->endRefresh();
    };

    fill(1);
    EXPECT_FALSE(shows("arrow-scroll-right.png"));
    // A single button of 200 is centred in the strip of 900 instead of staying at the left.
    EXPECT_THAT(wait("0").visiblePart.center(), IsNear(Point(450, 50)));

    fill(5);
    for (const bool forwards : {true, false}) {
        EXPECT_FALSE(shows(forwards ? "4" : "0"));
        tap(forwards ? "arrow-scroll-right.png" : "arrow-scroll-left.png");
        seconds(0.3);
        tap(forwards ? "4" : "1");
    }
    EXPECT_THAT(taps, ElementsAre("4", "1"));
}

TEST_F(ScrollViewsTest, TheScrollBarStaysOnItsTrackAndFadesASecondAfterTheLastTouch) {
    auto* track = show(ScrollViewScrollbar::create(600));
    const Node* bar = track->getChildren().front();
    track->setIndicator(0.05f, 0.99f);
    // 0.05 * 600 gives a height of 30. So near the end the bar would stick out below the track, so
    // it is held at 0.
    EXPECT_EQ(bar->getBoundingBox(), Rect(0, 0, 16, 30));
    track->setIndicator(0.01f, -1, true);
    // 0.01 * 600 would be 6, but the bar keeps a minimum height of 20. The position of -1 is held
    // at the top: 580 + 20 = 600.
    EXPECT_EQ(bar->getBoundingBox(), Rect(0, 580, 16, 20));

    seconds(0.9);
    // Restarts the delay: 1.8 seconds after the indicator was set the bar is still opaque, and 1.6
    // seconds after this call it is gone.
    track->onUserInteraction();
    seconds(0.9);
    EXPECT_EQ(bar->getOpacity(), 255);
    seconds(0.7);
    EXPECT_EQ(bar->getOpacity(), 0);
}

using ScrollbarTest = test::OnBothDevices<>;
INSTANTIATE_TEST_SUITE_P(, ScrollbarTest, test::kBothDevices, test::deviceName);

TEST_P(ScrollbarTest, ShowsOnPhonesOnly) {
    auto* view = ScrollViewWithScrollbar::create({600, 400});
    view->setContentSize({600, 1000});
    show(view);
    seconds(0.6);
    EXPECT_EQ(shows("9-slice-scrolling-bar.png"), GetParam() == test::Device::Phone);
}

TEST_F(ScrollViewsTest, PageDotsMarkOnlyAPageThatExists) {
    auto* dots = show(Pagination::create("controls/radio-selected.png", "controls/radio-unselected.png"));
    const float width = widthOf(makeSprite("controls/radio-unselected.png"));
    dots->setTotalPages(3);
    // With three pages only 0 to 2 exist, so 3 and -1 leave page 1 marked, whose dot is the middle
    // one.
    for (const int page : {1, 3, -1}) dots->setCurrentPage(page);
    // Three dots with two gaps of 16.
    EXPECT_EQ(widthOf(dots), 3 * width + 32);
    EXPECT_EQ(wait("radio-selected.png").visiblePart.midX(), widthOf(dots) / 2);

    dots->setTotalPages(0);
    EXPECT_EQ(dots->getCurrentPage(), Pagination::kNoPage);
    EXPECT_THAT(dots->getChildren(), IsEmpty());
}

}
}
