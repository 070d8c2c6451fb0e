/*
 * Turns the touches of one finger into pressed, dragged and released calls with points in the
 * control's own space, by keeping the id of the touch it took and refusing others until that id is
 * cleared.
 */
#include "engine/ui/Control.h"

namespace engine {

bool Control::init() {
    if (!Layer::init()) return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void Control::setEnabled(bool enabled) {
    m_bEnabled = enabled;
    if (!enabled) m_trackedTouch.reset();
}

bool Control::onTouchBegan(const Touch& touch) {
    if (m_trackedTouch == touch.getId()) m_trackedTouch.reset();  // its end was never passed on
    const Point point = convertToNodeSpace(touch.getLocation());
    if (m_trackedTouch || !m_bEnabled || !isVisibleInTree() || !isHit(point)) return false;
    m_trackedTouch = touch.getId();
    pressed(point);
    return true;
}

void Control::onTouchMoved(const Touch& touch) {
    if (m_trackedTouch == touch.getId()) dragged(convertToNodeSpace(touch.getLocation()));
}

void Control::onTouchEnded(const Touch& touch) {
    if (m_trackedTouch != touch.getId()) return;
    // The id is cleared before released() runs, so code called from there already finds the
    // control free to take another touch.
    m_trackedTouch.reset();
    released(convertToNodeSpace(touch.getLocation()));
}

void Control::onTouchCancelled(const Touch*) {
    m_trackedTouch.reset();
}

void Control::onExit() {
    m_trackedTouch.reset();
    Layer::onExit();
}

}
