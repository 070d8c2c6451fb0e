#pragma once

// Every block kind that the board compiler knows, in the order of its dispatch table. Each name is also the
// name of the `Codegen` member that compiles it.

// clang-format off
#define CODEGEN_HANDLERS(X)                                                                                      \
    X(registerFlagTrigger) X(registerBroadcastTrigger) X(blockControlBroadcast) X(blockControlBroadcastWait)    \
    X(registerTiltTrigger) X(blockControlBlock) X(registerFunction) X(blockControlCall) X(valueControlCall)      \
    X(blockControlReturn) X(blockControlScriptVar) X(valueScriptVar) X(valueParam) X(valueVar) X(valueList)    \
    X(blockControlForever) X(blockControlRepeat) X(blockControlForeverIf) X(blockControlIf)                    \
    X(blockControlIfElse) X(valueControlIfElse) X(blockControlWhile) X(blockControlRepeatUntil)                \
    X(blockControlFor) X(blockControlForEach) X(blockControlBreak) X(blockControlContinue)                     \
    X(blockControlWaitUntil) X(blockControlComment) X(blockControlInlineComment) X(valueOpAdd)                  \
    X(valueOpSubtract) X(valueOpMultiply) X(valueOpDivide) X(valueOpMod) X(valueOpLess) X(valueOpEqual)        \
    X(valueOpGreater) X(valueOpAnd) X(valueOpOr) X(valueOpBitAnd) X(valueOpBitOr) X(valueOpNot)                \
    X(valueOpBitNot) X(valueOpBinary) X(valueOpMath) X(valueOpMath2) X(valueOpConstants) X(valueOpJoin)         \
    X(valueOpLetter) X(valueOpLength) X(valueOpTextSubstring) X(valueOpRandom) X(blockVarSet)                  \
    X(blockVarChangeBy) X(blockListAdd) X(blockListDel) X(blockListInsert) X(blockListReplace)                 \
    X(valueListItem) X(valueListLength) X(valueListContains) X(valueOpTextOrd) X(valueOpTextOrdAsLetter)        \
    X(registerVexlorVMButton) X(registerVexlorVMLogo) X(valueVexlorVMLogoPressed)                              \
    X(valueVexlorVMLogoWasPressed) X(registerVexlorVMMic) X(blockVexlorVMSetMicTriggerLevel)                   \
    X(valueVexlorVMMicWasTriggered) X(blockVexlorVMSerialPrint) X(valueVexlorVMSerialRead) X(blockVexlorVMWait) \
    X(blockVexlorVMSetLED) X(valueVexlorVMLEDAt) X(blockVexlorVMSetLEDs) X(blockVexlorVMClearLEDs)             \
    X(blockVexlorVMSetLEDData) X(valueVexlorVMLEDData) X(valueVexlorVMLEDImage) X(valueVexlorVMButtonPressed)   \
    X(valueVexlorVMButtonWasPressed) X(registerVexlorVMAccelGesture) X(valueVexlorVMAccelGesture)              \
    X(valueVexlorVMAccel) X(blockVexlorVMMagnetometerCalibrate) X(valueVexlorVMMagnetometerHeading)            \
    X(valueVexlorVMMagnetometer) X(valueVexlorVMTemperature) X(valueVexlorVMLightVisible)                       \
    X(valueVexlorVMLightIR) X(blockVexlorVMType) X(blockVexlorVMTypeLine) X(blockVexlorVMPressKey)             \
    X(blockVexlorVMHoldKey) X(blockVexlorVMReleaseKey) X(blockVexlorVMMouseMove) X(blockVexlorVMMousePress)     \
    X(blockVexlorVMMouseHold) X(blockVexlorVMMouseRelease) X(valueVexlorVMSystemTime) X(blockVexlorVMSay)       \
    X(blockVexlorVMSayAndWait) X(registerVexlorVMRadio) X(blockVexlorVMRadioSend) X(valueVexlorVMRadioReceive)  \
    X(valueVexlorVMRadioSignalStrength) X(blockVexlorVMRadioSetGroup) X(valueVexlorVMRadioGroup)               \
    X(blockVexlorVMRadioSetPower) X(blockVexlorVMRadioSetChannel) X(blockVexlorVMIOSet) X(valueVexlorVMIOGet)   \
    X(blockVexlorVMAnalogSet) X(valueVexlorVMAnalogGet) X(blockVexlorVMI2CSet) X(valueVexlorVMI2CGet)          \
    X(blockVexlorVMSPISend) X(valueVexlorVMSPIRecv) X(valueVexlorVMInputNumber) X(valueVexlorVMMapValue)        \
    X(blockVexlorVMSetTempo) X(blockVexlorVMRest) X(blockVexlorVMPlayNote) X(blockVexlorVMPlaySong)            \
    X(blockVexlorVMPlayFrequency) X(valueVexlorVMSpriteCreate) X(blockVexlorVMSpriteDelete)                    \
    X(blockVexlorVMSpriteSetImage) X(blockVexlorVMSpriteSetProperty) X(blockVexlorVMSpriteChangeProperty)       \
    X(valueVexlorVMSpriteProperty) X(blockVexlorVMSpriteMoveBy) X(blockVexlorVMSpriteTurnCW)                   \
    X(blockVexlorVMSpriteTurnCCW) X(valueVexlorVMSpriteIsTouching) X(valueVexlorVMSpriteIsTouchingEdge)        \
    X(registerVexlorVMConfigure) X(blockVexlorVMConfigure)
// clang-format on
