#pragma once

// The results, listeners and codes of the platform facade, `data::CppUtil`.

#include <cstdint>
#include <string>

struct PickImageCompleteCallbackData {
    bool success = false;
    double width = 0;  // pixels
    double height = 0;
};

struct PickSoundCompleteCallbackData {
    bool success = false;
    std::string extension;  // without its dot
};

/// How a web page ended. The platform may report other numbers too.
enum class WebViewResult { None = 0, Closed = 1, SignedIn = 2 };

struct WebViewLayerCallbackData {
    WebViewResult code = WebViewResult::None;
    std::string data;
};

/// An address that ends a web page. Android decides that by rules of its own.
struct WebViewLayerCallbackSpec {
    int kind = 0;
    WebViewResult code = WebViewResult::None;
    std::string url;
    std::string followUpUrl;
};

namespace data {

enum class OrientationType { Landscape = 4, LandscapeFlipped = 8 };

/// The supported-rotation value that allows both landscapes.
inline constexpr int kLandscapeRotations = 12;

enum class CameraDevice { None = 0, Front = 1, Back = 2 };

/// How the camera's rows come: mirrored ones are turned back left to right.
enum class CameraPreviewOrientation : int32_t { AsDelivered = 0, Mirrored = 1 };

/// Another app of ours, by the platform's number for it.
enum class InstallAppIdentifier : int {};

class OrientationChangeProtocol {
public:
    virtual ~OrientationChangeProtocol() = default;
    virtual void orientationChanged(OrientationType orientation) = 0;
};

class SaveToPhotosListener {
public:
    virtual ~SaveToPhotosListener() = default;
    virtual void onSaveToPhotosComplete(bool success) = 0;
};

class MCAddonShareListener {
public:
    virtual ~MCAddonShareListener() = default;
    virtual void onMCAddonShareComplete(const std::string& path, bool success) = 0;
};

class MCWorldShareListener {
public:
    virtual ~MCWorldShareListener() = default;
    virtual void onMCWorldShareComplete(const std::string& path, bool success) = 0;
};

}
