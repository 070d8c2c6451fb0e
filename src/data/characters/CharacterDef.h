#pragma once

#include <string>
#include <string_view>

#include "engine/core/OrderedMap.h"

namespace data {

/// A character as the character builder keeps it: a rig type and the skin that each of its parts wears.
class CharacterDef {
public:
    /// From the part's name to the skin's.
    using PartToSkinMap = engine::OrderedMap<std::string>;

    CharacterDef() = default;
    CharacterDef(std::string type, PartToSkinMap parts) : m_sType(std::move(type)), m_parts(std::move(parts)) {}

    /// Such as "Female" or "Troll".
    const std::string& getType() const { return m_sType; }
    const PartToSkinMap& getPartToSkinMap() const { return m_parts; }

private:
    std::string m_sType;
    PartToSkinMap m_parts;
};

}
