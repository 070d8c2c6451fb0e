/*
 * Checks what the static device bridges answer while no link object is installed, and that an
 * installed one receives the commands instead. A fake hub installs itself when it is built and
 * clears the link when it is destroyed, so the tests without a link rely on no fake being alive.
 * The board bridge is checked for finding nothing and for leaving its delegates uncalled.
 */
#include <gmock/gmock.h>

#include "devices/CppJumpingSumo.h"
#include "devices/CppVexlorBLE.h"
#include "devices/CppWedo2.h"
#include "tests/devices/support/FakeDevices.h"

namespace data {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(DeviceLinksTest, WithoutALinkTheRobotSaysItIsConnectedAndHasNoReadings) {
    CppJumpingSumo::PCMD(50, 0);
    EXPECT_TRUE(CppJumpingSumo::isConnected());
    EXPECT_TRUE(CppJumpingSumo::isDiscovering());
    EXPECT_EQ(CppJumpingSumo::getStatusText(), "Jumping Sumo fix me status");
    EXPECT_EQ(CppJumpingSumo::getBatteryLevel(), 0);
    EXPECT_EQ(CppJumpingSumo::getState(), 0);
    EXPECT_EQ(CppJumpingSumo::getIntensity(), 0);
    EXPECT_EQ(CppJumpingSumo::getConnectedDeviceId(), "");
    EXPECT_THAT(CppJumpingSumo::getDeviceIds(), IsEmpty());
}

TEST(DeviceLinksTest, WithoutALinkTheHubHasNothingAttached) {
    // A command without a link goes nowhere and raises nothing; the queries below then read their
    // resting values.
    CppWedo2::sendMotorPower(50, true);
    EXPECT_FALSE(CppWedo2::isConnected());
    EXPECT_FALSE(CppWedo2::isConnectedTo("motor"));
    EXPECT_EQ(CppWedo2::getMotorPower(), 0);
    EXPECT_TRUE(CppWedo2::isMotorDirectionClockwise());
    EXPECT_EQ(CppWedo2::getTiltDirection(), Wedo2TiltDirection::Unknown);
    EXPECT_EQ(CppWedo2::getTiltSensorAngleValue(Wedo2TiltAngle::Y), 0.0);
    EXPECT_EQ(CppWedo2::getTiltSensorBumpCount(Wedo2BumpDirection::Z), 0);
    EXPECT_EQ(CppWedo2::tiltSensorMode(), "");
    EXPECT_EQ(CppWedo2::getMotionSensorDistance(), 0.0);
    EXPECT_EQ(CppWedo2::getMotionSensorCount(), 0);
}

TEST(DeviceLinksTest, ALinkInPlaceHearsTheCommandsUntilItGoes) {
    {
        test::FakeWedo2 hub;
        CppWedo2::sendMotorPower(30, false);
        EXPECT_TRUE(CppWedo2::isConnectedTo("motor"));
        EXPECT_THAT(hub.calls, ElementsAre("power 30 ccw"));
    }
    // The hub's destructor has set the link back to null at the closing brace, so the query that
    // was true inside the block is false here.
    EXPECT_FALSE(CppWedo2::isConnectedTo("motor"));
}

TEST(DeviceLinksTest, NoBoardIsEverFoundOrConnected) {
    bool reported = false;
    // Both delegates set the same flag, so the one check at the end covers discovery and progress.
    CppVexlorBLE::setDiscoveryDelegate([&](const std::vector<std::string>&) { reported = true; });
    CppVexlorBLE::setUpdateProgressDelegate([&](const BoardProgress&) { reported = true; });
    CppVexlorBLE::startDiscovery();
    CppVexlorBLE::connectDevice(0);
    EXPECT_FALSE(CppVexlorBLE::isConnected());
    EXPECT_FALSE(CppVexlorBLE::hasCommandResponse(1));
    EXPECT_EQ(CppVexlorBLE::getCommandResponse(1), 0u);
    EXPECT_FALSE(reported);
}

}
}
