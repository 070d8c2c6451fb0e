/*
 * Runs the hub's motor, tone, light and sensor blocks against a fake hub, and once with no hub at
 * all. Whether the motor is on, its power and its direction are static in Wedo2XPlatform, outside
 * the runtime, so a reset of the project leaves them alone. For that reason each test sets them
 * back before it runs anything. The recorded calls show which changes reach a running motor and
 * which are only stored.
 */
#include "runtime/blocks/devices/Wedo2Blocks.h"

#include "devices/Wedo2XPlatform.h"
#include "tests/devices/support/FakeDevices.h"
#include "tests/runtime/support/RuntimeTest.h"

namespace runtime {
namespace {

using data::Wedo2XPlatform;
using testing::ElementsAre;
using testing::IsEmpty;

class Wedo2Test : public test::RuntimeTest {
protected:
    Wedo2Test() { Wedo2XPlatform::initMotorState(); }

    // Takes the calls and leaves the list empty, so that each check covers only the commands since
    // the last one.
    std::vector<std::string> takeCalls() { return std::exchange(hub.calls, {}); }

    test::FakeWedo2 hub;
};

TEST_F(Wedo2Test, ARunningMotorTakesANewPowerOrDirectionAtOnce) {
    // A negative power turns the direction round: -30 with clockwise is sent as 30 ccw, and once
    // the direction itself is counter-clockwise the same -30 is sent as 30 cw.
    run("Wedo2MotorOn; Wedo2SetMotorPower -30; Wedo2SetMotorDirection \"counter clockwise\"; "
        "Wedo2SetMotorPower 40");
    EXPECT_THAT(takeCalls(), ElementsAre("power 0 cw", "power 30 ccw", "power 30 cw", "power 40 ccw"));

    // With the motor off, power and direction are stored without being sent, and 500 is limited to
    // 100.
    run("Wedo2MotorOff; Wedo2SetMotorPower 500; Wedo2SetMotorDirection Clockwise");
    EXPECT_THAT(takeCalls(), ElementsAre("off"));
    EXPECT_EQ(Wedo2XPlatform::getVxlSpeed(), 100);
    EXPECT_TRUE(Wedo2XPlatform::isVxlClockwise());

    // Drifting counts as off, so the power of 10 sends nothing.
    run("Wedo2MotorOn; Wedo2MotorDrift; Wedo2SetMotorPower 10");
    EXPECT_THAT(takeCalls(), ElementsAre("power 100 cw", "drift"));
    EXPECT_FALSE(Wedo2XPlatform::isVxlMotorOn());
}

TEST_F(Wedo2Test, TheMotorStateOutlivesTheProject) {
    run("Wedo2MotorOn; Wedo2SetMotorPower 20");
    runtime().reset(true);
    // The motor still counts as running after the reset, so the direction alone sends a command
    // with the earlier power of 20.
    run("Wedo2SetMotorDirection \"counter clockwise\"");
    EXPECT_THAT(takeCalls(), ElementsAre("power 0 cw", "power 20 cw", "power 20 ccw"));
}

TEST_F(Wedo2Test, RunningForATimeAlwaysSendsHalfPowerAndWaitsAtMostTwentySeconds) {
    run("Wedo2SetMotorPower 80; Wedo2SetMotorDirection \"counter clockwise\"");
    // The 80 set above is not used, but the direction is. 30 seconds are cut to 20, giving 20 * 60
    // + 1 frames.
    EXPECT_NEAR(run("Wedo2RunMotorFor 30"), 20 * 60 + 1, 2);
    // A negative time waits for nothing, yet the motor is still switched on and off.
    EXPECT_NEAR(run("Wedo2RunMotorFor -1"), 1, 1);
    EXPECT_THAT(takeCalls(), ElementsAre("power 50 ccw", "off", "power 50 ccw", "off"));
    EXPECT_FALSE(Wedo2XPlatform::isVxlMotorOn());
    EXPECT_EQ(text("(Wedo2MotorPower)"), "0");
}

TEST_F(Wedo2Test, AToneIsKeptWithinItsRangesAndStoppedAtItsEnd) {
    // The pitch is limited to 1500 and, below, -5 to 0. The tone sends its own stop at its end, so
    // the separate stop block adds a third.
    EXPECT_NEAR(run("Wedo2PlayToneFor 5000 2"), 121, 2);
    run("Wedo2PlayToneFor -5 0.25; Wedo2StopTone");
    EXPECT_THAT(takeCalls(), ElementsAre("tone 1500 2", "stopTone", "tone 0 0.25", "stopTone", "stopTone"));
}

TEST_F(Wedo2Test, SensorsAreAskedForTheAxisThatTheChoiceNames) {
    // An axis matches only in its exact case: y asks for 1, while Y, like the unknown q and zz,
    // asks for 0.
    expectTexts({
        {"(Wedo2TiltSensorAngle y)", "0"},
        {"(Wedo2TiltSensorAngle Y)", "0"},
        {"(Wedo2TiltSensorBumpCount z)", "0"},
        {"(Wedo2TiltSensorBumpCount y)", "0"},
        {"(Wedo2TiltSensorBumpCount q)", "0"},
        {"(Wedo2TiltSensorBumpCount zz)", "0"},
    });
    EXPECT_THAT(takeCalls(), ElementsAre("angle 1", "angle 0", "bumps 2", "bumps 1", "bumps 0", "bumps 0"));

    expectTexts({
        {"(Wedo2ConnectedTo motor)", "true"},
        {"(Wedo2ConnectedTo \"tilt sensor\")", "false"},
        {"(Wedo2MotorDirection)", "clockwise"},
        {"(Wedo2TiltSensorDirection)", "unknown"},
    });
    hub.tilt = data::Wedo2TiltDirection::Left;
    EXPECT_EQ(text("(Wedo2TiltSensorDirection)"), "left");
    // A value outside the enumeration must still give a text.
    hub.tilt = static_cast<data::Wedo2TiltDirection>(9);
    EXPECT_EQ(text("(Wedo2TiltSensorDirection)"), "unknown");

    run("Wedo2SetLightColor 3.7; Wedo2SensorReset \"motion sensor\"");
    EXPECT_THAT(takeCalls(), ElementsAre("colour 3", "reset motion sensor"));
}

// Uses a plain runner instead of the fixture, since the fixture would attach the fake hub.
TEST(Wedo2WithoutHubTest, TheBlocksRunAndWaitWithNothingAttached) {
    test::ProgramRunner runner;
    Wedo2XPlatform::initMotorState();
    // The waits do not depend on a hub: 60 frames for the motor, 30 for the tone and one more.
    EXPECT_NEAR(runner.run("Wedo2RunMotorFor 1; Wedo2MotorOn; Wedo2PlayToneFor 500 0.5"), 91, 2);
    EXPECT_TRUE(Wedo2XPlatform::isVxlMotorOn());
    EXPECT_EQ(runner.text("(Wedo2TiltSensorDirection)"), "unknown");
    EXPECT_EQ(runner.text("(Wedo2MotionSensorMode)"), "");
    EXPECT_THAT(runner.text("(Wedo2MotionSensorDistance)"), "0");
}

}
}
