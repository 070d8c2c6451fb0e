#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Geometry.h"
#include "platform/PlatformTypes.h"

namespace platform {
class Preferences;
}

namespace data {

/// The one place through which the app asks its platform for things. For the main thread, except for the directories,
/// the device facts and the cipher.
class CppUtil {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    using PickImageCallback = engine::Callback<const PickImageCompleteCallbackData&>;
    using PickSoundCallback = engine::Callback<const PickSoundCompleteCallbackData&>;
    using WebViewCallback = engine::Callback<const WebViewLayerCallbackData&>;
    using WebPageCallback = engine::Callback<const std::string&>;

    // Directories below the writable path. Each ends in a slash and is created when first asked for.
    static std::string getUserDataDir();
    static std::string getAppSupportDir();
    static std::string getCacheDir();
    static std::string getTempDir();
    /// The names of the folders in a folder of the app package.
    static std::vector<std::string> getAndroidSubDirs(std::string_view path);

    // The device and the app.
    /// The store that keeps the install id. `Prefs` names itself here when it is created.
    static void setPreferences(platform::Preferences* preferences);
    static std::string getGUID();
    /// The CA bundle for TLS. While the platform cannot answer, the one it named last.
    static std::string getCertsPath();
    static bool isPhone();
    static bool isConnected();
    static bool supportsBTLE();
    static bool supportsCustomTabs();
    static std::string getBuildVersion();
    static std::string getProductDisplayVersion();
    static std::string getDeviceModel();
    /// For example "IN"; "NONE" when unknown.
    static std::string getDeviceRegion();
    /// Two letters.
    static std::string getDeviceLanguage();
    static std::string getDeviceLanguageTag() { return "en-US"; }
    static bool isIOS() { return false; }
    static bool isUsingIOSThirteenOrHigher() { return false; }
    static bool isOndriCobrand() { return false; }
    static int64_t freeDiskSpaceInBytes() { return 1; }
    static bool hasSufficientDiskSpace() { return true; }
    /// What the files under the folder take, in megabytes.
    static double dirStorageInMBytes(std::string_view path);

    // The screen, in device pixels unless the name says scene.
    static float getNotchInset();
    static float getScreenWidth();
    static float getScreenScale() { return 1; }
    static float deviceToScenePxScaleFactor();
    static float getNotchInsetInScenePx();
    static float getBottomInsetInScenePx();

    // Orientation.
    static void setLockOrientation(int supportedRotations);
    static int getLockOrientation();
    static void setShouldLockOrientation(bool locked);
    static bool shouldLockOrientation();
    static void setOrientation(OrientationType orientation);
    static void sendOrientationChange(OrientationType orientation) { setOrientation(orientation); }
    static OrientationType getOrientation();
    static void setOrientationChangeDelegate(OrientationChangeProtocol* delegate);
    static void updateOrientation(engine::Object*) {}

    // Pickers. A callback stays registered until it is replaced or cleared; bind it with `weakCall`.
    /// The platform writes the picked picture to `path`, as a PNG.
    static void pickImage(const engine::Rect& anchor, std::string_view path, PickImageCallback picked);
    static void setPickImageTarget(PickImageCallback picked);
    /// The picked sound is moved to `path` + "." + its extension.
    static void pickSound(std::string_view path, PickSoundCallback picked);
    static void setPickSoundTarget(PickSoundCallback picked);
    static void pickUserSound(std::string_view /*path*/, const PickSoundCallback&) {}

    // The platform's web view.
    static void addWebViewLayer(std::string_view url, WebViewCallback finished,
                                const std::vector<WebViewLayerCallbackSpec>& watched = {}, Headers headers = {});
    /// Hears true when a page has opened and false when the user has dismissed it: the router's blocking spinner.
    static void setWebViewBusyTarget(engine::Callback<bool> busyChanged);
    static bool webViewLayerIsOpen();
    static void webViewLayerDismiss();
    static bool webViewLayerCanGoBack();
    static void webViewLayerGoBack();
    static void openURL(std::string_view url);

    /// A page that covers the whole view while a screen of the app stands behind it, such as the web game. Its
    /// messages arrive as the JSON text that the page posted; the platform sends {"message":"closed"} when the page
    /// went away by itself or was closed by the user.
    static void showWebPage(std::string_view url, const Headers& headers, WebPageCallback message);
    /// Closes it without a message.
    static void hideWebPage();

    // What the platform reports, handed on to the registered callbacks. The native entry points post these calls.
    static void onImagePicked(const PickImageCompleteCallbackData& result);
    static void onSoundPicked(bool success, const std::string& path, std::string_view mimeType);
    static void onWebViewBusy(bool busy);
    static void onWebViewFinished(const WebViewLayerCallbackData& result);
    static void onWebPageMessage(const std::string& message);

    // Font metrics: the ascender is positive and the descender negative.
    static double getFontAscender(std::string_view font, int size);
    static double getFontDescender(std::string_view font, int size);
    static double getFontCapHeight(std::string_view /*font*/, int /*size*/) { return 0; }

    // The cipher of enciphered documents. Without one the input comes back unchanged.
    static std::string decrypt(std::string_view bytes, std::string_view key);
    static std::string encrypt(std::string_view text, std::string_view key);

    // The camera and the compass. Android sends neither frames nor headings.
    static void enableCamera(bool /*enabled*/, CameraDevice) {}
    static CameraDevice getCameraDevice() { return CameraDevice::None; }
    /// Where a platform with a camera puts a frame: width and height as big-endian 16-bit numbers, then RGBA.
    static void setImgBuffer(std::vector<uint8_t> frame);
    /// The last frame; empty when there is none.
    static std::span<const uint8_t> lockImgBuffer();
    static void unlockImgBuffer() {}
    static void setHeadingValues(std::vector<double> values);
    /// Three values; -1 means no reading.
    static std::vector<double> getHeadingValues();
    static void stopHeadingUpdates() {}

    // Our other apps, by the platform's number for each. A platform without them answers that none is installed.
    static void installApp(InstallAppIdentifier app);
    static void openApp(InstallAppIdentifier app);
    static bool isAppInstalled(InstallAppIdentifier app);

    // Services that Android does not offer: they do nothing unless the host stands in for another platform
    // (`Settings::allFeatures`). Each outcome reaches its one listener later, on the main thread.
    static void addToClipboard(std::string_view text);
    static void saveImageToPhotos(std::string_view path);
    static void saveGifToPhotos(std::string_view path);
    static void setSaveToPhotosListener(SaveToPhotosListener* listener);
    static void setMCAddonShareListener(MCAddonShareListener* listener);
    static void setMCWorldShareListener(MCWorldShareListener* listener);
    static void setMCSkinSaveListener(SaveToPhotosListener* listener);
    /// False when the file was not offered.
    static bool shareMCAddon(std::string_view path, const engine::Rect& source, const engine::Rect& view);
    static bool shareMCWorld(std::string_view path, const engine::Rect& source, const engine::Rect& view);
    /// The host's reports. The target names the app that took the file, or is "_cantshare".
    static void onMCAddonShareComplete(const std::string& target, bool ok);
    static void onMCWorldShareComplete(const std::string& target, bool ok);
    static void onSaveToPhotosComplete(bool ok);
    static void requestReview() {}
    static void setNoBackup(std::string_view /*path*/, bool /*excluded*/) {}
    static void setCheckMuteSwitchListener(const engine::Callback<bool>&) {}
    static void checkMuteSwitch() {}
    static void broadcastAvailableCourses() {}
    static void broadcastStartedLesson(std::string_view /*course*/, std::string_view /*lesson*/) {}
    static void broadcastCompletedLesson(std::string_view /*course*/, std::string_view /*lesson*/) {}
    static void broadcastStartedModule(std::string_view /*course*/, std::string_view /*module*/) {}
    static void broadcastCompletedModule(std::string_view /*course*/, std::string_view /*module*/) {}
};

/// ISO 8859-1 text as UTF-8.
std::string iso8859_to_utf8(std::string_view text);

}
