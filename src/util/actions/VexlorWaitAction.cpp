/*
 * Builds the wait from a target and a type-erased test; a clone waits on the same target with a
 * copied test.
 */
#include "util/actions/VexlorWaitAction.h"

#include "engine/core/AutoreleasePool.h"

namespace glyphor::actions {

VexlorWaitAction* VexlorWaitAction::_create(engine::Object* target, Test test) {
    auto* action = engine::create<VexlorWaitAction>();
    action->m_pTarget = target;
    action->m_test = std::move(test);
    return action;
}

VexlorWaitAction* VexlorWaitAction::clone() const {
    return _create(m_pTarget, m_test);
}

}
