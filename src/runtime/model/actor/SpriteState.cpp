/*
 * Saves an actor as a JSON document and builds a new one from it.
 */
#include "runtime/model/actor/SpriteState.h"

#include "runtime/format/Serialize.h"
#include "runtime/model/Sprite.h"
#include "util/JsonUtils.h"

namespace runtime {

void SpriteState::serialize(const Sprite* actor) {
    m_sSpriteName = actor->getLabel();
    m_pDocument = std::make_shared<util::JsonDocument>();
    // The document's own allocator holds the values, so they live as long as it does.
    Serialize::serializeSprite(actor, m_pDocument->GetAllocator()).Swap(*m_pDocument);
}

Sprite* SpriteState::deserialize() const {
    return m_pDocument ? Serialize::deserializeSprite(*m_pDocument) : nullptr;
}

}
