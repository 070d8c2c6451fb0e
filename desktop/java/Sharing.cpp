/*
 * The three sharing functions run the same way: copyToDownloads does the disk work on the calling
 * thread, and the outcome is posted to the main thread as a completion callback. An empty path
 * from the copy is the one sign of failure they go by.
 */
#include "desktop/java/Sharing.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "platform/CppUtil.h"

namespace desktop::Sharing {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMinecraft = "com.mojang.minecraftpe";
constexpr std::string_view kCantShare = "_cantshare";

/// The extension that a picture's first bytes call for, or empty when they are no picture that a photo library keeps.
std::string pictureExtension(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char head[8] = {};
    file.read(head, sizeof head);
    // A file that did not open counts as zero bytes read, so it ends as no picture.
    const std::string_view bytes(head, static_cast<size_t>(file.gcount()));
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return ".png";
    if (bytes.starts_with("\xff\xd8\xff")) return ".jpg";
    return {};
}

}

std::string copyToDownloads(const Device& device, const std::string& path, std::string_view extension) {
    std::error_code error;
    const fs::path source(path);
    const fs::path folder(device.downloadsDir);
    // With an empty folder setting the target would be relative to the working directory, so that
    // counts as a failure.
    if (device.downloadsDir.empty() || !fs::is_regular_file(source, error)) return {};
    // The result needs no check of its own, since without the folder copy_file fails below.
    fs::create_directories(folder, error);
    const std::string stem = source.stem().string();
    const std::string suffix = extension.empty() ? source.extension().string() : std::string(extension);
    fs::path target = folder / (stem + suffix);
    // A second "world.zip" becomes "world (2).zip", a third "world (3).zip". When exists itself
    // fails it answers false, which ends the loop and leaves the verdict to the copy.
    for (int number = 2; fs::exists(target, error); ++number) {
        target = folder / (stem + " (" + std::to_string(number) + ")" + suffix);
    }
    // Without options copy_file refuses an existing target, so a file that appeared since the
    // check is not overwritten.
    if (!fs::copy_file(source, target, error)) {
        engine::log("Could not copy {} to the downloads: {}", path, error.message());
        return {};
    }
    return target.string();
}

bool shareMCAddon(const Device& device, const std::string& path) {
    const bool ok = !copyToDownloads(device, path).empty();
    engine::MainThread::post(
        [ok] { data::CppUtil::onMCAddonShareComplete(std::string(ok ? kMinecraft : kCantShare), ok); });
    return ok;
}

bool shareMCWorld(const Device& device, const std::string& path) {
    const bool ok = !copyToDownloads(device, path).empty();
    engine::MainThread::post(
        [ok] { data::CppUtil::onMCWorldShareComplete(std::string(ok ? kMinecraft : kCantShare), ok); });
    return ok;
}

void saveToPhotos(const Device& device, const std::string& path) {
    // A photo keeps a picture's name, whatever the downloaded file was called.
    const bool ok = !copyToDownloads(device, path, pictureExtension(path)).empty();
    engine::MainThread::post([ok] { data::CppUtil::onSaveToPhotosComplete(ok); });
}

}
