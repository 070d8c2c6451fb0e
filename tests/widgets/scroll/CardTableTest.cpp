#include <set>

#include "engine/input/TouchDispatcher.h"
#include "engine/input/Wheel.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/widgets/support/SampleCards.h"
#include "widgets/layout/Layout.h"
#include "widgets/menus/VexlorMenuItem.h"
#include "widgets/screen/BackStackState.h"

namespace appui {
namespace {

using namespace engine;
using test::IsNear;
using test::SampleCards;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Size kView{1000, 750};

class CardTableTest : public test::EngineTest {
protected:
    CardTableTest() { show(table); }
    ~CardTableTest() override { table->removeFromParent(); }

    /// A menu as high as 100, with one button.
    Menu* band(const std::string& text) {
        auto* button = VexlorMenuItem::create(makeLabel(text, 40), [=, this](MenuItem*) { list.taps.push_back(text); });
        Menu* menu = makeMenu({pin(button, {kView.width, 100}, Anchor::Center)});
        menu->setContentSize({kView.width, 100});
        menu->setTouchEnabled(false);
        return menu;
    }

    void refresh(int count, bool keepPlace) {
        table->startRefresh(keepPlace);
        list.resize(count);
        table->endRefresh();
    }

    float fromTop() const { return table->getContentOffset().y - table->minContainerOffset().y; }
    float swell(int index) const {
        return static_cast<VexlorCard*>(table->cellAtIndex(index))->getCardContent()->getScale();
    }

    SampleCards list{60, kView};
    VexlorMultiColumnTableView* table = list.table;
};

TEST_F(CardTableTest, CentresCardsInAsManyColumnsAsFitBetweenHeaderAndFooter) {
    table->setColCount(5);
    list.resize(7);
    table->addHeader(band("Head"));
    table->addFooter(band("Foot"));
    EXPECT_EQ(table->getColCount(), 3);
    EXPECT_EQ(table->getContentSize(), Size(1000, 100 + 3 * 250 + 100));
    EXPECT_EQ(table->getHeader()->getPosition(), Point(0, 850));
    EXPECT_THAT(table->cellAtIndex(4)->getPosition(), IsNear(Point(350, 350)));

    table->removeHeader();
    EXPECT_EQ(table->getContentSize().height, 850);
    EXPECT_FALSE(shows("Head"));
}

TEST_F(CardTableTest, CopesWithCellsThatAreTooLargeOrHaveNoSize) {
    for (const Size cell : {Size(1100, 800), Size()}) {
        for (const auto direction : {ScrollDirection::Vertical, ScrollDirection::Horizontal}) {
            SampleCards odd(3, kView, cell);
            odd.table->setDirection(direction);
            odd.table->reloadData();
            odd.table->setAutoScrollCellInView(true);
            odd.table->autoScrollCellInView(2);
            show(odd.table.get(), {1200, 0});
            tap(Point(1700, 600));
            EXPECT_EQ(odd.table->getColCount(), 1);
            EXPECT_EQ(odd.taps.size(), cell.isEmpty() ? 0u : 1u);
            odd.table->removeFromParent();
        }
    }
}

TEST_F(CardTableTest, ATapReachesTheCardOrItsButtonButNotTheStripBetween) {
    press("Card 4");
    seconds(0.2);
    EXPECT_FLOAT_EQ(swell(4), 320.f / 300);
    release();

    press("More 5");
    seconds(0.2);
    EXPECT_EQ(swell(5), 1);
    release();

    tap(Point(40, 520));
    EXPECT_THAT(list.taps, ElementsAre("Card 4", "More 5"));
    EXPECT_EQ(swell(4), 1);
}

TEST_F(CardTableTest, RapidPressesLeaveACardAtItsOwnSize) {
    for (int time = 0; time < 5; ++time) {
        press(Point(500, 400));
        frames(4);
        release();
    }
    seconds(0.2);
    EXPECT_EQ(swell(4), 1);
}

TEST_F(CardTableTest, ACardKeepsWhatItShowsInItsOneContentNode) {
    const Ref<VexlorCard> card = engine::create<VexlorCard>();
    Node* old = Node::create();
    card->addChild(old, 0, 7);
    EXPECT_EQ(old->getParent(), card->getCardContent());
    EXPECT_EQ(card->getChildByTag(7), old);

    card->init();  // as a card's update does before it shows its new item
    EXPECT_EQ(card->getChildrenCount(), 1u);
    EXPECT_EQ(card->getCardChildByTag(7), nullptr);

    card->addCardChild(Node::create(), 1);
    card->addChild(Node::create());
    EXPECT_EQ(card->getCardContent()->getChildrenCount(), 2u);
    card->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(card->getCardContent()->getChildrenCount(), 0u);
    EXPECT_EQ(card->getChildrenCount(), 1u);
}

TEST_F(CardTableTest, DraggingCancellingAndRefreshingFireNothing) {
    drag("More 7", "Card 1");
    EXPECT_GT(fromTop(), 400);
    drag("Card 9", "Card 11");

    press("More 9");
    TouchDispatcher::sharedInstance()->cancelAllFingers();
    press("Card 9");
    refresh(60, true);
    release();
    EXPECT_THAT(list.taps, IsEmpty());
}

TEST_F(CardTableTest, ARefreshThatComesUnderAFingerWaitsForItToLiftOrSlideOff) {
    struct Case {
        const char* pressed;
        bool slidesOff;
        std::vector<std::string> taps;
    };
    const Case cases[] = {
        {"Card 2", false, {"Card 2"}}, {"More 3", false, {"More 3"}}, {"Foot", false, {"Foot"}},
        {"Card 2", true, {}},          {"More 3", true, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.pressed << (test.slidesOff ? ", slides off" : ", lifts"));
        table->removeFooter();
        refresh(4, false);
        table->addFooter(band("Foot"));
        list.taps.clear();
        std::vector<bool> runs;
        const auto rebuild = [&](bool keepPlace) {
            runs.push_back(keepPlace);
            refresh(5, keepPlace);
        };

        const Point start = wait(test.pressed).visiblePart.center();
        press(start);
        frames(2);
        EXPECT_TRUE(table->holdRefresh(true, rebuild));
        EXPECT_TRUE(table->holdRefresh(false, rebuild));
        frames(3);
        EXPECT_THAT(runs, IsEmpty()) << "the list stays while the finger is down";
        EXPECT_EQ(list.items.size(), 4u);

        if (test.slidesOff) {
            moveTo(start + Point(0, 200));
            frames(1);
            EXPECT_THAT(runs, ElementsAre(false)) << "once off, the list comes in at once";
        }
        release();
        frames(2);
        EXPECT_EQ(list.taps, test.taps);
        EXPECT_THAT(runs, ElementsAre(false)) << "one refresh, which keeps the place only if all of them would";
        EXPECT_EQ(list.items.size(), 5u);
    }
    // A card shown anew, as when its picture comes in, keeps the finger on it.
    list.taps.clear();
    press("Card 2");
    frames(2);
    table->updateCardAtIndex(2);
    table->updateCardAtIndex(3);
    frames(2);
    release();
    EXPECT_THAT(list.taps, ElementsAre("Card 2"));

    // With no finger on it, the list is rebuilt at once.
    EXPECT_FALSE(table->holdRefresh(true, [](bool) { FAIL() << "runs only when held"; }));
}

TEST_F(CardTableTest, ARefreshHeldByAListThatLeavesItsScreenGoesWithIt) {
    refresh(4, false);
    std::vector<bool> runs;
    const auto rebuild = [&](bool keepPlace) {
        runs.push_back(keepPlace);
        refresh(5, keepPlace);
    };
    press("Card 2");
    frames(2);
    EXPECT_TRUE(table->holdRefresh(false, rebuild));
    table->removeFromParent();
    release();
    frames(3);
    EXPECT_THAT(runs, IsEmpty());

    // Shown again, it holds what comes now, as that asks.
    show(table);
    press("Card 2");
    frames(2);
    EXPECT_TRUE(table->holdRefresh(true, rebuild));
    release();
    frames(2);
    EXPECT_THAT(runs, ElementsAre(true));
    EXPECT_EQ(list.items.size(), 5u);
}

TEST_F(CardTableTest, HeaderAndFooterEachGetTheirOwnTouches) {
    list.resize(3);
    table->addHeader(band("Head"));
    table->addFooter(band("Foot"));
    tap("Head");
    tap(Point(150, 660));
    tap("Foot");
    EXPECT_THAT(list.taps, ElementsAre("Head", "Foot"));
}

TEST_F(CardTableTest, FlingsThroughALongListOnAFewCardsThatKeepTheirKinds) {
    list.resize(1000);
    list.items[0]->tag = 1;
    table->reloadData();

    std::set<Ref<Node>> cards;
    for (int fling = 0; fling < 3; ++fling) {
        swipe(Point(500, 100), Point(500, 700));
        waitUntil([&] {
            cards.insert(table->getContainer()->getChildren().begin(), table->getContainer()->getChildren().end());
            return table->isAtRest();
        });
    }
    EXPECT_GT(fromTop(), 3 * 1000);
    EXPECT_LE(cards.size(), 13u);
    EXPECT_FALSE(shows("New"));
    for (const Node* card : cards) EXPECT_EQ(card->getChildrenCount(), 1u);

    dispatchWheelScroll(kView.center(), {0, 1000});
    EXPECT_TRUE(shows("New"));
    EXPECT_TRUE(shows("Card 1"));
}

TEST_F(CardTableTest, AMissingItemLeavesAnEmptyPlaceAndTheOthersShow) {
    list.resize(3);
    list.items[1] = nullptr;
    table->reloadData();
    frames(1);
    EXPECT_TRUE(shows("Card 0"));
    EXPECT_FALSE(shows("Card 1"));
    EXPECT_TRUE(shows("Card 2"));
    EXPECT_EQ(table->cellAtIndex(1), nullptr);
}

TEST_F(CardTableTest, KeepsThePlaceWhenTheListGrowsAndWhenItsScreenComesBack) {
    dispatchWheelScroll(kView.center(), {0, -10});
    refresh(90, true);
    EXPECT_EQ(fromTop(), 1200);

    BackStackState state(SceneId::Home);
    table->onSaveInstanceState(state);
    dispatchWheelScroll(kView.center(), {0, 100});
    table->onRestoreInstanceState(&state);
    EXPECT_TRUE(table->isBack());
    EXPECT_EQ(fromTop(), 0);
    refresh(90, false);
    EXPECT_EQ(fromTop(), 1200);
    EXPECT_FALSE(table->isBack());

    table->onRestoreInstanceState(&state);
    refresh(2, false);
    EXPECT_TRUE(shows("Card 0")) << "a place beyond the end of a list that has shrunk";
}

TEST_F(CardTableTest, ShowsAMessageBelowTheHeaderUntilTheNextRefresh) {
    list.resize(0);
    table->addHeader(band("Head"));
    table->setMessage("Nothing yet");
    EXPECT_EQ(table->getContentSize(), kView + Size(0, 100));
    EXPECT_TRUE(shows("Head"));
    EXPECT_THAT(wait("Nothing yet").visiblePart.center(), IsNear(Point(500, 275)));

    refresh(1, false);
    EXPECT_FALSE(shows("Nothing yet"));
}

TEST_F(CardTableTest, AutoScrollsByTheLeastThatShowsTheRow) {
    table->setAutoScrollCellInView(true);
    const auto placeAfter = [&](int index, bool countsCells) {
        table->autoScrollCellInView(index, countsCells);
        seconds(0.5);
        return fromTop();
    };
    EXPECT_EQ(placeAfter(8, true), 0);
    EXPECT_EQ(placeAfter(13, true), 500);
    EXPECT_EQ(placeAfter(1, false), 250);
    EXPECT_EQ(placeAfter(999, true), 17 * 250);
}

TEST_F(CardTableTest, CanHoldAShortListStill) {
    table->setDisableScrollingIfContentFitsView(true);
    for (const int count : {6, 30}) {
        refresh(count, false);
        drag(Point(500, 300), Point(500, 700));
        EXPECT_EQ(fromTop() > 0, count == 30);
    }
}

TEST_F(CardTableTest, TheOneCardAdapterReadsFromAnOwnerThatCounts) {
    struct Frames {
        int getNotDeletedImagesCount() const { return 2; }
        test::SampleItem* getNotDeletedImageAt(int index) const { return items[index + 40]; }
        const SampleCards::Items& items;
    } owner{list.items};
    using Source = DataSourceAdapter<Frames, test::SampleItem>;
    const Source source(&owner);
    const Ref adapter = TableViewAdapter<Source, test::SampleItem, test::SampleCard, SampleCards>::create(
        &source, test::SampleCard::kSize, &list);

    table->setDataSource(adapter);
    table->setDelegate(adapter);
    table->reloadData();
    tap("Card 41");
    EXPECT_THAT(list.taps, ElementsAre("Card 41"));
    EXPECT_FALSE(shows("Card 42"));
}

}
}
