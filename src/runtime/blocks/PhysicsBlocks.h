/*
 * Declares the functions behind the physics blocks. Those that return a Step carry out a command,
 * those that return a BlockValue report a value, and both kinds take the running script and its
 * arguments. The last group takes plain doubles and, apart from gravity, the actor to change, so
 * it needs neither script nor arguments. That lets the property setters reach the same code by
 * name. The caller has to rule out NaN and infinity before it calls into that group.
 */
#pragma once

// Bodies, forces and collisions.

#include "runtime/model/StepFunction.h"

namespace runtime {

// A forward declaration is enough because the setters below take the actor by reference.
class Sprite;

Step registerSpriteCollision(Script& script, const Args& args);
BlockValue valuePhysicsGetProperty(Script& script, const Args& args);
Step blockPhysicsApply(Script& script, const Args& args);
Step blockPhysicsApplyXY(Script& script, const Args& args);
Step blockPhysicsSetActorActive(Script& script, const Args& args);
Step blockPhysicsSetActorStatic(Script& script, const Args& args);
Step blockPhysicsSetActorGeometry(Script& script, const Args& args);
BlockValue valuePhysicsCollidedWithSprite(Script& script, const Args& args);
BlockValue valuePhysicsCollidedWithName(Script& script, const Args& args);
BlockValue valuePhysicsTouchingActor(Script& script, const Args& args);
Step blockPhysicsApplyForce(Script& script, const Args& args);
Step blockPhysicsApplyImpulse(Script& script, const Args& args);
Step blockPhysicsApplyForceAngle(Script& script, const Args& args);
Step blockPhysicsApplyImpulseAngle(Script& script, const Args& args);
Step blockPhysicsApplyForceXY(Script& script, const Args& args);
Step blockPhysicsApplyImpulseXY(Script& script, const Args& args);
Step blockPhysicsApplyTorque(Script& script, const Args& args);
Step blockPhysicsSetActive(Script& script, const Args& args);
Step blockPhysicsSetStatic(Script& script, const Args& args);
Step blockPhysicsSetGeometry(Script& script, const Args& args);
Step blockPhysicsSetDensity(Script& script, const Args& args);
Step blockPhysicsSetFriction(Script& script, const Args& args);
Step blockPhysicsSetRestitution(Script& script, const Args& args);
Step blockPhysicsSetAngularDamping(Script& script, const Args& args);
Step blockPhysicsSetAngularVelocity(Script& script, const Args& args);
Step blockPhysicsSetLinearDamping(Script& script, const Args& args);
Step blockPhysicsSetLinearVelocity(Script& script, const Args& args);
Step blockPhysicsSetLinearVelocityXY(Script& script, const Args& args);
BlockValue valuePhysicsDensity(Script& script, const Args& args);
BlockValue valuePhysicsFriction(Script& script, const Args& args);
BlockValue valuePhysicsRestitution(Script& script, const Args& args);
BlockValue valuePhysicsAngularVelocity(Script& script, const Args& args);
BlockValue valuePhysicsInertia(Script& script, const Args& args);
BlockValue valuePhysicsIsAwake(Script& script, const Args& args);
BlockValue valuePhysicsIsActive(Script& script, const Args& args);
BlockValue valuePhysicsXVelocity(Script& script, const Args& args);
BlockValue valuePhysicsYVelocity(Script& script, const Args& args);
BlockValue valuePhysicsAngularDamping(Script& script, const Args& args);
BlockValue valuePhysicsLinearDamping(Script& script, const Args& args);
Step blockPhysicsSetGravity(Script& script, const Args& args);
BlockValue valuePhysicsXGravity(Script& script, const Args& args);
BlockValue valuePhysicsYGravity(Script& script, const Args& args);
Step blockPhysicsStart(Script& script, const Args& args);
Step blockPhysicsStop(Script& script, const Args& args);

// What the blocks above do once they have finite numbers. The property blocks do the same.
void _doBlockPhysicsSetDensity(Sprite& actor, double density);
// The shape of one actor and one double is also what the property setters' table stores pointers
// to, so changing a parameter or the return type here stops that table from compiling.
void _doBlockPhysicsSetFriction(Sprite& actor, double friction);
void _doBlockPhysicsSetRestitution(Sprite& actor, double restitution);
void _doBlockPhysicsSetLinearDamping(Sprite& actor, double damping);
void _doBlockPhysicsSetAngularDamping(Sprite& actor, double damping);
void _doBlockPhysicsSetAngularVelocity(Sprite& actor, double velocity);
// Takes both components, so a caller that changes one axis passes the current value of the other.
// For a body moving at (3, -2), setting x to 5 means a call with 5 and -2.
void _doBlockPhysicsSetLinearVelocity(Sprite& actor, double x, double y);
void _doBlockPhysicsSetGravity(double x, double y);

}
