#pragma once

#include <vector>

#include "widgets/layout/Layout.h"

/// The bar across the top of a screen: a left, a middle and a right group of items, and further toolbars below.
///
/// Adding an item takes it from wherever else it is in the toolbar. Adding and removing lay out; the setters don't.
class AppToolbar : public engine::Node {
public:
    static AppToolbar* create() { return engine::create<AppToolbar>(); }
    bool init() override;

    void addButtonLeft(engine::MenuItem* button) { _add(button, m_pMenu, m_vLeft); }
    void addButtonMiddle(engine::MenuItem* button) { _add(button, m_pMenu, m_vMiddle); }
    /// The last of the group is at the right edge.
    void addButtonRight(engine::MenuItem* button, size_t index = kAtEnd) { _add(button, m_pMenu, m_vRight, index); }
    void addLeft(Node* node) { _add(node, this, m_vLeft); }
    void addMiddle(Node* node) { _add(node, this, m_vMiddle); }
    void addRight(Node* node) { _add(node, this, m_vRight); }
    void addChildToolbar(AppToolbar* toolbar);

    void removeItem(Node* item, bool relayout = true);
    void removeAllItems();
    /// Says whether an item of the left group keeps its place while it is invisible.
    void hideNode(Node* item, bool keepSlot);

    bool hasButtonRight(const engine::MenuItem* button) const;
    /// Null when out of range.
    Node* getLeftNode(size_t index) const { return index < m_vLeft.size() ? m_vLeft[index].get() : nullptr; }
    /// The right end of the left group.
    float getLeftControlsInset() const;
    /// How far from the right edge the next item to the left of the right group would end.
    float getNextRightOffset() const;

    /// The gap between the items of the right group.
    void setRightPadding(float padding) { m_fRightPadding = padding; }
    float getRightPadding() const { return m_fRightPadding; }
    void setLeftMargin(float margin) { m_fLeftMargin = margin; }
    void setRightMargin(float margin) { m_fRightMargin = margin; }
    /// Hangs the left group from the top edge, rather than centring it in the row.
    void setAlignButtonTops(bool align) { m_bAlignButtonTops = align; }
    void setTouchPriority(int priority) { m_pMenu->setTouchPriority(priority); }

    void showBackground(bool visible) { m_pBackground->setVisible(visible); }
    void useGradientBackground();

    void layout();

private:
    static constexpr size_t kAtEnd = SIZE_MAX;

    void _add(engine::Ref<Node> item, Node* parent, Children& group, size_t index = kAtEnd);
    void _layoutChildToolbars();
    void _layoutBackground();
    void _layoutLeft(float top);
    void _layoutMiddle(float y);
    void _layoutRight(float y);

    Children m_vLeft;
    Children m_vMiddle;
    Children m_vRight;
    Children m_vSlotKeepers;
    std::vector<engine::Ref<AppToolbar>> m_vChildToolbars;
    engine::Menu* m_pMenu = nullptr;
    engine::Sprite* m_pBackground = nullptr;
    float m_fRightPadding = dp(10);
    float m_fLeftMargin = dp(10);
    float m_fRightMargin = dp(10);
    bool m_bAlignButtonTops = false;
};
