/*
 * Turns a drone's state code into a status line: a table gives the text key for the code, and
 * `VexlorI18N` gives the wording. A code that its table lacks gets a general text that names no
 * drone.
 */
#include "devices/DroneFormatter.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "data/i18n/VexlorI18N.h"

namespace util {

namespace {

struct StateText {
    int code;
    std::string_view key;
};

constexpr int kConnectingTo = 7;

// clang-format off
constexpr StateText m_disconnectedState2String[] = {
    {0, "TEXT_ARDRONE_DISCONNECTED_SEARCHING_FOR_DRONES"},
    {1, "TEXT_ARDRONE_DISCONNECTED_STOPPED"},
    {2, "TEXT_ARDRONE_DISCONNECTED_DISCONNECTED"},
    {3, "TEXT_ARDRONE_DISCONNECTED_DEFAULT"},
    {4, "TEXT_ARDRONE_DISCONNECTED_STARTING_SEARCH"},
    {5, "TEXT_ARDRONE_DISCONNECTED_COULD_NOT_FIND_DRONES"},
    {6, "TEXT_ARDRONE_DISCONNECTED_COULD_NOT_CONNECT_TO_DRONE"},
    {kConnectingTo, "TEXT_ARDRONE_DISCONNECTED_CONNECTING_TO_FORMAT"},
};

// Has to list the same codes as the table without battery below, since `formatConnected` checks a
// code against this one only.
constexpr StateText m_flyingStateWithBattery2String[] = {
    {0, "TEXT_DRONE_STATE_HOVERING"},
    {1, "TEXT_DRONE_STATE_FLYING"},
    {2, "TEXT_DRONE_STATE_TAKINGOFF"},
    {3, "TEXT_DRONE_STATE_LANDING"},
    {4, "TEXT_DRONE_STATE_LANDED"},
    {5, "TEXT_DRONE_STATE_EMERGENCY"},
    {6, "TEXT_DRONE_STATE_ROLLING"},
};

constexpr StateText m_flyingStateWithoutBattery2String[] = {
    {0, "TEXT_DRONE_STATE_HOVERING_WO_BATTERY"},
    {1, "TEXT_DRONE_STATE_FLYING_WO_BATTERY"},
    {2, "TEXT_DRONE_STATE_TAKINGOFF_WO_BATTERY"},
    {3, "TEXT_DRONE_STATE_LANDING_WO_BATTERY"},
    {4, "TEXT_DRONE_STATE_LANDED_WO_BATTERY"},
    {5, "TEXT_DRONE_STATE_EMERGENCY_WO_BATTERY"},
    {6, "TEXT_DRONE_STATE_ROLLING_WO_BATTERY"},
};
// clang-format on

constexpr std::string_view kDisconnectedDefault = "TEXT_ARDRONE_DISCONNECTED_DEFAULT";
constexpr std::string_view kConnectedDefault = "TEXT_ARDRONE_CONNECTED_DEFAULT";

// Null when the table lacks the code. Otherwise the result points into the table itself, so the
// table has to outlive it.
const StateText* find(std::span<const StateText> table, int code) {
    const auto found = std::ranges::find(table, code, &StateText::code);
    return found == table.end() ? nullptr : &*found;
}

}

std::string DroneFormatter::formatDisconnected(const std::string& deviceId, int state) {
    const StateText* text = find(m_disconnectedState2String, state);
    if (!text) return VexlorI18N::get(kDisconnectedDefault);
    // Only this text takes the identifier; the other states are looked up without arguments.
    if (state == kConnectingTo) return VexlorI18N::format(text->key, deviceId);
    return VexlorI18N::get(text->key);
}

std::string DroneFormatter::formatConnected(const std::string& deviceId, int batteryLevel, int state) {
    const StateText* withBattery = find(m_flyingStateWithBattery2String, state);
    if (!withBattery) return VexlorI18N::get(kConnectedDefault);
    // The lookup is dereferenced unchecked, relying on both tables having the same codes. In state
    // 4, level 0 gives the `LANDED_WO_BATTERY` text with the identifier alone, while level 80
    // gives `LANDED` with the identifier and 80.
    if (batteryLevel < 1) return VexlorI18N::format(find(m_flyingStateWithoutBattery2String, state)->key, deviceId);
    return VexlorI18N::format(withBattery->key, deviceId, batteryLevel);
}

}
