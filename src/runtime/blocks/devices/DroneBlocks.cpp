/*
 * Translates drone blocks into calls on the static functions of CppARDrone. Single commands go
 * through sendIfOpen or test shut() first; moves, turns and pictures are handed to the wait
 * helpers together with what starts them and what ends them. A waiting block is called again on
 * later steps, so what has to outlast one step is kept in the script's data, as with GrabberWait.
 * Speed is shared through an actor variable: blockDroneSetSpeed stores it and startMoving reads it
 * through storedSpeed.
 */
#include "runtime/blocks/devices/DroneBlocks.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "devices/CppARDrone.h"
#include "runtime/blocks/Scopes.h"
#include "runtime/blocks/StepSupport.h"
#include "runtime/scheduler/BlockUtils.h"

namespace runtime {

using data::CppARDrone;

namespace {

constexpr int kDefaultSpeed = 50;
constexpr int kMaxSpeed = 100;
constexpr double kFlipMilliseconds = 2500;
constexpr size_t kMaxNameBytes = 10;
constexpr std::string_view kUnnamed = "Undefined";

template <class Code>
struct Choice {
    std::string_view text;
    Code code;
};

// clang-format off
constexpr Choice<data::FlyingMode> b2tFlyingMode[] = {
    {"quadcopter", data::FlyingMode::Quadcopter},
    {"plane forward", data::FlyingMode::PlaneForward},
    {"plane backward", data::FlyingMode::PlaneBackward},
};

constexpr Choice<data::PlaneSpeed> b2tPlaneSpeed[] = {
    {"low", data::PlaneSpeed::Low},
    {"medium", data::PlaneSpeed::Medium},
    {"high", data::PlaneSpeed::High},
};

constexpr Choice<data::DroneAnimation> kFlips[] = {
    {"flip backward", data::DroneAnimation::FlipBackward},
    {"flip left", data::DroneAnimation::FlipLeft},
    {"flip right", data::DroneAnimation::FlipRight},
};
// clang-format on

/// The first choice when the text is none of them.
template <class Code, size_t Count>
Code lookUp(const Choice<Code> (&choices)[Count], std::string_view text) {
    // Unmatched text gives Code{}, the code whose value is zero; the order of the rows plays no
    // part.
    const auto found = std::ranges::find(choices, text, &Choice<Code>::text);
    return found == std::end(choices) ? Code{} : found->code;
}

// True when this script cannot use the drone; the callers here then return Done without sending,
// so the script goes on.
bool shut(const Script& script) {
    return gMiniDroneHW.unsupported(script);
}

/// Sends one command, unless the drone cannot be used.
template <class Command>
Step sendIfOpen(const Script& script, Command command) {
    // The command runs inside this call, so it may capture the caller's locals by reference.
    if (!shut(script)) command();
    return Step::Done;
}

int storedSpeed(const Script& script) {
    const BlockValue* speed = actorOf(script).getVariables().find("hardware_drone_speed");
    // Clamped on reading as well, so the range holds whatever the variable contains: 150 gives
    // 100, -5 gives 0.
    return std::clamp(speed ? speed->getInteger() : kDefaultSpeed, 0, kMaxSpeed);
}

Step startMoving(const Script& script, void (*move)(int)) {
    // The speed is looked up only when the command is really sent. No stop is arranged here, so
    // ending the movement is left to a later command.
    return sendIfOpen(script, [&] { move(storedSpeed(script)); });
}

Step moveFor(Script& script, const Args& args, void (*move)(int)) {
    // Unlike startMoving, this passes the stop along with the move, and leaves the timing to
    // blockWaitAndSettle.
    return blockWaitAndSettle(script, args, move, CppARDrone::stop);
}

/// Half a second for each 90 degrees, after a second to begin.
double turnMilliseconds(const BlockValue& angle) {
    // The sign does not change the time, so -90 takes as long as 90: 1000 + 500 = 1500. For 180
    // degrees it is 2000.
    const float degrees = std::fabs(static_cast<float>(angle.getDouble()));
    return 1000 + (degrees / 90.0f * 0.5f) * 1000.0f;
}

Step turnBy(Script& script, const Args& args, void (*turn)(int)) {
    // The drone gets the angle as an integer, while the time is worked out from its floating-point
    // value. The function pointer is captured by value, so the lambda does not depend on this
    // call's parameter.
    return blockWait(
        script, args, [turn](const BlockValue& angle) { turn(angle.getInteger()); }, turnMilliseconds);
}

/// Sends a limit, first made to fit between `low` and `high`.
Step setLimit(const Script& script, const Args& args, void (*set)(float), float low, float high) {
    if (shut(script)) return Step::Done;
    // std::clamp needs low to be no greater than high, which holds for the four pairs of limits
    // passed below.
    const auto limit = static_cast<float>(args.number(0));
    set(std::clamp(limit, low, high));
    return Step::Done;
}

/// Only printable ASCII, and not too long for the drone to show.
std::string productName(std::string_view text) {
    std::string name;
    for (const char each : text) {
        // The cast to unsigned char is needed because std::isprint is undefined for negative
        // values other than EOF. Bytes of a non-ASCII letter are each dropped, so "Drohne Zähler"
        // becomes "Drohne Zhler".
        if (std::isprint(static_cast<unsigned char>(each)) && static_cast<unsigned char>(each) < 0x80) name += each;
    }
    if (name.empty()) name = kUnnamed;
    // What is left has one byte per character, so cutting cannot split one: "Drohne Zhler" ends as
    // "Drohne Zhl". kUnnamed has 9 bytes and fits.
    return name.substr(0, kMaxNameBytes);
}

struct GrabberWait {
    int expectedState;
};

}

// Flight

Step blockDroneTakeOff(Script& script, const Args&) {
    // Ends in any state but TakingOff, so a take-off that turns into something else, such as a
    // landing, also lets the script go on. blockDroneLand works the same way with Landing.
    return simpleBlockWait(script, CppARDrone::takeoff, [] { return CppARDrone::getState() != CppARDrone::TakingOff; });
}

Step blockDroneLand(Script& script, const Args&) {
    return simpleBlockWait(script, CppARDrone::land, [] { return CppARDrone::getState() != CppARDrone::Landing; });
}

Step blockDroneStop(Script& script, const Args&) {
    return sendIfOpen(script, CppARDrone::stop);
}

Step blockDroneEmergency(Script& script, const Args&) {
    return sendIfOpen(script, CppARDrone::emergency);
}

Step blockDroneSetSpeed(Script& script, const Args& args) {
    if (shut(script)) return Step::Done;
    // Nothing is sent to the drone here; the value takes effect when a later move reads it.
    const int speed = std::clamp(args.integer(0), 0, kMaxSpeed);
    actorOf(script).getVariables().set("hardware_drone_speed", speed);
    return Step::Done;
}

Step blockDroneForward(Script& script, const Args& args) {
    return moveFor(script, args, CppARDrone::forward);
}

Step blockDroneBackward(Script& script, const Args& args) {
    return moveFor(script, args, CppARDrone::backward);
}

Step blockDroneLeft(Script& script, const Args& args) {
    return moveFor(script, args, CppARDrone::left);
}

Step blockDroneRight(Script& script, const Args& args) {
    return moveFor(script, args, CppARDrone::right);
}

Step blockDroneUp(Script& script, const Args& args) {
    return moveFor(script, args, CppARDrone::up);
}

Step blockDroneDown(Script& script, const Args& args) {
    return moveFor(script, args, CppARDrone::down);
}

Step blockDroneTurnCW(Script& script, const Args& args) {
    // rotateRight is given an angle; blockDroneStartRotateRight uses rotateRightAtSpeed because
    // startMoving passes a speed.
    return turnBy(script, args, CppARDrone::rotateRight);
}

Step blockDroneTurnCCW(Script& script, const Args& args) {
    return turnBy(script, args, CppARDrone::rotateLeft);
}

Step blockDroneAnimation(Script& script, const Args& args) {
    return blockWait(
        script, args, [](const BlockValue& flip) { CppARDrone::performAnimation(lookUp(kFlips, flip.getString())); },
        [](const BlockValue&) { return kFlipMilliseconds; });
}

BlockValue valueDroneConnected(Script&, const Args&) {
    // Asked directly, without the test in shut() that holds commands back.
    return CppARDrone::isConnected();
}

// Moving until told otherwise

Step blockDroneStartForward(Script& script, const Args&) {
    return startMoving(script, CppARDrone::forward);
}

Step blockDroneStartBackward(Script& script, const Args&) {
    return startMoving(script, CppARDrone::backward);
}

Step blockDroneStartLeft(Script& script, const Args&) {
    return startMoving(script, CppARDrone::left);
}

Step blockDroneStartRight(Script& script, const Args&) {
    return startMoving(script, CppARDrone::right);
}

Step blockDroneStartUp(Script& script, const Args&) {
    return startMoving(script, CppARDrone::up);
}

Step blockDroneStartDown(Script& script, const Args&) {
    return startMoving(script, CppARDrone::down);
}

Step blockDroneStartRotateLeft(Script& script, const Args&) {
    return startMoving(script, CppARDrone::rotateLeftAtSpeed);
}

Step blockDroneStartRotateRight(Script& script, const Args&) {
    return startMoving(script, CppARDrone::rotateRightAtSpeed);
}

// Pictures

Step blockDroneTakePicture(Script& script, const Args&) {
    // The second function tells whether the picture has been taken; the fetching and deleting
    // blocks follow the same pattern.
    return simpleBlockWait(script, CppARDrone::takePicture, CppARDrone::takePictureCompleted);
}

Step blockDroneFetchPicture(Script& script, const Args&) {
    return simpleBlockWait(script, CppARDrone::fetchPicture, CppARDrone::fetchPictureCompleted);
}

Step blockDroneDeletePicture(Script& script, const Args&) {
    return simpleBlockWait(script, CppARDrone::deletePicture, CppARDrone::deletePictureCompleted);
}

Step blockDroneDeleteAllPictures(Script& script, const Args&) {
    return simpleBlockWait(script, CppARDrone::deleteAllPictures, CppARDrone::deleteAllPicturesCompleted);
}

Step blockDroneVarSetNumPictures(Script& script, const Args& args) {
    return simpleBlockWait(script, CppARDrone::getNumPictures, [&] {
        // The test also does the storing. The count is assigned only once it has arrived, and
        // before true ends the wait, so the next block can use it.
        if (!CppARDrone::getNumPicturesCompleted()) return false;
        // The socket names the variable, so it is read only now, as the set block reads it.
        assignVariable(script, variableOrListName(args, 0), CppARDrone::numPictures());
        return true;
    });
}

// Limits

Step blockDroneSetMaxRotationRate(Script& script, const Args& args) {
    // 400 is sent as 360 and 10 as 50.
    return setLimit(script, args, CppARDrone::setMaxRotationRate, 50, 360);
}

Step blockDroneSetMaxVerticalSpeed(Script& script, const Args& args) {
    return setLimit(script, args, CppARDrone::setMaxVerticalSpeed, 0.5f, 2);
}

Step blockDroneSetMaxAltitude(Script& script, const Args& args) {
    return setLimit(script, args, CppARDrone::setMaxAltitude, 2, 10);
}

Step blockDroneSetMaxTilt(Script& script, const Args& args) {
    return setLimit(script, args, CppARDrone::setMaxTilt, 5, 25);
}

Step blockDroneSetWheels(Script& script, const Args& args) {
    if (shut(script)) return Step::Done;
    CppARDrone::setWheels(args.boolean(0));
    return Step::Done;
}

Step blockDroneSendPCMD(Script& script, const Args& args) {
    if (shut(script)) return Step::Done;
    const bool enabled = args.boolean(0);
    const int roll = args.integer(1);
    const int pitch = args.integer(2);
    const int yaw = args.integer(3);
    const int gaz = args.integer(4);
    // Sent as given: the four values are neither clamped nor combined with the stored speed.
    CppARDrone::sendPCMD(enabled, roll, pitch, yaw, gaz);
    return Step::Done;
}

Step blockDroneSetProductName(Script& script, const Args& args) {
    return simpleBlockWait(
        script, [&] { CppARDrone::setProductName(productName(args.text(0))); }, CppARDrone::setProductNameCompleted);
}

// What some models have

BlockValue valueDroneHasGrabber(Script&, const Args&) {
    return CppARDrone::hasGrabber();
}

Step blockDroneControlGrabber(Script& script, const Args& args) {
    const auto start = [&] {
        const bool open = args.text(0) == "open";
        // The wanted state goes into the script first, for isDone to compare with on later steps,
        // when this step's locals are gone.
        script.setData(GrabberWait{open ? CppARDrone::kGrabberOpen : CppARDrone::kGrabberClosed});
        CppARDrone::controlGrabber(open ? data::GrabberCommand::Open : data::GrabberCommand::Close);
    };
    const auto isDone = [&] {
        const auto* wait = script.getData<GrabberWait>();
        // With nothing stored there is nothing to wait for.
        return !wait || CppARDrone::getGrabberState() == wait->expectedState;
    };
    return simpleBlockWait(script, start, isDone);
}

BlockValue valueDroneHasCannon(Script&, const Args&) {
    return CppARDrone::hasCannon();
}

Step blockDroneControlCannon(Script& script, const Args&) {
    // Over when the cannon reports ready, not as soon as the shot is sent.
    return simpleBlockWait(
        script, [] { CppARDrone::controlCannon(data::CannonCommand::Fire); },
        [] { return CppARDrone::getCannonState() == CppARDrone::kCannonReady; });
}

Step blockDroneSetFlyingMode(Script& script, const Args& args) {
    if (shut(script)) return Step::Done;
    CppARDrone::setFlyingMode(lookUp(b2tFlyingMode, args.text(0)));
    return Step::Done;
}

Step blockDroneSetPlaneSpeed(Script& script, const Args& args) {
    if (shut(script)) return Step::Done;
    CppARDrone::setPlaneSpeed(lookUp(b2tPlaneSpeed, args.text(0)));
    return Step::Done;
}

// Not in the palette

Step blockDroneResetSettings(Script& script, const Args&) {
    // This and the two commands below are sent with no wait for the drone to finish.
    return sendIfOpen(script, CppARDrone::resetSettings);
}

Step blockDroneTestBlink(Script& script, const Args&) {
    return sendIfOpen(script, CppARDrone::testBlink);
}

Step blockDroneReboot(Script& script, const Args&) {
    return sendIfOpen(script, CppARDrone::reboot);
}

}
