#pragma once

// The status line of a mini-drone: how its connection stands, or how it flies and how full its battery is.

#include <string>

namespace util {

/// The wording is looked up at each call, so it follows a change of language.
class DroneFormatter {
public:
    /// For the codes of `data::CppARDrone::getDisconnectedState`, and for 4 to 7; only 7 names the drone.
    static std::string formatDisconnected(const std::string& deviceId, int state);
    /// For the flight states of `data::CppARDrone::getState`. A battery level below 1 is not shown.
    static std::string formatConnected(const std::string& deviceId, int batteryLevel, int state);
};

}
