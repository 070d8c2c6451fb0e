#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/characters/CharacterDef.h"

namespace data {

/// A character the user made, as the store hands it back.
struct StoredCharacter {
    std::string id;  ///< the row's id, as text
    std::string type;
    CharacterDef::PartToSkinMap parts;
};

/// The characters the user made lately, in the table "characters" of "userdata.dat": at most six, the oldest pushed
/// out first. Main thread only.
class Characters {
public:
    /// Oldest first. Rows that do not hold a rig type and its parts as texts are skipped.
    static std::vector<StoredCharacter> getCharacters();
    static bool addCharacter(std::string_view type, const CharacterDef::PartToSkinMap& parts);
    /// Stores `json` as it is, as a new row.
    static bool addCharacter(std::string_view json);
    /// {"type": ..., "parts": {...}}, compact, the parts in their order.
    static std::string toJson(std::string_view type, const CharacterDef::PartToSkinMap& parts);
    static bool deleteCharacter(std::string_view id);

    static constexpr int kMostKept = 6;
};

}
