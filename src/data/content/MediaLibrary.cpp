/*
 * Turns the names of themes, categories, assets and actors into paths under "medialib/", and lists
 * what that folder holds. The class keeps no state: both listings read the folder again at each
 * call and filter it by language and by the manifest's presence. They see nothing of the packaged
 * library until `unpack` has put it in place. The paths are built from text alone, so one that is
 * returned need not exist.
 */
#include "data/content/MediaLibrary.h"

#include <algorithm>
#include <array>

#include "data/AppFeatureFlags.h"
#include "data/content/AssetDownloadManagers.h"
#include "data/i18n/VexlorI18N.h"
#include "engine/core/FileUtils.h"
#include "platform/CppUtil.h"
#include "util/files/Archives.h"
#include "util/files/Files.h"
#include "util/files/Listing.h"

namespace data {
namespace {

namespace Utils = runtime::Utils;

constexpr std::string_view kFolder = "medialib/";
constexpr std::string_view kArchive = "medialib.zip";
constexpr std::string_view kHardware = "Hardware";
constexpr std::string_view kImages = "Images";
/// Themes that exist in English alone.
constexpr std::array<std::string_view, 4> kEnglishOnly{"Fall", "Space", "Zolvie", "Green Earth"};
/// Categories without sounds.
constexpr std::array<std::string_view, 3> kSilent{"Green Earth", "Space", "Fall"};

// Compares whole names, case included: "space" does not match "Space".
bool isOneOf(std::string_view name, const auto& names) {
    return std::ranges::find(names, name) != names.end();
}

// Leaves out "Hardware" for both listings; "Images" stays in, and `getCategories` drops it itself.
std::vector<std::string> folderNames(const std::string& dir) {
    std::vector<std::string> names;
    for (const util::DirEntry& entry : util::listDir(dir)) {
        if (entry.kind != util::DirEntry::Kind::Directory || entry.name == "." || entry.name == "..") continue;
        if (entry.name != kHardware) names.push_back(entry.name);
    }
    return names;
}

}

std::string MediaLibrary::getDir() const {
    return CppUtil::getAppSupportDir() + std::string(kFolder);
}

// The packaged manifest wins whenever it exists. With downloads supported, the fallback path is
// returned without a check, so callers test it with `fileExists` themselves, as `getThemeIds`
// does.
std::string MediaLibrary::getThemeManifestFile(std::string_view themeId) const {
    const std::string manifest = fmt::format("{}/index.json", themeId);
    std::string packaged = getDir() + manifest;
    if (!AppFeatureFlags::appSupportsAssetDownloads() || Utils::fileExists(packaged)) return packaged;
    return MediaLibraryDownloadManager::getMedialibAssetDir() + std::string(kFolder) + manifest;
}

std::string MediaLibrary::getCategoryImageFile(std::string_view name) const {
    return fmt::format("{}{}/index.png", getDir(), name);
}

// Relative to the folder that holds "medialib/", unlike the two getters above: asset "a1" of type
// "png" gives "medialib/a1.png".
std::string MediaLibrary::getAssetRelativePath(std::string_view assetId, std::string_view fileType) const {
    return fmt::format("{}{}.{}", kFolder, assetId, fileType);
}

std::string MediaLibrary::getActorRelativePath(std::string_view actorId, std::string_view kind) const {
    return fmt::format("{}{}.{}", VexlorI18N::getActorDir(kFolder), actorId, kind);
}

std::vector<std::string> MediaLibrary::getThemeIds() const {
    std::vector<std::string> themes;
    for (std::string& name : folderNames(getDir())) {
        if (isCategorySupported(name) && Utils::fileExists(getThemeManifestFile(name))) {
            themes.push_back(std::move(name));
        }
    }
    return themes;
}

bool MediaLibrary::isCategorySupported(std::string_view name) const {
    return VexlorI18N::isEnglish() || !isOneOf(name, kEnglishOnly);
}

// False just for a chooser of sounds alone. "Space" is refused for `xSound` but accepted for
// `xSound | xImage`, since its pictures can still be offered.
bool MediaLibrary::categoryHasContent(std::string_view name, MediaTypes mediaTypes) const {
    return !(mediaTypes == MediaTypes(MediaTypes::xSound) && isOneOf(name, kSilent));
}

std::vector<MediaLibraryCategory> MediaLibrary::getCategories(MediaTypes mediaTypes) const {
    const bool downloads = AppFeatureFlags::appSupportsAssetDownloads();
    std::vector<MediaLibraryCategory> categories;
    for (std::string& name : folderNames(getDir())) {
        if (name == kImages || !isCategorySupported(name) || !categoryHasContent(name, mediaTypes)) continue;
        // Where assets can be downloaded, a theme is listed even before its manifest has arrived.
        if (!downloads && !Utils::fileExists(getThemeManifestFile(name))) continue;
        // The name is copied, not moved, because the display text and the picture's path are still
        // made from it.
        categories.push_back({name, VexlorI18N::get(name), getCategoryImageFile(name)});
    }
    return categories;
}

// Without a packaged archive the folder is left untouched.
void MediaLibrary::unpack() const {
    const std::optional<std::string> packaged = engine::FileUtils::sharedInstance()->find(kArchive);
    if (!packaged) return;
    // Unpacked aside and swapped in whole, so that a damaged archive or a full disk leaves the old library.
    util::installArchive(*packaged, getDir(), {.folder = std::string(kFolder)});
}

// Theme "Space", section "Animals" and name "Cat" look up "Sp:An:Cat". A shorter theme or section
// is used whole, and an empty one leaves its place before the colon empty.
std::string MediaLibrary::translate(std::string_view name, std::string_view themeId,
                                    std::string_view sectionName) const {
    return VexlorI18N::get(fmt::format("{}:{}:{}", themeId.substr(0, 2), sectionName.substr(0, 2), name));
}

}
