#pragma once

// What the platform calls. On Android the JNI exports wrap these functions; the desktop host calls them directly.

#include <string>
#include <vector>

namespace entry {

// On the GL thread, which is the app's main thread.

/// The first call starts the app on the shared `engine::GLView`. A later one rebuilds what a lost GL context held.
void nativeInit(int width, int height);
void nativeOnPause();
void nativeOnResume();

// On any thread. The app hears of these on the main thread, in the next frame.

void nativeOnWebViewConfigured();
void nativeOnDismissClicked();
void nativeOnWebViewFinishedCallback(int code, std::string data);
/// What a page shown by `showWebPage` posted, as JSON text.
void nativeOnWebPageMessage(std::string message);
void nativeOnImagePickedCallback(bool success, int width, int height);
/// An accepted sound is moved away from `path`, which must lie on the file system of the writable path.
void nativeOnSoundPickedCallback(bool success, std::string path, std::string mimeType);
/// A link that opened the app, or that it was sent while running. A malformed one is ignored.
void nativeOnDeepLink(std::string link);

// On any thread, answered at once.

void nativeLogWebViewEvent(const std::string& name);
/// Keys and values alternate. Of a repeated key the first value counts.
void nativeLogWebViewEventWithArgs(const std::string& name, const std::vector<std::string>& keysAndValues);

std::string nativeGetURLParameters();
bool nativeRequiresHttpAuth();
std::string nativeGetHost();
std::string nativeGetHttpUser();
std::string nativeGetHttpPwd();
std::string getApiUrl();
int getSiteId();
std::string getAppId();
std::string getHttpLocaleParameter();

}
