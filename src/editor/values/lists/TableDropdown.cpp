/*
 * Shows a dialog with a table of items and commits the value of the tapped row to the socket. init
 * measures a row, sizes the body and loads the table, which then asks tableCellAtIndex for its
 * rows and offers old ones for reuse. The dialog passes touches on to the table and turns the end
 * of a strayed one into a cancel, so that scrolling picks nothing. A cell's index is its only link
 * to the item, so m_vItems must keep its order while the table is shown.
 */
#include "editor/values/lists/TableDropdown.h"

#include <algorithm>

#include "editor/blocks/BlockStyle.h"
#include "editor/values/ValueCommit.h"
#include "editor/values/lists/DropdownTableViewCell.h"
#include "engine/scene/Director.h"
#include "widgets/layout/Layout.h"
#include "widgets/scroll/TapSlop.h"

using namespace engine;

namespace editor {

namespace {

// In points.
constexpr float kFontSize = 40;
constexpr float kRowGap = 10;
constexpr float kMaxHeight = 400;
constexpr Point kTextInset{10, 5};

// Measures a sample in the font of the rows, since all rows share one height that must be known
// before any cell exists.
float lineHeight() {
    return heightOf(Label::create("TEST", RenderBlockConstants::getLabelFontFamily(), dp(kFontSize)));
}

}

TableDropdown* TableDropdown::create(std::string_view title, RenderLabelInput* socket,
                                     const std::vector<std::string>& names) {
    DropDownItems items;
    // Each name becomes an item of its own, so that plain names take the same path as items with
    // separate labels.
    for (const std::string& name : names) items.push_back(DropDownItem::create(name));
    return create(title, socket, items);
}

bool TableDropdown::init(std::string_view title, RenderLabelInput* socket, const DropDownItems& items) {
    m_vItems = items;
    m_pInput = socket;
    // Items and cell size must be in place before reloadData, as tableCellAtIndex reads both.
    m_cellSize = {dp(kWidth), dp(kRowGap) + lineHeight()};

    if (!Dialog::init(dpSize(kWidth, kMaxHeight), {.title = std::string(title), .padding = 10, .clip = true}))
        return false;
    setTouchMode(TouchMode::OneByOne);
    setBackgroundDismiss(false);

    const float contentHeight = m_cellSize.height * static_cast<float>(m_vItems.size());
    // The body shrinks to a short list and stops at the maximum for a long one. With rows of 60
    // and one unit per point, three rows give 180, while ten would need 600 and get 400, with the
    // rest reached by scrolling.
    setBodySize({dp(kWidth), std::min(dp(kMaxHeight), contentHeight)});
    const float bodyHeight = getBodySize().height;

    m_pTableView = TableView::create(this, dpSize(kWidth, kMaxHeight));
    m_pTableView->setPosition({});
    m_pTableView->setDirection(ScrollDirection::Vertical);
    m_pTableView->setDelegate(this);
    m_pTableView->setVerticalFillOrder(VerticalFillOrder::TopDown);
    m_pTableView->setViewSize({dp(kWidth), bodyHeight});
    addChild(m_pTableView);
    // Comes after the delegate, the fill order and the view size, which bear on the rows that are
    // loaded.
    m_pTableView->reloadData();
    // The dialog passes the touches on itself, so that a finger that strays cancels the tap.
    m_pTableView->setTouchEnabled(false);

    setTouchPriority(priority::kDialogControls);
    showCentered();
    return true;
}

TableViewCell* TableDropdown::tableCellAtIndex(TableView* table, int index) {
    // An index outside the items throws here instead of reading past the end.
    const std::string& text = m_vItems.at(static_cast<size_t>(index)).label;
    if (TableViewCell* reused = table->dequeueCell()) {
        if (auto* label = dynamic_cast<Label*>(reused->getChildByTag(kLabelTag))) {
            // The row before may have been a long one, shrunk to fit.
            label->setString(text);
            label->setScale(1);
            // The text may take the row's width less the inset on both sides: 400 - 2 * 10 = 380
            // points.
            shrinkToFit(label, {m_cellSize.width - 2 * dp(kTextInset.x), 0});
        }
        return reused;
    }
    auto* cell = DropdownTableViewCell::create();
    Label* label = makeLabel(text, dp(kFontSize), {.font = RenderBlockConstants::getLabelFontFamily()});
    shrinkToFit(label, {m_cellSize.width - 2 * dp(kTextInset.x), 0});
    addAt(cell, label, Anchor::BottomLeft, dpPoint(kTextInset.x, kTextInset.y));
    // The tag is how a reused cell finds its label again; without it the row would keep its old
    // text.
    label->setTag(kLabelTag);
    // Also stretches the highlight over the whole row.
    cell->setContentSize(m_cellSize);
    return cell;
}

void TableDropdown::tableCellTouched(TableView*, TableViewCell* cell) {
    // Dismissing may release the dialog while the table's callback is still running, so it is held
    // until the end.
    const Ref self = this;
    // A null cell becomes -1, which commits nothing but still closes the dialog.
    const int index = cell ? cell->getIdx() : -1;
    if (m_pInput && index >= 0 && index < static_cast<int>(m_vItems.size()))
        commitValue(m_pInput, runtime::BlockValue(m_vItems[static_cast<size_t>(index)].value));
    dismiss(this);
}

void TableDropdown::tableCellHighlight(TableView*, TableViewCell* cell) {
    // A null cell, or one of another type, is passed over.
    if (auto* row = dynamic_cast<DropdownTableViewCell*>(cell)) row->highlight();
}

void TableDropdown::tableCellUnhighlight(TableView*, TableViewCell* cell) {
    if (auto* row = dynamic_cast<DropdownTableViewCell*>(cell)) row->unhighlight();
}

void TableDropdown::tableCellWillRecycle(TableView*, TableViewCell* cell) {
    if (auto* row = dynamic_cast<DropdownTableViewCell*>(cell)) row->willRecycle();
}

bool TableDropdown::onTouchBegan(const Touch& touch) {
    // A menu still tracking an earlier touch is cancelled before the new one starts. The member is
    // cleared first, so code called by the cancel no longer finds the menu there.
    if (const Ref<Menu> earlier = std::exchange(m_pTrackingMenu, nullptr)) earlier->onTouchCancelled(nullptr);
    if (!m_pTableView->onTouchBegan(touch)) return false;
    // Kept in view coordinates, the same space as the end point it is compared with, so scrolling
    // the table does not shift it.
    m_touchStart = touch.getLocationInView();
    return true;
}

void TableDropdown::onTouchMoved(const Touch& touch) {
    m_pTableView->onTouchMoved(touch);
}

void TableDropdown::onTouchEnded(const Touch& touch) {
    const Ref self = this;
    // Only the start and end points are compared. A finger that has strayed too far cancels the
    // touch, and no row is picked.
    if (appui::staysATap(m_touchStart, touch.getLocationInView())) {
        m_pTableView->onTouchEnded(touch);
    } else {
        m_pTableView->onTouchCancelled(&touch);
    }
}

void TableDropdown::onTouchCancelled(const Touch* touch) {
    m_pTableView->onTouchCancelled(touch);
}

}
