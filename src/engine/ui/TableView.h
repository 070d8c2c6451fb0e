#pragma once

#include <map>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {

class TableView;

class TableViewCell : public Node {
public:
    static constexpr int kNoIndex = -1;

    static TableViewCell* create() { return engine::create<TableViewCell>(); }

    /// The index that the cell shows; `kNoIndex` while it waits to be reused.
    int getIdx() const { return m_iIndex; }
    void setIdx(int index) { m_iIndex = index; }

private:
    int m_iIndex = kNoIndex;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfCellsInTableView(TableView* table) = 0;
    /// Try `dequeueCell` before making a new one. Null leaves a gap.
    virtual TableViewCell* tableCellAtIndex(TableView* table, int index) = 0;
    virtual Size cellSizeForTable(TableView*) { return {}; }
    virtual Size tableCellSizeForIndex(TableView* table, int /*index*/) { return cellSizeForTable(table); }
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    /// Comes before the cell is queued for reuse, while it still has its index.
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

enum class VerticalFillOrder { TopDown, BottomUp };

/// A list that has cells only for what is in view, and reuses those that leave it. Vertical and top-down by default.
/// A subclass can lay the cells out otherwise, as long as a later cell never starts before an earlier one.
class TableView : public ScrollView, public ScrollViewDelegate {
public:
    static TableView* create(TableViewDataSource* dataSource, Size viewSize, Node* container = nullptr);
    /// Lays the table out and shows its start, which already asks for cells.
    bool initWithDataSource(TableViewDataSource* dataSource, Size viewSize, Node* container = nullptr);

    void setDataSource(TableViewDataSource* dataSource) { m_pDataSource = dataSource; }
    TableViewDataSource* getDataSource() const { return m_pDataSource; }
    void setDelegate(TableViewDelegate* delegate) { m_pTableDelegate = delegate; }
    TableViewDelegate* getDelegate() const { return m_pTableDelegate; }

    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return m_fillOrder; }

    /// Recycles all cells, lays the table out again and asks for the cells in view.
    /// The view stays as far from the start of the list as it was, if the list is still that long.
    virtual void reloadData();
    /// Recycles that cell and asks for it again. Nothing when it is out of view.
    void updateCellAtIndex(int index);
    /// Null when it is out of view.
    TableViewCell* cellAtIndex(int index) const;
    /// An autoreleased cell to reuse, or null.
    TableViewCell* dequeueCell();

    /// Brings the cells up to date, and then tells the delegate.
    void scrollViewDidScroll(ScrollView* view) override;
    void scrollViewDidZoom(ScrollView* view) override;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch* touch) override;

protected:
    // The steps of the layout. In a top-down table their points are measured down from the top of the content.

    virtual void _updateCellPositions();
    /// Sets the content size, and ends with `_showStartIfTurned`.
    virtual void _updateContentSize();
    /// The corner of a cell that is nearest to the start.
    virtual Point _offsetFromIndex(int index);
    /// The cell at a point, if any. An index below 0 counts as 0, and one past the last cell as none.
    virtual std::optional<int> _indexFromOffset(Point offset);

    /// Scrolls to the start if the direction differs from that of the last layout.
    void _showStartIfTurned();
    int _cellCount();
    /// The index of the cell at a point of the container.
    std::optional<int> _indexAt(Point point);
    /// Forgets the touched cell, and tells the delegate to unhighlight it.
    void _releaseTouchedCell();

    /// Where each cell starts along the direction of scrolling, and where the last one ends.
    std::vector<float> m_vCellPositions;
    /// The queue of cells to reuse.
    std::vector<Ref<TableViewCell>> m_vFreeCells;
    Ref<TableViewCell> m_pTouchedCell;

private:
    bool _isHorizontal() const { return getDirection() == ScrollDirection::Horizontal; }
    Size _cellSize(int index);
    /// Between the container's space and that of the layout, either way.
    Rect _flipped(Rect rect) const;
    std::pair<int, int> _rangeInView();
    void _updateCellsInView();
    void _addCell(int index);
    void _recycle(int index);

    WeakRef<TableViewDataSource> m_pDataSource;
    WeakRef<TableViewDelegate> m_pTableDelegate;
    VerticalFillOrder m_fillOrder = VerticalFillOrder::TopDown;
    std::optional<ScrollDirection> m_laidOutDirection;
    std::map<int, Ref<TableViewCell>> m_cellsInUse;
    float m_fScrolledFromTop = 0;  // at the last scroll, so that resizing since then does not count
};

}
