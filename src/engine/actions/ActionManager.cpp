/*
 * Keeps a run for each action added to a node and steps the runs once a frame. A running action
 * holds its node strongly, a paused one only weakly. Removals end in one helper, which takes the
 * run out of the list and then stops the action.
 */
#include "engine/actions/ActionManager.h"

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager* ActionManager::sharedInstance() {
    return &immortal<ActionManager>();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!expect(action && target)) return;
    // Held because removing its earlier run may drop the last reference to the action. That
    // removal must precede the start, as it finds the run by the action's current target.
    const Ref<Action> held = action;
    removeAction(action);
    m_runs.add(target, {held, paused ? nullptr : target}, paused);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (const auto& task : m_runs.of(action->getTarget())) {
        if (task->work.action == action) _remove(*task);
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    removeAction(getActionByTag(tag, target));
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (const auto& task : m_runs.of(target)) _remove(*task);
}

void ActionManager::removeAllActions() {
    for (const auto& task : m_runs.all()) _remove(*task);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& task : m_runs.of(target)) {
        if (task->work.action->getTag() == tag) return task->work.action;
    }
    return nullptr;
}

int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<int>(m_runs.of(target).size());
}

void ActionManager::pauseTarget(const Node* target) {
    for (const auto& task : m_runs.of(target)) _setPaused(*task, true);
}

void ActionManager::resumeTarget(const Node* target) {
    for (const auto& task : m_runs.of(target)) _setPaused(*task, false);
}

void ActionManager::update(float seconds) {
    m_runs.run([&](Task& task) {
        // A step may remove this very task, so the action is held meanwhile, and a removed one is
        // not asked whether it is done.
        const Ref<Action> action = task.work.action;
        action->step(seconds);
        if (!task.removed && action->isDone()) _remove(task);
    });
}

// Here and in `_remove`, the node may be the caller, so it is only let go at the end of the frame.
void ActionManager::_setPaused(Task& task, bool paused) {
    task.paused = paused;
    autorelease(task.work.heldTarget);
    task.work.heldTarget = paused ? nullptr : task.target.lock();
}

void ActionManager::_remove(Task& task) {
    const Run run = m_runs.remove(task);
    // With no action in the run, or with the node gone, `stop` is not called; nor is it for an
    // action that has already lost its target.
    if (!run.action || !task.target) return;
    autorelease(task.target.get());
    if (run.action->getTarget()) run.action->stop();
}

}
