#include "data/projects/store/ProjectLifecycle.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "data/i18n/VexlorI18N.h"
#include "data/projects/CourseModuleProject.h"
#include "data/projects/ProjectHelper.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/ProjectSummary.h"
#include "engine/core/DurableFiles.h"
#include "engine/core/Log.h"
#include "platform/CppUtil.h"
#include "util/Utils.h"
#include "util/files/Listing.h"
#include "util/files/Paths.h"
#include "util/files/StagingDir.h"

namespace data {

namespace {

namespace Utils = runtime::Utils;

constexpr std::string_view kTemplatesFolder = "/templates/";
constexpr std::string_view kBlankTemplateFolder = "/00";
/// A copy of a project from one of these starts afresh as the user's own. Besides the lists, strangers' projects come
/// from the community's searches, remix lists and the projects that remixes were made from.
constexpr std::string_view kForeignFolders[] = {
    kTemplatesFolder, "/explore/", "/published/", "/bestofvexlor/", "/publishedbyuser/",
    "/cached/msgs/",  "/cs/",      "/rl/",        "/op/",
};

/// Lies in a temporary copy from its first save until it has moved, and keeps a purge from deleting it meanwhile.
constexpr std::string_view kSavedMark = "saved.txt";

/// The versions that the user chose to keep, put aside in the temporary folder during saves that they did not ask
/// for.
constexpr std::string_view kChosenFolder = "chosen/";

/// The media stay in the project while a version is aside, and so does an upload's staging.
bool staysInProject(const util::DirEntry& entry) {
    const std::string folder = entry.name + '/';
    return entry.kind == util::DirEntry::Kind::Link || folder == projectFiles::kAssets ||
           folder == projectFiles::kCommit || folder == "tmp/";
}

/// Removes a file so that it does not come back after a power cut: the marks that say what the next start does.
void removeForGood(const std::string& path) {
    if (Utils::removeFile(path)) engine::durable::syncDir(engine::durable::folderOf(path));
}

/// Removes from `dir` what `kept` does not have, but the media and links, and what a write that the end of the app
/// cut short left. What it removed stays removed after a power cut, so that the mark of a return may go next.
void removeAdded(std::string_view dir, std::string_view kept) {
    util::removeAbandonedWork(dir);
    bool removed = false;
    for (const util::DirEntry& entry : util::listDir(dir)) {
        if (staysInProject(entry)) continue;
        const std::string path = util::joinPath(dir, entry.name);
        const std::string before = util::joinPath(kept, entry.name);
        if (entry.isDirectory() && Utils::dirExists(before)) {
            removeAdded(path, before);
        } else if (entry.isDirectory()) {
            removed = Utils::removeDir(path) || removed;
        } else if (entry.isFile() && !Utils::fileExists(before)) {
            removed = Utils::removeFile(path) || removed;
        }
    }
    if (removed) engine::durable::syncDir(dir);
}

std::string chosenParent() {
    return CppUtil::getTempDir() + std::string(kChosenFolder);
}

/// Beside a version that is coming back, from the user's answer on: the folder that it comes back to.
constexpr std::string_view kReturnMark = ".returns";

std::string returnMarkOf(std::string_view kept) {
    std::string folder(kept);
    return Utils::ensureDirPathWithoutSlash(folder) + std::string(kReturnMark);
}

/// Copies what a save may change from one folder to another, and nothing through a link. With `share`, a file is
/// another name of the same one where the file system allows it: every write here replaces a file whole, so the
/// version put aside stays as it is and costs no room until a save replaces its files.
bool copyVersion(std::string_view from, std::string_view to, bool share) {
    if (!Utils::ensureDir(to)) return false;
    bool copied = true;
    for (const util::DirEntry& entry : util::listDir(from)) {
        if (staysInProject(entry)) continue;
        const std::string source = util::joinPath(from, entry.name);
        const std::string target = util::joinPath(to, entry.name);
        if (entry.isDirectory()) {
            copied = copyVersion(source, target, share) && copied;
        } else if (entry.isFile()) {
            std::error_code error;
            if (share) std::filesystem::create_hard_link(source, target, error);
            if (!share || error) copied = Utils::copyFile(source, target) && copied;
        }
    }
    // A copy replaces each file durably by itself; a new name of a file lasts only once its folder is synced.
    return (!share || engine::durable::syncDir(to)) && copied;
}

ProjectItemSpec newFolder(CopyInto place) {
    const std::string myProjects = ProjectPaths::getUserProjectParentDir();
    const std::string id = Utils::generateUniqueSubdir(myProjects);
    return {id, (place == CopyInto::Temporary ? ProjectPaths::getTempProjectParentDir() : myProjects) + id};
}

/// Copies a folder out of sight, lets `adapt` change the copy, and only then gives it its name.
bool copyFolder(std::string_view source, std::string target, const std::function<void(const std::string&)>& adapt) {
    util::StagingDir copy(Utils::dirFromPath(Utils::ensureDirPathWithoutSlash(target)));
    if (!Utils::copyFiles(source, copy.path())) return false;
    adapt(copy.path());
    return copy.replace(target);
}

/// A copy is unknown to the service, whatever its source was.
ProjectItem* copyProject(std::string_view source, const ProjectItemSpec& target,
                         const std::function<void(const std::string&)>& adapt) {
    const bool copied = copyFolder(source, target.path, [&](const std::string& dir) {
        adapt(dir);
        ProjectFolder::writeRemoteState(dir, {});
        // The record of the source's last sync: the copy, with the same work, would pass for sent.
        ProjectFolder::writeSyncRecord(dir, {});
        ProjectFolder::writePlaceholderState(dir, {});
        ProjectFolder::writeSyncState(dir, ProjectSyncState::None);
        Utils::removeFileFromDir(dir, kSavedMark);
    });
    if (!copied) engine::log("Unable to copy the project {}", source);
    return ProjectItem::create(target);
}

/// Replaces the difficulty in the document of `dir` by where it came from.
void recordOrigin(const std::string& dir, const ProjectItem* origin, const CourseModuleProject* module) {
    const std::string index = util::joinPath(dir, projectFiles::kIndex);
    ProjectHelper document(origin);
    if (!document.read(index)) return;
    document.removeMetadataDifficulty();
    document.addMetadataDerivedFrom(module);
    const std::string& originDir = origin->getDirWithOrWithoutSlash();
    if (ProjectPaths::isCachedUnder(originDir, kTemplatesFolder) &&
        ProjectPaths::isCachedUnder(originDir, kBlankTemplateFolder))
        document.addMetadataLanguageIfMissing();
    document.write(index);
}

void adoptCopy(const std::string& dir, const ProjectItem& source) {
    const bool isForeign = std::ranges::any_of(kForeignFolders, [&](std::string_view folder) {
        return ProjectPaths::isCachedUnder(source.getDirWithOrWithoutSlash(), folder);
    });
    ProjectFolder::writeAuthState(dir, ProjectFolder::currentAuthState());
    ProjectFolder::clearCourseModule(dir);
    if (isForeign) {
        ProjectFolder::deleteScreenshot(dir);
        recordOrigin(dir, &source, nullptr);
    }

    const std::string summaryFile = util::joinPath(dir, projectFiles::kSummary);
    if (ProjectSummary summary; summary.read(summaryFile)) {
        if (isForeign) summary.removeDifficulty();
        summary.markAsUnpublished();
        summary.write(summaryFile);
    }
}

/// Answers the new folder, or nothing when the project has to stay where it is. Never replaces another project.
std::string moveToMyProjects(std::string_view dir) {
    const std::string parent = ProjectPaths::getUserProjectParentDir();
    std::string target = parent + ProjectPaths::getProjectIdFromPath(dir);
    if (Utils::fileExists(target)) target = parent + Utils::generateUniqueSubdir(parent);
    target += '/';

    using engine::durable::Renamed;
    const Renamed renamed = engine::durable::renameForGood(dir, target);
    if (renamed == Renamed::No) {
        if (!copyFolder(dir, target, [](const std::string&) {})) return {};
        // Gone for good before the rest goes, or a power cut could leave a part of the folder that the next purge
        // takes for a saved project.
        removeForGood(util::joinPath(dir, kSavedMark));
        Utils::removeDir(dir);
    }
    // The folder has moved, but a power cut may yet take it back among the temporary ones: there the mark keeps it
    // from the purge, which moves it again.
    if (renamed != Renamed::NotForGood) Utils::removeFileFromDir(target, kSavedMark);
    return target;
}

}

ProjectItem* ProjectLifecycle::addProjectStatic(const ProjectItem* source, CopyInto place) {
    if (!source || source->getDirWithOrWithoutSlash().empty())
        return copyProject(VexlorI18N::getTemplateDir(CppUtil::getAppSupportDir(), "template/") + "blank",
                           newFolder(place), ProjectFolder::deleteScreenshot);
    // A version that the child chose to keep comes back whole first; until then the folder holds some of each, which
    // is no project to copy.
    if (!finishRestoresInto(source->getDirWithOrWithoutSlash())) {
        engine::log("The project {} is not back as it was yet, so it is not copied", source->getId());
        return ProjectItem::create(newFolder(place));
    }
    return copyProject(source->getDirWithOrWithoutSlash(), newFolder(place),
                       [source](const std::string& dir) { adoptCopy(dir, *source); });
}

ProjectItem* ProjectLifecycle::addTemporaryCourseProjectStatic(const CourseModuleProject& module) {
    const ProjectItemSpec target = newFolder(CopyInto::Temporary);
    return copyProject(module.getProjectDir(), target, [&](const std::string& dir) {
        module.copyCourseManifestFilesTo(dir);
        ProjectFolder::writeCourseModule(dir, module.getFullModuleId());
        ProjectFolder::writeAuthState(dir, ProjectFolder::currentAuthState());
        ProjectFolder::deleteScreenshot(dir);
        recordOrigin(dir, ProjectItem::create(target), &module);
    });
}

void ProjectLifecycle::recordLocalChange(std::string_view dir) {
    ProjectFolder::writeSyncState(dir, ProjectSyncState::NeedsPush);
    // A project of an account stays that account's when it is changed while nobody is signed in, as after a sign-in
    // that went with a damaged database: it is kept for that child, and nobody else who signs in here gets it.
    const ProjectAuthState now = ProjectFolder::currentAuthState();
    if (now == ProjectAuthState::Authenticated || ProjectFolder::readOwner(dir).empty())
        ProjectFolder::writeAuthState(dir, now);
    ProjectFolder::writeLocalState(dir, {true, Utils::nowInSecondsSkewed()});
}

namespace {

/// Marks the project in `dir` as saved, and moves a temporary one among the user's projects.
std::string recordSave(std::string_view dir) {
    const bool isTemporary = ProjectPaths::isTemporaryProjectDir(dir);
    if (isTemporary) Utils::write(util::joinPath(dir, kSavedMark), "");
    ProjectLifecycle::recordLocalChange(dir);
    return isTemporary ? moveToMyProjects(dir) : std::string();
}

}

std::string ProjectLifecycle::afterSaveProjectStatic(std::string_view dir) {
    // A version from before that still waits to come back, for a full disk, would undo this save at the next start.
    forgetReturnsInto(dir);
    return recordSave(dir);
}

void ProjectLifecycle::afterClosingProjectWithoutSaving(std::string_view dir) {
    if (!ProjectPaths::isTemporaryProjectDir(dir)) return;
    if (Utils::fileExists(util::joinPath(dir, kSavedMark))) {
        // Kept as saved, once what the user chose is back: the mark of a return names this folder, so until the
        // version is back whole the folder stays here, and the next purge moves it.
        if (!finishRestoresInto(dir)) {
            engine::log("The project {} is not back as it was yet, so it stays where it is", dir);
            return;
        }
        recordSave(dir);
    } else {
        Utils::removeDir(dir);
    }
}

std::string ProjectLifecycle::keepChosenVersion(std::string_view dir) {
    const std::string parent = chosenParent();
    if (!Utils::ensureDir(parent)) return {};
    const std::string kept = parent + Utils::generateUniqueSubdir(parent) + '/';
    if (!copyVersion(dir, kept, true)) {
        engine::log("Could not put aside the version of {} that was kept last", dir);
        Utils::removeDir(kept);
        return {};
    }
    return kept;
}

namespace {

/// Each file comes back whole over what the save wrote, and only then does what the save added go. Until all of it
/// is done the version stays aside with its mark, and comes back again later.
bool putBack(std::string_view kept, std::string_view dir) {
    // The media are those that the project has.
    if (!copyVersion(kept, dir, false)) {
        engine::log("Could not put back the version of {} that was kept last; it comes back later", dir);
        return false;
    }
    removeAdded(dir, kept);
    // A mark that came back after a power cut would put this version back again over any later save.
    removeForGood(returnMarkOf(kept));
    ProjectLifecycle::dropChosenVersion(kept);
    return true;
}

}

bool ProjectLifecycle::restoreChosenVersion(std::string_view kept, std::string_view dir) {
    if (kept.empty() || !util::isInsideDir(kept, chosenParent()) || !Utils::dirExists(kept)) return false;
    // The answer is written down first: when the app ends or the disk fills before the version is back whole, the
    // next start or the next editor finishes the work.
    if (!Utils::write(returnMarkOf(kept), dir)) {
        engine::log("Could not put back the version of {} that was kept last: the project stays as saved", dir);
        return false;
    }
    return putBack(kept, dir);
}

namespace {

/// Finishes the return that `mark` writes down.
void finishRestore(const std::string& mark) {
    const std::string kept = mark.substr(0, mark.size() - kReturnMark.size()) + '/';
    const std::string dir = Utils::readFile(mark);
    // Only into a project of the user's that is still there; a mark without its version is of a restore done.
    const bool project =
        util::isInsideDir(dir, ProjectPaths::getUserProjectParentDir()) || ProjectPaths::isTemporaryProjectDir(dir);
    if (!Utils::dirExists(kept) || !project || !Utils::dirExists(dir)) {
        removeForGood(mark);
        ProjectLifecycle::dropChosenVersion(kept);
        return;
    }
    putBack(kept, dir);
}

}

void ProjectLifecycle::finishRestores() {
    const std::string parent = chosenParent();
    for (const util::DirEntry& entry : util::listDir(parent)) {
        if (entry.isFile() && entry.name.ends_with(kReturnMark)) finishRestore(parent + entry.name);
    }
}

namespace {

/// The marks of the returns still to be finished into `dir`.
std::vector<std::string> returnMarksInto(std::string_view dir) {
    const std::string parent = chosenParent();
    std::string target(dir);
    Utils::ensureDirPathWithoutSlash(target);
    std::vector<std::string> marks;
    for (const util::DirEntry& entry : util::listDir(parent)) {
        if (!entry.isFile() || !entry.name.ends_with(kReturnMark)) continue;
        std::string mark = parent + entry.name;
        std::string into = Utils::readFile(mark);
        Utils::ensureDirPathWithoutSlash(into);
        if (into == target) marks.push_back(std::move(mark));
    }
    return marks;
}

}

void ProjectLifecycle::forgetReturnsInto(std::string_view dir) {
    for (const std::string& mark : returnMarksInto(dir)) {
        removeForGood(mark);
        dropChosenVersion(mark.substr(0, mark.size() - kReturnMark.size()) + '/');
    }
}

bool ProjectLifecycle::finishRestoresInto(std::string_view dir) {
    for (const std::string& mark : returnMarksInto(dir)) finishRestore(mark);
    return !returnWaitsInto(dir);
}

bool ProjectLifecycle::returnWaitsInto(std::string_view dir) {
    return !dir.empty() && !returnMarksInto(dir).empty();
}

void ProjectLifecycle::dropChosenVersion(std::string_view kept) {
    if (kept.empty() || !util::isInsideDir(kept, chosenParent())) return;
    Utils::removeDir(kept);
    engine::durable::syncDir(chosenParent());
}

void ProjectLifecycle::dropChosenVersions() {
    finishRestores();
    // A version that could not come back yet stays for the next try.
    const std::string parent = chosenParent();
    for (const util::DirEntry& entry : util::listDir(parent)) {
        const std::string path = parent + entry.name;
        if (entry.isDirectory() && !Utils::fileExists(returnMarkOf(path))) Utils::removeDir(path);
    }
}

void ProjectLifecycle::purgeTempProjectsStatic() {
    const std::string parent = ProjectPaths::getTempProjectParentDir();
    for (const std::string& id : Utils::getSubDirs(parent)) afterClosingProjectWithoutSaving(parent + id);
}

void ProjectLifecycle::deleteProjectOnDevice(std::string_view dir) {
    if (util::isInsideDir(dir, ProjectPaths::getUserProjectParentDir()) || ProjectPaths::isTemporaryProjectDir(dir) ||
        util::isInsideDir(dir, CppUtil::getAppSupportDir()))
        Utils::removeDir(dir);
}

void ProjectLifecycle::deleteProjectOnDevice(const ProjectItem* project) {
    if (project) deleteProjectOnDevice(project->getDirWithOrWithoutSlash());
}

void ProjectLifecycle::deleteSharedProject(const ProjectItem* project) {
    if (project && project->isShared()) deleteProjectOnDevice(project);
}

}
