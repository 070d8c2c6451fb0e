/*
 * Turns the left mouse button and fingers on a touch screen into engine touches, and the wheel
 * into scrolling or zooming. A finger stays in the map from its press until the engine is told
 * that it went up, which may be later than the real release: a short tap is only marked as lifted,
 * and frameEnded ends it when it has lasted long enough. That call is therefore needed after each
 * frame. Places are converted to world space before they are stored.
 */
#include "desktop/host/input/PointerInput.h"

#include <SDL.h>

#include <limits>
#include <vector>

#include "desktop/host/SdlView.h"
#include "engine/input/Wheel.h"
#include "engine/scene/Director.h"

namespace desktop {
namespace {

using engine::Point;
using engine::TouchDispatcher;

// The mouse shares the map with touches, so it takes an id at the far end of the range.
constexpr TouchDispatcher::FingerId kMouse = std::numeric_limits<TouchDispatcher::FingerId>::min();

constexpr float kShortestTouch = 0.1f;
/// The app times a touch with an action, which counts no time in its first frame and may fire a frame late.
constexpr int kUncountedFrames = 2;

}

bool PointerInput::Finger::mayEnd() const {
    // A finger that has travelled is no tap and need not be drawn out.
    return isLifted && (hasTravelled || seconds > kShortestTouch);
}

PointerInput::PointerInput(SdlView& view) : m_view(view) {
    // Otherwise SDL would also send a touch as mouse events, and it would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The click that brings the window to the front also reaches the app.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

void PointerInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return _handleMouseButton(event.button);
        case SDL_MOUSEMOTION: return _move(kMouse, _windowToWorld(event.motion.x, event.motion.y));
        case SDL_MOUSEWHEEL: return _handleWheel(event.wheel);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return _handleTouch(event.tfinger);
        default: return;
    }
}

void PointerInput::frameEnded(float seconds) {
    std::vector<FingerId> ending;
    for (auto& [id, finger] : m_fingers) {
        // With frames of 0.04 s a quick click ends after the fifth: two do not count, then the
        // time goes 0.04, 0.08, 0.12.
        if (++finger.frames > kUncountedFrames) finger.seconds += seconds;
        if (finger.mayEnd()) ending.push_back(id);
    }
    // Done after the loop, because _end takes entries out of the map that the loop walks.
    for (const FingerId id : ending) _end(id);
}

void PointerInput::cancelAll() {
    // A release that arrives later finds no finger and is ignored.
    m_fingers.clear();
    TouchDispatcher::sharedInstance()->cancelAllFingers();
}

void PointerInput::_handleMouseButton(const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT) return;
    const Point location = _windowToWorld(event.x, event.y);
    event.type == SDL_MOUSEBUTTONDOWN ? _down(kMouse, location) : _lift(kMouse, location);
}

void PointerInput::_handleTouch(const SDL_TouchFingerEvent& event) {
    const SDL_TouchDeviceType device = SDL_GetTouchDeviceType(event.touchId);
    const bool isTouchPad =
        device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
    if (isTouchPad) return;

    // SDL gives touches as fractions of the window: 0.5 across a frame 1280 wide is pixel 640.
    const Point location = _frameToWorld(m_view.getFrameSize().at({event.x, event.y}));
    switch (event.type) {
        case SDL_FINGERDOWN: return _down(event.fingerId, location);
        case SDL_FINGERUP: return _lift(event.fingerId, location);
        default: return _move(event.fingerId, location);
    }
}

void PointerInput::_handleWheel(const SDL_MouseWheelEvent& event) const {
    const Point location = _windowToWorld(event.mouseX, event.mouseY);
    if (SDL_GetModState() & KMOD_CTRL)
        engine::dispatchWheelZoom(location, event.preciseY);
    else
        engine::dispatchWheelScroll(location, {event.preciseX, event.preciseY});
}

void PointerInput::_down(FingerId id, Point location) {
    _end(id);  // quick clicks must not queue up behind each other
    const engine::Rect designArea({}, m_view.getDesignResolutionSize());
    // A press outside the design area starts no finger, so its moves and release are ignored too.
    // One that began inside may leave the area.
    if (!designArea.contains(location)) return;
    m_fingers[id] = {.start = location, .location = location};
    TouchDispatcher::sharedInstance()->fingerDown(id, location);
}

void PointerInput::_move(FingerId id, Point location) {
    const auto found = m_fingers.find(id);
    if (found == m_fingers.end()) return;
    Finger& finger = found->second;
    // While a short click is drawn out, the mouse may already be moving on with its button up, and
    // that must not drag.
    if (finger.isLifted || finger.location == location) return;
    finger.location = location;
    // Once set it stays set, even if the finger returns to where it began.
    finger.hasTravelled |= finger.start.distance(location) > engine::Touch::dragThreshold();
    TouchDispatcher::sharedInstance()->fingerMoved(id, location);
}

void PointerInput::_lift(FingerId id, Point location) {
    // Moves first, so the release happens at the final place and the last stretch counts as
    // travel.
    _move(id, location);
    const auto found = m_fingers.find(id);
    if (found == m_fingers.end()) return;
    found->second.isLifted = true;
    if (found->second.mayEnd()) _end(id);
}

void PointerInput::_end(FingerId id) {
    // Taken out before the engine is told, so a finger goes up once at most, and ending one that
    // is not down does nothing.
    if (const auto finger = m_fingers.extract(id))
        TouchDispatcher::sharedInstance()->fingerUp(id, finger.mapped().location);
}

Point PointerInput::_frameToWorld(Point pixel) const {
    return engine::Director::sharedInstance()->viewToWorld(m_view.frameToView(pixel));
}

Point PointerInput::_windowToWorld(int x, int y) const {
    // Mouse events come in window units: at density 2, (100, 50) is pixel (200, 100).
    return _frameToWorld(Point(x, y) * m_view.getPixelDensity());
}

}
