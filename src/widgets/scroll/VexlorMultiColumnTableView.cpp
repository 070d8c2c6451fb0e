/*
 * Lays equal cells out in rows and columns between an optional header and footer, and works out
 * what a finger presses. The arithmetic runs as if the list were vertical with y growing
 * downwards; `_upright` swaps the axes for a horizontal one. `_offsetFromIndex` and
 * `_indexFromOffset` have to agree with each other, and both rest on the current column count. A
 * press is held either by `m_press`, for a button, or by `m_pTouchedCell`, for a cell, and
 * `startRefresh` drops both before the content is rebuilt.
 */
#include "widgets/scroll/VexlorMultiColumnTableView.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/input/TouchDispatcher.h"
#include "widgets/layout/Layout.h"
#include "widgets/menus/MenuInterfaces.h"

using namespace engine;

namespace appui {

namespace {

constexpr int kAutoScrollTag = 1;
constexpr float kAutoScrollSeconds = 0.4f;

}

VexlorMultiColumnTableView* VexlorMultiColumnTableView::create(TableViewDataSource* dataSource, Size viewSize,
                                                               Node* container) {
    const auto table = makeRef<VexlorMultiColumnTableView>();
    return table->initWithDataSource(dataSource, viewSize, container) ? autorelease(table) : nullptr;
}

void VexlorMultiColumnTableView::configureVexlorMultiColumnTableView(Point position) {
    place(this, Anchor::BottomLeft, position);
    setVerticalFillOrder(VerticalFillOrder::TopDown);
    setDirection(ScrollDirection::Vertical);
    setTouchEnabled(true);
    setContentOffset({0, minContainerOffset().y});
}

void VexlorMultiColumnTableView::setColCount(int count) {
    // The layout divides by this count, so it is at least 1. Unless the direction is `Both`,
    // `_updateContentSize` works the count out anew from the widths.
    m_iColumns = std::max(count, 1);
    _updateContentSize();
}

TableViewCell* VexlorMultiColumnTableView::dequeueCellWithTag(int tag) {
    const auto found = std::ranges::find(m_vFreeCells, tag, &Node::getTag);
    if (found == m_vFreeCells.end()) return nullptr;
    // The cell is handed to the autorelease pool before its entry is erased, so it outlives the
    // list's reference.
    TableViewCell* cell = autorelease(*found);
    m_vFreeCells.erase(found);
    return cell;
}

void VexlorMultiColumnTableView::setMessage(std::string_view text, std::string_view imageFile) {
    removeMessage();
    Node* label = makeLabel(text, dp(30), {.font = fonts::kPlain, .width = getViewSize().width - dp(80)});
    m_pMessage = makeColumn({imageFile.empty() ? nullptr : makeSprite(imageFile), label}, dp(20));
    shrinkToFit(m_pMessage, getViewSize());
    addChild(m_pMessage);
    reloadData();
    setContentOffset({0, minContainerOffset().y});
}

void VexlorMultiColumnTableView::removeMessage() {
    // The field is already null while the node is being removed, and the local reference keeps the
    // node alive until that is done.
    if (const Ref<Node> message = std::exchange(m_pMessage, nullptr)) message->removeFromParent();
}

void VexlorMultiColumnTableView::startRefresh(bool keepFromEnd) {
    m_press.cancel();
    _releaseTouchedCell();
    removeMessage();
    m_memory.startRefresh(*this, keepFromEnd);
}

void VexlorMultiColumnTableView::updateCardAtIndex(int index) {
    if (!_isPressedOn(index)) return updateCellAtIndex(index);
    // Updating a pressed card would take it from under the finger, so its index waits. Several
    // cards can gather here during one press.
    m_vHeldCards.push_back(index);
    m_cardHold.hold(
        *this, [this] { return isPressed(); }, true,
        [this](bool) {
            // The list is emptied before the updates run, so an index added by one of them goes
            // into a fresh list, and a further callback does not repeat the work.
            for (const int held : std::exchange(m_vHeldCards, {})) updateCellAtIndex(held);
        });
}

void VexlorMultiColumnTableView::endRefresh() {
    m_memory.endRefresh(*this);
    if (m_bStillIfContentFits) setBounceable(minContainerOffset().y < 0);
}

void VexlorMultiColumnTableView::resizeViewHeight(float height) {
    const float growth = height - getViewSize().height;
    setViewSize({getViewSize().width, height});
    // Keeps the top edge of what is in view. Shrinking from 400 to 300 moves an offset of -200 to
    // -300, and the view still ends at content height 600.
    setContentOffset(getContentOffset() + Point(0, growth));
}

void VexlorMultiColumnTableView::autoScrollCellInView(int index, bool countsCells) {
    const float rowHeight = _uniformCellSize().height;
    if (_cellCount() == 0 || rowHeight <= 0) return;
    // A row is named by its first cell: row 2 of three columns is cell 6. Values out of range go
    // to the first or last cell.
    const int cell = std::clamp(countsCells ? index : index * m_iColumns, 0, _cellCount() - 1);
    // `_offsetFromIndex` counts from the top, while boxes in the container count from the bottom.
    // In a content of 1000, a cell 300 down has its top at 700.
    const float top = getContentSize().height - _offsetFromIndex(cell).y;
    float bottom = top - rowHeight;
    // The footer follows the last row, so it comes into view with it, unless the two are taller than the view.
    const bool lastRow = cell / m_iColumns == (_cellCount() - 1) / m_iColumns;
    if (lastRow && m_pFooter && rowHeight + _lengthOf(m_pFooter) <= getViewSize().height)
        bottom -= _lengthOf(m_pFooter);
    _autoScrollInView(bottom, top);
}

void VexlorMultiColumnTableView::scrollViewDidScroll(ScrollView* view) {
    const Point offset = getContentOffset();
    const Point clamped(clampOffset(offset).x, offset.y);
    // The position is put right before the base class handles the scroll, so that it sees the
    // clamped place.
    if (m_bClamp && getDirection() == ScrollDirection::Horizontal) getContainer()->setPosition(clamped);
    TableView::scrollViewDidScroll(view);
}

void VexlorMultiColumnTableView::registerWithTouchDispatcher() {
    TouchDispatcher::sharedInstance()->addTargetedHandler(this, getTouchPriority(), m_bSwallowTouches);
}

bool VexlorMultiColumnTableView::onTouchBegan(const Touch& touch) {
    m_press.cancel();
    _releaseTouchedCell();
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): it finds the touched cell itself
    if (!ScrollView::onTouchBegan(touch)) return false;
    // A touch that is accepted without starting a drag presses nothing.
    if (!isDragging()) return true;

    const Point point = getContainer()->convertToNodeSpace(touch.getLocation());
    if (const auto index = _indexAt(point)) {
        _pressCell(cellAtIndex(*index), touch);
    } else if (!_pressBand(m_pFooter, touch)) {
        _pressBand(m_pHeader, touch);
    }
    return true;
}

void VexlorMultiColumnTableView::onTouchMoved(const Touch& touch) {
    // Keeps the table alive until this method returns, whatever the calls below release.
    const Ref<Node> self = this;
    TableView::onTouchMoved(touch);
    // The finger takes over from a glide that is still running, or the two would both set the
    // offset.
    if (isTouchMoved()) stopActionByTag(kAutoScrollTag);
    if (!MenuPress::isTap(touch)) _releaseTouchedCell();
    m_press.cancelIfStrayed(touch);
}

void VexlorMultiColumnTableView::onTouchEnded(const Touch& touch) {
    // The cell is let go before the base class ends the touch, so a drag does not count as a tap
    // on it.
    if (!MenuPress::isTap(touch)) _releaseTouchedCell();
    // Only a card that is about to be reported glides into view.
    if (dynamic_cast<ObjectWithMenu*>(m_pTouchedCell.get()) && getViewRect().contains(touch.getLocation())) {
        const Rect box = m_pTouchedCell->getBoundingBox();
        _autoScrollInView(box.minY(), box.maxY());
    }
    TableView::onTouchEnded(touch);
    // Handling the tap may have hidden the table, and then no button in it should go off as well.
    if (!isVisibleInTree()) m_press.cancel();
    m_press.finish(touch);
}

void VexlorMultiColumnTableView::onTouchCancelled(const Touch* touch) {
    TableView::onTouchCancelled(touch);
    m_press.cancel();
}

bool VexlorMultiColumnTableView::onWheelScroll(Point distance) {
    stopActionByTag(kAutoScrollTag);
    return TableView::onWheelScroll(distance);
}

void VexlorMultiColumnTableView::_updateContentSize() {
    const Size cell = _upright(_uniformCellSize());
    const Size view = _upright(getViewSize() / getZoomScale());
    if (getDirection() != ScrollDirection::Both) {
        // A view 640 wide with cells of 200 gets 3 columns. A view narrower than one cell still
        // gets 1.
        m_iColumns = cell.isEmpty() ? 1 : std::max(static_cast<int>(view.width / cell.width), 1);
    }

    // Rounds up, so 7 cells in 3 columns take 3 rows.
    const int rows = (_cellCount() + m_iColumns - 1) / m_iColumns;
    // With a message the body is at least as high as the view, which leaves room to centre the
    // message even without cells.
    const float body =
        std::max(cell.height * static_cast<float>(rows) + _lengthOf(m_pFooter), m_pMessage ? view.height : 0);
    Size content(cell.width * static_cast<float>(m_iColumns), _lengthOf(m_pHeader) + body);
    content = _upright(content);
    // `view` was turned above, and turning it again gives back its real width.
    content.width = std::max(content.width, _upright(view).width);

    setContentSize(content);
    _placeBands();
    _showStartIfTurned();
}

Point VexlorMultiColumnTableView::_offsetFromIndex(int index) {
    const Size cell = _upright(_uniformCellSize());
    const auto column = static_cast<float>(index % m_iColumns);
    const int rowIndex = index / m_iColumns;
    const auto row = static_cast<float>(rowIndex);
    const float slot = _slotWidth();
    // Each cell stands in the middle of its slot: with slots of 220 and cells of 200, column 1
    // starts at 230.
    return _upright(Point(slot * column + (slot - cell.width) / 2, _lengthOf(m_pHeader) + cell.height * row));
}

std::optional<int> VexlorMultiColumnTableView::_indexFromOffset(Point offset) {
    const Size cell = _upright(_uniformCellSize());
    // Measured from the first cell, which takes out the header and the side margin. With 3
    // columns, slots of 220 and cells 100 high, a point at 250 and 120 falls in column 1 of row 1,
    // index 4. The row has no upper limit here, so the index can lie past the last cell.
    const Point point = _upright(offset) - _upright(_offsetFromIndex(0));
    if (cell.isEmpty() || point.y < 0) return std::nullopt;
    const int column = std::clamp(static_cast<int>(point.x / _slotWidth()), 0, m_iColumns - 1);
    return column + m_iColumns * static_cast<int>(point.y / cell.height);
}

Size VexlorMultiColumnTableView::_upright(Size size) const {
    // The swap is its own inverse, so the same function leads into the upright layout and back.
    return getDirection() == ScrollDirection::Horizontal ? Size(size.height, size.width) : size;
}

Point VexlorMultiColumnTableView::_upright(Point point) const {
    return getDirection() == ScrollDirection::Horizontal ? Point(point.y, point.x) : point;
}

Size VexlorMultiColumnTableView::_uniformCellSize() {
    return getDataSource() ? getDataSource()->cellSizeForTable(this) : Size();
}

float VexlorMultiColumnTableView::_lengthOf(const Node* band) const {
    return _upright(sizeOf(band)).height;
}

void VexlorMultiColumnTableView::_placeBands() {
    const Size content = getContentSize();
    const bool horizontal = getDirection() == ScrollDirection::Horizontal;
    if (m_pHeader) m_pHeader->setPosition({0, horizontal ? 0 : content.height - heightOf(m_pHeader)});
    if (m_pFooter) m_pFooter->setPosition({horizontal ? content.width - widthOf(m_pFooter) : 0, 0});
    if (m_pMessage) {
        // In the middle of the body, unless a header so high that it would hide it there: then right below it.
        const Size view = getViewSize();
        const float header = m_pHeader && !horizontal ? heightOf(m_pHeader) : 0;
        const float shownBottom = content.height - view.height;
        // `shownBottom` is the lowest line in view when the list is at its top. For a view of 400,
        // a header of 200 and a content of 600 it is 200. A message 100 high would reach down to
        // 150 if centred, so it goes below the header.
        if (header > 0 && view.height / 2 - heightOf(m_pMessage) / 2 < shownBottom) {
            place(m_pMessage.get(), Anchor::Top, {view.width / 2, content.height - header - dp(30)});
        } else {
            pin(m_pMessage.get(), view, Anchor::Center);
        }
    }
}

void VexlorMultiColumnTableView::_addBand(Ref<Node>& band, Node* node) {
    // A band already in place stays; it has to be removed before another can be added.
    if (band || !node) return;
    band = node;
    addChild(node);
    reloadData();
}

void VexlorMultiColumnTableView::_removeBand(Ref<Node>& band) {
    if (!band) return;
    // The field is null before the reload, so the band's length counts as zero in the new layout.
    std::exchange(band, nullptr)->removeFromParent();
    reloadData();
}

bool VexlorMultiColumnTableView::_isPressedOn(int index) const {
    TableViewCell* cell = cellAtIndex(index);
    if (!cell) return false;
    auto* owner = dynamic_cast<ObjectWithMenu*>(cell);
    return cell == m_pTouchedCell || (owner && m_press.isPressing(owner->getMenu()));
}

void VexlorMultiColumnTableView::_pressCell(TableViewCell* cell, const Touch& touch) {
    // When a button in the cell takes the press, the cell itself is neither remembered nor
    // highlighted.
    if (!cell || m_press.offerMenuOf(cell, touch)) return;
    const auto* adjusted = dynamic_cast<ObjectWithAdjustedRect*>(cell);
    if (adjusted && !adjusted->takesTouchAt(getContainer()->convertToNodeSpace(touch.getLocation()))) return;
    m_pTouchedCell = cell;
    if (getDelegate()) getDelegate()->tableCellHighlight(this, cell);
}

bool VexlorMultiColumnTableView::_pressBand(Node* band, const Touch& touch) {
    // A band may own a menu or be one itself.
    return m_press.offerMenuOf(band, touch) || m_press.offer(dynamic_cast<Menu*>(band), touch);
}

void VexlorMultiColumnTableView::_autoScrollInView(float bottom, float top) {
    if (!m_bAutoScroll) return;
    const float from = getContentOffset().y;
    // A bottom edge below the view is lifted to offset zero of the view; otherwise the top is
    // brought down if it sticks out. In a view of 400, a box from 100 to 200 at offset -150 leads
    // to -100, and one from 600 to 700 at -200 leads to -300.
    const float to = from + bottom < 0 ? -bottom : std::min(from, getViewSize().height - top);
    if (to == from) return;

    const auto step = [this](float y) { setContentOffset({0, y}); };
    stopActionByTag(kAutoScrollTag);
    runAction(act::tagged(kAutoScrollTag, act::quinticInOut(act::tween(kAutoScrollSeconds, from, to, step))));
}

}
