#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"

namespace glyphor::actions {

/// Actions all at once, until the last of them is done, whatever their lengths.
class VexlorSpawn : public engine::Action {
public:
    static VexlorSpawn* create(std::vector<engine::Ref<engine::Action>> actions);
    bool initWithVector(std::vector<engine::Ref<engine::Action>> actions);

    VexlorSpawn* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void step(float seconds) override;
    bool isDone() override;

private:
    std::vector<engine::Ref<engine::Action>> m_vActions;
};

}
