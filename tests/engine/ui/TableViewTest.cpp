/*
 * Scrolls a table of cells, 60 by 50 each, and checks which indices hold a cell and which events
 * reach the delegate. The fixture is both data source and delegate: it hands out recycled cells
 * before making new ones, counts those it made and logs each event with the cell's index. Most
 * checks turn a scroll distance into indices, as a distance of 500 from the top puts cell 10
 * first.
 */
#include "engine/ui/TableView.h"

#include "tests/engine/support/EngineTest.h"

namespace engine {
namespace {

using testing::ElementsAre;

/// Three cells to a row, as a subclass would lay them out.
struct Grid : TableView {
    void _updateContentSize() override {
        // Rounds up to whole rows: 1000 cells need 1002 / 3 = 334 rows, or 16700 points.
        setContentSize({600, (_cellCount() + 2) / 3 * 50});
        _showStartIfTurned();
    }
    Point _offsetFromIndex(int index) override { return {index % 3 * 60, index / 3 * 50}; }
    std::optional<int> _indexFromOffset(Point offset) override {
        // Undoes _offsetFromIndex for any point within a cell: (90, 175) is column 1 of row 3, so
        // index 10.
        return static_cast<int>(offset.x / 60) + static_cast<int>(offset.y / 50) * 3;
    }
};

struct TableViewTest : test::EngineTest, TableViewDataSource, TableViewDelegate {
    TableViewTest() : EngineTest(test::Device::Exact) {
        // Created in the body rather than in an initialiser, so that count and made have their
        // values before the table is given this source.
        table = show(TableView::create(this, {200, 200}));
        table->setDelegate(this);
    }

    int numberOfCellsInTableView(TableView*) override { return count; }
    Size cellSizeForTable(TableView*) override { return {60, 50}; }
    TableViewCell* tableCellAtIndex(TableView* asking, int) override {
        if (TableViewCell* cell = asking->dequeueCell()) return cell;
        ++made;
        return TableViewCell::create();
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { note("touch", cell); }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { note("light", cell); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override { note("dim", cell); }
    void tableCellWillRecycle(TableView*, TableViewCell* cell) override { note("recycle", cell); }

    void note(const std::string& event, TableViewCell* cell) { log.push_back(event + std::to_string(cell->getIdx())); }
    // The minimum offset shows the top, so adding to it moves down the table.
    void scrollDown(float distance) { table->setContentOffset({0, table->minContainerOffset().y + distance}); }
    std::vector<int> inView() const {
        std::vector<int> indices;
        for (int index = 0; index < 1000; ++index) {
            if (table->cellAtIndex(index)) indices.push_back(index);
        }
        return indices;
    }

    int count = 1000;
    int made = 0;
    std::vector<std::string> log;
    TableView* table = nullptr;
};

TEST_F(TableViewTest, FillsFromTheTopAndReusesItsCells) {
    EXPECT_THAT(inView(), ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(table->cellAtIndex(0)->convertToWorldSpace({}), Point(0, 150));
    scrollDown(60);
    EXPECT_THAT(log, ElementsAre("recycle0"));
    // The view then spans 25010 to 25210, which touches five cells. The fifth was made by the
    // scroll to 60, when cells 4 and 5 came in and only cell 0 had been freed.
    scrollDown(25010);
    EXPECT_THAT(inView(), ElementsAre(500, 501, 502, 503, 504));
    EXPECT_EQ(made, 5);
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 5);
}

TEST_F(TableViewTest, ATapTouchesACellAndADragDoesNot) {
    tap(Point(30, 125));
    EXPECT_THAT(std::exchange(log, {}), ElementsAre("light1", "dim1", "touch1"));
    drag(Point(30, 125), Point(30, 150));
    EXPECT_THAT(log, ElementsAre("light1", "dim1"));

    count = 2;
    table->reloadData();
    log.clear();
    // 180 below the top, where index 3 would lie, but there are only two cells.
    tap(Point(30, 20));
    EXPECT_THAT(log, testing::IsEmpty());
}

TEST_F(TableViewTest, ACellThatIsReplacedUnderTheFingerIsNotTouched) {
    press(Point(30, 125));
    table->updateCellAtIndex(1);
    // Index 900 is out of view, so updating it must log nothing.
    table->updateCellAtIndex(900);
    release();
    EXPECT_THAT(log, ElementsAre("light1", "dim1", "recycle1"));
    EXPECT_THAT(inView(), ElementsAre(0, 1, 2, 3));
}

TEST_F(TableViewTest, AReloadKeepsTheDistanceFromTheTopWhereItCan) {
    scrollDown(500);
    const auto reloadWith = [&](int cells) {
        count = cells;
        table->reloadData();
        return inView();
    };
    EXPECT_THAT(reloadWith(40), ElementsAre(10, 11, 12, 13));
    // Six cells are 300 high and the view 200, so the distance of 500 shrinks to the 100 that is
    // left.
    EXPECT_THAT(reloadWith(6), ElementsAre(2, 3, 4, 5));
    EXPECT_THAT(reloadWith(0), testing::IsEmpty());
    table->setViewSize({200, 100});
    // The empty table has lost the distance, so this starts at the top again.
    EXPECT_THAT(reloadWith(40), ElementsAre(0, 1));
}

TEST_F(TableViewTest, LaysOutSidewaysAndFromTheBottom) {
    table->setVerticalFillOrder(VerticalFillOrder::BottomUp);
    table->setContentOffset({});
    EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Point(0, 50));

    table->setDirection(ScrollDirection::Horizontal);
    table->reloadData();
    // 130 to 330 in cells of 60 runs from within cell 2 to within cell 5.
    table->setContentOffset({-130, 0});
    EXPECT_THAT(inView(), ElementsAre(2, 3, 4, 5));
}

TEST_F(TableViewTest, ASubclassCanLayOutAGrid) {
    table->removeFromParent();
    table = show(create<Grid>());
    // The grid is created without a source, so it needs this call, and its own delegate, before it
    // can serve the test.
    table->initWithDataSource(this, {180, 100});
    table->setDelegate(this);
    scrollDown(100);
    EXPECT_THAT(inView(), ElementsAre(6, 7, 8, 9, 10, 11));
    tap(Point(90, 25));
    EXPECT_EQ(log.back(), "touch10");
}

}
}
