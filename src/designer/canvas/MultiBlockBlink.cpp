/*
 * Fades a group of blocks together in repeated pulses, computing the opacity from the elapsed
 * share alone and painting full opacity when stopped, even midway.
 */
#include "designer/canvas/MultiBlockBlink.h"

#include <cmath>

namespace editor {

MultiBlockBlink::MultiBlockBlink(float duration, unsigned times, Blocks blocks)
    : IntervalAction(duration), m_uTimes(times == 0 ? 1 : times), m_pBlocks(std::move(blocks)) {}

uint8_t MultiBlockBlink::opacityAt(float t, unsigned times) {
    const float slice = 1.0f / static_cast<float>(times == 0 ? 1 : times);
    const float phase = std::fmod(t, slice);
    // Falls from 255 towards 127 within each pulse: with two pulses the slice is 0.5, so t 0.25
    // gives 191 and t 0.5 starts again at 255.
    return static_cast<uint8_t>(static_cast<int>((slice - phase) / slice * 128 - 128 + 255));
}

void MultiBlockBlink::_paint(uint8_t opacity) {
    for (const auto& block : m_pBlocks) {
        // A view draws its shapes itself, and holds the pictures of its parts as children.
        block->setOwnOpacity(opacity);
        for (const auto& child : block->getChildren()) {
            if (child->hasOpacity() || child->isCascadeOpacityEnabled()) child->setOpacity(opacity);
        }
    }
}

void MultiBlockBlink::update(float t) {
    if (!getTarget() || isDone()) return;
    _paint(opacityAt(t, m_uTimes));
}

void MultiBlockBlink::stop() {
    _paint(255);
    IntervalAction::stop();
}

}
