/*
 * Lays out cells from a data source along one axis and keeps those in view in the container.
 * Running sums of the cell sizes give each cell's place and, by binary search, the range in view.
 * The table is its own scroll delegate, so a scroll leads to `_updateCellsInView`, which recycles
 * cells that left and asks the source for those that came. Recycled cells wait in a free list,
 * from which `dequeueCell` hands them out again. The table's own delegate hears of scrolls, zooms,
 * touches and recycling.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, Size viewSize, Node* container) {
    const auto table = makeRef<TableView>();
    return table->initWithDataSource(dataSource, viewSize, container) ? autorelease(table) : nullptr;
}

bool TableView::initWithDataSource(TableViewDataSource* dataSource, Size viewSize, Node* container) {
    if (!initWithViewSize(viewSize, container)) return false;
    ScrollView::setDelegate(this);
    setDirection(ScrollDirection::Vertical);
    setDataSource(dataSource);
    // Positions come first, because the content size is read from the last of them.
    _updateCellPositions();
    _updateContentSize();
    return true;
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (std::exchange(m_fillOrder, order) != order && !m_cellsInUse.empty()) reloadData();
}

void TableView::reloadData() {
    while (!m_cellsInUse.empty()) _recycle(m_cellsInUse.begin()->first);
    _updateCellPositions();
    _updateContentSize();

    Point offset = getContentOffset();
    if (!_isHorizontal() && m_fillOrder == VerticalFillOrder::TopDown) {
        // Keeps the distance from the top when the length changes. With a view of 200 and content
        // growing from 500 to 700, the minimum goes from -300 to -500, and an offset of -250
        // becomes -450.
        offset.y = minContainerOffset().y + m_fScrolledFromTop;
    }
    // Content under a finger, gliding or springing back may lie past its end and is left there.
    // Only the scrolling axis is clamped.
    if (isAtRest()) {
        const Point clamped = clampOffset(offset);
        offset = _isHorizontal() ? Point(clamped.x, offset.y) : Point(offset.x, clamped.y);
    }

    // Setting an equal offset would stop a running animation and report a scroll, so the cells are
    // filled in directly.
    if (offset == getContentOffset()) {
        _updateCellsInView();
    } else {
        setContentOffset(offset);
    }
}

// The positions are not measured again here; a cell whose size has changed needs `reloadData`.
void TableView::updateCellAtIndex(int index) {
    _recycle(index);
    const auto [first, end] = _rangeInView();
    if (index >= first && index < end) _addCell(index);
}

TableViewCell* TableView::cellAtIndex(int index) const {
    const auto found = m_cellsInUse.find(index);
    return found == m_cellsInUse.end() ? nullptr : found->second.get();
}

TableViewCell* TableView::dequeueCell() {
    if (m_vFreeCells.empty()) return nullptr;
    // The autorelease keeps the cell alive after the list lets go of it, until the caller has
    // taken it.
    TableViewCell* cell = autorelease(m_vFreeCells.front());
    m_vFreeCells.erase(m_vFreeCells.begin());
    return cell;
}

void TableView::scrollViewDidScroll(ScrollView*) {
    // Stored at each scroll because `reloadData` needs it once the content size has already
    // changed.
    m_fScrolledFromTop = getContentOffset().y - minContainerOffset().y;
    _updateCellsInView();
    if (const auto delegate = m_pTableDelegate.lock()) delegate->scrollViewDidScroll(this);
}

void TableView::scrollViewDidZoom(ScrollView*) {
    if (const auto delegate = m_pTableDelegate.lock()) delegate->scrollViewDidZoom(this);
}

bool TableView::onTouchBegan(const Touch& touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    // A second finger ends the press on a cell, since it can no longer be a tap.
    _releaseTouchedCell();
    if (!isDragging()) return true;

    const auto index = _indexAt(getContainer()->convertToNodeSpace(touch.getLocation()));
    m_pTouchedCell = index ? cellAtIndex(*index) : nullptr;
    if (const auto delegate = m_pTableDelegate.lock(); delegate && m_pTouchedCell) {
        delegate->tableCellHighlight(this, m_pTouchedCell);
    }
    return true;
}

void TableView::onTouchMoved(const Touch& touch) {
    const Ref<TableView> self = this;
    ScrollView::onTouchMoved(touch);
    if (isTouchMoved()) _releaseTouchedCell();
}

void TableView::onTouchEnded(const Touch& touch) {
    autorelease(this);  // the delegate may remove the table, while whoever passed the touch on goes on using it
    // Taken before the release below clears the field. Scrolling or recycling has cleared it
    // already, so only a tap on a cell still in use is reported.
    const Ref<TableViewCell> cell = m_pTouchedCell;
    ScrollView::onTouchEnded(touch);
    _releaseTouchedCell();
    if (!cell || !isVisibleInTree() || !getViewRect().contains(touch.getLocation())) return;
    if (const auto delegate = m_pTableDelegate.lock()) delegate->tableCellTouched(this, cell);
}

void TableView::onTouchCancelled(const Touch* touch) {
    ScrollView::onTouchCancelled(touch);
    _releaseTouchedCell();
}

// Holds one entry more than there are cells: sizes 50, 30 and 40 give 0, 50, 80, 120. The last is
// the whole length.
void TableView::_updateCellPositions() {
    m_vCellPositions.assign(1, 0);
    for (int index = 0, count = _cellCount(); index < count; ++index) {
        const Size size = _cellSize(index);
        m_vCellPositions.push_back(m_vCellPositions.back() + (_isHorizontal() ? size.width : size.height));
    }
}

void TableView::_updateContentSize() {
    const float length = m_vCellPositions.empty() ? 0 : m_vCellPositions.back();
    const Size view = getViewSize();
    setContentSize(_isHorizontal() ? Size(length, view.height) : Size(view.width, length));
    _showStartIfTurned();
}

Point TableView::_offsetFromIndex(int index) {
    if (m_vCellPositions.empty()) return {};
    const float position = m_vCellPositions[std::min<size_t>(index, m_vCellPositions.size() - 1)];
    return _isHorizontal() ? Point(position, 0) : Point(0, position);
}

// Finds the last position not beyond the offset. With 0, 50, 80, 120, an offset of 50 gives 1,
// while -1 and 120 give nothing.
std::optional<int> TableView::_indexFromOffset(Point offset) {
    const auto next = std::ranges::upper_bound(m_vCellPositions, _isHorizontal() ? offset.x : offset.y);
    if (next == m_vCellPositions.begin() || next == m_vCellPositions.end()) return std::nullopt;
    return static_cast<int>(next - m_vCellPositions.begin()) - 1;
}

void TableView::_showStartIfTurned() {
    // Acts only if the direction differs from that of the last layout; otherwise the offset is
    // kept.
    if (std::exchange(m_laidOutDirection, getDirection()) == getDirection()) return;
    setContentOffset({0, _isHorizontal() ? 0 : minContainerOffset().y});
}

int TableView::_cellCount() {
    return m_pDataSource ? std::max(m_pDataSource->numberOfCellsInTableView(this), 0) : 0;
}

std::optional<int> TableView::_indexAt(Point point) {
    const auto index = _indexFromOffset(_flipped({point, {}}).origin);
    // The count is asked afresh, as the source may have fewer cells than when the positions were
    // laid out.
    if (!index || std::max(*index, 0) >= _cellCount()) return std::nullopt;
    return std::max(*index, 0);
}

void TableView::_releaseTouchedCell() {
    // The field is emptied before the delegate is called, so a nested call cannot report the same
    // cell twice.
    const Ref<TableViewCell> cell = std::exchange(m_pTouchedCell, nullptr);
    if (const auto delegate = m_pTableDelegate.lock(); delegate && cell) delegate->tableCellUnhighlight(this, cell);
}

Size TableView::_cellSize(int index) {
    return m_pDataSource ? m_pDataSource->tableCellSizeForIndex(this, index) : Size();
}

// Positions run from the top, node coordinates from the bottom. In content 120 high, a cell at 50
// with height 30 goes to 40. The same call turns 40 back into 50, so it serves both ways.
Rect TableView::_flipped(Rect rect) const {
    if (m_fillOrder == VerticalFillOrder::TopDown) rect.origin.y = getContentSize().height - rect.maxY();
    return rect;
}

// The first index in view and the one after the last.
std::pair<int, int> TableView::_rangeInView() {
    const Rect view = _flipped(getVisibleContentRect());
    const auto endsBeforeView = [&](int index) {
        const Rect cell(_offsetFromIndex(index), _cellSize(index));
        // A cell that only touches the edge is out. For cells at 0, 50 and 80 and a view from 50
        // to 80, the range is 1 to 2, which holds cell 1 alone.
        return _isHorizontal() ? cell.maxX() <= view.minX() : cell.maxY() <= view.minY();
    };
    const auto startsBeforeViewEnds = [&](int index) {
        const Point start = _offsetFromIndex(index);
        return _isHorizontal() ? start.x < view.maxX() : start.y < view.maxY();
    };
    // Each test holds for the cells up to some index and fails for all after it.
    const auto firstFailing = [&](const auto& test) {
        int first = 0;
        int end = _cellCount();
        while (first < end) {
            const int middle = first + (end - first) / 2;
            if (test(middle)) {
                first = middle + 1;
            } else {
                end = middle;
            }
        }
        return first;
    };
    return {firstFailing(endsBeforeView), firstFailing(startsBeforeViewEnds)};
}

void TableView::_updateCellsInView() {
    // Cells out of view are recycled first, so that the source can reuse them for those added
    // below.
    const auto [first, end] = _rangeInView();
    while (!m_cellsInUse.empty() && m_cellsInUse.begin()->first < first) _recycle(m_cellsInUse.begin()->first);
    while (!m_cellsInUse.empty() && m_cellsInUse.rbegin()->first >= end) _recycle(m_cellsInUse.rbegin()->first);
    for (int index = first; index < end; ++index) {
        if (!m_cellsInUse.contains(index)) _addCell(index);
    }
}

void TableView::_addCell(int index) {
    // Also guards the data source, since without one the count is 0.
    if (index >= _cellCount()) return;
    const Ref<TableViewCell> cell = m_pDataSource->tableCellAtIndex(this, index);
    if (!cell) return;
    _recycle(index);  // in case the data source made the table reload
    // The source may return a free cell without dequeuing it; it must not be in use and free at
    // once.
    std::erase(m_vFreeCells, cell);
    m_cellsInUse[index] = cell;
    cell->setIdx(index);
    cell->setAnchorPoint({});
    cell->setPosition(_flipped({_offsetFromIndex(index), _cellSize(index)}).origin);
    if (cell->getParent() != getContainer()) getContainer()->addChild(cell);
}

void TableView::_recycle(int index) {
    // Taken out of the map before the delegate is called, so nested calls no longer find it.
    // `entry` keeps the cell alive meanwhile.
    const auto entry = m_cellsInUse.extract(index);
    if (!entry) return;
    const Ref<TableViewCell>& cell = entry.mapped();
    if (cell == m_pTouchedCell) _releaseTouchedCell();
    // The delegate is told while the cell still has its index and parent.
    if (const auto delegate = m_pTableDelegate.lock()) delegate->tableCellWillRecycle(this, cell);
    cell->setIdx(TableViewCell::kNoIndex);
    cell->removeFromParent();
    m_vFreeCells.push_back(cell);
}

}
