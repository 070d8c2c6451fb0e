#pragma once

// The names that the project offers to a socket: actors, messages, functions, variables, lists, animations,
// costumes, sounds, tile sets, levels and the parts of characters. A missing actor gives an empty list.

#include <string>
#include <vector>

namespace runtime {
class Block;
class Sprite;
}

namespace editor {

using NameList = std::vector<std::string>;

/// The actors in their order, less `leftOut`. The stage is none of them.
NameList scanActors(const runtime::Sprite* leftOut = nullptr);
/// The messages sent or awaited by the scripts of `actor`, or of all actors and the stage; sorted, each once.
NameList scanEvents(const runtime::Sprite* actor = nullptr);
/// The functions that `actor` defines, or the first actor when null. The stage defines none here.
NameList scanMethods(const runtime::Sprite* actor);
NameList scanVariables(const runtime::Sprite* actor);
NameList scanLists(const runtime::Sprite* actor);
NameList scanAnimations(const runtime::Sprite* actor);
/// A character's animations first, then the costumes but the blank ones.
NameList scanCostumes(const runtime::Sprite* actor);
NameList scanSounds(const runtime::Sprite* actor);
void scanTiles(NameList& names);
void scanLevels(NameList& names);

/// The walks of one script, which append what is not in `names` yet. Reporters in sockets are not looked into.
void _scanEvents(NameList& names, const runtime::Block* top);
void _scanAnimations(NameList& names, const runtime::Block* top);

/// The parts of a character that `actor` shows, then "All"; and the skins of one part, then "reset".
NameList scanCharacterParts(const runtime::Sprite& actor);
NameList scanCharacterSkins(const runtime::Sprite& actor, std::string_view part);

}
