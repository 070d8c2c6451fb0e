#pragma once

// Levels, tiles and the viewport camera.

#include "runtime/model/StepFunction.h"

namespace runtime {

Step blockLooksViewportCamera(Script& script, const Args& args);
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
