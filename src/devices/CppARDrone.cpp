#include "devices/CppARDrone.h"

#include <algorithm>

#include "engine/core/MainThread.h"
#include "engine/java/Jni.h"
#include "engine/scene/Director.h"

namespace data {

namespace {

constexpr std::string_view kInitializeHardware = "initializehardware";
constexpr std::string_view kShutdownHardware = "shutdownhardware";

const VexlorJavaBridge& java() {
    return cppARDroneHelper;
}

void send(std::string_view method) {
    java().callStaticVReturnVMethod(method);
}

void send(std::string_view method, int value) {
    java().callStaticIReturnVMethod(method, value);
}

void send(std::string_view method, float value) {
    java().callStaticFReturnVMethod(method, value);
}

void send(std::string_view method, std::string_view text) {
    java().callStaticStringReturnVMethod(method, text);
}

bool ask(std::string_view method) {
    return java().callStaticVReturnZMethod(method, false);
}

int askNumber(std::string_view method, int fallback = 0) {
    return java().callStaticVReturnIMethod(method, fallback);
}

}

void CppARDrone::startConnection(std::string_view text) {
    send("startConnection", text);
}

void CppARDrone::setMediaDirectory(std::string_view folder) {
    send("setMediaDirectory", folder);
}

void CppARDrone::stopConnection() {
    send("stopConnection");
}

bool CppARDrone::isConnected() {
    return ask("isConnected");
}

bool CppARDrone::isDiscovering() {
    return ask("isDiscovering");
}

int CppARDrone::getBatteryLevel() {
    return askNumber("getBatteryLevel");
}

int CppARDrone::getDisconnectedState() {
    const int state = askNumber("getDisconnectedState");
    return state >= 0 && state < kDefaultDisconnectedState ? state : kDefaultDisconnectedState;
}

std::string CppARDrone::getConnectedDeviceId() {
    return java().callStaticVReturnStringMethod("getConnectedDeviceId", "");
}

void CppARDrone::disconnectCurrentDeviceId() {
    send("disconnectCurrentDeviceId");
}

void CppARDrone::setPreferredDeviceId(std::string_view id) {
    send("setPreferredDeviceId", id);
}

std::vector<std::string> CppARDrone::getDeviceIds() {
    // Without the list there is nothing to show, not even the connected drone.
    std::optional<engine::java::Strings> found = java().call<engine::java::Strings>("getDeviceIds");
    if (!found) return {};

    std::vector<std::string> ids;
    if (std::string connected = getConnectedDeviceId(); !connected.empty()) ids.push_back(std::move(connected));
    for (std::string& id : *found) {
        if (std::ranges::find(ids, id) == ids.end()) ids.push_back(std::move(id));
    }
    return ids;
}

void CppARDrone::setProductName(std::string_view name) {
    send("setProductName", name);
}

void CppARDrone::setArDroneDelegate(engine::Callback<const std::string&> delegate) {
    m_delegate = std::move(delegate);
}

void CppARDrone::deviceConnected(std::string id) {
    // Java may call from any of its threads; the delegate is only ever touched on the main thread.
    engine::MainThread::post([id = std::move(id)] { _deliverConnected(id); });
}

void CppARDrone::_deliverConnected(const std::string& id) {
    if (!engine::Director::sharedInstance()->getRunningScene()) return;
    engine::notify(m_delegate, id);
}

void CppARDrone::emergency() {
    send("emergency");
}

void CppARDrone::takeoff() {
    send("takeoff");
}

void CppARDrone::land() {
    send("land");
}

void CppARDrone::stop() {
    send("stop");
}

int CppARDrone::getState() {
    return askNumber("getState", Landed);
}

void CppARDrone::setMaxAltitude(float metres) {
    send("setMaxAltitude", metres);
}

float CppARDrone::getMaxAltitude() {
    return java().callStaticVReturnFMethod("getMaxAltitude", kDefaultMaxAltitude);
}

void CppARDrone::setMaxRotationRate(float degreesPerSecond) {
    send("setMaxRotationRate", degreesPerSecond);
}

void CppARDrone::setMaxVerticalSpeed(float metresPerSecond) {
    send("setMaxVerticalSpeed", metresPerSecond);
}

void CppARDrone::setMaxTilt(float degrees) {
    send("setMaxTilt", degrees);
}

void CppARDrone::forward(int speed) {
    send("forward", speed);
}

void CppARDrone::backward(int speed) {
    send("backward", speed);
}

void CppARDrone::left(int speed) {
    send("left", speed);
}

void CppARDrone::right(int speed) {
    send("right", speed);
}

void CppARDrone::up(int speed) {
    send("up", speed);
}

void CppARDrone::down(int speed) {
    send("down", speed);
}

void CppARDrone::rotateLeftAtSpeed(int speed) {
    send("rotateLeftAtSpeed", speed);
}

void CppARDrone::rotateRightAtSpeed(int speed) {
    send("rotateRightAtSpeed", speed);
}

void CppARDrone::rotateLeft(int degrees) {
    send("rotateLeft", degrees);
}

void CppARDrone::rotateRight(int degrees) {
    send("rotateRight", degrees);
}

void CppARDrone::performAnimation(DroneAnimation animation) {
    send("performAnimation", static_cast<int>(animation));
}

void CppARDrone::takePicture() {
    send("takePicture");
}

void CppARDrone::fetchPicture() {
    send("fetchPicture");
}

void CppARDrone::deletePicture() {
    send("deletePicture");
}

void CppARDrone::deleteAllPictures() {
    send("deleteAllPictures");
}

void CppARDrone::getNumPictures() {
    send("getNumPictures");
}

bool CppARDrone::takePictureCompleted() {
    return ask("takePictureCompleted");
}

bool CppARDrone::fetchPictureCompleted() {
    return ask("fetchPictureCompleted");
}

bool CppARDrone::deletePictureCompleted() {
    return ask("deletePictureCompleted");
}

bool CppARDrone::deleteAllPicturesCompleted() {
    return ask("deleteAllPicturesCompleted");
}

bool CppARDrone::getNumPicturesCompleted() {
    return ask("getNumPicturesCompleted");
}

int CppARDrone::numPictures() {
    return askNumber("numPictures");
}

bool CppARDrone::hasGrabber() {
    return ask("hasClaw");
}

void CppARDrone::controlGrabber(GrabberCommand command) {
    send("controlClaw", static_cast<int>(command));
}

int CppARDrone::getGrabberState() {
    return askNumber("getClawState");
}

bool CppARDrone::hasCannon() {
    return ask("hasGun");
}

void CppARDrone::controlCannon(CannonCommand command) {
    send("controlGun", static_cast<int>(command));
}

int CppARDrone::getCannonState() {
    return askNumber("getGunState");
}

void CppARDrone::setFlyingMode(FlyingMode mode) {
    send("setFlyingMode", static_cast<int>(mode));
}

void CppARDrone::setPlaneSpeed(PlaneSpeed speed) {
    send("setPlaneSpeed", static_cast<int>(speed));
}

void CppARDrone::runtimeEvent(std::string_view event, std::string_view, std::string_view) {
    if (event == kInitializeHardware && !m_bStarted) {
        send("resetMaxLimits");
        m_bStarted = true;
    } else if (event == kShutdownHardware && m_bStarted) {
        send("onProjectStopped");
        m_bStarted = false;
    }
}

}

extern "C" JNIEXPORT void Java_com_vexlor_util_VexlorARDrone_nativeConnectedCallback(JNIEnv* env, jclass, jstring id) {
    data::CppARDrone::deviceConnected(engine::java::Jni::toText(env, id));
}
