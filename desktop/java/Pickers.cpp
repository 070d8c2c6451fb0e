/*
 * Asks for a file, writes a copy of it for the app and reports the result through a native
 * callback. Cancelling, a file that cannot be read and a failed write all end in the same report
 * of failure, so each answer leads to exactly one callback.
 */
#include "desktop/java/Pickers.h"

#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "entry/NativeEntry.h"
#include "platform/CppUtil.h"
#include "util/Utils.h"

namespace desktop::Pickers {

namespace {

constexpr size_t kMaxSoundSize = 64 << 20;

/// By content, not by name: an ID3 tag, or the header of an MPEG layer III frame.
bool isMp3(std::string_view bytes) {
    // The mask keeps three sync bits and the two layer bits: 0xFB & 0xE6 is 0xE2, layer III,
    // whereas 0xFD of layer II gives 0xE4.
    return bytes.starts_with("ID3") || (bytes.size() > 1 && bytes[0] == '\xFF' && (bytes[1] & 0xE6) == 0xE2);
}

}

void pickImage(SystemDialogs& dialogs, const std::string& target) {
    dialogs.chooseFile(FileKind::Picture, [target](const std::optional<std::string>& path) {
        const engine::Ref<engine::Image> image = path ? engine::Image::load(*path) : nullptr;
        const std::optional<std::string> png = image ? image->encode(engine::ImageFormat::Png) : std::nullopt;
        if (!png || !runtime::Utils::write(target, *png)) return entry::nativeOnImagePickedCallback(false, 0, 0);
        // `png` is set only if the picture was loaded, so `image` is not null here.
        entry::nativeOnImagePickedCallback(true, image->getWidth(), image->getHeight());
    });
}

void pickSound(SystemDialogs& dialogs) {
    dialogs.chooseFile(FileKind::Sound, [](const std::optional<std::string>& path) {
        const auto bytes = path ? engine::FileUtils::sharedInstance()->getFileData(*path, kMaxSoundSize) : std::nullopt;
        const std::string copy = data::CppUtil::getTempDir() + "_pickedSound";
        if (!bytes || !runtime::Utils::write(copy, *bytes)) return entry::nativeOnSoundPickedCallback(false, "", "");
        entry::nativeOnSoundPickedCallback(true, copy, isMp3(*bytes) ? "audio/mpeg" : "application/octet-stream");
    });
}

}
