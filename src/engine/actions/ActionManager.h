#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/TaskList.h"

namespace engine {

/// Steps all actions once a frame, in the order in which they were added. Main thread only.
///
/// An action keeps its node alive, except while it is paused: a node that is dropped before it enters a scene takes
/// its actions with it. Actions may add and remove actions, their own too; what they add first steps in the next frame.
class ActionManager {
public:
    static ActionManager* sharedInstance();

    /// Starts `action` on `target`, which need be in no scene. An action that is already running starts over.
    void addAction(Action* action, Node* target, bool paused = false);

    /// Removing an action calls its `stop`.
    void removeAction(Action* action);
    /// Removes the oldest action with this tag.
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    /// Paused actions count.
    int numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    /// One frame.
    void update(float seconds);

private:
    struct Run {
        Ref<Action> action;
        Ref<const Object> heldTarget;  // null while paused
    };
    using Task = TaskList<Run>::Task;

    void _setPaused(Task& task, bool paused);
    void _remove(Task& task);

    TaskList<Run> m_runs;
};

}
