/*
 * Turns an asset url into a path on disk. `find` refuses a url outside the app's folders with an
 * empty string, then sends the rest one of two ways: urls that contain the media library's folder
 * name are looked up among the asset folders, the others in the project and by the engine's own
 * search.
 */
#include "runtime/model/actor/AssetPaths.h"

#include <algorithm>

#include "engine/core/FileUtils.h"
#include "runtime/scheduler/Runtime.h"
#include "util/files/Paths.h"

namespace runtime::AssetPaths {
namespace {

constexpr std::string_view kMediaLibrary = "medialib/";

const engine::FileUtils& files() {
    return *engine::FileUtils::sharedInstance();
}

const std::string& projectFolder() {
    return Runtime::sharedInstance()->getProjectPath();
}

/// Whether `url` stays within the app's own folders.
bool isAllowed(std::string_view url) {
    if (!engine::FileUtils::isAbsolutePath(url)) return util::isSafeRelativePath(url);
    const std::string ownFolders[] = {files().getWritablePath(), files().getPackagePath(), projectFolder()};
    // An empty folder is passed over, so it never matches.
    return std::ranges::any_of(
        ownFolders, [url](const std::string& folder) { return !folder.empty() && util::isInsideDir(url, folder); });
}

std::string findInMediaLibrary(std::string_view url, bool searchAssetFolders) {
    if (files().isFileExist(url)) return std::string(url);
    const std::string rest(url.substr(kMediaLibrary.size()));
    if (!searchAssetFolders || !util::isSafeRelativePath(rest)) return {};
    for (const std::string& folder : Runtime::sharedInstance()->getAssetPaths()) {
        if (std::string path = folder + "/assets/" + rest; files().isFileExist(path)) return path;
    }
    // With "medialib/cat.png", each folder is tried as folder + "/assets/cat.png"; if none has the
    // file, the answer is the bare "cat.png", not an empty string.
    return rest;
}

std::string findForProject(std::string_view url) {
    // Nothing is put between the two parts, so the project path must end with a slash.
    if (std::string path = projectFolder() + "assets/" + std::string(url); files().isFileExist(path)) return path;
    return files().find(url).value_or(uncommitted(url));
}

}

std::string uncommitted(std::string_view url) {
    return projectFolder() + "commit/" + std::string(url);
}

std::string find(std::string_view url, bool searchAssetFolders) {
    if (!isAllowed(url)) return {};
    const bool isFromLibrary = url.find(kMediaLibrary) != std::string_view::npos;
    return isFromLibrary ? findInMediaLibrary(url, searchAssetFolders) : findForProject(url);
}

}
