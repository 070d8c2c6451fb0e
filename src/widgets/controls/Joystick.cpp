/*
 * Turns a finger's position into a deflection of at most length 1 and moves the puck to match. A
 * touch counts only if it starts on the puck, and `m_bHeld` turns further touches away until
 * `_release`. Both moves and releases go through `_deflect`, which stores the new value before it
 * calls the delegate, so the getters are up to date there.
 */
#include "widgets/controls/Joystick.h"

#include "widgets/layout/Layout.h"

using namespace engine;

namespace {

constexpr float kRadius = 150;  // points

/// The stick counts y downwards, and the scene upwards.
Point flipped(Point point) {
    // Subtracting from 0 avoids a negative zero, with which `atan2` would give -pi instead of pi
    // for a pull straight to the left.
    return {point.x, 0 - point.y};
}

}

bool Joystick::init(std::string_view background) {
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(priority::kDialogControls);
    setTouchEnabled(true);

    Sprite* dish = makeSprite(background.empty() ? "controls/joystick-bg.png" : background);
    setContentSize(sizeOf(dish));
    addPinned(this, dish);
    m_pPuck = addPinned(this, makeSprite("controls/joystick-puck.png"));
    return true;
}

bool Joystick::onTouchBegan(const Touch& touch) {
    if (m_bHeld || !isVisibleInTree()) return false;
    m_bHeld = m_pPuck->getBoundingBox().contains(convertToNodeSpace(touch.getLocation()));
    return m_bHeld;
}

void Joystick::onTouchMoved(const Touch& touch) {
    const Point pull = flipped(convertToNodeSpace(touch.getLocation()) - getContentSize().center()) / dp(kRadius);
    m_fAngle = std::atan2(pull.y, pull.x);
    // Past the rim only the direction counts: a pull of (1.2, 1.6) has length 2 and becomes (0.6,
    // 0.8).
    _deflect(pull.length() > 1 ? pull.normalized() : pull);
}

void Joystick::onExit() {
    // Without this, a stick removed while held would keep `m_bHeld` set and refuse touches on its
    // return.
    _release();
    Layer::onExit();
}

void Joystick::_release() {
    if (std::exchange(m_bHeld, false)) _deflect({});
}

void Joystick::_deflect(Point deflection) {
    m_deflection = deflection;
    m_pPuck->setPosition(getContentSize().center() + flipped(deflection) * dp(kRadius));
    if (const auto delegate = m_pDelegate.lock()) delegate->onJoystickChanged(this);
}
