/*
 * Declares one handler for each block of the hub, in two shapes: commands return a `Step` and
 * reporters return a `BlockValue`. The motor commands work together through stored state, so power
 * and direction may be set before the motor is switched on.
 */
#pragma once

// The motor, light, sensors and tones of a WeDo 2.0 hub.

#include "runtime/model/StepFunction.h"

namespace runtime {

// Runs at a fixed power for at most 20 seconds.
Step blockWedo2RunMotorFor(Script& script, const Args& args);
Step blockWedo2SetMotorPower(Script& script, const Args& args);
Step blockWedo2SetMotorDirection(Script& script, const Args& args);
Step blockWedo2MotorOn(Script& script, const Args& args);
Step blockWedo2MotorOff(Script& script, const Args& args);
Step blockWedo2MotorDrift(Script& script, const Args& args);
BlockValue valueWedo2MotorPower(Script& script, const Args& args);
BlockValue valueWedo2MotorDirection(Script& script, const Args& args);
BlockValue valueWedo2ConnectedTo(Script& script, const Args& args);
Step blockWedo2SetLightColor(Script& script, const Args& args);
BlockValue valueWedo2TiltSensorDirection(Script& script, const Args& args);
Step blockWedo2SetTiltSensorMode(Script& script, const Args& args);
BlockValue valueWedo2TiltSensorMode(Script& script, const Args& args);
// Takes the axis as text, "x" or "y"; the bump count also knows "z".
BlockValue valueWedo2TiltSensorAngle(Script& script, const Args& args);
BlockValue valueWedo2TiltSensorBumpCount(Script& script, const Args& args);
Step blockWedo2SensorReset(Script& script, const Args& args);
BlockValue valueWedo2MotionSensorDistance(Script& script, const Args& args);
Step blockWedo2SetMotionSensorMode(Script& script, const Args& args);
BlockValue valueWedo2MotionSensorMode(Script& script, const Args& args);
BlockValue valueWedo2MotionSensorCount(Script& script, const Args& args);
// Takes the pitch in hertz as its first argument. Pitch and duration are limited to 1500 hertz and
// 20 seconds.
Step blockWedo2PlayToneFor(Script& script, const Args& args);
Step blockWedo2StopTone(Script& script, const Args& args);

}
