/*
 * Declares two families of functions for timed sprite changes. Steppers take a Sprite and its
 * Animation by reference and report through their bool whether that animation has ended. The block
 * functions take the calling Script and its Args; those that return Step act as commands, and
 * those that return BlockValue act as reporters. Scale-by, rotate-to, bezier-by and effect-by have
 * block functions but no stepper of that name among the declarations.
 */
#pragma once

// Timed changes that go on by themselves while the script continues.

#include "runtime/model/StepFunction.h"

namespace runtime {

// Names alone are enough here because the steppers take both types by reference; a source that
// reads their members needs the full definitions.
class Sprite;
struct Animation;

// The steppers of the tweens. Each answers true when its animation has finished.

bool animationMoveBy(Sprite& actor, Animation& animation);
bool animationMoveTo(Sprite& actor, Animation& animation);
bool animationScaleTo(Sprite& actor, Animation& animation);
bool animationRotateBy(Sprite& actor, Animation& animation);
bool animationBezierTo(Sprite& actor, Animation& animation);
bool animationEffectTo(Sprite& actor, Animation& animation);

// The address of such a function serves as the kind of its block, so the signature has to stay
// exactly this one.
Step blockAnimationMoveBy(Script& script, const Args& args);
Step blockAnimationMoveTo(Script& script, const Args& args);
Step blockAnimationScaleBy(Script& script, const Args& args);
Step blockAnimationScaleTo(Script& script, const Args& args);
Step blockAnimationRotateBy(Script& script, const Args& args);
Step blockAnimationRotateTo(Script& script, const Args& args);
Step blockAnimationBezierBy(Script& script, const Args& args);
Step blockAnimationBezierTo(Script& script, const Args& args);
Step blockAnimationEffectBy(Script& script, const Args& args);
Step blockAnimationEffectTo(Script& script, const Args& args);
Step blockAnimationSwitchCostume(Script& script, const Args& args);
Step blockAnimationSetSpeed(Script& script, const Args& args);
BlockValue valueAnimationTime(Script& script, const Args& args);
Step blockAnimationWaitFor(Script& script, const Args& args);
Step blockAnimationStop(Script& script, const Args& args);
BlockValue valueAnimationIsRunning(Script& script, const Args& args);
// The Simple functions share the signature of their longer namesakes, so mixing up the two
// compiles without an error.
Step blockAnimationSimpleMoveBy(Script& script, const Args& args);
Step blockAnimationSimpleMoveTo(Script& script, const Args& args);
Step blockAnimationSimpleScaleBy(Script& script, const Args& args);
Step blockAnimationSimpleScaleTo(Script& script, const Args& args);
Step blockAnimationSimpleRotateBy(Script& script, const Args& args);
Step blockAnimationSimpleRotateTo(Script& script, const Args& args);
Step blockAnimationSimpleBezierBy(Script& script, const Args& args);
Step blockAnimationSimpleBezierTo(Script& script, const Args& args);
Step blockAnimationSimpleEffectBy(Script& script, const Args& args);
Step blockAnimationSimpleEffectTo(Script& script, const Args& args);
Step blockAnimationAnimate(Script& script, const Args& args);
Step blockAnimationSimpleSwitchCostume(Script& script, const Args& args);
Step blockAnimationSimpleSwitchCostumeAndWait(Script& script, const Args& args);
Step blockAnimationEasing(Script& script, const Args& args);

}
