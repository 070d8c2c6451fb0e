#pragma once

// Devices that note what they are told, for tests of the bridges and of the blocks that drive them.

#include <map>
#include <string>
#include <vector>

#include "devices/CppJumpingSumo.h"
#include "devices/CppWedo2.h"

namespace test {

/// Stands in for the Java part's drone class while it lives, and notes each call with its arguments: "forward 50".
/// Queries answer what `answers` holds for them, else as a drone that has just landed.
class FakeDrone {
public:
    FakeDrone();
    ~FakeDrone();

    std::vector<std::string> calls;
    /// By method name; an int, a bool as 0 or 1, or a float.
    std::map<std::string, double> answers;
    std::string connectedId;
    std::vector<std::string> foundIds;

    std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }
};

/// Opens the gate in front of the drone and the Jumping Sumo blocks while it lives.
class OpenGate {
public:
    OpenGate();
    ~OpenGate();

private:
    bool m_bWasOpen;
};

/// A robot that notes each command: "PCMD 100 0".
class FakeJumpingSumo : public data::JumpingSumoLink {
public:
    FakeJumpingSumo() { data::CppJumpingSumo::setLink(this); }
    ~FakeJumpingSumo() override { data::CppJumpingSumo::setLink(nullptr); }

    std::vector<std::string> calls;
    uint8_t intensity = 0;

    void stop() override;
    void emergency() override;
    void PCMD(int speed, int turn) override;
    void forward(int speed) override;
    void backward(int speed) override;
    void performAnimation(data::JumpingSumoAnimation animation) override;
    void jump(data::JumpType type) override;
    void position(data::JumpingSumoPositionType type) override;
    void addCapOffset(float radians) override;
    void setVolume(int volume) override;
    void setAudioTheme(data::JumpingSumoAudioThemeType theme) override;
    void playSound(std::string_view path) override;
    void sendLightsAnimation(data::CommonAnimation animation) override;
    void enableMediaStreaming(bool enabled) override;
    uint8_t getIntensity() override { return intensity; }
};

/// A hub that notes each command: "power 30 ccw".
class FakeWedo2 : public data::Wedo2Link {
public:
    FakeWedo2() { data::CppWedo2::setLink(this); }
    ~FakeWedo2() override { data::CppWedo2::setLink(nullptr); }

    std::vector<std::string> calls;
    data::Wedo2TiltDirection tilt = data::Wedo2TiltDirection::Unknown;

    void sendMotorPower(int power, bool clockwise) override;
    void motorOff() override { calls.emplace_back("off"); }
    void motorDrift() override { calls.emplace_back("drift"); }
    void setColorIndex(int index) override;
    void resetSensor(std::string_view sensor) override;
    data::Wedo2TiltDirection getTiltDirection() override { return tilt; }
    double getTiltSensorAngleValue(data::Wedo2TiltAngle axis) override;
    int getTiltSensorBumpCount(data::Wedo2BumpDirection axis) override;
    bool isConnectedTo(std::string_view kind) override { return kind == "motor"; }
    void playToneFor(int hertz, double seconds) override;
    void stopTone() override { calls.emplace_back("stopTone"); }
};

}
