/*
 * Runs one script that mixes drone, motor and say blocks on an actor tied to a drone and a hub,
 * first with the gate closed and then with it open. The fakes record what is sent, and the log
 * list shows when the script got past the say block. The motor commands are the same in both runs;
 * the gate changes only the drone's.
 */
#include "devices/Wedo2XPlatform.h"
#include "tests/devices/support/FakeDevices.h"
#include "tests/runtime/support/RuntimeTest.h"

namespace runtime {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view kFlight =
    "start; DroneTakeOff; DroneForward 2; Wedo2RunMotorFor 1; LooksSay Hello; listAdd said log";

class DeviceJourneyTest : public test::RuntimeTest {
protected:
    DeviceJourneyTest() {
        // The hub's motor keeps its power and direction from one project to the next, so from an earlier test too.
        data::Wedo2XPlatform::initMotorState();
        pilot = addBareActor("Pilot");
        pilot->getVariables().set("hardware_drone_id", "Mambo_1");
        pilot->getVariables().set("hardware_wedo2_id", "Hub_1");
        declareList("log");
    }

    /// The frames until the say block has passed.
    int framesUntilSaid() {
        start(kFlight, pilot);
        int frames = 0;
        // The limit of 1000 frames makes a stuck script fail the count instead of hanging the
        // test.
        for (; text("@log").empty() && frames < 1000; ++frames) runFrames(1);
        return frames;
    }

    test::FakeDrone drone;
    test::FakeWedo2 hub;
    Sprite* pilot;
};

TEST_F(DeviceJourneyTest, TheDroneBlocksPassAtOnceAndTheMotorRunsForASecond) {
    EXPECT_NEAR(framesUntilSaid(), 61, 2);
    EXPECT_THAT(drone.calls, IsEmpty());
    EXPECT_THAT(hub.calls, ElementsAre("power 50 cw", "off"));
}

TEST_F(DeviceJourneyTest, WithTheGateOpenTheDroneTakesOffFliesForwardAndStopsTwoSecondsLater) {
    test::OpenGate gate;
    start(kFlight, pilot);
    runFrames(2);
    EXPECT_THAT(drone.takeCalls(), ElementsAre("takeoff", "forward 50"));
    // Two seconds are 120 frames: frame 117 is still before the stop, frame 125 after it.
    runFrames(115);
    EXPECT_THAT(drone.takeCalls(), IsEmpty());
    runFrames(8);
    EXPECT_THAT(drone.takeCalls(), ElementsAre("stop"));
    finish();
    EXPECT_EQ(text("@log"), "said");
    EXPECT_THAT(hub.calls, ElementsAre("power 50 cw", "off"));
}

}
}
