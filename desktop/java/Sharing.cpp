#include "desktop/java/Sharing.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "platform/CppUtil.h"

namespace desktop::Sharing {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMinecraft = "com.mojang.minecraftpe";
constexpr std::string_view kCantShare = "_cantshare";

}

std::string copyToDownloads(const Device& device, const std::string& path) {
    std::error_code error;
    const fs::path source(path);
    const fs::path folder(device.downloadsDir);
    if (device.downloadsDir.empty() || !fs::is_regular_file(source, error)) return {};
    fs::create_directories(folder, error);
    fs::path target = folder / source.filename();
    for (int number = 2; fs::exists(target, error); ++number) {
        target = folder / (source.stem().string() + " (" + std::to_string(number) + ")" + source.extension().string());
    }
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
    const bool ok = !copyToDownloads(device, path).empty();
    engine::MainThread::post([ok] { data::CppUtil::onSaveToPhotosComplete(ok); });
}

}
