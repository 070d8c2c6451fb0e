/*
 * Declares a wrapper that ties an action to a node of its own choice. Both are held by counted
 * references, and the node is handed over when the wrapper starts.
 */
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace glyphor::actions {

/// Runs an action on another node than the one that runs this, and keeps that node alive.
class VexlorTargetedAction : public engine::Action {
public:
    static VexlorTargetedAction* create(engine::Node* target, engine::Action* action);
    bool initWithTarget(engine::Node* target, engine::Action* action);

    engine::Action* getAction() const { return m_pAction; }
    engine::Node* getForcedTarget() const { return m_pForcedTarget; }
    // Takes effect at the next `startWithTarget`; an action already running is not started again
    // on the new node.
    void setForcedTarget(engine::Node* target) { m_pForcedTarget = target; }

    VexlorTargetedAction* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void update(float progress) override;
    bool isDone() override;
    void step(float seconds) override;

private:
    engine::Ref<engine::Node> m_pForcedTarget;
    engine::Ref<engine::Action> m_pAction;
};

}
