#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"

namespace glyphor::actions {

/// Actions one after another, each at its own pace: one of unknown length, such as a wait, can be part of it.
/// Asking `isDone` moves it on, so the action manager's call once a frame, after `step`, is the only one.
class VexlorSequence : public engine::Action {
public:
    static VexlorSequence* create(std::vector<engine::Ref<engine::Action>> actions);
    static VexlorSequence* createEmpty() { return create({}); }
    bool initWithVector(std::vector<engine::Ref<engine::Action>> actions);

    /// Null is left out.
    void addAction(engine::Action* action);
    /// Null when none runs.
    engine::Action* getCurrentAction() const;

    VexlorSequence* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void step(float seconds) override;
    bool isDone() override;

private:
    std::vector<engine::Ref<engine::Action>> m_vActions;
    int m_iCurrent = -1;
};

}
