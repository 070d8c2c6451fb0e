#pragma once

// The Bluetooth LE link to a board that runs the board machine. This platform has none: unless a link is put in
// place with `setLink`, no board is ever found or connected, commands do nothing, and no delegate is ever called.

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

/// What a platform, or a test, puts behind the link. It reports through `CppVexlorBLE::reportDevices` and
/// `CppVexlorBLE::reportProgress`, on the main thread.
class BoardLink {
public:
    virtual ~BoardLink() = default;
    virtual void startDiscovery() {}
    virtual void stopDiscovery() {}
    virtual void connectDevice(int /*index*/) {}
    virtual void disconnectDevice() {}
    virtual bool isConnected() const { return false; }
    virtual void sendPasscode(std::string_view) {}
    virtual void upload(const uint8_t* /*bytes*/, size_t /*size*/, std::string_view /*passcode*/) {}
    virtual void flushReceivedBytes() {}
    virtual uint32_t sendCommand(uint32_t, uint32_t, uint32_t) { return 0; }
    virtual uint32_t getLastRegisterValue(uint32_t /*register*/) { return 0; }
    virtual void commandComplete() {}
    virtual bool hasCommandResponse(uint32_t /*command*/) { return false; }
    virtual uint32_t getCommandResponse(uint32_t /*command*/) { return 0; }
};

class CppVexlorBLE {
public:
    /// Null puts back the link that does nothing. The link is borrowed: clear it before it goes.
    static void setLink(BoardLink* link);

    /// Boards found are reported to the discovery delegate, by name, in the order that `connectDevice` counts.
    static void startDiscovery();
    static void stopDiscovery();
    /// An empty delegate clears it.
    static void setDiscoveryDelegate(engine::Callback<const std::vector<std::string>&> delegate);
    static void setUpdateProgressDelegate(engine::Callback<const BoardProgress&> delegate);

    /// The outcome arrives as progress.
    static void connectDevice(int index);
    static void disconnectDevice();
    static bool isConnected();
    static void sendPasscode(std::string_view passcode);
    /// Sends a package for the board; progress and the end arrive as progress.
    static void upload(const uint8_t* bytes, size_t size, std::string_view passcode);
    /// Forgets what the board sent and nobody has read.
    static void flushReceivedBytes();

    static uint32_t sendCommand(uint32_t command, uint32_t a, uint32_t b);
    static uint32_t getLastRegisterValue(uint32_t registerNumber);
    static void commandComplete();
    static bool hasCommandResponse(uint32_t command);
    static uint32_t getCommandResponse(uint32_t command);

    /// For the link: hands news to whoever listens.
    static void reportDevices(const std::vector<std::string>& names);
    static void reportProgress(const BoardProgress& progress);
};

}
