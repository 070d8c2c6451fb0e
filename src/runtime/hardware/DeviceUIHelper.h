#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace runtime {
class Sprite;
}

namespace appui {

/// Tells which device an actor stands for, from its reserved "hardware_" variables, and what follows from that.
class DeviceUIHelper {
public:
    static constexpr std::string_view DRONE_MEDIA_DIR = "ARSDKMedias";
    static constexpr int kNoHelp = -1;
    static constexpr int kDisconnected = 0;
    static constexpr int kConnected = 2;
    static constexpr int kNoBatteryReading = -1;

    /// Whether it is a drone, a Jumping Sumo, a WeDo 2.0 hub or a board. The older kinds do not count.
    static bool hasHardware(const runtime::Sprite* actor) { return getHardwareHelpId(actor) != kNoHelp; }
    /// Whether its device can be steered from the screen.
    static bool hasHardwareUIController(const runtime::Sprite* actor);
    /// The page that explains its device: 0 to 3 for the kinds in the order above.
    static int getHardwareHelpId(const runtime::Sprite* actor);
    static bool requiresRuntimeEvents(const runtime::Sprite* actor);

    /// The palette category with the blocks of its device.
    static std::optional<std::string_view> getBlocksCategoryForDevice(const runtime::Sprite* actor);
    /// The further category of its model; empty when there is none.
    static std::string_view getBlocksCategoryForDeviceModel(const runtime::Sprite* actor);
    /// The categories of all the project's devices, each once.
    static std::vector<std::string> allSpriteBlockCategories();

    /// The project's first actor that stands for a device of `kind`.
    static runtime::Sprite* spriteForHardware(std::string_view kind);
    /// The names of the reserved variables of all actors.
    static std::vector<std::string> getHardwareIds();
    static bool hasMicrobit(std::span<const std::string> hardwareIds);

    // On this platform the library holds no connection to a device, so there is nothing to report or to stop.

    static int getConnectionState(const runtime::Sprite*) { return kDisconnected; }
    static int getBatteryLevel(const runtime::Sprite*) { return kNoBatteryReading; }
    static engine::Node* getPanelForDevice(const runtime::Sprite*) { return nullptr; }
    static void runtimeEvent(runtime::Sprite*, std::string_view /*event*/, std::string_view, std::string_view) {}
    static void updateHardwareDiscovery() {}
    static void shutdownHardware() {}
    static void stopHardwareWhenStoppingProject() {}
    static void stopHardwareOnRuntimeCleanup() {}
};

}
