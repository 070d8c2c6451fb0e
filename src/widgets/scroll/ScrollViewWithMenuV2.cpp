/*
 * Arranges a row or column of items in a scroll view, moves it to chosen items, and decides who is
 * offered a touch. Children are laid out from zero, then shifted into the content once its size is
 * known. Offsets are container positions: zero shows the start of a row, while a column starts at
 * its minimum offset. `m_memory` carries the place across a rebuild.
 */
#include "widgets/scroll/ScrollViewWithMenuV2.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "widgets/layout/Layout.h"
#include "widgets/menus/VexlorMenu.h"

using namespace engine;

namespace appui {

namespace {

/// An item that has been aligned with an edge of the view must not count as cut off by it.
constexpr float kRounding = 0.01f;

}

bool ScrollViewWithMenuV2::init(Size viewSize, bool vertical) {
    if (!initWithViewSize(viewSize)) return false;
    setDirection(vertical ? ScrollDirection::Vertical : ScrollDirection::Horizontal);
    return MenuScrollView::init({}, depth::kContent);
}

void ScrollViewWithMenuV2::endAddingChildren(Size contentSize) {
    setContentSize(contentSize);
    positionChildren(0);
    // For a view of 400 and a content of 1000 the minimum is -600, which shows the top of the
    // column.
    setContentOffset({0, _isVertical() ? minContainerOffset().y : 0});
}

void ScrollViewWithMenuV2::positionChildren(float offset) {
    // In a content 1000 high, a child laid out at y = -100 ends up at 900.
    _shiftChildren(_isVertical() ? Point(0, getContentSize().height - offset) : Point(offset, 0));
}

void ScrollViewWithMenuV2::setMessage(std::string_view text) {
    setContentSize(getViewSize());
    addPinned(getContainer(), makeLabel(text, dp(30), {.font = fonts::kPlain, .width = getViewSize().width - dp(40)}));
    setContentOffset(minContainerOffset());
}

void ScrollViewWithMenuV2::startRefresh(bool keepFromEnd) {
    m_memory.startRefresh(*this, keepFromEnd);
    removeChildren();
}

void ScrollViewWithMenuV2::onRestoreInstanceStateAfterRefresh(const BackStackState* state) {
    // A memory of its own leaves the place held in `m_memory` for the next `endRefresh` untouched.
    ScrollMemory memory;
    memory.restore(state);
    memory.applySavedPlace(*this);
}

void ScrollViewWithMenuV2::scrollToMenuItem(const Node* item) {
    if (!item) return;
    const Rect box = item->getBoundingBox();
    const Rect visible = getVisibleContentRect();
    Point offset = getContentOffset();
    if (_isVertical()) {
        // In a view 400 high, an item whose top is at 600 and out of sight gives an offset of
        // -200. The top is tested first, so an item cut off at both ends shows its top.
        if (box.maxY() > visible.maxY()) {
            offset.y = getViewSize().height - box.maxY();
        } else if (box.minY() < visible.minY()) {
            offset.y = -box.minY();
        }
    } else if (box.minX() < visible.minX()) {
        offset.x = -box.minX();
    } else if (box.maxX() > visible.maxX()) {
        offset.x = getViewSize().width - box.maxX();
    }
    setContentOffset(offset);
}

void ScrollViewWithMenuV2::scrollToNextMenuItem() {
    if (_isVertical()) return;
    for (const Node* item : getScrollMenu()->getChildren()) {
        const Rect box = item->getBoundingBox();
        if (box.maxX() <= getVisibleContentRect().maxX() + kRounding) continue;
        // With items 100 wide in a view of 300 at offset 0, the fourth item is the first cut off,
        // and the row glides to -300 so that it leads. The minimum offset stops this at the end of
        // the row.
        return setContentOffset({std::max(-box.minX(), minContainerOffset().x), getContentOffset().y}, true);
    }
}

void ScrollViewWithMenuV2::scrollToPrevMenuItem() {
    if (_isVertical()) return;
    const Children& items = getScrollMenu()->getChildren();
    // Goes backwards to find the nearest item cut off on the left, and puts its right edge at the
    // right edge of the view.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        const Rect box = (*item)->getBoundingBox();
        if (box.minX() >= getVisibleContentRect().minX() - kRounding) continue;
        return setContentOffset({std::min(getViewSize().width - box.maxX(), 0.f), getContentOffset().y}, true);
    }
}

void ScrollViewWithMenuV2::debugDump() const {
    const Children& items = getScrollMenu()->getChildren();
    engine::log("viewHeight = {:f}, contentHeight = {:f}, contentOffset={:f}", getViewSize().height,
                getContentSize().height, getContentOffset().y);
    engine::log("menu children = {}", items.size());
    if (!items.empty()) engine::log("firstChildPos = {:f}", items.front()->getPositionY());
}

void ScrollViewWithMenuV2::onTouchMoved(const Touch& touch) {
    MenuScrollView::onTouchMoved(touch);
    stopAllActions();
    m_press.cancelIfStrayed(touch);
}

Menu* ScrollViewWithMenuV2::_createScrollMenu() {
    return VexlorProjectMenu::create();
}

void ScrollViewWithMenuV2::_offerTouch(const Touch& touch) {
    // Buttons that belong to an item come before the base class's turn, or a press on such a
    // button could go to the item around it.
    if (_offerToChildrenOf(*getScrollMenu(), touch)) return;
    if (m_bCheckNonMenuChildren && _offerToChildrenOf(*getContainer(), touch)) return;
    MenuScrollView::_offerTouch(touch);
}

bool ScrollViewWithMenuV2::_offerToChildrenOf(const Node& parent, const Touch& touch) {
    return std::ranges::any_of(parent.getChildren(), [&](Node* child) { return m_press.offerMenuOf(child, touch); });
}

}
