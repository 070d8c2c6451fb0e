/*
 * Settles a paging view on whole pages, where page n rests at a horizontal offset of -n times the
 * page pitch. A touch records the page it starts on, the lift records how far the finger went, and
 * the paging hooks weigh both to choose the page to settle on.
 */
#include "widgets/scroll/VexlorScrollView.h"

#include <cmath>

#include "util/Dp.h"

using namespace engine;

namespace {

constexpr float kSwipePoints = 100;

}

VexlorScrollView* VexlorScrollView::create(Size viewSize, Node* container) {
    const auto view = makeRef<VexlorScrollView>();
    return view->initWithViewSize(viewSize, container) ? autorelease(view) : nullptr;
}

void VexlorScrollView::pause() {
    getContainer()->pauseSchedulerAndActions();
    for (Node* child : getContainer()->getChildren()) child->pauseSchedulerAndActions();
}

void VexlorScrollView::resume() {
    getContainer()->resumeSchedulerAndActions();
    for (Node* child : getContainer()->getChildren()) child->resumeSchedulerAndActions();
}

bool VexlorScrollView::onTouchBegan(const Touch& touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    if (isDragging()) {
        m_iStartPage = _nearestPage();
        m_fSwipeDistance = 0;
    }
    return true;
}

void VexlorScrollView::onTouchEnded(const Touch& touch) {
    if (isDragging() && isTouchMoved()) {
        // Stored before the base class handles the lift, so that a paging hook called from there
        // already knows the swipe.
        m_fSwipeDistance = convertToNodeSpace(touch.getLocation()).x - convertToNodeSpace(touch.getStartLocation()).x;
    }
    ScrollView::onTouchEnded(touch);
}

// Gliding on once a page has been turned would let a brisk swipe skip the next one.
bool VexlorScrollView::hasGlidedFarEnough() const {
    return isPagingEnabled() && getDirection() != ScrollDirection::Vertical && _pageAfterSwipe() != m_iStartPage;
}

Point VexlorScrollView::restingOffset() {
    const Point nearest = ScrollView::restingOffset();
    return isPagingEnabled() ? _turnTo(_pageAfterSwipe(), nearest) : nearest;
}

Point VexlorScrollView::offsetAfterTurning(Point pages) {
    return _turnTo(_nearestPage() - static_cast<int>(pages.x), ScrollView::offsetAfterTurning(pages));
}

int VexlorScrollView::_nearestPage() const {
    // With a pitch of 300 an offset of -460 gives 1.53, thus page 2. A pitch of zero gives page 0
    // instead of a division by zero.
    return _pagePitch() > 0 ? static_cast<int>(std::lround(-getContentOffset().x / _pagePitch())) : 0;
}

int VexlorScrollView::_pageAfterSwipe() const {
    const int page = _nearestPage();
    // The swipe counts only while the content still lies nearest its start page. From page 2 a
    // leftward swipe of 120 points gives 3; if the drag itself has brought page 3 nearest, the
    // answer stays 3, not 4.
    if (page != m_iStartPage || std::abs(m_fSwipeDistance) <= dp(kSwipePoints)) return page;
    return m_fSwipeDistance < 0 ? page + 1 : page - 1;
}

Point VexlorScrollView::_turnTo(int page, Point offset) {
    const Point target(-static_cast<float>(page) * _pagePitch(), offset.y);
    autorelease(this)->scrollViewPossiblePagination(page);  // the hook may close the view
    return target;
}
