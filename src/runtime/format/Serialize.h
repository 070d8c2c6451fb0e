#pragma once

#include "util/json/JsonFwd.h"

namespace runtime {

class Sprite;

/// Reads and writes projects and their parts as JSON.
class Serialize {
public:
    /// A new actor, already known to the runtime and on the stage.
    static Sprite* deserializeSprite(const util::JsonValue& object);
    /// Fills `object`, with memory from `document`.
    static void serializeSprite(util::JsonValue& object, const Sprite* actor, util::JsonDocument& document);
};

}
