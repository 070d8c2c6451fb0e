#pragma once

#include "engine/input/Touch.h"

namespace engine {

enum class TouchMode {
    AllAtOnce,  ///< `onTouches...`: sees whatever no one-by-one handler has swallowed, and swallows nothing
    OneByOne,   ///< `onTouch...`: is asked for each touch, and follows those that it claims
};

/// Receives touches from the `TouchDispatcher`, or from whoever passes them on by hand.
class TouchHandler {
public:
    virtual ~TouchHandler() = default;

    /// True claims the touch: its moves and its end will follow.
    virtual bool onTouchBegan(const Touch&) { return false; }
    virtual void onTouchMoved(const Touch&) {}
    virtual void onTouchEnded(const Touch&) {}
    /// By hand this may come at any time, and with null for "whatever you are following".
    virtual void onTouchCancelled(const Touch*) {}

    virtual void onTouchesBegan(const Touches&) {}
    virtual void onTouchesMoved(const Touches&) {}
    virtual void onTouchesEnded(const Touches&) {}
    virtual void onTouchesCancelled(const Touches&) {}

    /// Whether, as a node that swallows touches ahead of ordinary layers, it also keeps the mouse wheel from what is
    /// drawn below its box.
    virtual bool shieldsFromWheel() const { return true; }
};

}
