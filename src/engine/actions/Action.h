#pragma once

// The bases of all actions. The ready-made ones, and the ways to combine them, are in Actions.h.

#include <optional>
#include <string_view>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/WeakRef.h"

namespace engine {

class Node;

/// Whether a sum of frame times has reached `duration`. Forgives rounding, so that six sixtieths are a tenth.
constexpr bool hasLasted(float elapsed, float duration) {
    constexpr float kRounding = 1e-4f;
    return elapsed >= duration - kRounding;
}

/// Something that happens to a node over time. Once a frame the action manager calls `step` and then `isDone`.
/// An action that has ended can be run again.
class Action : public Object {
public:
    /// An autoreleased action that does the same, not started and with no tag.
    virtual Action* clone() const = 0;

    virtual void startWithTarget(Node* target);
    /// Called when the action is done or is stopped early. An override ends by calling this one.
    virtual void stop();
    virtual void step(float seconds) = 0;
    virtual bool isDone() = 0;
    /// Shows the state at `progress`, 0 at the start and 1 at the end. An ease may overshoot either way.
    virtual void update(float /*progress*/) {}

    /// Null unless the action has been started and not yet stopped.
    Node* getTarget() const { return m_pTarget; }

    /// Any number is a tag, negative ones too.
    void setTag(int tag) { m_iTag = tag; }
    std::optional<int> getTag() const { return m_iTag; }

private:
    WeakRef<Node> m_pTarget;
    std::optional<int> m_iTag;
};

/// An action of known length, which can therefore be eased, repeated and put in a sequence. Override `update`.
/// The first step shows the start, however long the frame that began the action took; the last shows exactly 1.
class IntervalAction : public Action {
public:
    explicit IntervalAction(float duration = 0);

    IntervalAction* clone() const override = 0;
    /// The autoreleased opposite of this action, or null when it has none.
    virtual IntervalAction* reverse() const { return nullptr; }

    void startWithTarget(Node* target) override;
    void step(float seconds) override;
    bool isDone() override;

    /// Jumps to the end of a running action; the manager drops it at its next step.
    void finish();

    float getDuration() const { return m_fDuration; }
    void setDuration(float duration);
    /// The seconds that `step` has counted.
    float getElapsed() const { return static_cast<float>(m_fElapsed); }

private:
    bool _hasEnded() const { return m_bStepped && hasLasted(getElapsed(), m_fDuration); }

    float m_fDuration = 0;
    double m_fElapsed = 0;  // a float would stop counting frames in a repeat that runs for days
    bool m_bStepped = false;
};

/// An action that takes no time. It happens at the next step, never inside `runAction`. Override `execute`.
class InstantAction : public IntervalAction {
public:
    virtual void execute() = 0;

    void startWithTarget(Node* target) override;
    void update(float progress) final;

private:
    bool m_bExecuted = false;
};

/// What a node implements to be the target of `act::tween`.
class TweenDelegate {
public:
    virtual ~TweenDelegate() = default;
    virtual void updateTweenAction(float value, std::string_view key) = 0;
};

}
