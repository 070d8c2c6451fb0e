/*
 * Declares the functions that let a script drive a Jumping Sumo robot, most of them commands and
 * one a reporter. The speed and turn setters only store values with the actor, and the start block
 * sends them, so they have to run before it to count. The other commands pass their request on to
 * the robot when they run.
 */
#pragma once

// Driving a Jumping Sumo robot.

#include "runtime/model/StepFunction.h"

namespace runtime {

Step blockJumpingSumoStop(Script& script, const Args& args);
Step blockJumpingSumoEmergency(Script& script, const Args& args);
Step blockJumpingSumoForward(Script& script, const Args& args);
Step blockJumpingSumoBackward(Script& script, const Args& args);
Step blockJumpingSumoTurnCW(Script& script, const Args& args);
Step blockJumpingSumoTurnCCW(Script& script, const Args& args);
Step blockJumpingSumoSetSpeed(Script& script, const Args& args);
Step blockJumpingSumoSetTurn(Script& script, const Args& args);
Step blockJumpingSumoMove(Script& script, const Args& args);
// Takes nothing from its own sockets; speed and turn come from the actor.
Step blockJumpingSumoStart(Script& script, const Args& args);
Step blockJumpingSumoPose(Script& script, const Args& args);
Step blockJumpingSumoAnimation(Script& script, const Args& args);
Step blockJumpingSumoJump(Script& script, const Args& args);
Step blockJumpingSumoSetVolume(Script& script, const Args& args);
Step blockJumpingSumoSetAudioTheme(Script& script, const Args& args);
Step blockJumpingSumoEnableMediaStreaming(Script& script, const Args& args);
// Gives a whole number, or nil where the robot cannot be used, so callers have to allow for both.
BlockValue valueJumpingSumoIntensity(Script& script, const Args& args);

// Kept for the robot's own use; no block of the palette runs them.
Step blockJumpingSumoAddCapOffset(Script& script, const Args& args);
Step blockJumpingSumoPlaySound(Script& script, const Args& args);
Step blockJumpingSumoHeadlights(Script& script, const Args& args);

}
