#pragma once

// The WeDo 2.0 hub. This platform has no link to one, so the bridge answers as a hub with nothing attached.

#include <string>
#include <string_view>

namespace data {

enum class Wedo2TiltDirection { Neutral = 0, Backward = 1, Right = 2, Left = 3, Forward = 4, Unknown = 5 };
enum class Wedo2TiltAngle { X = 0, Y = 1 };
enum class Wedo2BumpDirection { X = 0, Y = 1, Z = 2 };

/// The way to a hub. These defaults are what the bridge answers where the platform has none.
class Wedo2Link {
public:
    virtual ~Wedo2Link() = default;

    virtual void startConnection(std::string_view) {}
    virtual void stopConnection() {}
    virtual bool isConnected() { return false; }
    virtual void runtimeEvent(std::string_view /*event*/, std::string_view, std::string_view) {}
    virtual int getBatteryLevel() { return 0; }

    /// `power` is 0 to 100.
    virtual void sendMotorPower(int /*power*/, bool /*clockwise*/) {}
    virtual void motorOff() {}
    virtual void motorDrift() {}
    virtual int getMotorPower() { return 0; }
    virtual bool isMotorDirectionClockwise() { return true; }
    /// `kind` is "tilt sensor", "motion sensor" or "motor".
    virtual bool isConnectedTo(std::string_view /*kind*/) { return false; }
    virtual void setColorIndex(int) {}

    virtual void resetSensor(std::string_view) {}
    virtual void setTiltSensorMode(std::string_view) {}
    virtual void setMotionSensorMode(std::string_view) {}
    virtual Wedo2TiltDirection getTiltDirection() { return Wedo2TiltDirection::Unknown; }
    virtual double getTiltSensorAngleValue(Wedo2TiltAngle) { return 0; }
    virtual int getTiltSensorBumpCount(Wedo2BumpDirection) { return 0; }
    virtual std::string tiltSensorMode() { return {}; }
    virtual std::string motionSensorMode() { return {}; }
    virtual double getMotionSensorDistance() { return 0; }
    virtual int getMotionSensorCount() { return 0; }

    virtual void playToneFor(int /*hertz*/, double /*seconds*/) {}
    virtual void stopTone() {}
};

/// What the blocks and the rest of the app call.
class CppWedo2 {
public:
    /// Puts another way to a hub in place, or the platform's own again with null. The link is not owned.
    static void setLink(Wedo2Link* link);

    static void startConnection(std::string_view text) { link().startConnection(text); }
    static void stopConnection() { link().stopConnection(); }
    static bool isConnected() { return link().isConnected(); }
    static void runtimeEvent(std::string_view event, std::string_view first, std::string_view second) {
        link().runtimeEvent(event, first, second);
    }
    static int getBatteryLevel() { return link().getBatteryLevel(); }

    static void sendMotorPower(int power, bool clockwise) { link().sendMotorPower(power, clockwise); }
    static void motorOff() { link().motorOff(); }
    static void motorDrift() { link().motorDrift(); }
    static int getMotorPower() { return link().getMotorPower(); }
    static bool isMotorDirectionClockwise() { return link().isMotorDirectionClockwise(); }
    static bool isConnectedTo(std::string_view kind) { return link().isConnectedTo(kind); }
    static void setColorIndex(int index) { link().setColorIndex(index); }

    static void resetSensor(std::string_view sensor) { link().resetSensor(sensor); }
    static void setTiltSensorMode(std::string_view mode) { link().setTiltSensorMode(mode); }
    static void setMotionSensorMode(std::string_view mode) { link().setMotionSensorMode(mode); }
    static Wedo2TiltDirection getTiltDirection() { return link().getTiltDirection(); }
    static double getTiltSensorAngleValue(Wedo2TiltAngle axis) { return link().getTiltSensorAngleValue(axis); }
    static int getTiltSensorBumpCount(Wedo2BumpDirection axis) { return link().getTiltSensorBumpCount(axis); }
    static std::string tiltSensorMode() { return link().tiltSensorMode(); }
    static std::string motionSensorMode() { return link().motionSensorMode(); }
    static double getMotionSensorDistance() { return link().getMotionSensorDistance(); }
    static int getMotionSensorCount() { return link().getMotionSensorCount(); }

    static void playToneFor(int hertz, double seconds) { link().playToneFor(hertz, seconds); }
    static void stopTone() { link().stopTone(); }

private:
    static Wedo2Link& link();
};

}
