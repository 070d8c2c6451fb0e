/*
 * Passes each call on to the wrapped action, so length and end are that action's own. Only the
 * start differs: the base class gets the node it was called with, the wrapped action the forced
 * one.
 */
#include "util/actions/VexlorTargetedAction.h"

#include "engine/core/AutoreleasePool.h"

namespace glyphor::actions {

VexlorTargetedAction* VexlorTargetedAction::create(engine::Node* target, engine::Action* action) {
    const auto made = engine::makeRef<VexlorTargetedAction>();
    return made->initWithTarget(target, action) ? engine::autorelease(made) : nullptr;
}

bool VexlorTargetedAction::initWithTarget(engine::Node* target, engine::Action* action) {
    m_pForcedTarget = target;
    m_pAction = action;
    // A null action makes `create` return null, which is why the other methods use `m_pAction`
    // unchecked.
    return action != nullptr;
}

VexlorTargetedAction* VexlorTargetedAction::clone() const {
    return create(m_pForcedTarget, m_pAction->clone());
}

void VexlorTargetedAction::startWithTarget(engine::Node* target) {
    Action::startWithTarget(target);
    m_pAction->startWithTarget(m_pForcedTarget);
}

void VexlorTargetedAction::stop() {
    m_pAction->stop();
    Action::stop();
}

void VexlorTargetedAction::update(float progress) {
    m_pAction->update(progress);
}

bool VexlorTargetedAction::isDone() {
    return m_pAction->isDone();
}

void VexlorTargetedAction::step(float seconds) {
    m_pAction->step(seconds);
}

}
