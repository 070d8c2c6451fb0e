/*
 * Cross-fades two pairs of icon and disc by their opacities, with the sprite itself as the first
 * disc. The tween runs from 0 to 1, and the sequence calls _toggled only after it. The listener is
 * held weakly, so one that is gone by then is skipped.
 */
#include "widgets/indicators/ToggleSprite.h"

#include "engine/actions/Actions.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace {

uint8_t toOpacity(float share) {
    // Clamped before the cast, because a float outside the range of uint8_t has no defined
    // conversion; 0.5 gives 127.
    return static_cast<uint8_t>(std::clamp(share, 0.f, 1.f) * 255);
}

}

bool ToggleSprite::init(std::string_view firstImage, std::string_view secondImage) {
    if (!initWithFile("controls/mcaddon-pending-background-icon.png")) return false;
    m_pFirstImage = addPinned(this, makeSprite(firstImage));
    m_pSecondBackground = addPinned(this, makeSprite("controls/mcaddon-current-background-icon.png"));
    m_pSecondImage = addPinned(m_pSecondBackground, makeSprite(secondImage));
    // Has to come after all three children exist, as it sets their opacities.
    updateTweenAction(0, {});
    return true;
}

void ToggleSprite::toggleAnimation() {
    runAction(act::sequence(act::tween(1, "", 0, 1), act::call(this, &ToggleSprite::_toggled)));
}

void ToggleSprite::updateTweenAction(float value, std::string_view) {
    setOpacity(toOpacity(1 - value));
    m_pFirstImage->setOpacity(toOpacity(1 - value));
    m_pSecondBackground->setOpacity(toOpacity(value));
    m_pSecondImage->setOpacity(toOpacity(value));
}

void ToggleSprite::_toggled() {
    if (const auto listener = m_pListener.lock()) listener->onToggleComplete(this);
}
