/*
 * Replaces the drone's Java methods and the links of the robot and the hub with recorders that
 * write commands as text lines into `calls`. The drone fake registers one lambda per method name,
 * from tables grouped by argument or result type, while the other fakes override the link's
 * methods. The drone's lambdas point back into the fake, so they live exactly as long as it does.
 * The gate class turns on one shared setting and puts the former value back.
 */
#include "tests/devices/support/FakeDevices.h"

#include <fmt/format.h>

#include "devices/CppARDrone.h"
#include "engine/java/StaticMethods.h"
#include "platform/Settings.h"

namespace test {

namespace {

using engine::java::defineStatic;

// The table a name stands in decides the signature registered for it, so a new method belongs in
// the table that matches its Java signature. These take no argument and are noted by name alone.
// The views point at string literals, which last for the whole run, so the lambdas can keep them
// by value.
constexpr std::string_view kCommands[] = {
    "stopConnection",
    "disconnectCurrentDeviceId",
    "emergency",
    "takeoff",
    "land",
    "stop",
    "takePicture",
    "fetchPicture",
    "deletePicture",
    "deleteAllPictures",
    "getNumPictures",
    "resetMaxLimits",
    "onProjectStopped",
};
constexpr std::string_view kNumberCommands[] = {
    "forward",
    "backward",
    "left",
    "right",
    "up",
    "down",
    "rotateLeftAtSpeed",
    "rotateRightAtSpeed",
    "rotateLeft",
    "rotateRight",
    "performAnimation",
    "controlClaw",
    "controlGun",
    "setFlyingMode",
    "setPlaneSpeed",
};
// These take a float: a call of setMaxTilt with 2.5 is noted as "setMaxTilt 2.5".
constexpr std::string_view kLimits[] = {"setMaxAltitude", "setMaxRotationRate", "setMaxVerticalSpeed", "setMaxTilt"};
constexpr std::string_view kTextCommands[] = {"startConnection", "setMediaDirectory", "setPreferredDeviceId",
                                              "setProductName"};
// Queries answered with a bool. They leave no entry in `calls`, so a test that compares the list
// sees commands alone.
constexpr std::string_view kTruths[] = {
    "isConnected",
    "isDiscovering",
    "takePictureCompleted",
    "fetchPictureCompleted",
    "deletePictureCompleted",
    "deleteAllPicturesCompleted",
    "getNumPicturesCompleted",
    "hasClaw",
    "hasGun",
};
constexpr std::string_view kNumbers[] = {"getBatteryLevel", "getDisconnectedState", "getState",
                                         "numPictures",     "getClawState",         "getGunState"};

}

// The lambdas keep `this`, so they serve this one object at this address; a copy of it would
// receive no calls.
FakeDrone::FakeDrone() {
    const std::string_view drone = data::cppARDroneHelper.classPath();
    // Looks the name up at the time of the call, so a test can change `answers` after building the
    // fake. With "getBatteryLevel" set to 57 the query gives 57, and without an entry it gives the
    // fallback. The lambda holds just the pointer to the fake, so copies of it outlive this
    // constructor.
    const auto answer = [this](std::string_view name, double fallback) {
        const auto found = answers.find(std::string(name));
        return found == answers.end() ? fallback : found->second;
    };
    for (const std::string_view name : kCommands) {
        defineStatic(drone, name, [this, name] { calls.emplace_back(name); });
    }
    for (const std::string_view name : kNumberCommands) {
        defineStatic(drone, name, [this, name](int value) { calls.push_back(fmt::format("{} {}", name, value)); });
    }
    for (const std::string_view name : kLimits) {
        defineStatic(drone, name, [this, name](float value) { calls.push_back(fmt::format("{} {}", name, value)); });
    }
    for (const std::string_view name : kTextCommands) {
        defineStatic(drone, name,
                     [this, name](std::string text) { calls.push_back(fmt::format("{} {}", name, text)); });
    }
    for (const std::string_view name : kTruths) {
        defineStatic(drone, name, [answer, name] { return answer(name, 0) != 0; });
    }
    for (const std::string_view name : kNumbers) {
        // Of these names getState alone falls back to something other than zero, so an untouched
        // fake reads as a landed drone.
        const double fallback = name == "getState" ? data::CppARDrone::Landed : 0;
        // The stored double is cut towards zero, so 57.9 would be answered as 57.
        defineStatic(drone, name, [answer, name, fallback] { return static_cast<int>(answer(name, fallback)); });
    }
    defineStatic(drone, "getMaxAltitude", [answer] { return static_cast<float>(answer("getMaxAltitude", 3)); });
    // Reads the member at each call, so an id that a test sets later is the one returned.
    defineStatic(drone, "getConnectedDeviceId", [this] { return connectedId; });
    defineStatic(drone, "getDeviceIds", [this] { return foundIds; });
}

FakeDrone::~FakeDrone() {
    // The registered lambdas hold a pointer to this object and must not stay behind when it goes.
    engine::java::undefineAll();
}

// The exchange saves the old value and opens the gate in one step. Nested gates therefore work:
// the inner one saves true and restores true, and the outer one then restores what was there
// first.
OpenGate::OpenGate() : m_bWasOpen(std::exchange(platform::Settings::current().allFeatures, true)) {}

OpenGate::~OpenGate() {
    platform::Settings::current().allFeatures = m_bWasOpen;
}

void FakeJumpingSumo::stop() {
    calls.emplace_back("stop");
}

void FakeJumpingSumo::emergency() {
    calls.emplace_back("emergency");
}

void FakeJumpingSumo::PCMD(int speed, int turn) {
    calls.push_back(fmt::format("PCMD {} {}", speed, turn));
}

void FakeJumpingSumo::forward(int speed) {
    calls.push_back(fmt::format("forward {}", speed));
}

void FakeJumpingSumo::backward(int speed) {
    calls.push_back(fmt::format("backward {}", speed));
}

void FakeJumpingSumo::performAnimation(data::JumpingSumoAnimation animation) {
    // The enum is noted as its underlying number, so tests compare with that number and not with a
    // name.
    calls.push_back(fmt::format("animation {}", static_cast<int>(animation)));
}

void FakeJumpingSumo::jump(data::JumpType type) {
    calls.push_back(fmt::format("jump {}", static_cast<int>(type)));
}

void FakeJumpingSumo::position(data::JumpingSumoPositionType type) {
    calls.push_back(fmt::format("position {}", static_cast<int>(type)));
}

void FakeJumpingSumo::addCapOffset(float radians) {
    calls.push_back(fmt::format("addCapOffset {}", radians));
}

void FakeJumpingSumo::setVolume(int volume) {
    calls.push_back(fmt::format("volume {}", volume));
}

void FakeJumpingSumo::setAudioTheme(data::JumpingSumoAudioThemeType theme) {
    calls.push_back(fmt::format("theme {}", static_cast<int>(theme)));
}

void FakeJumpingSumo::playSound(std::string_view path) {
    calls.push_back(fmt::format("playSound {}", path));
}

void FakeJumpingSumo::sendLightsAnimation(data::CommonAnimation animation) {
    calls.push_back(fmt::format("lights {}", static_cast<int>(animation)));
}

void FakeJumpingSumo::enableMediaStreaming(bool enabled) {
    // The bool is written as a word: "streaming true" or "streaming false".
    calls.push_back(fmt::format("streaming {}", enabled));
}

void FakeWedo2::sendMotorPower(int power, bool clockwise) {
    calls.push_back(fmt::format("power {} {}", power, clockwise ? "cw" : "ccw"));
}

void FakeWedo2::setColorIndex(int index) {
    calls.push_back(fmt::format("colour {}", index));
}

void FakeWedo2::resetSensor(std::string_view sensor) {
    calls.push_back(fmt::format("reset {}", sensor));
}

double FakeWedo2::getTiltSensorAngleValue(data::Wedo2TiltAngle axis) {
    // This query is noted, unlike getTiltDirection, so a test can tell which axis was asked for;
    // the answer itself stays 0.
    calls.push_back(fmt::format("angle {}", static_cast<int>(axis)));
    return 0;
}

int FakeWedo2::getTiltSensorBumpCount(data::Wedo2BumpDirection axis) {
    calls.push_back(fmt::format("bumps {}", static_cast<int>(axis)));
    return 0;
}

void FakeWedo2::playToneFor(int hertz, double seconds) {
    calls.push_back(fmt::format("tone {} {}", hertz, seconds));
}

}
