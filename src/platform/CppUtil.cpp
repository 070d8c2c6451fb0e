/*
 * Carries the app's requests to the platform through `cppVexlorHelper` and the platform's reports
 * back to the app. A request that is answered later first stores its callback in the shared
 * `State`, then calls the platform; the matching `on...` method looks the callback up when the
 * report comes in. Queries return at once and mostly name a fallback for a platform that gives no
 * answer. Folder requests stay in C++ and build on the writable path, which the host has to set
 * beforehand for anything to be stored.
 */
#include "platform/CppUtil.h"

#include <atomic>
#include <mutex>

#include "engine/core/FileUtils.h"
#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "platform/Preferences.h"
#include "platform/VexlorJavaBridge.h"
#include "util/Utils.h"
#include "util/files/Directories.h"

namespace data {

namespace {

namespace Utils = runtime::Utils;
using engine::java::Bytes;

constexpr std::string_view kGuidKey = "guid";

// Most fields are plain data for the main thread. The two that device facts read from other
// threads are protected: `preferences` is atomic, and `certsPath` is guarded by `certsMutex`. A
// new field that is read off the main thread needs the same care.
struct State {
    std::atomic<platform::Preferences*> preferences = nullptr;

    CppUtil::PickImageCallback imagePicked;
    CppUtil::PickSoundCallback soundPicked;
    std::string tmpSoundFile;  // without its extension
    CppUtil::WebViewCallback webViewFinished;
    CppUtil::WebPageCallback webPageMessage;
    engine::Callback<bool> webViewBusy;

    int supportedRotations = kLandscapeRotations;
    bool rotationLocked = false;
    OrientationType orientation = OrientationType::Landscape;
    engine::WeakRef<OrientationChangeProtocol> orientationDelegate;

    std::vector<uint8_t> cameraFrame;
    // Starts with three "no reading" values, so a caller can index it before a heading has ever
    // been set.
    std::vector<double> headings = {-1, -1, -1};

    std::mutex certsMutex;  // the certificate bundle is a device fact, asked for from any thread
    std::string certsPath;  // the last one the platform named
};

State& state() {
    return engine::immortal<State>();
}

/// Stands in for the writable path while the host has set none. Nothing can be created under a device file, so every
/// write there fails and is reported by its writer, where a relative folder would land beside the program or wherever
/// it was started from.
constexpr std::string_view kNowhere = "/dev/null/";

/// The folder `name` under the writable path, created if need be.
std::string writableDir(std::string_view name) {
    const std::string root = engine::FileUtils::sharedInstance()->getWritablePath();
    if (root.empty()) {
        static std::atomic<bool> s_reported = false;
        // `exchange` returns the old value, so just the first caller logs, even when several
        // threads get here together.
        if (!s_reported.exchange(true)) engine::logLine("No writable path: nothing is stored");
        return std::string(kNowhere).append(name);
    }
    // The parts are joined without a separator, so the root must end in a slash: "/data/" and
    // "_tmp/" give "/data/_tmp/".
    std::string path = root + std::string(name);
    // Checked on every request, so a folder that was deleted while the app runs comes back the
    // next time it is asked for.
    if (!Utils::dirExists(path)) Utils::makeDir(path);
    return path;
}

// Screen measures arrive as whole device pixels, with 0 as the fallback.
float pixels(std::string_view method) {
    return static_cast<float>(cppVexlorHelper.callStaticVReturnIMethod(method, 0));
}

Bytes toBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

}

std::string CppUtil::getUserDataDir() {
    return writableDir("_docs/");
}

std::string CppUtil::getAppSupportDir() {
    return writableDir("_app/");
}

std::string CppUtil::getCacheDir() {
    return writableDir("_caches/");
}

std::string CppUtil::getTempDir() {
    return writableDir("_tmp/");
}

std::vector<std::string> CppUtil::getAndroidSubDirs(std::string_view path) {
    using engine::java::Strings;
    // No answer gives an empty list, which a caller can't tell from a folder without subfolders.
    return cppVexlorHelper.call<Strings>("getAssetManagerSubDirs", std::string(path)).value_or(Strings());
}

void CppUtil::setPreferences(platform::Preferences* preferences) {
    state().preferences = preferences;
}

// The stored id wins. A new one is requested only when the store is absent or holds none, and is
// then saved so that later calls return the same id. Without a store nothing is kept, and the next
// call asks the platform again.
std::string CppUtil::getGUID() {
    platform::Preferences* preferences = state().preferences;
    if (auto stored = preferences ? preferences->readPreference(kGuidKey) : std::nullopt) return *stored;

    std::string guid = cppVexlorHelper.callStaticVReturnStringMethod("getUUID", "GUID");
    if (preferences) preferences->savePreference(kGuidKey, guid);
    return guid;
}

std::string CppUtil::getCertsPath() {
    // The platform is asked before the lock is taken, so a slow answer does not hold up other
    // threads at the mutex.
    const std::optional<std::string> named = cppVexlorHelper.call<std::string>("getCertsPath");
    const std::scoped_lock lock(state().certsMutex);
    if (named) state().certsPath = *named;
    // The copy for the caller is made while the lock is still held, so another thread can't change
    // the string halfway.
    return state().certsPath;
}

bool CppUtil::isPhone() {
    return cppVexlorHelper.callStaticVReturnZMethod("isPhone", false);
}

bool CppUtil::isConnected() {
    return cppVexlorHelper.callStaticVReturnZMethod("isConnected", false);
}

bool CppUtil::supportsBTLE() {
    return cppVexlorHelper.callStaticVReturnZMethod("supportsBTLE", false);
}

bool CppUtil::supportsCustomTabs() {
    return cppVexlorHelper.callStaticVReturnZMethod("supportsCustomTabs", true);
}

std::string CppUtil::getBuildVersion() {
    return cppVexlorHelper.callStaticVReturnStringMethod("getBuildVersion", "");
}

std::string CppUtil::getProductDisplayVersion() {
    return cppVexlorHelper.callStaticVReturnStringMethod("getProductDisplayVersion", "");
}

std::string CppUtil::getDeviceModel() {
    return cppVexlorHelper.callStaticVReturnStringMethod("getDeviceModel", "");
}

double CppUtil::dirStorageInMBytes(std::string_view path) {
    return runtime::Utils::dirStorageInMBytes(path);
}

std::string CppUtil::getDeviceRegion() {
    std::string region = cppVexlorHelper.callStaticVReturnStringMethod("getDeviceRegion", "");
    return region.empty() ? "NONE" : region;
}

std::string CppUtil::getDeviceLanguage() {
    return cppVexlorHelper.callStaticVReturnStringMethod("getCurrentLanguage", "en");
}

float CppUtil::getNotchInset() {
    return pixels("getNotchInset");
}

float CppUtil::getScreenWidth() {
    return pixels("getScreenWidth");
}

// Scene units per device pixel, taken from the heights. With a scene 720 high on a screen 1440
// high it is 0.5, so a notch inset of 80 device pixels becomes 40 in the scene. An unknown height
// arrives as 0 and yields 1, which avoids a division by zero.
float CppUtil::deviceToScenePxScaleFactor() {
    const float screenHeight = pixels("getScreenHeight");
    return screenHeight > 0 ? engine::Director::sharedInstance()->getWinSize().height / screenHeight : 1;
}

float CppUtil::getNotchInsetInScenePx() {
    return getNotchInset() * deviceToScenePxScaleFactor();
}

float CppUtil::getBottomInsetInScenePx() {
    return pixels("getBottomInset") * deviceToScenePxScaleFactor();
}

// The value is recorded here as well as sent, because `getLockOrientation` answers from the record
// without asking the platform.
void CppUtil::setLockOrientation(int supportedRotations) {
    engine::log("****set lock orientation: {}", supportedRotations);
    state().supportedRotations = supportedRotations;
    cppVexlorHelper.call("setSupportedRotation", supportedRotations);
}

int CppUtil::getLockOrientation() {
    return state().supportedRotations;
}

void CppUtil::setShouldLockOrientation(bool locked) {
    state().rotationLocked = locked;
    cppVexlorHelper.call("setRotationLock", locked);
}

bool CppUtil::shouldLockOrientation() {
    return state().rotationLocked;
}

void CppUtil::setOrientation(OrientationType orientation) {
    state().orientation = orientation;
}

OrientationType CppUtil::getOrientation() {
    return state().orientation;
}

void CppUtil::setOrientationChangeDelegate(OrientationChangeProtocol* delegate) {
    state().orientationDelegate = delegate;
}

void CppUtil::pickImage(const engine::Rect& /*anchor*/, std::string_view path, PickImageCallback picked) {
    // The callback is in place before the picker opens, so a quick result can't miss it or reach
    // the one before it.
    setPickImageTarget(std::move(picked));
    cppVexlorHelper.callStaticStringReturnVMethod("pickImage", path);
}

void CppUtil::setPickImageTarget(PickImageCallback picked) {
    state().imagePicked = std::move(picked);
}

void CppUtil::pickSound(std::string_view path, PickSoundCallback picked) {
    setPickSoundTarget(std::move(picked));
    // `onSoundPicked` builds the final file name from this, so it has to be set before the picker
    // can report. A second `pickSound` replaces it along with the callback.
    state().tmpSoundFile = path;
    cppVexlorHelper.call("pickSound");
}

void CppUtil::setPickSoundTarget(PickSoundCallback picked) {
    state().soundPicked = std::move(picked);
}

void CppUtil::addWebViewLayer(std::string_view url, WebViewCallback finished,
                              const std::vector<WebViewLayerCallbackSpec>& /*watched*/, Headers headers) {
    state().webViewFinished = std::move(finished);
    cppVexlorHelper.call("loginWebView", std::string(url), std::move(headers));
}

void CppUtil::setWebViewBusyTarget(engine::Callback<bool> busyChanged) {
    state().webViewBusy = std::move(busyChanged);
}

bool CppUtil::webViewLayerIsOpen() {
    return cppVexlorHelper.callStaticVReturnZMethod("webViewLayerIsOpen", false);
}

void CppUtil::webViewLayerDismiss() {
    cppVexlorHelper.call("webViewLayerDismiss");
}

bool CppUtil::webViewLayerCanGoBack() {
    return cppVexlorHelper.callStaticVReturnZMethod("webViewLayerCanGoBack", false);
}

void CppUtil::webViewLayerGoBack() {
    cppVexlorHelper.call("webViewLayerGoBack");
}

void CppUtil::installApp(InstallAppIdentifier app) {
    // The enumerator's number is what crosses to the platform, so renumbering
    // `InstallAppIdentifier` would address a different app.
    cppVexlorHelper.callStaticIReturnVMethod("installApp", static_cast<int>(app));
}

void CppUtil::openApp(InstallAppIdentifier app) {
    cppVexlorHelper.callStaticIReturnVMethod("openApp", static_cast<int>(app));
}

bool CppUtil::isAppInstalled(InstallAppIdentifier app) {
    return cppVexlorHelper.call<bool>("isAppInstalled", static_cast<int>(app)).value_or(false);
}

void CppUtil::openURL(std::string_view url) {
    cppVexlorHelper.callStaticStringReturnVMethod("openURL", url);
}

void CppUtil::showWebPage(std::string_view url, const Headers& headers, WebPageCallback message) {
    state().webPageMessage = std::move(message);
    cppVexlorHelper.call("showWebPage", std::string(url), headers);
}

void CppUtil::hideWebPage() {
    // Dropped before the page is closed, so a message that is still queued, or that the closing
    // sets off, no longer reaches the old callback.
    state().webPageMessage = {};
    cppVexlorHelper.call("hideWebPage");
}

void CppUtil::onImagePicked(const PickImageCompleteCallbackData& result) {
    engine::notify(state().imagePicked, result);
}

void CppUtil::onSoundPicked(bool success, const std::string& path, std::string_view mimeType) {
    // With nobody listening, the picked file is left where it is.
    if (!state().soundPicked) return;
    const std::string target = state().tmpSoundFile + ".mp3";
    // The order matters: a failed pick or a type other than "audio/mpeg" stops the chain before a
    // folder is made or a file moved. The move comes last and decides the result, so a listener
    // that hears success finds the file at `target`. When any step fails, the listener is still
    // told, with false.
    const bool accepted = success && mimeType == "audio/mpeg" && Utils::ensureDir(Utils::dirFromPath(target)) &&
                          Utils::renameFile(path, target);
    engine::notify(state().soundPicked, PickSoundCompleteCallbackData{accepted, "mp3"});
}

void CppUtil::onWebViewBusy(bool busy) {
    engine::notify(state().webViewBusy, busy);
}

void CppUtil::onWebViewFinished(const WebViewLayerCallbackData& result) {
    engine::notify(state().webViewFinished, result);
}

void CppUtil::onWebPageMessage(const std::string& message) {
    engine::notify(state().webPageMessage, message);
}

double CppUtil::getFontAscender(std::string_view font, int size) {
    // The platform's sign is the reverse of the one promised to callers: -20 from the platform
    // becomes an ascender of 20. `getFontDescender` flips its value likewise, from 5 to -5.
    return -cppVexlorHelper.callStaticStringIReturnDMethod("getFontAscender", font, size, 0);
}

double CppUtil::getFontDescender(std::string_view font, int size) {
    return -cppVexlorHelper.callStaticStringIReturnDMethod("getFontDescender", font, size, 0);
}

std::string CppUtil::decrypt(std::string_view bytes, std::string_view key) {
    // The input goes over as bytes, since enciphered data need not be valid text. If the platform
    // gives no result, the caller gets its input back and no sign of the failure.
    return cppVexlorHelper.call<std::string>("decrypt", toBytes(bytes), toBytes(key)).value_or(std::string(bytes));
}

std::string CppUtil::encrypt(std::string_view text, std::string_view key) {
    const Bytes bytes = cppVexlorHelper.call<Bytes>("encrypt", std::string(text), toBytes(key)).value_or(toBytes(text));
    // The string merely holds the bytes here; it may contain zeros, so use its size and not a
    // terminator.
    return {bytes.begin(), bytes.end()};
}

void CppUtil::setImgBuffer(std::vector<uint8_t> frame) {
    state().cameraFrame = std::move(frame);
}

std::span<const uint8_t> CppUtil::lockImgBuffer() {
    // The span looks into the stored frame without copying it, so it is valid only until the next
    // `setImgBuffer`.
    return state().cameraFrame;
}

void CppUtil::setHeadingValues(std::vector<double> values) {
    state().headings = std::move(values);
}

std::vector<double> CppUtil::getHeadingValues() {
    return state().headings;
}

std::string iso8859_to_utf8(std::string_view text) {
    std::string converted;
    // `unsigned char` matters: where plain `char` is signed, bytes from 0x80 up would be negative
    // and pass the test below as ASCII.
    for (const unsigned char byte : text) {
        if (byte < 0x80) {
            converted += static_cast<char>(byte);
        } else {
            // The top two bits go into the first byte and the lower six into the second: 0xE9
            // becomes 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9. Two bytes are enough, as the input
            // ends at 0xFF.
            converted += {static_cast<char>(0xC0 | byte >> 6), static_cast<char>(0x80 | (byte & 0x3F))};
        }
    }
    return converted;
}

}
