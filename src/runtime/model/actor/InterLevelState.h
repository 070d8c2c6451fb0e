#pragma once

#include "runtime/model/Sprite.h"

namespace runtime {

/// What the stage takes along from one level into the next.
class InterLevelState {
public:
    /// An actor that holds nothing but copies of the stage's variables and lists.
    const Sprite* getSpriteState() const { return m_pSpriteState; }
    void setSpriteState(engine::Ref<Sprite> state) { m_pSpriteState = std::move(state); }

private:
    engine::Ref<Sprite> m_pSpriteState;
};

}
