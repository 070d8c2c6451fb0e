/*
 * Stacks an arrow over a computer and moves the arrow up and down in an endless loop until
 * stopped.
 */
#include "widgets/indicators/AnimatedSprite.h"

#include "engine/actions/Actions.h"
#include "widgets/layout/Layout.h"

using namespace engine;

bool AnimatedSprite::init() {
    if (!initWithFile("controls/mcaddon-current-background-icon.png")) return false;
    m_pArrow = makeSprite("controls/mcaddon-download-arrow-icon.png");
    addPinned(this, makeColumn({m_pArrow, makeSprite("controls/mcaddon-download-computer-icon.png")}, dp(8)));
    // Read only after the column has placed the arrow. Stopping in the middle of a hop would
    // otherwise leave it off its place.
    m_arrowRest = m_pArrow->getPosition();
    return true;
}

void AnimatedSprite::startAnimation() {
    // A second loop would add its moves to the first.
    if (isAnimationRunning()) return;
    const Point hop = dpPoint(0, 8);
    m_pArrow->runAction(act::forever(act::sequence(act::moveBy(0.6f, hop), act::moveBy(0.4f, -hop))));
}

void AnimatedSprite::stopAnimation() {
    m_pArrow->stopAllActions();
    m_pArrow->setPosition(m_arrowRest);
}
