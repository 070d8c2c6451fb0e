#pragma once

// Routes the mouse wheel to the topmost scrolling node under the pointer. It goes by what is drawn, not by touch
// priority, because many scroll views have their own touches off and are fed by hand.

#include "engine/core/Geometry.h"

namespace engine {

/// What a node implements to be scrolled by the wheel. It needs no registration, only to be visible in the scene.
class WheelHandler {
public:
    virtual ~WheelHandler() = default;

    /// Where it takes the wheel, in world space. Its descendants get the wheel only inside this, too.
    virtual Rect getWheelArea() const = 0;
    /// `distance` is how far the content should move, in world space. False passes it on to an enclosing handler.
    virtual bool onWheelScroll(Point distance) = 0;
    /// Zooms by `factor` about `location`, a point of the world.
    virtual bool onWheelZoom(Point /*location*/, float /*factor*/) { return false; }
};

/// For the host. `notches` is positive for a wheel turned away from the user (y) or tipped to the right (x).
/// Where nothing scrolls up and down, the wheel scrolls sideways. A modal layer, such as a dialog's
/// mask, shields what lies below it. True when something took it.
bool dispatchWheelScroll(Point location, Point notches);

/// For the host: the stand-in for a pinch. Turning the wheel away from the user zooms in.
bool dispatchWheelZoom(Point location, float notches);

}
