/*
 * Turns block arguments into calls on the hub driver `CppWedo2` and on the motor state that
 * `Wedo2XPlatform` stores. Power, direction and an on flag live in that stored state: the setters
 * change it, and the motor is told at once only while the flag is on. The timed blocks hand a
 * start, a duration and a stop callback to a wait helper instead of waiting here. Numbers are
 * clamped before use where this code sets a range, and sensor readings are passed on as block
 * values.
 */
#include "runtime/blocks/devices/Wedo2Blocks.h"

#include <algorithm>
#include <cstdlib>

#include "devices/CppWedo2.h"
#include "devices/Wedo2XPlatform.h"
#include "runtime/blocks/StepSupport.h"
#include "runtime/scheduler/BlockUtils.h"

namespace runtime {

using data::CppWedo2;
using data::Wedo2XPlatform;

namespace {

/// "run motor for" ignores the power that the blocks set.
constexpr int kRunPower = 50;
// Agrees with `kMaxToneSeconds`: the wait is counted in milliseconds and the tone in seconds, so
// change both together or the wait and the tone will differ in length.
constexpr double kMaxMilliseconds = 20000;
constexpr double kMaxToneSeconds = 20;
constexpr int kMaxToneHertz = 1500;

struct TiltText {
    data::Wedo2TiltDirection direction;
    std::string_view text;
};

// clang-format off
constexpr TiltText direction2String[] = {
    {data::Wedo2TiltDirection::Neutral, "neutral"},
    {data::Wedo2TiltDirection::Backward, "backward"},
    {data::Wedo2TiltDirection::Right, "right"},
    {data::Wedo2TiltDirection::Left, "left"},
    {data::Wedo2TiltDirection::Forward, "forward"},
    {data::Wedo2TiltDirection::Unknown, "unknown"},
};
// clang-format on

constexpr std::string_view kUnknownDirection = "unknown";

// Negative times become no wait and long ones are cut: 2.5 gives 2500, -1 gives 0, and 30 gives
// 20000 rather than 30000.
double limitedMilliseconds(double seconds) {
    return std::clamp(seconds * 1000, 0.0, kMaxMilliseconds);
}

}

// The motor

Step blockWedo2RunMotorFor(Script& script, const Args& args) {
    // The start callback ignores the duration it is given. It takes the direction from the stored
    // state, so an earlier direction block still counts here although the stored power does not.
    return blockWaitUnchecked(
        script, args, [](const BlockValue&) { CppWedo2::sendMotorPower(kRunPower, Wedo2XPlatform::isVxlClockwise()); },
        [](const BlockValue& seconds) { return limitedMilliseconds(seconds.getDouble()); }, CppWedo2::motorOff);
}

Step blockWedo2SetMotorPower(Script&, const Args& args) {
    // Stored even while the motor is off, so that a later motor-on block sends it. The sign is
    // kept: the range runs from minus `kMaxPower` to plus `kMaxPower`.
    Wedo2XPlatform::setVxlSpeed(std::clamp(args.integer(0), -Wedo2XPlatform::kMaxPower, Wedo2XPlatform::kMaxPower));
    // Without this test, setting the power would start a motor that the script has switched off.
    if (Wedo2XPlatform::isVxlMotorOn()) Wedo2XPlatform::sendStoredPower();
    return Step::Done;
}

Step blockWedo2SetMotorDirection(Script&, const Args& args) {
    // Every text but exactly "counter clockwise" means clockwise, an empty one included.
    Wedo2XPlatform::setVxlClockwise(args.text(0) != "counter clockwise");
    if (Wedo2XPlatform::isVxlMotorOn()) Wedo2XPlatform::sendStoredPower();
    return Step::Done;
}

Step blockWedo2MotorOn(Script&, const Args&) {
    // From here on the power and direction blocks send their changes at once, until a motor-off or
    // drift block clears the flag.
    Wedo2XPlatform::setVxlMotorOn(true);
    Wedo2XPlatform::sendStoredPower();
    return Step::Done;
}

Step blockWedo2MotorOff(Script&, const Args&) {
    // Clearing the flag keeps later power and direction changes in the stored state instead of
    // sending them. The stored values themselves are not reset, so motor-on resumes with them.
    Wedo2XPlatform::setVxlMotorOn(false);
    CppWedo2::motorOff();
    return Step::Done;
}

Step blockWedo2MotorDrift(Script&, const Args&) {
    // Same bookkeeping as for motor-off; the two blocks differ in the driver call that follows.
    Wedo2XPlatform::setVxlMotorOn(false);
    CppWedo2::motorDrift();
    return Step::Done;
}

BlockValue valueWedo2MotorPower(Script&, const Args&) {
    return CppWedo2::getMotorPower();
}

BlockValue valueWedo2MotorDirection(Script&, const Args&) {
    // The same two wordings that the direction block takes, so this result can be fed back into
    // it.
    return CppWedo2::isMotorDirectionClockwise() ? "clockwise" : "counter clockwise";
}

BlockValue valueWedo2ConnectedTo(Script&, const Args& args) {
    return CppWedo2::isConnectedTo(args.text(0));
}

// The light

Step blockWedo2SetLightColor(Script&, const Args& args) {
    CppWedo2::setColorIndex(args.integer(0));
    return Step::Done;
}

// The sensors

BlockValue valueWedo2TiltSensorDirection(Script&, const Args&) {
    // Searches the table by its `direction` member. A value that has no row falls back to the same
    // word as the `Unknown` row.
    const auto found = std::ranges::find(direction2String, CppWedo2::getTiltDirection(), &TiltText::direction);
    return found == std::end(direction2String) ? kUnknownDirection : found->text;
}

Step blockWedo2SetTiltSensorMode(Script&, const Args& args) {
    CppWedo2::setTiltSensorMode(args.text(0));
    return Step::Done;
}

BlockValue valueWedo2TiltSensorMode(Script&, const Args&) {
    return CppWedo2::tiltSensorMode();
}

BlockValue valueWedo2TiltSensorAngle(Script&, const Args& args) {
    // Any text other than "y" selects the X axis.
    const auto axis = args.text(0) == "y" ? data::Wedo2TiltAngle::Y : data::Wedo2TiltAngle::X;
    return CppWedo2::getTiltSensorAngleValue(axis);
}

BlockValue valueWedo2TiltSensorBumpCount(Script&, const Args& args) {
    const std::string axis = args.text(0);
    // X is again the fallback, so an unrecognized axis counts as "x".
    const auto direction = axis == "y"   ? data::Wedo2BumpDirection::Y
                           : axis == "z" ? data::Wedo2BumpDirection::Z
                                         : data::Wedo2BumpDirection::X;
    return CppWedo2::getTiltSensorBumpCount(direction);
}

Step blockWedo2SensorReset(Script&, const Args& args) {
    CppWedo2::resetSensor(args.text(0));
    return Step::Done;
}

BlockValue valueWedo2MotionSensorDistance(Script&, const Args&) {
    return CppWedo2::getMotionSensorDistance();
}

Step blockWedo2SetMotionSensorMode(Script&, const Args& args) {
    CppWedo2::setMotionSensorMode(args.text(0));
    return Step::Done;
}

BlockValue valueWedo2MotionSensorMode(Script&, const Args&) {
    return CppWedo2::motionSensorMode();
}

BlockValue valueWedo2MotionSensorCount(Script&, const Args&) {
    return CppWedo2::getMotionSensorCount();
}

// Tones

Step blockWedo2PlayToneFor(Script& script, const Args& args) {
    // Holds `args` by reference, so it must not be run after this call's arguments are gone. The
    // pitch is read from them, while the duration is handed in by the wait helper.
    const auto start = [&args](const BlockValue& duration) {
        const int hertz = args.integer(0);
        const double seconds = duration.getDouble();
        // 2000 hertz for 30 seconds is played as 1500 hertz for 20.
        CppWedo2::playToneFor(std::clamp(hertz, 0, kMaxToneHertz), std::clamp(seconds, 0.0, kMaxToneSeconds));
    };
    return blockWait2Unchecked(
        script, args, start, [](const BlockValue& seconds) { return limitedMilliseconds(seconds.getDouble()); },
        CppWedo2::stopTone);
}

Step blockWedo2StopTone(Script&, const Args&) {
    CppWedo2::stopTone();
    return Step::Done;
}

}
