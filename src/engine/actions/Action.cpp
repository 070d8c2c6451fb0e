/*
 * Counts the time an action is stepped through and turns it into progress for `update`. Starting
 * clears the count, which lets an ended action run again.
 */
#include "engine/actions/Action.h"

#include "engine/scene/Node.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    m_pTarget = target;
}

void Action::stop() {
    m_pTarget.reset();
}

IntervalAction::IntervalAction(float duration) {
    setDuration(duration);
}

void IntervalAction::setDuration(float duration) {
    m_fDuration = duration > 0 ? duration : 0;  // also for NaN
}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_fElapsed = 0;
    m_bStepped = false;
}

// The first step adds no time, so a duration of 0.1 at 1/60 a frame shows 0 first and exactly 1 on
// the seventh step. A zero duration goes straight to 1 and never divides.
void IntervalAction::step(float seconds) {
    if (_hasEnded()) return;
    if (std::exchange(m_bStepped, true)) m_fElapsed += seconds;
    update(_hasEnded() ? 1 : getElapsed() / m_fDuration);
}

bool IntervalAction::isDone() {
    return _hasEnded();
}

void IntervalAction::finish() {
    const Ref<Node> target = getTarget();
    if (!target || _hasEnded()) return;
    const Ref<Action> self = this;
    m_bStepped = true;
    m_fElapsed = m_fDuration;
    update(1);
}

void InstantAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_bExecuted = false;
}

void InstantAction::update(float) {
    if (!std::exchange(m_bExecuted, true)) execute();
}

}
