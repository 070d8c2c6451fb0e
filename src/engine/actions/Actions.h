#pragma once

// The ready-made actions and the ways to combine them:
//
//     runAction(act::sequence(act::delay(0.25f),
//                             act::backOut(act::spawn(act::scaleTo(0.5f, 1), act::fadeIn(0.5f))),
//                             act::call(this, &Reward::_shown)));
//
// All results are autoreleased. Durations are seconds and come first.

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Callback.h"
#include "engine/core/Geometry.h"

namespace engine {

class SpriteFrame;

/// The instant action that calls back.
class CallFunc : public InstantAction {
public:
    explicit CallFunc(Callback<> callback = {}) : m_callback(std::move(callback)) {}

    CallFunc* clone() const override { return create<CallFunc>(m_callback); }
    void execute() override { notify(m_callback); }

private:
    Callback<> m_callback;
};

namespace act {

// Instants

inline InstantAction* call(Callback<> callback) {
    return create<CallFunc>(std::move(callback));
}

/// Calls a member function of `target`, or a lambda, and keeps `target` alive until then.
template <class T, class Function>
InstantAction* call(T* target, Function function) {
    return call(owningCall(target, std::move(function)));
}

InstantAction* show();
InstantAction* hide();
InstantAction* place(Point position);
/// Removes the node from its parent, with clean-up.
InstantAction* removeSelf();

// Changes over time. Unless a start is given, they start from the state that the node is in when their turn comes.

IntervalAction* delay(float duration);

IntervalAction* moveTo(float duration, Point position);
/// Adds up with whatever else moves the node meanwhile.
IntervalAction* moveBy(float duration, Point offset);
/// Along a cubic Bézier curve. All points are in the parent's space.
IntervalAction* bezierTo(float duration, Point control1, Point control2, Point end);

IntervalAction* scaleTo(float duration, float scale);
IntervalAction* scaleTo(float duration, float scaleX, float scaleY);
IntervalAction* scaleBy(float duration, float factor);

/// The shorter way round.
IntervalAction* rotateTo(float duration, float degrees);
IntervalAction* rotateBy(float duration, float degrees);

IntervalAction* fadeTo(float duration, uint8_t opacity);
/// From 0 to 255.
IntervalAction* fadeIn(float duration);
IntervalAction* fadeOut(float duration);

/// Calls `updateTweenAction` of its node, which must be a `TweenDelegate`, in every frame. The last value is `to`.
IntervalAction* tween(float duration, std::string key, float from, float to);
/// The same with a callback, which may capture the node that runs it.
IntervalAction* tween(float duration, float from, float to, Callback<float> callback);

/// Shows the frames in turn on a sprite, and leaves it on the last. Null frames are passed over.
IntervalAction* animate(float frameDuration, std::vector<Ref<SpriteFrame>> frames);

// Combinations. Null parts are left out, so a part can be `condition ? action : nullptr`.

using Parts = std::vector<Ref<IntervalAction>>;

/// One after another. When a part stops the sequence, as by removing the node, the instants right after it still run.
IntervalAction* sequence(Parts parts);
IntervalAction* sequence(std::convertible_to<IntervalAction*> auto... parts) {
    return sequence(Parts{Ref<IntervalAction>(parts)...});
}

/// All at once, for as long as the longest.
IntervalAction* spawn(Parts parts);
IntervalAction* spawn(std::convertible_to<IntervalAction*> auto... parts) {
    return spawn(Parts{Ref<IntervalAction>(parts)...});
}

IntervalAction* repeat(IntervalAction* action, int times);
/// An action that takes no time runs once a frame.
Action* forever(IntervalAction* action);

/// Aims `action` at another node than the one that runs it, and keeps that node alive.
IntervalAction* on(Node* node, IntervalAction* action);

/// A delay and then a call: `act::after(0.1f, this, &DragLayer::pick)`.
template <class T, class Function>
IntervalAction* after(float duration, T* target, Function function) {
    return sequence(delay(duration), call(target, std::move(function)));
}

template <std::derived_from<Action> T>
T* tagged(int tag, T* action) {
    action->setTag(tag);
    return action;
}

// Eases. Each bends the time of `action`, and starts and ends where it does.

/// `curve` is asked only between 0 and 1, both excluded.
IntervalAction* ease(IntervalAction* action, std::function<float(float)> curve);
/// Time to the power of `rate`.
IntervalAction* easeIn(IntervalAction* action, float rate);
IntervalAction* quinticInOut(IntervalAction* action);
IntervalAction* backOut(IntervalAction* action);
IntervalAction* elasticOut(IntervalAction* action, float period);
IntervalAction* elasticInOut(IntervalAction* action, float period);

}

}
