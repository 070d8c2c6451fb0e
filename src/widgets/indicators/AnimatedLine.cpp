/*
 * Fills a line by sliding a full-length picture in from the left, with the sprite's bounds cutting
 * off what lies outside. `animate` tweens from 0 to 1 through `updateTweenAction` and then calls
 * the listener, if it still lives.
 */
#include "widgets/indicators/AnimatedLine.h"

#include "engine/actions/Actions.h"
#include "widgets/layout/Layout.h"

using namespace engine;

AnimatedLine* AnimatedLine::create() {
    return engine::create<AnimatedLine>("controls/animated-line-disabled.png", "controls/animated-line-enabled.png",
                                        "controls/mcaddon-line-mask.png");
}

bool AnimatedLine::init(std::string_view lineImage, std::string_view fillImage, std::string_view maskImage) {
    if (!initWithFile(lineImage)) return false;
    setClipsToBounds(true);
    m_pFill = addAt(this, makeSprite(fillImage), Anchor::BottomLeft, {});
    if (!maskImage.empty()) addPinned(this, makeSprite(maskImage));
    updateTweenAction(0, {});
    return true;
}

void AnimatedLine::animate() {
    runAction(act::sequence(act::tween(1, "", 0, 1), act::call(this, &AnimatedLine::animationComplete)));
}

void AnimatedLine::animationComplete() {
    if (const auto listener = m_pListener.lock()) listener->onLineAnimationComplete();
}

void AnimatedLine::updateTweenAction(float value, std::string_view) {
    m_pFill->setPositionX((value - 1) * getContentSize().width);
}
