#pragma once

#include <string_view>
#include <utility>

#include "widgets/scroll/MenuScrollView.h"
#include "widgets/scroll/RefreshHold.h"
#include "widgets/scroll/ScrollMemory.h"

namespace appui {

/// A row or column of menu items, which may have buttons of their own (`ObjectWithMenu`).
///
/// Lay the children out from y = 0 downwards, or from x = 0 to the right, and finish with `endAddingChildren`.
/// To rebuild the list, do that between `startRefresh` and `endRefresh`; a rebuild that comes of a reply or a load
/// first asks `holdRefresh`.
class ScrollViewWithMenuV2 : public MenuScrollView<engine::ScrollView> {
public:
    static ScrollViewWithMenuV2* create(engine::Size viewSize, bool vertical) {
        return engine::create<ScrollViewWithMenuV2>(viewSize, vertical);
    }
    bool init(engine::Size viewSize, bool vertical);
    using MenuScrollView::init;

    Node* getMenuChildByTag(int tag) const { return getScrollMenu()->getChildByTag(tag); }

    /// Also offers touches to the menus of the static children.
    void setCheckNonMenuChildren(bool check) { m_bCheckNonMenuChildren = check; }
    /// Leaves touches outside the view unclaimed.
    void setIgnoreOutsideTouches(bool ignore) { m_bIgnoreOutsideTouches = ignore; }

    /// The node keeps its anchor.
    void addStaticChild(Node* node) { getContainer()->addChild(node); }
    /// Sets the content size, moves the children into it and shows the start.
    void endAddingChildren(engine::Size contentSize);
    void positionChildren(float offset);
    /// For an empty list: shows `text` in the middle of the view.
    void setMessage(std::string_view text);

    /// Empties the list. See `ScrollMemory` for `keepFromEnd`.
    void startRefresh(bool keepFromEnd);
    void endRefresh() { m_memory.endRefresh(*this); }
    /// Whether a finger is down on an item, which a refresh would take from under it.
    bool isPressed() const { return m_press.isPressing(); }
    /// True when the list is pressed: then `refresh` waits for the finger to lift or slide off. See `RefreshHold`.
    bool holdRefresh(bool keepFromEnd, RefreshHold::Refresh refresh) {
        return m_hold.hold(
            *this, [this] { return isPressed(); }, keepFromEnd, std::move(refresh));
    }

    void onSaveInstanceState(BackStackState& state) const { ScrollMemory::save(*this, state); }
    /// Takes effect at the next `endRefresh`. `state` may be null.
    void onRestoreInstanceState(const BackStackState* state) { m_memory.restore(state); }
    /// Takes effect at once.
    void onRestoreInstanceStateAfterRefresh(const BackStackState* state);

    /// Jumps by the least amount that brings all of `item` into view.
    void scrollToMenuItem(const Node* item);
    /// In a row: glides on to the first item that is cut off on that side.
    void scrollToNextMenuItem();
    void scrollToPrevMenuItem();

    void debugDump() const;

    void onTouchMoved(const engine::Touch& touch) override;

protected:
    engine::Menu* _createScrollMenu() override;
    void _offerTouch(const engine::Touch& touch) override;
    bool _claimsOutsideTouches() const override { return !m_bIgnoreOutsideTouches; }

private:
    bool _isVertical() const { return getDirection() == engine::ScrollDirection::Vertical; }
    bool _offerToChildrenOf(const Node& parent, const engine::Touch& touch);

    ScrollMemory m_memory;
    RefreshHold m_hold;
    bool m_bCheckNonMenuChildren = false;
    bool m_bIgnoreOutsideTouches = false;
};

}
