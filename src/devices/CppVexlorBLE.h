#pragma once

// The Bluetooth LE link to a board that runs the board machine. This platform has none: no board is ever found or
// connected, commands do nothing, and no delegate is ever called.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"

namespace data {

/// How a connection or an upload goes.
struct BoardProgress {
    int state = 0;  ///< -3 to 6
    int current = 0;
    int total = 0;
    std::string details;  ///< what went wrong
};

class CppVexlorBLE {
public:
    /// Boards found are reported to the discovery delegate, by name, in the order that `connectDevice` counts.
    static void startDiscovery() {}
    static void stopDiscovery() {}
    /// An empty delegate clears it.
    static void setDiscoveryDelegate(engine::Callback<const std::vector<std::string>&>) {}
    static void setUpdateProgressDelegate(engine::Callback<const BoardProgress&>) {}

    /// The outcome arrives as progress.
    static void connectDevice(int /*index*/) {}
    static void disconnectDevice() {}
    static bool isConnected() { return false; }
    static void sendPasscode(std::string_view) {}
    /// Sends a package for the board; progress and the end arrive as progress.
    static void upload(const uint8_t* /*bytes*/, size_t /*size*/, std::string_view /*passcode*/) {}
    /// Forgets what the board sent and nobody has read.
    static void flushReceivedBytes() {}

    static uint32_t sendCommand(uint32_t, uint32_t, uint32_t) { return 0; }
    static uint32_t getLastRegisterValue(uint32_t /*register*/) { return 0; }
    static void commandComplete() {}
    static bool hasCommandResponse(uint32_t /*command*/) { return false; }
    static uint32_t getCommandResponse(uint32_t /*command*/) { return 0; }
};

}
