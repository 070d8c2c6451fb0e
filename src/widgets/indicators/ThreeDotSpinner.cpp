/*
 * A repeating tween feeds updateTweenAction a value from 0 to just under 3, which picks one dot
 * and its brightness. Both start and stop clear the running actions first, so tweens do not pile
 * up. The node's own opacity is multiplied into the level of each dot.
 */
#include "widgets/indicators/ThreeDotSpinner.h"

#include "engine/actions/Actions.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace {

constexpr int kDim = 76;
constexpr int kBright = 255;
constexpr float kGapPerDotWidth = 0.4f;
// Stays below 3, since a whole part of 3 would match no dot.
constexpr float kEndOfLastPulse = 2.999999f;

}

bool ThreeDotSpinner::init(std::string_view dotImage) {
    for (Node*& dot : m_dots) addChild(dot = makeSprite(dotImage));
    setContentSize(layOutRow({m_dots.begin(), m_dots.end()}, widthOf(m_dots[0]) * kGapPerDotWidth));
    setAnchorPoint(Anchor::Center);
    return true;
}

void ThreeDotSpinner::start() {
    stopAllActions();
    runAction(act::forever(act::tween(1, "", 0, kEndOfLastPulse)));
}

void ThreeDotSpinner::stop() {
    stopAllActions();
    for (Node* dot : m_dots) _light(dot, kDim);
}

void ThreeDotSpinner::updateTweenAction(float value, std::string_view) {
    // Rises from 0 to 1 and falls back: at 1.25 the pulse is 0.5, so the second dot gets level 165
    // and the others 76.
    const float pulse = 1 - std::abs(2 * std::fmod(value, 1.f) - 1);
    const int level = static_cast<int>(std::lerp(kDim, kBright, pulse));
    for (size_t i = 0; i < m_dots.size(); ++i) _light(m_dots[i], i == static_cast<size_t>(value) ? level : kDim);
}

void ThreeDotSpinner::_light(Node* dot, int level) const {
    dot->setOpacity(static_cast<uint8_t>(level * getOpacity() / kBright));
}
