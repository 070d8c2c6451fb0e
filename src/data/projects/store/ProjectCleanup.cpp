#include "data/projects/store/ProjectCleanup.h"

#include <filesystem>
#include <set>

#include "data/AppFeatureFlags.h"
#include "data/projects/ProjectHelper.h"
#include "data/projects/ProjectManager.h"
#include "data/projects/ProjectSummary.h"
#include "platform/CppUtil.h"
#include "util/Utils.h"

namespace data {

namespace {

namespace Utils = runtime::Utils;
using util::JsonUtils;

constexpr std::string_view kTutorialCache = "explore";
constexpr std::string_view kCommunityCaches[] = {"published", kTutorialCache, "private", "bestofvexlor",
                                                 "publishedbyuser"};

/// The files of a project's "commit/" folder that none of the documents seen so far names.
class UnusedMedia {
public:
    explicit UnusedMedia(std::string_view dir) : m_sCommitDir(util::joinPath(dir, projectFiles::kCommit)) {
        for (const std::string& file : Utils::getFilesV1(m_sCommitDir, true, false)) m_files.insert(_normal(file));
    }

    /// False when the document does not read, and so there is no telling what it uses.
    bool keepThoseOf(std::string_view documentFile) {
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
        return true;
    }

    void remove() const {
        for (const std::filesystem::path& file : m_files) Utils::removeFile(file.native());
    }

private:
    static std::filesystem::path _normal(const std::filesystem::path& file) { return file.lexically_normal(); }

    void _keep(const util::JsonValue& owner, std::string_view list, std::string_view fileKey) {
        for (const util::JsonValue& item : JsonUtils::getArray(owner, list)->GetArray())
            m_files.erase(_normal(m_sCommitDir + JsonUtils::getString(item, fileKey)));
    }

    std::string m_sCommitDir;
    std::set<std::filesystem::path> m_files;
};

std::vector<std::string> foldersIn(std::string_view parent) {
    std::vector<std::string> folders = Utils::getSubDirs(parent);
    for (std::string& folder : folders) folder = util::joinPath(parent, folder);
    return folders;
}

}

void ProjectCleanup::cleanProjectAssets(std::string_view dir) {
    if (dir.empty()) return;
    UnusedMedia unused(dir);
    if (!unused.keepThoseOf(util::joinPath(dir, projectFiles::kIndex))) return;
    if (AppFeatureFlags::appSupportsLevels()) {
        for (const std::string& level : foldersIn(util::joinPath(dir, projectFiles::kLevels))) {
            const std::string index = util::joinPath(level, projectFiles::kIndex);
            if (Utils::fileExists(index) && !unused.keepThoseOf(index)) return;
        }
    }
    unused.remove();
}

void ProjectCleanup::removeNotesFromSummary(std::string_view dir) {
    const std::string file = util::joinPath(dir, projectFiles::kSummary);
    if (ProjectSummary summary; !dir.empty() && summary.read(file)) {
        summary.removeNotes();
        summary.write(file);
    }
}

void ProjectCleanup::deleteProjectsOnLogoutStatic() {
    deleteProjectsOnLogoutForDirectoryStatic(ProjectPaths::getUserProjectParentDir());
}

void ProjectCleanup::deleteProjectsOnLogoutForDirectoryStatic(std::string_view parent) {
    for (const std::string& dir : foldersIn(parent)) {
        if (ProjectFolder::readAuthState(dir) == ProjectAuthState::Anonymous) continue;
        if (ProjectFolder::readRemoteState(dir).exists || ProjectFolder::readSyncState(dir) != ProjectSyncState::None)
            Utils::removeDir(dir);
    }
}

void ProjectCleanup::deleteProjectsForAssetDownloadUpgradeStaticAndMarkUlDl() {
    deleteProjectsForAssetDownloadUpgradeDirectoryStatic(ProjectPaths::getUserProjectParentDir());
}

void ProjectCleanup::deleteProjectsForAssetDownloadUpgradeDirectoryStatic(std::string_view parent) {
    for (const std::string& dir : foldersIn(parent)) {
        if (ProjectFolder::readSyncState(dir) == ProjectSyncState::NeedsPush)
            ProjectFolder::writeRequiresUploadDownload(dir, true);
        if (ProjectFolder::readRemoteState(dir).exists && !ProjectFolder::holdsUnsentWork(dir)) Utils::removeDir(dir);
    }
}

void ProjectCleanup::clearProjectCachesStatic() {
    ProjectRequests::cancelAllPendingStatic(true);
    Utils::removeDir(ProjectPaths::getUserProjectParentDir(), false);
    for (const std::string_view cache : kCommunityCaches)
        Utils::removeDir(util::joinPath(CppUtil::getAppSupportDir(), cache));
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
