// The native half of BridgeTest.java: makes the calls that the app would make, and reports those that went wrong.

#include <thread>

#include "devices/CppARDrone.h"
#include "engine/core/FileUtils.h"
#include "engine/core/MainThread.h"
#include "engine/java/Jni.h"
#include "platform/CppUtil.h"
#include "platform/VexlorJavaBridge.h"

using data::CppUtil;
using data::cppVexlorHelper;
using engine::java::Jni;

extern "C" {

JNIEXPORT jstring Java_com_vexlor_BridgeTest_callJava(JNIEnv* env, jclass, jstring writablePath) {
    // The test passes the folder without a final slash, so one is added here.
    engine::FileUtils::sharedInstance()->setWritablePath(Jni::toText(env, writablePath) + '/');

    // Collects the names of the checks that did not hold, each followed by "; ". An empty text
    // tells the Java side that all of them held.
    std::string faults;
    const auto check = [&](std::string_view what, bool holds) {
        if (!holds) faults.append(what).append("; ");
    };
    // The emoji lies outside the first Unicode plane: two units in Java's UTF-16, four bytes in
    // UTF-8. JNI's modified UTF-8 would write it as six bytes, and the comparison would fail.
    check("text", CppUtil::getDeviceModel() == "Tablet é😀");
    check("null text", CppUtil::getDeviceRegion() == "NONE");
    check("text, int and double", CppUtil::getFontAscender("font", 30) == 34);
    // The empty entry in the middle has to keep its place.
    check("text array", CppUtil::getAndroidSubDirs("lib") == std::vector<std::string>{"lib/a", "", "lib/b"});
    check("byte arrays", CppUtil::decrypt(CppUtil::encrypt("{}", "12345678"), "12345678") == "{}");
    check("missing method", CppUtil::supportsCustomTabs());
    check("missing class", data::VexlorJavaBridge("com/vexlor/Absent").callStaticVReturnIMethod("getState", 4) == 4);
    // The default handed over is true, so a false answer cannot be mistaken for it. The exception
    // must also be gone from `env` afterwards, as few JNI calls are allowed while one is pending.
    check("exception", !cppVexlorHelper.callStaticVReturnZMethod("isPhone", true) && !env->ExceptionCheck());
    // A JNIEnv belongs to one thread, so the one passed in is of no use here. Joining at once
    // keeps `faults` to one thread at a time.
    std::thread([&] { check("other thread", CppUtil::isConnected()); }).join();

    // The callback holds this by reference and runs only in runPosted(), so it has to outlive that
    // call. Of the two entries for "a" the later one counts, hence {a=2}.
    WebViewLayerCallbackData ending;
    CppUtil::addWebViewLayer("page", [&](const auto& result) { ending = result; }, {}, {{"a", "1"}, {"a", "2"}});
    check("callback waits for the main thread", ending.data.empty());
    engine::MainThread::runPosted();
    check("map and callback", ending.code == WebViewResult::SignedIn && ending.data == "page{a=2}");
    return Jni::toJava(env, faults);
}

JNIEXPORT jstring Java_com_vexlor_BridgeTest_callDrone(JNIEnv* env, jclass) {
    using data::CppARDrone;
    std::string faults;
    const auto check = [&](std::string_view what, bool holds) {
        if (!holds) faults.append(what).append("; ");
    };
    check("drone list", CppARDrone::getDeviceIds() == std::vector<std::string>{"A", "B", "C"});
    check("connected", CppARDrone::isConnected());
    check("state beyond the known ones", CppARDrone::getDisconnectedState() == 3);
    check("float", CppARDrone::getMaxAltitude() == 4.5f);
    check("missing method", CppARDrone::getState() == CppARDrone::Landed);
    // These calls give no result to check, so the returned text says nothing about them.
    CppARDrone::forward(50);
    CppARDrone::setMaxTilt(12.5f);
    CppARDrone::setProductName("Mambo");
    CppARDrone::runtimeEvent("initializehardware", "", "");
    CppARDrone::runtimeEvent("initializehardware", "", "");
    return Jni::toJava(env, faults);
}
}
