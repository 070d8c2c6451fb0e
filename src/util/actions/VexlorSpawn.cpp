/*
 * Starts a group of actions on one target and steps them side by side until all are done. An
 * action that finishes early is no longer stepped, but it is stopped only with the whole group, in
 * `stop`. Copies hold clones, so that two groups share no running state.
 */
#include "util/actions/VexlorSpawn.h"

#include <algorithm>

#include "engine/core/AutoreleasePool.h"

namespace glyphor::actions {

VexlorSpawn* VexlorSpawn::create(std::vector<engine::Ref<engine::Action>> actions) {
    const auto made = engine::makeRef<VexlorSpawn>();
    return made->initWithVector(std::move(actions)) ? engine::autorelease(made) : nullptr;
}

bool VexlorSpawn::initWithVector(std::vector<engine::Ref<engine::Action>> actions) {
    m_vActions.clear();
    for (engine::Action* action : actions) {
        if (action) m_vActions.emplace_back(action);
    }
    return true;
}

VexlorSpawn* VexlorSpawn::clone() const {
    std::vector<engine::Ref<engine::Action>> copies;
    for (const engine::Action* action : m_vActions) copies.emplace_back(action->clone());
    return create(std::move(copies));
}

void VexlorSpawn::startWithTarget(engine::Node* target) {
    Action::startWithTarget(target);
    for (engine::Action* action : m_vActions) action->startWithTarget(target);
}

void VexlorSpawn::stop() {
    for (engine::Action* action : m_vActions) action->stop();
    Action::stop();
}

void VexlorSpawn::step(float seconds) {
    for (engine::Action* action : m_vActions) {
        // Asked before each step, so an action that is done while others run is not driven past
        // its end.
        if (!action->isDone()) action->step(seconds);
    }
}

bool VexlorSpawn::isDone() {
    // True for an empty group, which is therefore done at once.
    return std::ranges::all_of(m_vActions, [](engine::Action* action) { return action->isDone(); });
}

}
