#include "desktop/java/Sharing.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "entry/NativeEntry.h"
#include "platform/Settings.h"
#include "platform/VexlorJavaBridge.h"

namespace desktop::Sharing {

namespace {

namespace fs = std::filesystem;

bool offered() {
    return platform::Settings::current().allFeatures;
}

void defineStatic(std::string_view name, auto function) {
    engine::java::defineStatic(data::cppVexlorHelper.classPath(), name, std::move(function));
}

}

std::string downloadFolder() {
    std::string folder;
    if (const char* named = std::getenv("XDG_DOWNLOAD_DIR"); named && *named) {
        folder = named;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::string(home) + "/Downloads";
    } else {
        return {};
    }
    if (!folder.ends_with('/')) folder += '/';
    return folder;
}

std::string copyToDownloads(const std::string& path) {
    const std::string folder = downloadFolder();
    const fs::path source(path);
    std::error_code error;
    if (folder.empty() || !fs::is_regular_file(source, error)) return {};
    fs::create_directories(folder, error);
    const fs::path target = fs::path(folder) / source.filename();
    if (!fs::copy_file(source, target, fs::copy_options::overwrite_existing, error)) return {};
    engine::log("Saved {} in the download folder", target.filename().string());
    return target.string();
}

void define() {
    defineStatic("addToClipboard", [](const std::string& text) {
        if (offered()) SDL_SetClipboardText(text.c_str());
    });
    defineStatic("saveImageToPhotos", [](const std::string& path) {
        if (offered()) entry::nativeOnSaveToPhotosComplete(!copyToDownloads(path).empty());
    });
    defineStatic("shareMCAddon", [](const std::string& path) {
        if (!offered()) return false;
        const bool copied = !copyToDownloads(path).empty();
        entry::nativeOnMCAddonShareComplete(copied ? std::string(kCopiedTarget) : "_cantshare", copied);
        return true;
    });
    defineStatic("shareMCWorld", [](const std::string& path) {
        if (!offered()) return false;
        const bool copied = !copyToDownloads(path).empty();
        entry::nativeOnMCWorldShareComplete(copied ? std::string(kCopiedTarget) : "_cantshare", copied);
        return true;
    });
}

}
