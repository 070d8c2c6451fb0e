#pragma once

#include "widgets/scroll/ScrollViewWithExtendedDelegate.h"

class ScrollViewScrollbar;

/// A vertical scroll view that, on phones, shows a scroll bar beside content that is too tall.
class ScrollViewWithScrollbar : public engine::Node, public ExtendedScrollViewDelegate {
public:
    static ScrollViewWithScrollbar* create(engine::Size size, bool withScrollbar = true) {
        return engine::create<ScrollViewWithScrollbar>(size, withScrollbar);
    }
    using Node::init;
    bool init(engine::Size size, bool withScrollbar);

    /// The child goes into the scrolled content, anchored at its lower left corner.
    void addChild(Node* child, int zOrder, int tag) override { m_pScrollView->addChild(child, zOrder, tag); }
    using Node::addChild;
    Node* getContainer() const { return m_pScrollView->getContainer(); }

    /// The size of the scrolled content. The node's own size is that of the view.
    void setContentSize(engine::Size size) override;
    void setViewSize(engine::Size size);
    engine::Size getViewSize() const { return m_pScrollView->getViewSize(); }

    void setContentOffset(engine::Point offset, bool animated = false) {
        m_pScrollView->setContentOffset(offset, animated);
    }
    engine::Point getContentOffset() const { return m_pScrollView->getContentOffset(); }
    engine::Point minContainerOffset() const { return m_pScrollView->minContainerOffset(); }
    engine::Point maxContainerOffset() const { return m_pScrollView->maxContainerOffset(); }
    void setDirection(engine::ScrollDirection direction) { m_pScrollView->setDirection(direction); }

    void setTouchPriority(int priority) { m_pScrollView->setTouchPriority(priority); }
    /// The mouse wheel goes with the touches.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_pScrollView->isTouchEnabled(); }

    /// Off keeps the bar showing. Set the content size first.
    void setFadeScrollbar(bool fade);

    void onEnter() override;
    void scrollViewTouchBegan(engine::ScrollView*) override { _showScrollbar(); }
    void scrollViewDidScroll(engine::ScrollView*) override { _showScrollbar(); }

private:
    bool _shouldShowScrollbar() const;
    void _showScrollbar();

    ScrollViewWithExtendedDelegate* m_pScrollView = nullptr;
    ScrollViewScrollbar* m_pScrollbar = nullptr;
};
