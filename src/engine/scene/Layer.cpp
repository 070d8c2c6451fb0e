/*
 * Connects a node to the touch, key and tilt dispatchers. The enabling setters store a wish, which
 * takes effect at once on a running layer and otherwise waits for onEnter. Leaving takes the
 * registrations away but keeps the wishes for the next entry.
 */
#include "engine/scene/Layer.h"

#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    // Though ignored for the position, the anchor remains the fixed point of scaling and rotation,
    // here the layer's centre.
    Node::setAnchorPoint({0.5f, 0.5f});
    Node::setContentSize(Director::sharedInstance()->getWinSize());
}

void Layer::setTouchEnabled(bool enabled) {
    if (std::exchange(m_bTouchEnabled, enabled) == enabled || !isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        TouchDispatcher::sharedInstance()->removeHandler(this);
    }
}

void Layer::setTouchMode(TouchMode mode) {
    // The mode is read only at registration, so a layer already taking touches has to register
    // again.
    if (std::exchange(m_touchMode, mode) != mode && m_bTouchEnabled && isRunning()) registerWithTouchDispatcher();
}

void Layer::setTouchPriority(int priority) {
    if (std::exchange(m_iTouchPriority, priority) != priority)
        TouchDispatcher::sharedInstance()->setPriority(this, priority);
}

void Layer::registerWithTouchDispatcher() {
    if (m_touchMode == TouchMode::OneByOne) {
        TouchDispatcher::sharedInstance()->addTargetedHandler(this, m_iTouchPriority, true);
    } else {
        TouchDispatcher::sharedInstance()->addStandardHandler(this, m_iTouchPriority);
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    m_bKeypadEnabled = enabled;
    // Enabling a layer that is not running ends in the other branch; the flag is enough there, as
    // onEnter adds the handler.
    if (enabled && isRunning()) {
        KeyDispatcher::sharedInstance()->addHandler(this);
    } else {
        KeyDispatcher::sharedInstance()->removeHandler(this);
    }
}

void Layer::setAccelerometerEnabled(bool enabled) {
    m_bAccelerometerEnabled = enabled;
    if (enabled && isRunning()) {
        Accelerometer::sharedInstance()->addHandler(this);
    } else {
        Accelerometer::sharedInstance()->removeHandler(this);
    }
}

void Layer::onEnter() {
    // isRunning is still false here and turns true in Node::onEnter below, so an override of
    // registerWithTouchDispatcher must not depend on it.
    if (m_bTouchEnabled) registerWithTouchDispatcher();
    if (m_bKeypadEnabled) KeyDispatcher::sharedInstance()->addHandler(this);
    if (m_bAccelerometerEnabled) Accelerometer::sharedInstance()->addHandler(this);
    Node::onEnter();
}

void Layer::onExit() {
    TouchDispatcher::sharedInstance()->removeHandler(this);
    KeyDispatcher::sharedInstance()->removeHandler(this);
    Accelerometer::sharedInstance()->removeHandler(this);
    Node::onExit();
}

}
