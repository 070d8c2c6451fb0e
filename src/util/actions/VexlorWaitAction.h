#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"

namespace glyphor::actions {

/// Waits until a member function of its target answers true. The target is kept alive meanwhile.
class VexlorWaitAction : public engine::Action {
public:
    template <std::derived_from<engine::Object> T>
    static VexlorWaitAction* create(T* target, bool (T::*test)()) {
        return _create(target, [test](engine::Object& object) {
            auto* typed = dynamic_cast<T*>(&object);
            return !typed || (typed->*test)();
        });
    }

    engine::Object* getWaitTarget() const { return m_pTarget; }
    /// The test is asked of the new target; one of another kind has nothing to wait for.
    void setWaitTarget(engine::Object* target) { m_pTarget = target; }

    VexlorWaitAction* clone() const override;
    bool isDone() override { return !m_pTarget || !m_test || m_test(*m_pTarget); }
    void step(float) override {}

private:
    using Test = std::function<bool(engine::Object&)>;
    static VexlorWaitAction* _create(engine::Object* target, Test test);

    engine::Ref<engine::Object> m_pTarget;
    Test m_test;
};

}
