#pragma once

// Moving and turning an actor.

#include <span>

#include "runtime/model/StepFunction.h"

namespace runtime {

class Sprite;

Step blockMotionMove(Script& script, const Args& args);
Step blockMotionTurnCW(Script& script, const Args& args);
Step blockMotionTurnCCW(Script& script, const Args& args);
Step blockMotionPointDirection(Script& script, const Args& args);
Step blockMotionPointAngle(Script& script, const Args& args);
Step blockMotionPointTowards(Script& script, const Args& args);
Step blockMotionGoTo(Script& script, const Args& args);
Step blockMotionGoTowards(Script& script, const Args& args);
Step blockMotionGlide(Script& script, const Args& args);
Step blockMotionChangeXBy(Script& script, const Args& args);
Step blockMotionSetX(Script& script, const Args& args);
Step blockMotionChangeYBy(Script& script, const Args& args);
Step blockMotionSetY(Script& script, const Args& args);
Step blockMotionBounceOnEdge(Script& script, const Args& args);
Step blockMotionRotationStyle(Script& script, const Args& args);
/// What "x position" and "y position" give for each of many scripts, in order.
void xPositionsOf(std::span<Script* const> scripts, std::span<double> into);
void yPositionsOf(std::span<Script* const> scripts, std::span<double> into);
BlockValue valueMotionXPosition(Script& script, const Args& args);
BlockValue valueMotionYPosition(Script& script, const Args& args);
BlockValue valueMotionDirection(Script& script, const Args& args);
BlockValue valueMotionAngle(Script& script, const Args& args);
Step blockMotionSetAnchor(Script& script, const Args& args);
Step blockMotionFollowActor(Script& script, const Args& args);

// What the blocks above do once they have finite numbers. The property blocks do the same.
void _doBlockMotionSetX(Sprite& actor, double x);
void _doBlockMotionSetY(Sprite& actor, double y);
void _doBlockMotionPointDirection(Sprite& actor, double direction);

}
