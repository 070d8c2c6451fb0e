/*
 * Builds the paths of the project folders under the user data directory and tells where a given
 * path belongs. `getUserProjectParentDir` creates its folder on each call, so `getStatsFile` and,
 * for a safe id, `getUserProjectDir` do so too; the temporary and kept folders are only named, not
 * made.
 */
#include "data/projects/store/ProjectPaths.h"

#include "engine/core/FileUtils.h"
#include "platform/CppUtil.h"
#include "util/Utils.h"
#include "util/text/Encodings.h"

namespace data {

std::string ProjectPaths::getUserProjectParentDir() {
    std::string dir = CppUtil::getUserDataDir() + "projects/";
    runtime::Utils::makeDir(dir);
    return dir;
}

std::optional<std::string> ProjectPaths::getUserProjectDir(std::string_view id) {
    if (!util::isSafeName(id)) return std::nullopt;
    return util::joinPath(getUserProjectParentDir(), id) + '/';
}

std::string ProjectPaths::getTempProjectParentDir() {
    return CppUtil::getUserDataDir() + "temp_projects/";
}

std::string ProjectPaths::getKeptWorkDir(std::string_view owner) {
    // The name is the service's, and not one for a path.
    return CppUtil::getUserDataDir() + "kept/" + runtime::Utils::shaForString(owner) + '/';
}

std::string ProjectPaths::getStatsFile() {
    return getUserProjectParentDir() + "stats.json";
}

std::string ProjectPaths::getProjectIdFromPath(std::string_view path) {
    while (path.ends_with('/')) path.remove_suffix(1);
    // Without a slash `rfind` gives `npos`, and adding 1 wraps to 0, so the whole text is the id;
    // "a/b//" gives "b".
    return std::string(path.substr(path.rfind('/') + 1));
}

bool ProjectPaths::isTemporaryProjectDir(std::string_view dir) {
    return util::isInsideDir(dir, getTempProjectParentDir());
}

bool ProjectPaths::isCachedUnder(std::string_view dir, std::string_view folder) {
    const std::string writable = util::joinPath(engine::FileUtils::sharedInstance()->getWritablePath(), "");
    // The user data directory may itself lie below the writable path, so being inside the latter
    // is not enough.
    if (!util::isInsideDir(dir, writable) || util::isInsideDir(dir, CppUtil::getUserDataDir())) return false;
    return dir.find(folder, writable.size()) != std::string_view::npos;
}

}
