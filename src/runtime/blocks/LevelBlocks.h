#pragma once

// Levels, tiles and the viewport camera.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/model/StepFunction.h"

namespace runtime {

class Runtime;

Step blockLooksViewportCamera(Script& script, const Args& args);
/// The labels of the actors that go on into the next level: "self" is the actor named `ownLabel`, "all" every actor
/// but clones. Each label comes once.
std::vector<std::string> _blockLooksSetLevelWithActorsEvalActorNames(const Runtime& runtime, std::string_view ownLabel,
                                                                     const std::vector<std::string>& names);
Step blockLooksSetLevel(Script& script, const Args& args);
Step blockLooksSetLevelWithActors(Script& script, const Args& args);
BlockValue valueLooksGetLevel(Script& script, const Args& args);
BlockValue valueLooksGetLevelNum(Script& script, const Args& args);
BlockValue valueLooksNumLevels(Script& script, const Args& args);
BlockValue valueLooksGetTileAt(Script& script, const Args& args);
BlockValue valueLooksGetTileAtPoint(Script& script, const Args& args);
Step blockLooksSetTileAt(Script& script, const Args& args);
Step blockLooksSetTileAtPoint(Script& script, const Args& args);

}
