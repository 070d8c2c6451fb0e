/*
 * Answers the library's static Java calls with functions registered by class path and method name.
 * The constructor registers them by topic once all members exist, and the destructor removes them,
 * since many hold `this`. Facts about the device are answered on the spot, whereas the pickers and
 * the login page report back later through native callbacks.
 */
#include "desktop/java/JavaPart.h"

#include <Poco/UUIDGenerator.h>

#include <cstdlib>

#include "desktop/host/PangoRasterizer.h"
#include "desktop/java/Cipher.h"
#include "desktop/java/Pickers.h"
#include "desktop/java/Sharing.h"
#include "engine/core/FileUtils.h"
#include "engine/scene/GLView.h"
#include "platform/VexlorJavaBridge.h"
#include "util/Utils.h"

namespace desktop {

namespace {

using engine::java::Map;
using std::string;

constexpr std::string_view kDisplayVersion = "1.0.0";
constexpr std::string_view kBuildVersion = "59";

void define(std::string_view name, auto function) {
    engine::java::defineStatic(data::cppVexlorHelper.classPath(), name, std::move(function));
}

/// The part of the window that shows the app, in pixels.
engine::Size screenSize() {
    // Zero by zero as long as there is no view. The size is asked for at each call and not stored.
    const engine::GLView* view = engine::GLView::sharedInstance();
    return view ? view->getViewportRect().size : engine::Size();
}

string systemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        const std::string_view locale = value ? value : "";
        // The first variable that is not empty decides, even when it names no language:
        // "de_DE.UTF-8" gives "de", while "C.UTF-8" and the three-letter "fil_PH" give "en".
        if (!locale.empty()) return locale.find('_') == 2 ? string(locale.substr(0, 2)) : "en";
    }
    return "en";
}

}

// The login view keeps a reference to the courier, which is therefore declared before it and
// destroyed after it. The device, the dialogs and the rasterizer are not owned and have to outlive
// this object.
JavaPart::JavaPart(const Device& device, SystemDialogs& dialogs, PangoRasterizer& text)
    : m_device(device),
      m_dialogs(dialogs),
      m_text(text),
      m_tracker(device),
      m_courier(device),

      m_webView(device, m_dialogs, m_courier),
      m_pageView(device, m_dialogs) {
    _defineDeviceFacts();
    _defineScreen();
    _defineDialogs();
    _defineFilesAndFonts();
    _defineAnalytics();
}

JavaPart::~JavaPart() {
    m_pageView.hide();
    // GtkDialogs joins its reader here, so the page's answer has run before the members go.
    m_dialogs.closePage();  // its ending would use the courier
    engine::java::undefineAll();
}

void JavaPart::_defineDeviceFacts() {
    // A new random one at each call; it is not stored here.
    define("getUUID", [] { return Poco::UUIDGenerator::defaultGenerator().createRandom().toString(); });
    define("getCertsPath", [this] { return m_device.certsPath; });
    define("isConnected", [this] { return m_device.connected.load(); });
    define("isPhone", [this] { return m_device.phone; });
    define("supportsBTLE", [] { return false; });
    define("supportsCustomTabs", [] { return false; });
    define("getBuildVersion", [] { return string(kBuildVersion); });
    define("getProductDisplayVersion", [] { return string(kDisplayVersion); });
    define("getDeviceModel", [] { return string("Linux desktop"); });
    define("getDeviceRegion", [this] { return m_device.region; });
    define("getCurrentLanguage", systemLanguage);
}

void JavaPart::_defineScreen() {
    // The cast cuts off fractions: a width of 1279.6 is answered as 1279.
    define("getScreenWidth", [] { return static_cast<int>(screenSize().width); });
    define("getScreenHeight", [] { return static_cast<int>(screenSize().height); });
    // A window has no notch and does not rotate.
    define("getNotchInset", [] { return 0; });
    define("getBottomInset", [] { return 0; });
    define("setSupportedRotation", [](int) {});
    define("setRotationLock", [](bool) {});
}

void JavaPart::_defineDialogs() {
    // Returns without waiting for the user; the outcome comes through nativeOnImagePickedCallback.
    define("pickImage", [this](const string& target) { Pickers::pickImage(m_dialogs, target); });
    define("pickSound", [this] { Pickers::pickSound(m_dialogs); });
    define("openURL", [this](const string& url) { m_dialogs.openUrl(url); });
    define("loginWebView", [this](const string& url, const Map& headers) { m_webView.open(url, headers); });
    define("webViewLayerIsOpen", [this] { return m_dialogs.isPageOpen(); });
    // An open page still gets its answer, before this call returns.
    define("webViewLayerDismiss", [this] { m_dialogs.closePage(); });
    define("webViewLayerCanGoBack", [this] { return m_dialogs.canGoBack(); });
    define("webViewLayerGoBack", [this] { m_dialogs.goBack(); });
    define("showWebPage", [this](const string& url, const Map& headers) { m_pageView.show(url, headers); });
    define("hideWebPage", [this] { m_pageView.hide(); });
    define("shareMCAddon", [this](const string& path) { return Sharing::shareMCAddon(m_device, path); });
    define("shareMCWorld", [this](const string& path) { return Sharing::shareMCWorld(m_device, path); });
    define("saveImageToPhotos", [this](const string& path) { Sharing::saveToPhotos(m_device, path); });
    // A computer has no store of apps to look in: every app counts as there, and neither call does anything.
    define("isAppInstalled", [](int) { return true; });
    define("installApp", [](int) {});
    define("openApp", [](int) {});
}

void JavaPart::_defineFilesAndFonts() {
    // The folder is appended as it stands, so a separator has to come from it or from the package
    // path.
    define("getAssetManagerSubDirs", [](const string& folder) {
        return runtime::Utils::getSubDirs(engine::FileUtils::sharedInstance()->getPackagePath() + folder);
    });
    define("encrypt", Cipher::encrypt);
    define("decrypt", Cipher::decrypt);
    // As on Android, both are measured downwards from the baseline.
    define("getFontAscender",
           [this](const string& font, int size) { return -m_text.getFontMetrics(font, size).ascent; });
    // An ascent of 12 is answered as -12, while a descent of 3 stays 3.
    define("getFontDescender",
           [this](const string& font, int size) { return m_text.getFontMetrics(font, size).descent; });
}

void JavaPart::_defineAnalytics() {
    // These two calls belong to another class than the one that define() fills in.
    const std::string_view analytics = data::cppVexlorAnalyticsHelper.classPath();
    engine::java::defineStatic(analytics, "logView", [this](const string& name) { m_tracker.logView(name); });
    engine::java::defineStatic(analytics, "logEventWithArgs",
                               [this](const string& name, const Map& args) { m_tracker.logEventWithArgs(name, args); });
}

}
