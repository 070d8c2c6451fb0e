/*
 * Gives a list card a content node that swells under a press, and turns the whole card over to
 * show its other side. The two animations stay apart: the press scales the content node, the turn
 * scales and moves the card itself. `init` must run before anything else here, as the other
 * methods use the content node unchecked.
 */
#include "widgets/cards/VexlorCard.h"

#include "engine/actions/Actions.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace appui {

namespace {

constexpr int kHighlightTag = 147;
constexpr float kHighlightSeconds = 0.1f;
constexpr float kGrowthPoints = 10;

}

bool VexlorCard::init() {
    if (m_pContent) TableViewCell::removeChild(m_pContent);
    m_pContent = place(Node::create(), Anchor::Center, {});
    m_fRestingScale = 1;
    m_bFrontShown = true;
    ++m_iStarts;
    // The card's own `addChild` would put the content node into itself.
    TableViewCell::addChild(m_pContent, depth::kContent, kNoTag);
    return true;
}

void VexlorCard::highlight() {
    // During a swell the scale is an in-between value, so the resting scale noted earlier is kept.
    if (!m_pContent->getActionByTag(kHighlightTag)) m_fRestingScale = m_pContent->getScale();
    const float width = widthOf(this);
    // At width 200, with `dp` giving 10, a scale of 1 becomes 1.05. A card without width would
    // divide by zero.
    if (width > 0) _scaleContentTo(m_fRestingScale * (width + dp(kGrowthPoints)) / width);
}

void VexlorCard::unhighlight() {
    _scaleContentTo(m_fRestingScale);
}

void VexlorCard::willRecycle() {
    stopAllActions();
    // This animation runs on the content node, where `stopAllActions` on the card does not reach
    // it.
    m_pContent->stopActionByTag(kHighlightTag);
    m_pContent->setScale(m_fRestingScale);
}

void VexlorCard::layoutCardContent(Size size, Point center) {
    m_pContent->setContentSize(size);
    m_pContent->setPosition(center);
}

void VexlorCard::addChild(Node* child, int zOrder, int tag) {
    if (child) child->setTag(tag);
    addCardChild(child, zOrder);
}

void VexlorCard::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == m_pContent) return m_pContent->removeChild(child, cleanup);
    TableViewCell::removeChild(child, cleanup);
}

void VexlorCard::_scaleContentTo(float scale) {
    m_pContent->stopActionByTag(kHighlightTag);
    m_pContent->runAction(act::tagged(kHighlightTag, act::scaleTo(kHighlightSeconds, scale)));
}

void VexlorCard::flipOver(engine::Callback<> halfway) {
    constexpr float kHalfTurnSeconds = 0.1f;
    const float half = getContentSize().width / 2;
    runAction(engine::act::sequence(engine::act::scaleTo(kHalfTurnSeconds, 0.1f, 1),
                                    engine::act::call(weakCall(this, std::move(halfway))),
                                    engine::act::scaleTo(kHalfTurnSeconds, 1, 1)));
    // Runs beside the scaling; the two moves cancel out, so the card ends where it began.
    runAction(engine::act::sequence(engine::act::moveBy(kHalfTurnSeconds, {half, 0}),
                                    engine::act::moveBy(kHalfTurnSeconds, {-half, 0})));
}

void VexlorCard::turnTo(bool toBack, engine::Callback<bool> showSide) {
    if (m_bFrontShown != toBack) return;
    // Set before the animation, so asking for the same side again in mid-turn does nothing.
    m_bFrontShown = !toBack;
    const int start = m_iStarts;
    flipOver([this, toBack, start, showSide = std::move(showSide)] {
        // If `init` ran since the turn began, the numbers differ and the new front stays.
        if (start == m_iStarts) showSide(toBack);
    });
}

}
