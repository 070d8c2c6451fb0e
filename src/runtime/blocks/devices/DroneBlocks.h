/*
 * Declares the functions behind the mini-drone blocks, which share one parameter list: the running
 * script and the block's arguments. Commands return a Step, by which the script learns how to go
 * on, and the three reporters return a BlockValue for another block to use. As the signatures are
 * alike, the compiler does not notice when one command is put in the place of another, so a block
 * has to be matched to its function by name.
 */
#pragma once

// Flying a mini-drone.

#include "runtime/model/StepFunction.h"

namespace runtime {

Step blockDroneTakeOff(Script& script, const Args& args);
Step blockDroneLand(Script& script, const Args& args);
Step blockDroneStop(Script& script, const Args& args);
Step blockDroneEmergency(Script& script, const Args& args);
Step blockDroneSetSpeed(Script& script, const Args& args);
Step blockDroneForward(Script& script, const Args& args);
Step blockDroneBackward(Script& script, const Args& args);
Step blockDroneLeft(Script& script, const Args& args);
Step blockDroneRight(Script& script, const Args& args);
Step blockDroneTurnCW(Script& script, const Args& args);
Step blockDroneTurnCCW(Script& script, const Args& args);
Step blockDroneAnimation(Script& script, const Args& args);
Step blockDroneUp(Script& script, const Args& args);
Step blockDroneDown(Script& script, const Args& args);
// A reporter: its answer is the return value, so it cannot stand where a Step is expected.
BlockValue valueDroneConnected(Script& script, const Args& args);
// The Start functions are separate from the plain moves above and take the same parameters, so
// swapping a pair such as blockDroneForward and blockDroneStartForward still compiles.
Step blockDroneStartForward(Script& script, const Args& args);
Step blockDroneStartBackward(Script& script, const Args& args);
Step blockDroneStartLeft(Script& script, const Args& args);
Step blockDroneStartRight(Script& script, const Args& args);
Step blockDroneStartUp(Script& script, const Args& args);
Step blockDroneStartDown(Script& script, const Args& args);
Step blockDroneStartRotateLeft(Script& script, const Args& args);
Step blockDroneStartRotateRight(Script& script, const Args& args);
Step blockDroneTakePicture(Script& script, const Args& args);
Step blockDroneFetchPicture(Script& script, const Args& args);
Step blockDroneDeletePicture(Script& script, const Args& args);
Step blockDroneDeleteAllPictures(Script& script, const Args& args);
// Returns a Step, so unlike the reporters it cannot hand a number back as its own value.
Step blockDroneVarSetNumPictures(Script& script, const Args& args);
Step blockDroneSetMaxRotationRate(Script& script, const Args& args);
Step blockDroneSetMaxVerticalSpeed(Script& script, const Args& args);
Step blockDroneSetMaxAltitude(Script& script, const Args& args);
Step blockDroneSetMaxTilt(Script& script, const Args& args);
Step blockDroneSetWheels(Script& script, const Args& args);
Step blockDroneSendPCMD(Script& script, const Args& args);
Step blockDroneSetProductName(Script& script, const Args& args);
// The question and the command are two functions here, as with the cannon below: the reporter
// gives a value, the control function a Step.
BlockValue valueDroneHasGrabber(Script& script, const Args& args);
Step blockDroneControlGrabber(Script& script, const Args& args);
BlockValue valueDroneHasCannon(Script& script, const Args& args);
Step blockDroneControlCannon(Script& script, const Args& args);
Step blockDroneSetFlyingMode(Script& script, const Args& args);
Step blockDroneSetPlaneSpeed(Script& script, const Args& args);

// Kept for the drone's own use; no block of the palette runs them.
Step blockDroneResetSettings(Script& script, const Args& args);
Step blockDroneTestBlink(Script& script, const Args& args);
Step blockDroneReboot(Script& script, const Args& args);

}
