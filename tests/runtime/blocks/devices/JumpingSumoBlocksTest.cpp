/*
 * Drives the jumping robot's blocks against a fake that records commands. With the gate closed
 * they pass in one frame, send nothing and store nothing; with it open the tests check limits,
 * timing and the numbers sent for named choices. Speed and turn live in variables of the
 * background, so a setting made by one program is seen by the next.
 */
#include "runtime/blocks/devices/JumpingSumoBlocks.h"

#include "tests/devices/support/FakeDevices.h"
#include "tests/runtime/support/RuntimeTest.h"

namespace runtime {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class JumpingSumoTest : public test::RuntimeTest {
protected:
    // Null when the setting has never been stored.
    const BlockValue* stored(std::string_view name) const {
        return background()->getVariables().find(fmt::format("hardware_jumping_sumo_{}", name));
    }

    test::FakeJumpingSumo robot;
};

TEST_F(JumpingSumoTest, WhereRobotsCannotBeUsedEveryCommandPassesAtOnceAndTheIntensityIsNil) {
    // The fake has a full reading, so the nil below comes from the closed gate and not from a
    // missing value.
    robot.intensity = 255;
    EXPECT_EQ(run("JumpingSumoForward 3; JumpingSumoMove 3; JumpingSumoPose; JumpingSumoJump high; "
                  "JumpingSumoSetSpeed 20; JumpingSumoSetTurn 20; JumpingSumoStart; JumpingSumoTurnCW 90; "
                  "JumpingSumoStop; JumpingSumoSetVolume 5; JumpingSumoEnableMediaStreaming false"),
              1);
    EXPECT_THAT(robot.calls, IsEmpty());
    EXPECT_EQ(stored("speed"), nullptr);
    EXPECT_TRUE(evaluate("(JumpingSumoIntensity)").isNil());
}

class OpenJumpingSumoTest : public JumpingSumoTest {
protected:
    test::OpenGate gate;
};

TEST_F(OpenJumpingSumoTest, SpeedAndTurnAreStoredWithinAHundredEitherWay) {
    // The fraction is cut off, not rounded: 30.9 is stored as 30.
    run("JumpingSumoSetSpeed -150; JumpingSumoSetTurn 30.9");
    EXPECT_EQ(stored("speed")->getInteger(), -100);
    EXPECT_EQ(stored("turn")->getInteger(), 30);

    // Written directly, these values bypass the set blocks; JumpingSumoStart limits them again
    // when it sends them.
    background()->getVariables().set("hardware_jumping_sumo_speed", 120);
    background()->getVariables().set("hardware_jumping_sumo_turn", -300);
    run("JumpingSumoStart");
    EXPECT_THAT(robot.calls, ElementsAre("PCMD 100 -100"));
}

TEST_F(OpenJumpingSumoTest, ADriveLastsItsSecondsUpToAHundredAndThenASecondToSettle) {
    EXPECT_NEAR(run("JumpingSumoForward 1"), 121, 2);
    // Zero seconds still sends the move and the stop and waits the second to settle, hence 61
    // frames.
    EXPECT_NEAR(run("JumpingSumoBackward 0"), 61, 2);
    background()->getVariables().set("hardware_jumping_sumo_speed", 120);
    background()->getVariables().set("hardware_jumping_sumo_turn", 7);
    // 250 seconds are cut to 100, and the second to settle makes 101 * 60 + 1 frames.
    EXPECT_NEAR(run("JumpingSumoMove 250"), 101 * 60 + 1, 2);
    EXPECT_THAT(robot.calls, ElementsAre("forward 50", "stop", "backward 50", "stop", "PCMD 120 7", "stop"));
}

TEST_F(OpenJumpingSumoTest, TurnsAreOffsetsInRadians) {
    // Counter-clockwise is negative: 90 degrees become -pi/2 and 180 clockwise become pi.
    run("JumpingSumoTurnCCW 90; JumpingSumoTurnCW 180");
    EXPECT_THAT(robot.calls, ElementsAre("addCapOffset -1.5707964", "addCapOffset 3.1415927"));
}

TEST_F(OpenJumpingSumoTest, ActionsComeFromTheirChoicesAndTakeTwoAndAHalfSeconds) {
    // Choices are matched by exact case: "High" sends 0 where "high" sends 1. The 151 frames are
    // 2.5 * 60 + 1.
    EXPECT_NEAR(run("JumpingSumoJump High"), 151, 1);
    run("JumpingSumoJump high; JumpingSumoPose \"ready to kick\"; JumpingSumoPose sideways; "
        "JumpingSumoAnimation slalom; JumpingSumoAnimation dance; JumpingSumoSetAudioTheme monster; "
        "JumpingSumoSetAudioTheme opera; JumpingSumoSetVolume 150; JumpingSumoEnableMediaStreaming true");
    EXPECT_THAT(robot.calls, ElementsAre("jump 0", "jump 1", "position 2", "position 0", "animation 9", "animation 0",
                                         "theme 3", "theme 0", "volume 100", "streaming true"));
}

TEST_F(OpenJumpingSumoTest, TheIntensityIsAPercentage) {
    // The reading is scaled from 255 and cut down: 128 * 100 / 255 is 50.2, giving 50, and 1 gives
    // 0.
    for (const auto& [reading, percent] : {std::pair{255, "100"}, {128, "50"}, {1, "0"}, {0, "0"}}) {
        robot.intensity = static_cast<uint8_t>(reading);
        EXPECT_EQ(text("(JumpingSumoIntensity)"), percent) << reading;
    }
}

}
}
