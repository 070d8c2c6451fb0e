/*
 * Drives the drone blocks against a fake bridge that records commands and gives scripted answers.
 * The first fixture leaves the gate closed, where commands send nothing; the derived one opens it
 * and checks what is sent, how values are limited and how many frames each block takes. Time is
 * counted at 60 frames a second, with one more frame for the program itself. Reading the recorded
 * calls through takeCalls also empties them, so each check sees only what came since the last.
 */
#include "runtime/blocks/devices/DroneBlocks.h"

#include "devices/CppARDrone.h"
#include "tests/devices/support/FakeDevices.h"
#include "tests/runtime/support/RuntimeTest.h"

namespace runtime {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class DroneTest : public test::RuntimeTest {
protected:
    DroneTest() { drone = addBareActor("Drone"); }

    /// Runs a program of the drone's actor, and gives its frames.
    int fly(std::string_view source) { return run(source, drone); }
    // Null until a speed has been stored on the drone's actor, which is how a test tells that
    // nothing was stored.
    const BlockValue* speed() const { return drone->getVariables().find("hardware_drone_speed"); }

    test::FakeDrone bridge;
    Sprite* drone;
};

TEST_F(DroneTest, WhereDronesCannotBeUsedEveryCommandPassesAtOnceAndSendsNothing) {
    declare("n", 0, drone);
    // Each socket calls a procedure that adds 1 to n, so n still being 0 at the end proves that
    // the sockets were not even evaluated.
    EXPECT_EQ(fly("DroneTakeOff; DroneForward (call:count); DroneTurnCW (call:count); DroneAnimation (call:count); "
                  "DroneSetSpeed (call:count); DroneStartForward; DroneTakePicture; DroneVarSetNumPictures n; "
                  "DroneSetProductName (call:count); DroneControlGrabber open; DroneSetMaxAltitude 5; DroneLand; "
                  "DroneStop; DroneEmergency; DroneSetFlyingMode quadcopter; DroneControlCannon\n"
                  "def:count; change n 1; return 1"),
              1);
    EXPECT_THAT(bridge.calls, IsEmpty());
    EXPECT_EQ(text("$n", drone), "0");
    EXPECT_EQ(speed(), nullptr);

    // These reporters do answer with the gate closed. The cannon is given no answer here and reads
    // as false.
    bridge.answers = {{"isConnected", 1}, {"hasClaw", 1}};
    EXPECT_EQ(text("(DroneConnected)", drone), "true");
    EXPECT_EQ(text("(DroneHasGrabber)", drone), "true");
    EXPECT_EQ(text("(DroneHasCannon)", drone), "false");
}

class OpenDroneTest : public DroneTest {
protected:
    // Held as a member so that the gate is open during the whole test body.
    test::OpenGate gate;
};

TEST_F(OpenDroneTest, AMoveGoesAtTheStoredSpeedThenStopsAndLetsTheDroneSettleForASecond) {
    // 150 is put straight into the variable, past the set-speed block, so the 100 that is sent
    // shows that a move limits the speed itself.
    drone->getVariables().set("hardware_drone_speed", 150);
    start("start; DroneForward 2", drone);
    runFrames(1);
    EXPECT_THAT(bridge.takeCalls(), ElementsAre("forward 100"));
    // Frame 116 lies just before the end of the 120 frames of flight, so nothing may have been
    // sent yet.
    runFrames(115);
    EXPECT_THAT(bridge.takeCalls(), IsEmpty());
    runFrames(10);
    EXPECT_THAT(bridge.takeCalls(), ElementsAre("stop"));
    // Two seconds of flight, one second to settle and one frame make 3 * 60 + 1 = 181.
    EXPECT_NEAR(1 + 116 + 10 + finish(), 181, 2);
    EXPECT_THAT(bridge.takeCalls(), IsEmpty());

    // A time of zero, a negative one and a word that is no number skip the move altogether: no
    // command, no stop and no second to settle.
    EXPECT_EQ(fly("DroneUp 0; DroneDown -1; DroneLeft nothing"), 1);
    EXPECT_THAT(bridge.takeCalls(), IsEmpty());
    // Half a second is 30 frames, and with 60 to settle and one more that makes 91.
    EXPECT_NEAR(fly("DroneBackward 0.5"), 91, 2);
    EXPECT_THAT(bridge.takeCalls(), ElementsAre("backward 100", "stop"));
}

TEST_F(OpenDroneTest, TheSpeedIsKeptBetweenNoneAndAHundred) {
    // The first start comes before any speed is set and uses 50. Then -5 becomes 0 and 250 becomes
    // 100.
    fly("DroneStartForward; DroneSetSpeed -5; DroneStartUp; DroneSetSpeed 250; DroneStartRotateLeft");
    // The limited value is what gets stored, not the 250 that was asked for.
    EXPECT_EQ(speed()->getInteger(), 100);
    fly("DroneSetSpeed 30; DroneStartBackward; DroneStartLeft; DroneStartRight; DroneStartDown; "
        "DroneStartRotateRight");
    EXPECT_THAT(bridge.takeCalls(), ElementsAre("forward 50", "up 0", "rotateLeftAtSpeed 100", "backward 30", "left 30",
                                                "right 30", "down 30", "rotateRightAtSpeed 30"));
}

TEST_F(OpenDroneTest, TurnsAndFlipsTakeTheirTime) {
    // A turn takes a second per 180 degrees, whatever the sign, plus a second to settle: 45
    // degrees give 15 + 60 + 1 = 76 frames and -90 give 30 + 60 + 1 = 91. The angle is sent as a
    // whole number, so 180.7 goes out as 180. Flips take 2.5 seconds, 150 + 1 frames, and an
    // unknown flip is sent as 0.
    const struct {
        std::string_view program;
        std::string_view sent;
        int frames;
    } cases[] = {
        {"DroneTurnCW 45", "rotateRight 45", 76},
        {"DroneTurnCCW -90", "rotateLeft -90", 91},
        {"DroneTurnCW 0", "rotateRight 0", 61},
        {"DroneTurnCCW 180.7", "rotateLeft 180", 122},
        {"DroneAnimation \"flip right\"", "performAnimation 3", 151},
        {"DroneAnimation \"flip left\"", "performAnimation 2", 151},
        {"DroneAnimation \"flip backward\"", "performAnimation 1", 151},
        {"DroneAnimation somersault", "performAnimation 0", 151},
    };
    for (const auto& [program, sent, frames] : cases) {
        EXPECT_NEAR(fly(program), frames, 1) << program;
        EXPECT_THAT(bridge.takeCalls(), ElementsAre(sent)) << program;
    }
}

TEST_F(OpenDroneTest, LimitsAreKeptInTheirRanges) {
    // Values beyond either end move to the nearest limit: 12 to 10, 1 to 5, 400 to 360 and 0.1 to
    // 0.5. The 4.5 lies inside and keeps its fraction.
    fly("DroneSetMaxAltitude 12; DroneSetMaxTilt 1; DroneSetMaxRotationRate 400; DroneSetMaxVerticalSpeed 0.1; "
        "DroneSetMaxAltitude 4.5");
    EXPECT_THAT(bridge.takeCalls(), ElementsAre("setMaxAltitude 10", "setMaxTilt 5", "setMaxRotationRate 360",
                                                "setMaxVerticalSpeed 0.5", "setMaxAltitude 4.5"));
}

TEST_F(OpenDroneTest, ANameIsPrintableAsciiOfAtMostTenBytes) {
    // The tab is dropped before the name is cut to length, so ten letters remain rather than nine.
    declare("tabbed", "\tabcdefghijkl", drone);
    declare("control", "\x01\x02\n", drone);
    // The accented letter is two bytes in UTF-8, both outside ASCII, so both go and "Drne" is
    // left.
    declare("accented", "Dr\xc3\xb4ne", drone);
    // A name that is empty, or has nothing left after the filtering, is sent as "Undefined".
    fly("DroneSetProductName $tabbed; DroneSetProductName \"\"; DroneSetProductName $control; "
        "DroneSetProductName $accented");
    EXPECT_THAT(bridge.takeCalls(), ElementsAre("setProductName abcdefghij", "setProductName Undefined",
                                                "setProductName Undefined", "setProductName Drne"));
}

TEST_F(OpenDroneTest, ModesAndSpeedsOfThePlaneComeFromTheirChoices) {
    // Words such as "glide" and "warp" do not stop the command; it is sent with 0.
    fly("DroneSetFlyingMode \"plane backward\"; DroneSetFlyingMode glide; blockb*DroneSetPlaneSpeed high; "
        "blockb*DroneSetPlaneSpeed warp");
    EXPECT_THAT(bridge.takeCalls(),
                ElementsAre("setFlyingMode 2", "setFlyingMode 0", "setPlaneSpeed 2", "setPlaneSpeed 0"));
}

TEST_F(OpenDroneTest, WaitingBlocksEndWhenTheDroneSaysSo) {
    const struct {
        std::string_view program;
        std::string_view sent;
        std::string_view answer;
        double busy;
        double done;
    } cases[] = {
        {"DroneTakeOff", "takeoff", "getState", data::CppARDrone::TakingOff, data::CppARDrone::Hovering},
        {"DroneLand", "land", "getState", data::CppARDrone::Landing, data::CppARDrone::Landed},
        {"DroneTakePicture", "takePicture", "takePictureCompleted", 0, 1},
        {"DroneFetchPicture", "fetchPicture", "fetchPictureCompleted", 0, 1},
        {"DroneDeletePicture", "deletePicture", "deletePictureCompleted", 0, 1},
        {"DroneDeleteAllPictures", "deleteAllPictures", "deleteAllPicturesCompleted", 0, 1},
        {"DroneControlGrabber open", "controlClaw 0", "getClawState", 2, 0},
        {"DroneControlGrabber close", "controlClaw 1", "getClawState", 0, 2},
        {"DroneControlCannon", "controlGun 0", "getGunState", 1, 0},
    };
    for (const auto& [program, sent, answer, busy, done] : cases) {
        // The busy answer has to be in place before the script starts, or a value left by an
        // earlier case could end the wait at once.
        bridge.answers[std::string(answer)] = busy;
        start("start; " + std::string(program));
        // After five frames the script must still be waiting, with its command sent once and not
        // again on each frame.
        runFrames(5);
        EXPECT_TRUE(runtime().isRunning()) << program;
        EXPECT_THAT(bridge.takeCalls(), ElementsAre(sent)) << program;
        bridge.answers[std::string(answer)] = done;
        // Once the answer changes, the block ends on the very next frame.
        EXPECT_EQ(finish(), 1) << program;
        runtime().reset(true);
    }
}

TEST_F(OpenDroneTest, TheNumberOfPicturesArrivesInTheVariable) {
    declare("pictures", 0, drone);
    // The count of 7 can be read from the start, but the completion answer is not given yet, so
    // the variable must stay 0.
    bridge.answers = {{"numPictures", 7}};
    start("start; DroneVarSetNumPictures pictures", drone);
    runFrames(3);
    EXPECT_EQ(text("$pictures", drone), "0");
    bridge.answers["getNumPicturesCompleted"] = 1;
    finish();
    EXPECT_EQ(text("$pictures", drone), "7");
    EXPECT_THAT(bridge.takeCalls(), ElementsAre("getNumPictures"));
}

}
}
