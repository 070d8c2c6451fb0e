#pragma once

// The mini-drone, reached through the static methods of the Java part's drone class.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "platform/VexlorJavaBridge.h"

namespace data {

enum class DroneAnimation { FlipForward = 0, FlipBackward = 1, FlipLeft = 2, FlipRight = 3 };
enum class GrabberCommand { Open = 0, Close = 1 };
enum class CannonCommand { Fire = 0 };
enum class FlyingMode { Quadcopter = 0, PlaneForward = 1, PlaneBackward = 2 };
enum class PlaneSpeed { Low = 0, Medium = 1, High = 2 };

inline constexpr VexlorJavaBridge cppARDroneHelper("com/vexlor/util/VexlorARDrone");

/// Forwards each operation to the Java method of the same purpose. Where the Java part has no drone class, or lacks a
/// method, the operation does nothing and a query gives its default.
class CppARDrone {
public:
    /// The flight states that `getState` reports.
    enum State { Hovering = 0, Flying = 1, TakingOff = 2, Landing = 3, Landed = 4, Emergency = 5, Rolling = 6 };
    /// `getDisconnectedState` reports no code above this one.
    static constexpr int kDefaultDisconnectedState = 3;
    static constexpr int kGrabberOpen = 0;
    static constexpr int kGrabberClosed = 2;
    static constexpr int kCannonReady = 0;
    static constexpr float kDefaultMaxAltitude = 3.0f;

    // Connection

    static void startConnection(std::string_view text);
    static void setMediaDirectory(std::string_view folder);
    static void stopConnection();
    static bool isConnected();
    static bool isDiscovering();
    static int getBatteryLevel();
    /// 0 to 3.
    static int getDisconnectedState();
    /// Empty when none is connected.
    static std::string getConnectedDeviceId();
    static void disconnectCurrentDeviceId();
    static void setPreferredDeviceId(std::string_view id);
    /// The connected drone first, then those found nearby, each once.
    static std::vector<std::string> getDeviceIds();
    static void setProductName(std::string_view name);
    static bool setProductNameCompleted() { return true; }

    /// Receives the identifier of each drone that connects, on the main thread. It is kept, with what it holds, until
    /// it is replaced.
    static void setArDroneDelegate(engine::Callback<const std::string&> delegate);
    /// What the Java part reports, from any thread, when a drone has connected.
    static void deviceConnected(std::string id);

    // Flight

    static void emergency();
    static void takeoff();
    static void land();
    static void stop();
    static int getState();
    static void setMaxAltitude(float metres);
    static float getMaxAltitude();
    static void setMaxRotationRate(float degreesPerSecond);
    static void setMaxVerticalSpeed(float metresPerSecond);
    static void setMaxTilt(float degrees);
    static void forward(int speed);
    static void backward(int speed);
    static void left(int speed);
    static void right(int speed);
    static void up(int speed);
    static void down(int speed);
    static void rotateLeftAtSpeed(int speed);
    static void rotateRightAtSpeed(int speed);
    static void rotateLeft(int degrees);
    static void rotateRight(int degrees);
    static void performAnimation(DroneAnimation animation);

    // Pictures: each operation starts on the drone, and its `...Completed` tells when it has finished.

    static void takePicture();
    static void fetchPicture();
    static void deletePicture();
    static void deleteAllPictures();
    static void getNumPictures();
    static bool takePictureCompleted();
    static bool fetchPictureCompleted();
    static bool deletePictureCompleted();
    static bool deleteAllPicturesCompleted();
    static bool getNumPicturesCompleted();
    /// What the last `getNumPictures` counted.
    static int numPictures();

    // What some models have

    static bool hasGrabber();
    static void controlGrabber(GrabberCommand command);
    static int getGrabberState();
    static bool hasCannon();
    static void controlCannon(CannonCommand command);
    static int getCannonState();
    static void setFlyingMode(FlyingMode mode);
    static void setPlaneSpeed(PlaneSpeed speed);

    /// Resets the drone's limits when a project first starts its devices, and tells the drone when it stops them.
    static void runtimeEvent(std::string_view event, std::string_view, std::string_view);

    // The drone class has no such methods.

    static void reboot() {}
    static void allSettings() {}
    static void resetSettings() {}
    static void testBlink() {}
    static void setWheels(bool) {}
    static void sendPCMD(bool, int, int, int, int) {}

private:
    static void _deliverConnected(const std::string& id);

    static inline bool m_bStarted = false;
    static inline engine::Callback<const std::string&> m_delegate;
};

}
