/*
 * Wraps a scroll view and a scroll bar in one node, and turns the view's offset into the fractions
 * that the bar shows. Touches and scrolling arrive through the delegate methods, and each updates
 * the bar and wakes it.
 */
#include "widgets/scroll/ScrollViewWithScrollbar.h"

#include "platform/CppUtil.h"
#include "widgets/layout/Layout.h"
#include "widgets/scroll/ScrollViewScrollbar.h"

using namespace engine;

bool ScrollViewWithScrollbar::init(Size size, bool withScrollbar) {
    m_pScrollView = ScrollViewWithExtendedDelegate::create(size);
    m_pScrollView->setDirection(ScrollDirection::Vertical);
    m_pScrollView->setExtendedDelegate(this);
    // Called on `Node` by name, since this class's own `addChild` would put the view into its own
    // content.
    Node::addChild(m_pScrollView, depth::kContent, kNoTag);
    if (withScrollbar) {
        m_pScrollbar = ScrollViewScrollbar::create(size.height);
        Node::addChild(m_pScrollbar, depth::kContent, kNoTag);
    }
    setViewSize(size);
    return true;
}

void ScrollViewWithScrollbar::setContentSize(Size size) {
    m_pScrollView->setContentSize(size);
}

void ScrollViewWithScrollbar::setViewSize(Size size) {
    Node::setContentSize(size);
    m_pScrollView->setViewSize(size);
    if (!m_pScrollbar) return;
    m_pScrollbar->setContentHeight(size.height);
    pin(m_pScrollbar, size, Anchor::BottomRight);
}

void ScrollViewWithScrollbar::setTouchEnabled(bool enabled) {
    m_pScrollView->setTouchEnabled(enabled);
    m_pScrollView->setWheelEnabled(enabled);
}

void ScrollViewWithScrollbar::setFadeScrollbar(bool fade) {
    if (_shouldShowScrollbar()) m_pScrollbar->setFade(fade);
}

void ScrollViewWithScrollbar::onEnter() {
    Node::onEnter();
    _showScrollbar();
}

bool ScrollViewWithScrollbar::_shouldShowScrollbar() const {
    // A negative minimum means content taller than the view, so `_showScrollbar` does not divide
    // by a zero height.
    return m_pScrollbar && minContainerOffset().y < 0 && data::CppUtil::isPhone();
}

void ScrollViewWithScrollbar::_showScrollbar() {
    if (!_shouldShowScrollbar()) return;
    const float height = m_pScrollView->getContentSize().height;
    // With a view of 400, a content of 1000 and an offset of -300, the minimum is -600, so 300
    // lies above and the bar gets 0.4 and 0.3.
    const float above = getContentOffset().y - minContainerOffset().y;
    m_pScrollbar->setIndicator(getViewSize().height / height, above / height, true);
}
