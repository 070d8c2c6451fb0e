#include "data/projects/store/ProjectCleanup.h"

#include <filesystem>
#include <set>

#include "data/AppFeatureFlags.h"
#include "data/projects/ProjectHelper.h"
#include "data/projects/ProjectManager.h"
#include "data/projects/ProjectSummary.h"
#include "data/projects/store/ProjectLifecycle.h"
#include "engine/core/Log.h"
#include "platform/CppUtil.h"
#include "util/Utils.h"
#include "util/files/Listing.h"

namespace data {

namespace {

namespace Utils = runtime::Utils;
using util::JsonUtils;

constexpr std::string_view kTutorialCache = "explore";
constexpr std::string_view kCommunityCaches[] = {"published", kTutorialCache, "private", "bestofvexlor",
                                                 "publishedbyuser"};

namespace fs = std::filesystem;

/// A folder of the project itself. A link is not: it may lead anywhere, and nothing beyond it is the project's.
bool isOwnFolder(std::string_view path) {
    std::string plain(path);
    Utils::ensureDirPathWithoutSlash(plain);  // a final slash would follow a link
    std::error_code error;
    return fs::symlink_status(plain, error).type() == fs::file_type::directory;
}

/// The files of a project's "commit/" folder that none of the documents seen so far names.
class UnusedMedia {
public:
    explicit UnusedMedia(std::string commitDir) : m_sCommitDir(std::move(commitDir)) {
        for (const std::string& file : Utils::getFilesV1(m_sCommitDir, true, false)) m_files.insert(_normal(file));
    }

    /// False when the document does not read, and so there is no telling what it uses. `levels` gets the length
    /// of the document's list of levels.
    bool keepThoseOf(std::string_view documentFile, size_t* levels = nullptr) {
        util::JsonDocument document;
        if (!JsonUtils::read(document, documentFile) || !document.IsObject()) return false;
        const util::JsonValue& project = ProjectHelper::projectOf(document);

        const util::JsonValue& background = *JsonUtils::getObject(project, "background");
        _keep(background, "backgrounds", "img");
        _keep(background, "sounds", "sound");
        for (const util::JsonValue& actor : JsonUtils::getArray(project, "sprites")->GetArray()) {
            _keep(actor, "costumes", "img");
            _keep(actor, "sounds", "sound");
        }
        // A tutorial's steps may be spoken, from recordings beside the pictures.
        _keep(document, "notes", "audio");
        if (levels) *levels = JsonUtils::getArray(project, "levels")->Size();
        return true;
    }

    /// False when a level's document does not read, or its folder is not the project's own. Level 0 is the
    /// project's document, and its folder holds only its picture.
    bool keepThoseOfLevels(const std::string& levelsDir, size_t listed) {
        if (Utils::isLink(levelsDir)) return false;
        if (!Utils::dirExists(levelsDir)) return listed < 2;
        std::set<std::string> seen;
        for (const util::DirEntry& entry : util::listDir(levelsDir)) {
            if (entry.isFile()) continue;
            const std::string level = util::joinPath(levelsDir, entry.name);
            if (!isOwnFolder(level)) return false;
            const std::string index = util::joinPath(level, projectFiles::kIndex);
            if (entry.name == "0" && !Utils::fileExists(index)) continue;
            if (!keepThoseOf(index)) return false;
            seen.insert(entry.name);
        }
        for (size_t level = 1; level < listed; ++level) {
            if (!seen.contains(std::to_string(level))) return false;
        }
        return true;
    }

    void remove() const {
        for (const fs::path& file : m_files) Utils::removeFile(file.native());
    }

private:
    static fs::path _normal(const fs::path& file) { return file.lexically_normal(); }

    void _keep(const util::JsonValue& owner, std::string_view list, std::string_view fileKey) {
        for (const util::JsonValue& item : JsonUtils::getArray(owner, list)->GetArray())
            m_files.erase(_normal(m_sCommitDir + JsonUtils::getString(item, fileKey)));
    }

    std::string m_sCommitDir;
    std::set<fs::path> m_files;
};

/// Whether the folder holds work that the service has not seen, as its sync state files tell.
bool holdsWorkTheServiceHasNotSeen(std::string_view dir) {
    return ProjectFolder::holdsUnsentWork(dir);
}

std::vector<std::string> foldersIn(std::string_view parent) {
    std::vector<std::string> folders = Utils::getSubDirs(parent);
    for (std::string& folder : folders) folder = util::joinPath(parent, folder);
    return folders;
}

/// Moves a project's folder into `parent` (which ends in a slash) under its own name, or a new one when that is
/// taken; never over another folder.
bool moveInto(const std::string& dir, const std::string& parent) {
    if (!Utils::makeDirs(parent)) return false;
    std::string target = parent + ProjectPaths::getProjectIdFromPath(dir);
    if (Utils::fileExists(target) || Utils::isLink(target)) target = parent + Utils::generateUniqueSubdir(parent);
    return Utils::renameDir(dir, target);
}

}

void ProjectCleanup::cleanProjectAssets(std::string_view dir) {
    // A version on its way back, which a full disk or the end of the app held up, names media that this one may not.
    if (dir.empty() || ProjectLifecycle::returnWaitsInto(dir)) return;
    // What lies beyond a link is not the project's, and is never deleted.
    const std::string commit = util::joinPath(dir, projectFiles::kCommit);
    if (!isOwnFolder(dir) || !isOwnFolder(commit)) return;
    UnusedMedia unused(commit);
    size_t levels = 0;
    if (!unused.keepThoseOf(util::joinPath(dir, projectFiles::kIndex), &levels)) return;
    if (AppFeatureFlags::appSupportsLevels() &&
        !unused.keepThoseOfLevels(util::joinPath(dir, projectFiles::kLevels), levels))
        return;
    unused.remove();
}

void ProjectCleanup::removeNotesFromSummary(std::string_view dir) {
    const std::string file = util::joinPath(dir, projectFiles::kSummary);
    if (ProjectSummary summary; !dir.empty() && summary.read(file)) {
        summary.removeNotes();
        summary.write(file);
    }
}

void ProjectCleanup::deleteProjectsOnLogoutStatic(UnsentWork unsent) {
    deleteProjectsOnLogoutForDirectoryStatic(ProjectPaths::getUserProjectParentDir(), unsent);
}

void ProjectCleanup::deleteProjectsOnLogoutForDirectoryStatic(std::string_view parent, UnsentWork unsent) {
    for (const std::string& dir : foldersIn(parent)) {
        if (ProjectFolder::readAuthState(dir) == ProjectAuthState::Anonymous) continue;
        if (unsent == UnsentWork::Keep && ProjectFolder::holdsUnsentWork(dir)) continue;
        if (ProjectFolder::readRemoteState(dir).exists || ProjectFolder::readSyncState(dir) != ProjectSyncState::None)
            Utils::removeDir(dir);
    }
}

void ProjectCleanup::deleteProjectsForAssetDownloadUpgradeStaticAndMarkUlDl() {
    deleteProjectsForAssetDownloadUpgradeDirectoryStatic(ProjectPaths::getUserProjectParentDir());
}

void ProjectCleanup::deleteProjectsForAssetDownloadUpgradeDirectoryStatic(std::string_view parent) {
    for (const std::string& dir : foldersIn(parent)) {
        // Work that exists nowhere else is neither deleted nor locked until a round trip to the service, which a
        // child offline cannot make: it goes up with the next sync as it is.
        if (holdsWorkTheServiceHasNotSeen(dir)) continue;
        if (ProjectFolder::readRemoteState(dir).exists) Utils::removeDir(dir);
    }
}

void ProjectCleanup::clearProjectCachesStatic() {
    ProjectRequests::cancelAllPendingStatic(true);
    const std::string parent = ProjectPaths::getUserProjectParentDir();
    Utils::removeFile(ProjectPaths::getStatsFile());
    for (const std::string& dir : foldersIn(parent)) {
        if (!holdsWorkTheServiceHasNotSeen(dir)) Utils::removeDir(dir);
    }
    for (const std::string_view cache : kCommunityCaches)
        Utils::removeDir(util::joinPath(CppUtil::getAppSupportDir(), cache));
}

void ProjectCleanup::forgetServiceStatic() {
    for (const std::string& dir : foldersIn(ProjectPaths::getUserProjectParentDir())) {
        if (!ProjectFolder::forgetService(dir)) engine::log("{}: the old service's records could not all go", dir);
    }
}

void ProjectCleanup::handOverProjectsStatic(std::string_view user) {
    if (user.empty()) return;
    const std::string parent = ProjectPaths::getUserProjectParentDir();
    for (const std::string& dir : foldersIn(parent)) {
        const std::string owner = ProjectFolder::readOwner(dir);
        if (owner.empty() || owner == user) continue;
        // A version still to come back names the folder where it is: it stays until it is whole.
        if (!ProjectLifecycle::finishRestoresInto(dir)) {
            engine::log("{}: a version of another account's work is not back yet, and it stays", dir);
            continue;
        }
        if (!holdsWorkTheServiceHasNotSeen(dir)) {
            Utils::removeDir(dir);  // it is in its owner's account
        } else if (!moveInto(dir, ProjectPaths::getKeptWorkDir(owner))) {
            engine::log("{}: another account's work could not be put aside, and stays", dir);
        }
    }
    const std::string kept = ProjectPaths::getKeptWorkDir(user);
    for (const std::string& dir : foldersIn(kept)) {
        if (!moveInto(dir, parent)) engine::log("{}: work kept for this account could not come back yet", dir);
    }
    std::error_code notEmpty;
    fs::remove(fs::path(kept).parent_path(), notEmpty);  // only once all is back
}

void ProjectCleanup::deleteAllTutorials() {
    Utils::removeDir(util::joinPath(CppUtil::getAppSupportDir(), kTutorialCache));
}

void ProjectCleanup::removeFlagsStatic() {
    ProjectCatalog::mapProjectDirsStatic(ProjectFolder::resetInterruptedTransfer);
}

void ProjectCleanup::removeSyncNoScreenshotStatic() {
    ProjectCatalog::mapProjectDirsStatic([](const std::string& dir) {
        if (!ProjectFolder::hasScreenshot(dir)) ProjectFolder::clearDownloadState(dir);
    });
}

}
