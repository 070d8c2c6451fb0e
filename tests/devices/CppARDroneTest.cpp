/*
 * Checks the bridge between the app and the drone's Java class in both directions. Commands and
 * queries go out through static calls, and a FakeDrone, while it lives, records them and gives the
 * answers set on it; without one, queries return defaults. Connections come in on any thread and
 * reach the delegate in a later frame on the main thread. The delegate and the state of a run are
 * shared by the whole process, so tests that change them put them back at the end.
 */
#include "devices/CppARDrone.h"

#include <gmock/gmock.h>

#include <thread>

#include "engine/core/MainThread.h"
#include "tests/devices/support/FakeDevices.h"
#include "tests/engine/support/EngineTest.h"

namespace data {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(DroneBridgeTest, ListsTheConnectedDroneFirstAndEachDroneOnce) {
    test::FakeDrone drone;
    drone.connectedId = "A";
    // The connected "A" moves to the front and its second mention is dropped, as is the second
    // "B"; the rest keep the order in which they were found.
    drone.foundIds = {"B", "A", "C", "B"};
    EXPECT_THAT(CppARDrone::getDeviceIds(), ElementsAre("A", "B", "C"));

    // With no drone connected, the empty id must not show up as an entry.
    drone.connectedId.clear();
    drone.foundIds = {"B"};
    EXPECT_THAT(CppARDrone::getDeviceIds(), ElementsAre("B"));
}

TEST(DroneBridgeTest, WithoutTheDroneClassEveryQueryHasItsDefault) {
    // No FakeDrone exists in this test, so the command has nowhere to go and must simply do
    // nothing.
    CppARDrone::takeoff();
    EXPECT_EQ(CppARDrone::getState(), CppARDrone::Landed);
    EXPECT_FLOAT_EQ(CppARDrone::getMaxAltitude(), 3.0f);
    EXPECT_FALSE(CppARDrone::isConnected());
    EXPECT_EQ(CppARDrone::getDisconnectedState(), 0);
    EXPECT_EQ(CppARDrone::getConnectedDeviceId(), "");
    EXPECT_THAT(CppARDrone::getDeviceIds(), IsEmpty());
}

TEST(DroneBridgeTest, ForwardsCommandsWithTheirArgumentsUnderTheJavaNames) {
    test::FakeDrone drone;
    CppARDrone::forward(-40);
    CppARDrone::controlGrabber(GrabberCommand::Close);
    CppARDrone::controlCannon(CannonCommand::Fire);
    CppARDrone::setMaxTilt(12.5f);
    CppARDrone::setPreferredDeviceId("Mambo_1");
    CppARDrone::performAnimation(DroneAnimation::FlipRight);
    EXPECT_THAT(drone.takeCalls(), ElementsAre("forward -40", "controlClaw 1", "controlGun 0", "setMaxTilt 12.5",
                                               "setPreferredDeviceId Mambo_1", "performAnimation 3"));

    // Commands and states are numbered separately: Close is sent as 1, while a closed grabber
    // reports 2. "hasGun" or the like is not among the answers, so hasCannon() is false.
    drone.answers = {{"hasClaw", 1}, {"getClawState", 2}, {"getBatteryLevel", 57}};
    EXPECT_TRUE(CppARDrone::hasGrabber());
    EXPECT_FALSE(CppARDrone::hasCannon());
    EXPECT_EQ(CppARDrone::getGrabberState(), CppARDrone::kGrabberClosed);
    EXPECT_EQ(CppARDrone::getBatteryLevel(), 57);
}

TEST(DroneBridgeTest, ADisconnectedStateBeyondTheKnownOnesIsTheDefault) {
    test::FakeDrone drone;
    // 0 to 3 pass through unchanged, and anything outside, such as 7 or -1, becomes 3. This
    // differs from the 0 given when there is no drone class at all.
    for (const auto& [reported, expected] : {std::pair{2, 2}, {0, 0}, {3, 3}, {7, 3}, {-1, 3}}) {
        drone.answers["getDisconnectedState"] = reported;
        EXPECT_EQ(CppARDrone::getDisconnectedState(), expected) << reported;
    }
}

TEST(DroneBridgeTest, EachRunResetsTheLimitsOnceAndReportsItsEndOnce) {
    test::FakeDrone drone;
    // No run has begun yet, so this must not report an end. Likewise the repeated start and the
    // repeated shutdown below leave no call of their own.
    CppARDrone::runtimeEvent("shutdownhardware", "", "");
    CppARDrone::runtimeEvent("initializehardware", "", "");
    CppARDrone::runtimeEvent("initializehardware", "", "");
    CppARDrone::runtimeEvent("spriteadd", "", "");
    CppARDrone::runtimeEvent("shutdownhardware", "", "");
    CppARDrone::runtimeEvent("shutdownhardware", "", "");
    CppARDrone::runtimeEvent("initializehardware", "", "");
    EXPECT_THAT(drone.takeCalls(), ElementsAre("resetMaxLimits", "onProjectStopped", "resetMaxLimits"));
    // Ends the run begun last, so that the next test does not start in the middle of one.
    CppARDrone::runtimeEvent("shutdownhardware", "", "");
}

class DroneConnectionTest : public test::EngineTest {};

TEST_F(DroneConnectionTest, AConnectionFromAnotherThreadIsReportedOnTheMainThreadInTheNextFrame) {
    std::vector<std::string> connected;
    std::thread::id reportedOn;
    CppARDrone::setArDroneDelegate([&](const std::string& id) {
        connected.push_back(id);
        reportedOn = std::this_thread::get_id();
    });

    std::thread java([] { CppARDrone::deviceConnected("Mambo_042"); });
    // Once the thread has ended its call is complete, so the empty list shows that the report was
    // put off and is not merely late.
    java.join();
    EXPECT_THAT(connected, IsEmpty());
    frames(1);
    EXPECT_THAT(connected, ElementsAre("Mambo_042"));
    EXPECT_EQ(reportedOn, std::this_thread::get_id());

    // The delegate refers to local variables, so it must go before they do; a connection without a
    // delegate is then ignored.
    CppARDrone::setArDroneDelegate({});
    CppARDrone::deviceConnected("Mambo_043");
    frames(1);
    EXPECT_THAT(connected, ElementsAre("Mambo_042"));
}

TEST(DroneConnectionWithoutSceneTest, IsDropped) {
    bool called = false;
    CppARDrone::setArDroneDelegate([&](const std::string&) { called = true; });
    CppARDrone::deviceConnected("Mambo_042");
    // Runs whatever was posted, so an uncalled delegate means the connection was dropped and is
    // not still waiting.
    engine::MainThread::runPosted();
    EXPECT_FALSE(called);
    CppARDrone::setArDroneDelegate({});
}

}
}
