#pragma once

#include "engine/ui/ScrollView.h"

using VexlorScrollViewDelegate = engine::ScrollViewDelegate;

/// A scroll view for pages that lie side by side: with `setPagingEnabled` and `setPageSize`, a swipe of more than
/// 100 points turns one page, however little the content has moved.
class VexlorScrollView : public engine::ScrollView {
public:
    static VexlorScrollView* create(engine::Size viewSize = kDefaultViewSize, Node* container = nullptr);

    /// The gap between neighbouring pages.
    void setPageSpacing(float spacing) { m_fPageSpacing = spacing; }
    void setPaginationTime(float seconds) { setAnimationDuration(seconds); }
    /// On by default: children beyond the view are cut off.
    void setClippingToBounds(bool clipping) { setClipsToBounds(clipping); }

    /// Halt and go on with the actions and timers of the container and its children.
    void pause();
    void resume();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    /// The page that the view is about to settle on. Past either end this is -1 or the number of pages.
    virtual void scrollViewPossiblePagination(int /*page*/) {}

    bool hasGlidedFarEnough() const override;
    engine::Point restingOffset() override;
    engine::Point offsetAfterTurning(engine::Point pages) override;

private:
    float _pagePitch() const { return getPageSize().width + m_fPageSpacing; }
    int _nearestPage() const;
    int _pageAfterSwipe() const;
    engine::Point _turnTo(int page, engine::Point offset);

    float m_fPageSpacing = 0;
    float m_fSwipeDistance = 0;
    int m_iStartPage = 0;
};
