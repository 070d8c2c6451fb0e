/*
 * Arranges items in three groups on one row, with child toolbars stacked beneath it. The group
 * lists hold the order, while the nodes themselves hang from the toolbar or from its menu, so
 * adding and removing must keep lists and parents in step. Both end in layout(), unless
 * removeItem() is told otherwise. That pass settles the toolbar's height first and then places the
 * background and the groups against it.
 */
#include "widgets/toolbar/AppToolbar.h"

using namespace engine;

namespace {

constexpr int kChildToolbarDepth = 1;

float rowHeight() {
    return dp(70);
}

}

bool AppToolbar::init() {
    setContentSize({windowSize().width, rowHeight()});
    m_pMenu = addMenu(this, {}, priority::kMenu, depth::kControls);
    m_pBackground = makeSprite("ide/ide-header.png");
    addChild(m_pBackground);
    _layoutBackground();
    return true;
}

void AppToolbar::_add(Ref<Node> item, Node* parent, Children& group, size_t index) {
    if (!item) return;
    // The item has to leave its old group and parent before it joins the new ones, or it would be
    // listed twice. The reference in `item` keeps it alive in between, and `index` counts
    // positions after this removal.
    removeItem(item, false);
    group.insert(group.begin() + static_cast<ptrdiff_t>(std::min(index, group.size())), item);
    parent->addChild(item);
    layout();
}

void AppToolbar::addChildToolbar(AppToolbar* toolbar) {
    m_vChildToolbars.emplace_back(toolbar);
    addChild(toolbar, kChildToolbarDepth);
    layout();
}

void AppToolbar::removeItem(Node* item, bool relayout) {
    if (!item) return;

    // The parent and the lists may hold the last references, and `item` is still used after they
    // let go.
    const Ref<Node> held = item;
    removeChild(item);
    if (item->getParent() == m_pMenu) {
        m_pMenu->removeChild(item);
        item->setScale(1);  // it may be in the middle of its press zoom
    }
    for (Children* list : {&m_vLeft, &m_vMiddle, &m_vRight, &m_vSlotKeepers}) std::erase(*list, item);
    if (relayout) layout();
}

void AppToolbar::removeAllItems() {
    // Each call takes its item out of all four lists, which is what ends the inner loop. Layout
    // waits until everything is gone.
    for (Children* list : {&m_vLeft, &m_vMiddle, &m_vRight, &m_vSlotKeepers}) {
        while (!list->empty()) removeItem(list->back(), false);
    }
    layout();
}

void AppToolbar::hideNode(Node* item, bool keepSlot) {
    const Ref<Node> held = item;
    // Erasing first keeps an item from being listed twice, and is all that happens when `keepSlot`
    // is false.
    std::erase(m_vSlotKeepers, item);
    if (item && keepSlot) m_vSlotKeepers.push_back(held);
}

bool AppToolbar::hasButtonRight(const MenuItem* button) const {
    return std::ranges::count(m_vRight, button, &Ref<Node>::get) > 0;
}

float AppToolbar::getLeftControlsInset() const {
    return m_vLeft.empty() ? 0 : pointOf(m_vLeft.back(), Anchor::Right).x;
}

float AppToolbar::getNextRightOffset() const {
    if (m_vRight.empty()) return m_fRightPadding;
    // In a bar 400 wide with a padding of 10, a first item that starts at 300 gives 110.
    return m_fRightPadding + getContentSize().width - pointOf(m_vRight.front(), Anchor::Left).x;
}

void AppToolbar::useGradientBackground() {
    Sprite* gradient = makeSprite("controls/9-slice-top-gradient.png");
    // A background hidden through showBackground() stays hidden after the exchange.
    gradient->setVisible(m_pBackground->isVisible());
    removeChild(std::exchange(m_pBackground, gradient));
    addChild(gradient, depth::kBackground);
    _layoutBackground();
}

void AppToolbar::layout() {
    // Child toolbars go first, because they can change the height that the background and `top`
    // depend on.
    _layoutChildToolbars();
    _layoutBackground();

    const float top = getContentSize().height;
    _layoutLeft(top);
    _layoutMiddle(top - rowHeight() / 2);
    _layoutRight(top - rowHeight() / 2);
}

void AppToolbar::_layoutChildToolbars() {
    // Without child toolbars the height stays as it was set, which lets AttributionToolbar have
    // its own.
    if (m_vChildToolbars.empty()) return;

    // Each child settles its own height before the column is measured.
    for (AppToolbar* toolbar : m_vChildToolbars) toolbar->layout();
    const Size below = layOutColumn({m_vChildToolbars.begin(), m_vChildToolbars.end()}, 0, Anchor::Left);
    setContentSize({getContentSize().width, rowHeight() + below.height});
}

void AppToolbar::_layoutBackground() {
    // The lower bound of 1 avoids a division by zero for an image without width.
    m_pBackground->setScaleX(getContentSize().width / std::max(1.f, m_pBackground->getContentSize().width));
    pin(m_pBackground, getContentSize(), Anchor::TopLeft);
}

void AppToolbar::_layoutLeft(float top) {
    float left = m_fLeftMargin;
    for (Node* item : m_vLeft) {
        if (!item->isVisible() && std::ranges::count(m_vSlotKeepers, item, &Ref<Node>::get) == 0) continue;

        const Size size = sizeOf(item);
        // A slot as high as the item puts the item's top edge at `top`; a slot as high as the row
        // centres it there.
        const float slotHeight = m_bAlignButtonTops ? size.height : rowHeight();
        place(item, Anchor::Center, {left + size.width / 2, top - slotHeight / 2});
        left += size.width + dp(10);
    }
}

void AppToolbar::_layoutMiddle(float y) {
    // Starts half the group's width left of the centre: items 40 and 60 wide in a bar of 400 start
    // at 150 and are centred at 170 and 220. Invisible items count too.
    float left = getContentSize().width / 2;
    for (const Node* item : m_vMiddle) left -= widthOf(item) / 2;
    for (Node* item : m_vMiddle) {
        place(item, Anchor::Center, {left + widthOf(item) / 2, y});
        left += widthOf(item);
    }
}

void AppToolbar::_layoutRight(float y) {
    float right = getContentSize().width - m_fRightMargin;
    // Walks from the last item leftwards; an invisible one takes up neither width nor padding.
    for (Node* item : Children(m_vRight.rbegin(), m_vRight.rend())) {
        if (!item->isVisible()) continue;
        place(item, Anchor::Center, {right - widthOf(item) / 2, y});
        right -= widthOf(item) + m_fRightPadding;
    }
}
