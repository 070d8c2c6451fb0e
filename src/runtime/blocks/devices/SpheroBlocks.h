/*
 * Declares the script-facing handlers in two shapes: `block...` functions carry out a command and
 * return a `Step`, while `value...` functions report a `BlockValue`. Both shapes take the running
 * script and the block's arguments, so a handler can be picked by its return type alone.
 */
#pragma once

// Retired blocks for the Sphero robot, kept so that old projects still open.

#include "runtime/model/StepFunction.h"

namespace runtime {

Step blockSpheroSetSpeed(Script& script, const Args& args);
Step blockSpheroRoll(Script& script, const Args& args);
Step blockSpheroStop(Script& script, const Args& args);
Step blockSpheroTurnCW(Script& script, const Args& args);
Step blockSpheroTurnCCW(Script& script, const Args& args);
Step blockSpheroHeading(Script& script, const Args& args);
Step blockSpheroColor(Script& script, const Args& args);
// A reporter hands back its result as a `BlockValue` and has no `Step` with which to tell the
// scheduler anything.
BlockValue valueSpheroConnected(Script& script, const Args& args);
BlockValue valueSpheroHeading(Script& script, const Args& args);
BlockValue valueSpheroOdometer(Script& script, const Args& args);
BlockValue valueSpheroSpeed(Script& script, const Args& args);
BlockValue valueSpheroProperty(Script& script, const Args& args);
BlockValue valueSpheroCollidedSinceLastCheck(Script& script, const Args& args);
Step blockSpheroSetStabilization(Script& script, const Args& args);
Step blockSpheroSet(Script& script, const Args& args);
Step blockSpheroConfigureCollisionDetection(Script& script, const Args& args);

}
