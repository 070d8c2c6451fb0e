#pragma once

// The Jumping Sumo robot. This platform has no link to one, so the bridge answers as a robot that does nothing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Object.h"

namespace data {

enum class JumpingSumoPositionType { Balancing = 0, ReadyToJump = 1, ReadyToKick = 2 };
enum class JumpingSumoAnimation {
    Stop = 0,
    Spin = 1,
    Tap = 2,
    SlowShake = 3,
    Metronome = 4,
    Wave = 5,
    SpinJump = 6,
    SpinToPosture = 7,
    Spiral = 8,
    Slalom = 9,
};
enum class JumpingSumoAudioThemeType { Default = 0, Robot = 1, Insect = 2, Monster = 3 };
enum class CommonAnimation { Flash = 0, Blink = 1, Oscillate = 2 };
enum class JumpType { Long = 0, High = 1 };

/// The way to a robot. These defaults are what the bridge answers where the platform has none.
class JumpingSumoLink {
public:
    virtual ~JumpingSumoLink() = default;

    virtual void startConnection() {}
    virtual void stopConnection() {}
    virtual void disconnectCurrentDeviceId() {}
    virtual bool isConnected() { return true; }
    virtual bool isDiscovering() { return true; }
    virtual int getBatteryLevel() { return 0; }
    virtual std::string getStatusText() { return "Jumping Sumo fix me status"; }
    virtual std::string getConnectedDeviceId() { return {}; }
    virtual void setPreferredDeviceId(std::string_view) {}
    virtual std::vector<std::string> getDeviceIds() { return {}; }

    virtual void emergency() {}
    virtual void stop() {}
    virtual int getState() { return 0; }
    virtual void PCMD(int /*speed*/, int /*turn*/) {}
    virtual void forward(int /*speed*/) {}
    virtual void backward(int /*speed*/) {}
    virtual void left(int /*speed*/) {}
    virtual void right(int /*speed*/) {}
    virtual void performAnimation(JumpingSumoAnimation) {}
    virtual void jump(JumpType) {}
    virtual void position(JumpingSumoPositionType) {}
    virtual void addCapOffset(float /*radians*/) {}
    virtual void setVolume(int) {}
    virtual void setAudioTheme(JumpingSumoAudioThemeType) {}
    virtual void playSound(std::string_view /*path*/) {}
    virtual void sendLightsAnimation(CommonAnimation) {}
    virtual void enableMediaStreaming(bool) {}
    virtual uint8_t getIntensity() { return 0; }
};

/// What the blocks and the rest of the app call.
class CppJumpingSumo {
public:
    /// Puts another way to a robot in place, or the platform's own again with null. The link is not owned.
    static void setLink(JumpingSumoLink* link);

    static void startConnection() { link().startConnection(); }
    static void stopConnection() { link().stopConnection(); }
    static void disconnectCurrentDeviceId() { link().disconnectCurrentDeviceId(); }
    static bool isConnected() { return link().isConnected(); }
    static bool isDiscovering() { return link().isDiscovering(); }
    static int getBatteryLevel() { return link().getBatteryLevel(); }
    static std::string getStatusText() { return link().getStatusText(); }
    static std::string getConnectedDeviceId() { return link().getConnectedDeviceId(); }
    static void setPreferredDeviceId(std::string_view id) { link().setPreferredDeviceId(id); }
    static std::vector<std::string> getDeviceIds() { return link().getDeviceIds(); }
    /// For the robot's notices. Kept, with what it holds, until it is replaced.
    static void setJumpingSumoDelegate(engine::Callback<engine::Object*> delegate);

    static void emergency() { link().emergency(); }
    static void stop() { link().stop(); }
    static int getState() { return link().getState(); }
    static void PCMD(int speed, int turn) { link().PCMD(speed, turn); }
    static void forward(int speed) { link().forward(speed); }
    static void backward(int speed) { link().backward(speed); }
    static void left(int speed) { link().left(speed); }
    static void right(int speed) { link().right(speed); }
    static void performAnimation(JumpingSumoAnimation animation) { link().performAnimation(animation); }
    static void jump(JumpType type) { link().jump(type); }
    static void position(JumpingSumoPositionType type) { link().position(type); }
    static void addCapOffset(float radians) { link().addCapOffset(radians); }
    static void setVolume(int volume) { link().setVolume(volume); }
    static void setAudioTheme(JumpingSumoAudioThemeType theme) { link().setAudioTheme(theme); }
    static void playSound(std::string_view path) { link().playSound(path); }
    static void sendLightsAnimation(CommonAnimation animation) { link().sendLightsAnimation(animation); }
    static void enableMediaStreaming(bool enabled) { link().enableMediaStreaming(enabled); }
    static uint8_t getIntensity() { return link().getIntensity(); }

private:
    static JumpingSumoLink& link();

    static inline engine::Callback<engine::Object*> m_delegate;
};

}
