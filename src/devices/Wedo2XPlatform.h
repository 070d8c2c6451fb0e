#pragma once

// The WeDo 2.0 motor as the blocks last set it, so that a new power or direction reaches a motor that runs.

namespace data {

/// For the whole process: neither saved with a project nor reset when one starts or stops.
class Wedo2XPlatform {
public:
    static constexpr int kMaxPower = 100;

    /// Power 0, clockwise, off.
    static void initMotorState();

    /// -100 to 100.
    static int getVxlSpeed() { return m_iSpeed; }
    static void setVxlSpeed(int speed) { m_iSpeed = speed; }
    static bool isVxlClockwise() { return m_bClockwise; }
    static void setVxlClockwise(bool clockwise) { m_bClockwise = clockwise; }
    static bool isVxlMotorOn() { return m_bMotorOn; }
    static void setVxlMotorOn(bool on) { m_bMotorOn = on; }

    /// What the hub is sent for a power: its size, and the direction, turned round for a negative power.
    static bool clockwiseFor(int power) { return power >= 0 ? m_bClockwise : !m_bClockwise; }
    /// Sends the stored power and direction to the hub.
    static void sendStoredPower();

private:
    static inline int m_iSpeed = 0;
    static inline bool m_bClockwise = true;
    static inline bool m_bMotorOn = false;
};

}
