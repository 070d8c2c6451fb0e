/*
 * Gives the blocks of a programmable board their behaviour on the stage. Hats and commands go
 * through two shared functions that return Done at once, and sensor blocks give fixed answers
 * without reading their arguments. Only the wait, the packing of 25 lights into a number and the
 * mapping between ranges do real work; the image block hands its argument through. The wait is the
 * one block that keeps state between steps, as a BoardWait in the script's data.
 */
#include "runtime/blocks/devices/BoardBlocks.h"

#include "runtime/blocks/StepSupport.h"
#include "util/Time.h"

namespace runtime {

namespace {

constexpr int kLedCount = 25;

struct BoardWait {
    // On the clock of Utils::now(), with the time scale already applied.
    double endTime;
};

/// Its hats register nothing, so the scripts under them run only on the board.
Step onTheBoardOnly(Script&, const Args&) {
    return Step::Done;
}

/// A command whose work is done on the board alone.
Step nothingOnTheStage(Script&, const Args&) {
    return Step::Done;
}

}

bool _isMicroBit(const Script& script) {
    // Only the presence of the variable counts, whatever its value, even an empty one.
    return actorOf(script).getVariables().contains("hardware_micro_bit_id");
}

// Hats

Step registerVexlorVMButton(Script& script, const Args& args) {
    // The arguments are passed on but not read, here and in the hats below.
    return onTheBoardOnly(script, args);
}

Step registerVexlorVMLogo(Script& script, const Args& args) {
    return onTheBoardOnly(script, args);
}

Step registerVexlorVMMic(Script& script, const Args& args) {
    return onTheBoardOnly(script, args);
}

Step registerVexlorVMAccelGesture(Script& script, const Args& args) {
    return onTheBoardOnly(script, args);
}

Step registerVexlorVMRadio(Script& script, const Args& args) {
    return onTheBoardOnly(script, args);
}

Step registerVexlorVMConfigure(Script& script, const Args& args) {
    return onTheBoardOnly(script, args);
}

// What the board does in time

Step blockVexlorVMWait(Script& script, const Args& args) {
    // On the board actor the wait matters only in the compiled program.
    if (_isMicroBit(script)) return Step::Done;

    // Later steps find the end time and do not read the argument again. The negated test also ends
    // the wait if the end time is not a number, since "less than" is false for NaN.
    if (const auto* wait = script.getData<BoardWait>()) return waitUntil(!(Utils::now() < wait->endTime));

    // Milliseconds, unlike the seconds of the stage's own wait.
    const double milliseconds = args.number(0);
    // Written as a negation so that NaN takes this way out too, along with 0 and negative times.
    // The script still yields once, so a loop around such a wait gives others a turn.
    if (!(milliseconds > 0)) return Step::DoneAndYield;
    // With a time scale of 2, a wait of 500 ends 1000 after now.
    script.setData(BoardWait{Utils::now() + milliseconds * theRuntime().getTimeScale()});
    return Step::Wait;
}

// What the board computes

BlockValue valueVexlorVMLEDData(Script&, const Args& args) {
    // The top-left light ends in the highest bit, as in the compiled program.
    int bits = 0;
    // Light 0 is shifted 24 more times and ends in bit 24; light 24 ends in bit 0. Only the first
    // light on gives 16777216, only the last gives 1.
    for (int light = 0; light < kLedCount; ++light) {
        const bool on = args.boolean(light);
        bits = (bits << 1) | (on ? 1 : 0);
    }
    return bits;
}

BlockValue valueVexlorVMLEDImage(Script&, const Args& args) {
    return args.value(0);
}

BlockValue valueVexlorVMMapValue(Script&, const Args& args) {
    // In single precision, as the board computes it.
    const auto value = static_cast<float>(args.number(0));
    const auto fromLow = static_cast<float>(args.number(1));
    const auto fromHigh = static_cast<float>(args.number(2));
    const auto toLow = static_cast<float>(args.number(3));
    const auto toHigh = static_cast<float>(args.number(4));
    // For 5 in the range 0 to 10, mapped to 0 to 100, this is 5 * 100 = 500, and the result is 0 +
    // 500 / 10 = 50. Multiplying before dividing decides how single precision rounds, so the order
    // matters. Nothing is clamped: 15 gives 150.
    const float scaled = (value - fromLow) * (toHigh - toLow);
    const float result = toLow + scaled / (fromHigh - fromLow);
    return static_cast<double>(result);
}

// What only the board can sense: fixed answers on the stage

BlockValue valueVexlorVMLogoPressed(Script&, const Args&) {
    // Asks about the present and answers false; valueVexlorVMLogoWasPressed asks about the past
    // and answers true.
    return false;
}

BlockValue valueVexlorVMButtonPressed(Script&, const Args&) {
    return false;
}

BlockValue valueVexlorVMMicWasTriggered(Script&, const Args&) {
    // As "is logo pressed?": a stage has no microphone level to cross.
    return false;
}

BlockValue valueVexlorVMLogoWasPressed(Script&, const Args&) {
    // A fixed true, so a script that waits for a press goes on at its first test.
    return true;
}

BlockValue valueVexlorVMSerialRead(Script&, const Args&) {
    return true;
}

BlockValue valueVexlorVMButtonWasPressed(Script&, const Args&) {
    return true;
}

BlockValue valueVexlorVMAccelGesture(Script&, const Args&) {
    return true;
}

BlockValue valueVexlorVMSystemTime(Script&, const Args&) {
    // No clock is read: each call gives the same boolean.
    return true;
}

BlockValue valueVexlorVMRadioReceive(Script&, const Args&) {
    return true;
}

BlockValue valueVexlorVMRadioSignalStrength(Script&, const Args&) {
    return true;
}

BlockValue valueVexlorVMRadioGroup(Script&, const Args&) {
    // Does not depend on blockVexlorVMRadioSetGroup, which stores nothing.
    return true;
}

BlockValue valueVexlorVMI2CGet(Script&, const Args&) {
    return true;
}

BlockValue valueVexlorVMSPIRecv(Script&, const Args&) {
    return true;
}

BlockValue valueVexlorVMInputNumber(Script&, const Args&) {
    return true;
}

BlockValue valueVexlorVMSpriteCreate(Script&, const Args&) {
    // No sprite is made; the sprite commands below ignore their arguments, so none needs a handle.
    return true;
}

BlockValue valueVexlorVMSpriteProperty(Script&, const Args&) {
    return true;
}

BlockValue valueVexlorVMSpriteIsTouching(Script&, const Args&) {
    // Here and for the edge, no positions are compared.
    return true;
}

BlockValue valueVexlorVMSpriteIsTouchingEdge(Script&, const Args&) {
    return true;
}

BlockValue valueVexlorVMLEDAt(Script&, const Args&) {
    // Stays 0 after blockVexlorVMSetLED as well, since that keeps no state.
    return 0;
}

BlockValue valueVexlorVMAccel(Script&, const Args&) {
    return 0;
}

BlockValue valueVexlorVMMagnetometer(Script&, const Args&) {
    return 0;
}

BlockValue valueVexlorVMTemperature(Script&, const Args&) {
    return 0;
}

BlockValue valueVexlorVMLightVisible(Script&, const Args&) {
    return 0;
}

BlockValue valueVexlorVMLightIR(Script&, const Args&) {
    return 0;
}

BlockValue valueVexlorVMIOGet(Script&, const Args&) {
    // Not linked to blockVexlorVMIOSet: a value set there is not read back here.
    return 0;
}

BlockValue valueVexlorVMAnalogGet(Script&, const Args&) {
    return 0;
}

BlockValue valueVexlorVMMagnetometerHeading(Script&, const Args&) {
    // A floating-point 0, unlike the integer 0 of the sensors above.
    return 0.0;
}

// What only the board can do: nothing on the stage

Step blockVexlorVMSetMicTriggerLevel(Script& script, const Args& args) {
    // Like the commands after it, this neither reads its arguments nor waits; the first call
    // already returns Done.
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMSerialPrint(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMSetLED(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMSetLEDs(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMClearLEDs(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMSetLEDData(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMMagnetometerCalibrate(Script& script, const Args& args) {
    // Changes nothing for valueVexlorVMMagnetometerHeading, which keeps answering 0.0.
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMType(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMTypeLine(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMPressKey(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMHoldKey(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMReleaseKey(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMMouseMove(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMMousePress(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMMouseHold(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMMouseRelease(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMSay(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMSayAndWait(Script& script, const Args& args) {
    // Despite the wait in the name there is no Step::Wait: the script is not held up.
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMRadioSend(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMRadioSetGroup(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMRadioSetPower(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMRadioSetChannel(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMIOSet(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMAnalogSet(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMI2CSet(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMSPISend(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMSetTempo(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMRest(Script& script, const Args& args) {
    // Takes no time on the stage, unlike blockVexlorVMWait, so a tune made of notes and rests
    // passes at once.
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMPlayNote(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMPlaySong(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMPlayFrequency(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMSpriteDelete(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMSpriteSetImage(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMSpriteSetProperty(Script& script, const Args& args) {
    // Stores no property; valueVexlorVMSpriteProperty answers true before and after.
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMSpriteChangeProperty(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMSpriteMoveBy(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMSpriteTurnCW(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMSpriteTurnCCW(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

Step blockVexlorVMConfigure(Script& script, const Args& args) {
    return nothingOnTheStage(script, args);
}

}
