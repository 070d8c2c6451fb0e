/*
 * Lists the stage's side of the board blocks. Names starting with "register" are hats, "block" are
 * commands and "value" are reporters. Of the commands only the wait can hold a script up; the
 * others return Done at once. The reporters do not touch the script, and most give a fixed answer,
 * so the order in which they are called makes no difference.
 */
#pragma once

// What the blocks of a programmable board do on the stage. The board itself runs their compiled form.

#include "runtime/model/StepFunction.h"

namespace runtime {

/// Whether the actor of the script stands for the board.
bool _isMicroBit(const Script& script);

// Hats return Done without registering anything, so no event on the stage starts the scripts below
// them.
Step registerVexlorVMButton(Script& script, const Args& args);
Step registerVexlorVMLogo(Script& script, const Args& args);
BlockValue valueVexlorVMLogoPressed(Script& script, const Args& args);
BlockValue valueVexlorVMLogoWasPressed(Script& script, const Args& args);
Step registerVexlorVMMic(Script& script, const Args& args);
Step blockVexlorVMSetMicTriggerLevel(Script& script, const Args& args);
// False, unlike the "was pressed" questions about logo and button, which answer true.
BlockValue valueVexlorVMMicWasTriggered(Script& script, const Args& args);
Step blockVexlorVMSerialPrint(Script& script, const Args& args);
BlockValue valueVexlorVMSerialRead(Script& script, const Args& args);
// Takes milliseconds. It is to be called again for as long as it answers Wait; on the actor of the
// board it is done at once.
Step blockVexlorVMWait(Script& script, const Args& args);
Step blockVexlorVMSetLED(Script& script, const Args& args);
// 0 on the stage, whatever the LED commands were given.
BlockValue valueVexlorVMLEDAt(Script& script, const Args& args);
Step blockVexlorVMSetLEDs(Script& script, const Args& args);
Step blockVexlorVMClearLEDs(Script& script, const Args& args);
Step blockVexlorVMSetLEDData(Script& script, const Args& args);
// Expects 25 booleans as arguments 0 to 24 and returns an integer from 0 to 33554431, the first
// light in the highest bit.
BlockValue valueVexlorVMLEDData(Script& script, const Args& args);
// Returns argument 0 as it is, without checking that it is an image.
BlockValue valueVexlorVMLEDImage(Script& script, const Args& args);
BlockValue valueVexlorVMButtonPressed(Script& script, const Args& args);
BlockValue valueVexlorVMButtonWasPressed(Script& script, const Args& args);
Step registerVexlorVMAccelGesture(Script& script, const Args& args);
BlockValue valueVexlorVMAccelGesture(Script& script, const Args& args);
BlockValue valueVexlorVMAccel(Script& script, const Args& args);
Step blockVexlorVMMagnetometerCalibrate(Script& script, const Args& args);
BlockValue valueVexlorVMMagnetometerHeading(Script& script, const Args& args);
BlockValue valueVexlorVMMagnetometer(Script& script, const Args& args);
BlockValue valueVexlorVMTemperature(Script& script, const Args& args);
BlockValue valueVexlorVMLightVisible(Script& script, const Args& args);
BlockValue valueVexlorVMLightIR(Script& script, const Args& args);
// The keyboard and mouse commands have no effect on the stage: no key or button state is kept, so
// a hold needs no release.
Step blockVexlorVMType(Script& script, const Args& args);
Step blockVexlorVMTypeLine(Script& script, const Args& args);
Step blockVexlorVMPressKey(Script& script, const Args& args);
Step blockVexlorVMHoldKey(Script& script, const Args& args);
Step blockVexlorVMReleaseKey(Script& script, const Args& args);
Step blockVexlorVMMouseMove(Script& script, const Args& args);
Step blockVexlorVMMousePress(Script& script, const Args& args);
Step blockVexlorVMMouseHold(Script& script, const Args& args);
Step blockVexlorVMMouseRelease(Script& script, const Args& args);
BlockValue valueVexlorVMSystemTime(Script& script, const Args& args);
Step blockVexlorVMSay(Script& script, const Args& args);
Step blockVexlorVMSayAndWait(Script& script, const Args& args);
Step registerVexlorVMRadio(Script& script, const Args& args);
Step blockVexlorVMRadioSend(Script& script, const Args& args);
BlockValue valueVexlorVMRadioReceive(Script& script, const Args& args);
BlockValue valueVexlorVMRadioSignalStrength(Script& script, const Args& args);
Step blockVexlorVMRadioSetGroup(Script& script, const Args& args);
BlockValue valueVexlorVMRadioGroup(Script& script, const Args& args);
Step blockVexlorVMRadioSetPower(Script& script, const Args& args);
Step blockVexlorVMRadioSetChannel(Script& script, const Args& args);
Step blockVexlorVMIOSet(Script& script, const Args& args);
BlockValue valueVexlorVMIOGet(Script& script, const Args& args);
Step blockVexlorVMAnalogSet(Script& script, const Args& args);
BlockValue valueVexlorVMAnalogGet(Script& script, const Args& args);
Step blockVexlorVMI2CSet(Script& script, const Args& args);
BlockValue valueVexlorVMI2CGet(Script& script, const Args& args);
Step blockVexlorVMSPISend(Script& script, const Args& args);
BlockValue valueVexlorVMSPIRecv(Script& script, const Args& args);
BlockValue valueVexlorVMInputNumber(Script& script, const Args& args);
// Arguments in order: value, source low, source high, target low, target high. A value outside the
// source range is extrapolated, and the target may run backwards: 2 in 0 to 10, mapped to 100 to
// 0, gives 80.
BlockValue valueVexlorVMMapValue(Script& script, const Args& args);
Step blockVexlorVMSetTempo(Script& script, const Args& args);
Step blockVexlorVMRest(Script& script, const Args& args);
Step blockVexlorVMPlayNote(Script& script, const Args& args);
Step blockVexlorVMPlaySong(Script& script, const Args& args);
Step blockVexlorVMPlayFrequency(Script& script, const Args& args);
// Returns true rather than something that names a sprite.
BlockValue valueVexlorVMSpriteCreate(Script& script, const Args& args);
Step blockVexlorVMSpriteDelete(Script& script, const Args& args);
Step blockVexlorVMSpriteSetImage(Script& script, const Args& args);
Step blockVexlorVMSpriteSetProperty(Script& script, const Args& args);
Step blockVexlorVMSpriteChangeProperty(Script& script, const Args& args);
BlockValue valueVexlorVMSpriteProperty(Script& script, const Args& args);
Step blockVexlorVMSpriteMoveBy(Script& script, const Args& args);
Step blockVexlorVMSpriteTurnCW(Script& script, const Args& args);
Step blockVexlorVMSpriteTurnCCW(Script& script, const Args& args);
BlockValue valueVexlorVMSpriteIsTouching(Script& script, const Args& args);
BlockValue valueVexlorVMSpriteIsTouchingEdge(Script& script, const Args& args);
// The hat, which is separate from the command blockVexlorVMConfigure below; neither keeps a
// setting on the stage.
Step registerVexlorVMConfigure(Script& script, const Args& args);
Step blockVexlorVMConfigure(Script& script, const Args& args);

}
