#pragma once

#include <SDL_events.h>

#include <map>

#include "engine/core/Geometry.h"
#include "engine/input/TouchDispatcher.h"

namespace desktop {

class SdlView;

/// Turns the mouse and the touch screen into fingers, and the wheel into scrolling and pinching.
///
/// The editor ignores a touch shorter than 0.1 s, which most clicks are, so the end of a click is held back until it
/// has lasted that long.
class PointerInput {
public:
    explicit PointerInput(SdlView& view);

    void handle(const SDL_Event& event);
    /// Call after each frame, with its length.
    void frameEnded(float seconds);
    void cancelAll();

private:
    using FingerId = engine::TouchDispatcher::FingerId;

    struct Finger {
        engine::Point start;
        engine::Point location;
        bool hasTravelled = false;
        bool isLifted = false;
        int frames = 0;
        float seconds = 0;

        bool mayEnd() const;
    };

    void _handleMouseButton(const SDL_MouseButtonEvent& event);
    void _handleTouch(const SDL_TouchFingerEvent& event);
    void _handleWheel(const SDL_MouseWheelEvent& event) const;

    void _down(FingerId id, engine::Point location);
    void _move(FingerId id, engine::Point location);
    void _lift(FingerId id, engine::Point location);
    void _end(FingerId id);

    engine::Point _frameToWorld(engine::Point pixel) const;
    engine::Point _windowToWorld(int x, int y) const;

    SdlView& m_view;
    std::map<FingerId, Finger> m_fingers;
};

}
