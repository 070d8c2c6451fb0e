/*
 * Answers questions about the user's projects by going through their folders anew for each call,
 * so results follow the disk and every call costs a pass over it. `scan` lists the folders, and
 * small tests on a folder's path read its state files; `projectsWhere`, `firstProjectWhere` and
 * `countWhere` combine the two. A `ProjectItem` is made there only for a folder that passed its
 * test. Templates come from a folder tree of their own, but are listed in a similar way.
 */
#include "data/projects/store/ProjectCatalog.h"

#include <algorithm>

#include "data/i18n/VexlorI18N.h"
#include "data/projects/CourseModuleProject.h"
#include "data/projects/ProjectItem.h"
#include "platform/CppUtil.h"
#include "util/JsonUtils.h"
#include "util/Utils.h"
#include "util/files/Listing.h"

namespace data {

namespace {

namespace Utils = runtime::Utils;
using util::JsonUtils;

using FolderTest = std::function<bool(const std::string& dir)>;

std::vector<ProjectItemSpec> scan() {
    const std::string parent = ProjectPaths::getUserProjectParentDir();
    std::vector<ProjectItemSpec> folders;
    // The id is appended directly, so the parent path has to end in a slash. The resulting path
    // does not end in one.
    for (const std::string& id : Utils::getSubDirs(parent)) folders.push_back({id, parent + id});
    return folders;
}

bool anyFolder(const std::string&) {
    return true;
}

ProjectList projectsWhere(const FolderTest& accepts) {
    return ProjectCatalog::getProjectsFuncStatic([&](const std::string& dir, const std::string& id) {
        // Null tells `getProjectsFuncStatic` to leave the folder out.
        return accepts(dir) ? ProjectCatalog::readListedProject(dir, id) : nullptr;
    });
}

ProjectItem* firstProjectWhere(const FolderTest& accepts) {
    for (const auto& [id, dir] : scan()) {
        // The search stops at the first match in the order of the folder listing, which is not
        // sorted here. The project is handed to the autorelease pool because the temporary
        // reference is gone before the caller can take its own.
        if (accepts(dir)) return engine::autorelease(ProjectCatalog::readListedProject(dir, id));
    }
    return nullptr;
}

int countWhere(const FolderTest& accepts) {
    return static_cast<int>(std::ranges::count_if(scan(), accepts, &ProjectItemSpec::path));
}

bool isRemote(const std::string& dir) {
    return ProjectFolder::readRemoteState(dir).exists;
}

bool isAuthenticated(const std::string& dir) {
    // Anonymous and unknown owners both count as not authenticated; `getUnsyncedProjectInfoStatic`
    // is where they are told apart.
    return ProjectFolder::readAuthState(dir) == ProjectAuthState::Authenticated;
}

/// Work that the service has not seen, whatever the state files managed to record of it.
bool needsPush(const std::string& dir) {
    return ProjectFolder::holdsUnsentWork(dir);
}

bool needsPull(const std::string& dir) {
    return ProjectFolder::readSyncState(dir) == ProjectSyncState::NeedsPull;
}

/// Both files are always written compact, so there is no need to parse them.
bool isPublishedOriginal(const std::string& dir) {
    const auto holds = [&](std::string_view file, std::string_view bytes) {
        // The bytes have to match exactly: a single space after the colon in the written file
        // would make this test fail for every project.
        return Utils::readFile(util::joinPath(dir, file)).find(bytes) != std::string::npos;
    };
    // The "00" is the id that `getProjectTemplates` asks for, so a project derived from anything
    // else does not count, even if it is published.
    return holds(projectFiles::kSummary, R"("isPublished":true)") &&
           holds(projectFiles::kIndex, R"("derivedFrom":"00")");
}

}

ProjectList ProjectCatalog::getProjectsStatic(ProjectFilter filter) {
    ProjectList projects = projectsWhere([filter](const std::string& dir) {
        // For `All` the comparison ends early and no remote state is read. Otherwise a remote
        // folder passes only for `RemoteOnly`, and a folder that is not remote only for the
        // remaining choice.
        return filter == ProjectFilter::All || isRemote(dir) == (filter == ProjectFilter::RemoteOnly);
    });
    // Newest first. The sort is stable, so projects with equal times stay in the order of the
    // folder listing, and `getLatestProjectStatic` relies on the newest being in front.
    std::ranges::stable_sort(projects, std::greater(), &ProjectItem::getModified);
    return projects;
}

ProjectList ProjectCatalog::getProjectsV1Static() {
    ProjectList projects = projectsWhere(anyFolder);
    // A folder that is a link is no project of the store's, but the user sees it and hears why it does not open.
    const std::string parent = ProjectPaths::getUserProjectParentDir();
    for (const util::DirEntry& entry : util::listDir(parent)) {
        const std::string dir = parent + entry.name;
        // A link that does not lead to a folder is left out. The others come after all real
        // folders, and their play-only mark is not looked up.
        if (entry.kind == util::DirEntry::Kind::Link && Utils::dirExists(dir))
            projects.push_back(ProjectItem::create({entry.name, dir}));
    }
    return projects;
}

ProjectList ProjectCatalog::getPublishedOriginalProjectsV1Static() {
    return projectsWhere(isPublishedOriginal);
}

bool ProjectCatalog::hasPublishedOriginalProjectStatic() {
    // This stops at the first match, so it can be much cheaper than asking whether the list of
    // such projects is empty.
    return std::ranges::any_of(scan(), isPublishedOriginal, &ProjectItemSpec::path);
}

ProjectList ProjectCatalog::getProjectsFuncStatic(const FolderFunction<engine::Ref<ProjectItem>>& factory) {
    ProjectList projects;
    for (const auto& [id, dir] : scan()) {
        if (engine::Ref<ProjectItem> project = factory(dir, id)) projects.push_back(std::move(project));
    }
    return projects;
}

engine::Ref<ProjectItem> ProjectCatalog::readListedProject(const std::string& dir, const std::string& id) {
    engine::Ref<ProjectItem> project = ProjectItem::create({id, dir});
    // The mark lives in the folder and is copied to the item here, so a factory that creates items
    // itself has to do the same.
    project->setPlayOnly(ProjectFolder::hasPlayOnlyMark(dir));
    return project;
}

bool ProjectCatalog::isMoreRecent(const ProjectItem* first, const ProjectItem* second) {
    // The later time goes first, and equal times are decided by name in descending order, so "b"
    // comes before "a". Two projects equal in both give false either way round, as a sort requires
    // of its comparison.
    if (first->getModified() != second->getModified()) return first->getModified() > second->getModified();
    return first->getName() > second->getName();
}

std::vector<std::string> ProjectCatalog::getProjectIdsStatic() {
    return Utils::getSubDirs(ProjectPaths::getUserProjectParentDir());
}

std::vector<std::string> ProjectCatalog::getProjectIdsFuncStatic(const FolderFunction<bool>& accepts) {
    std::vector<std::string> ids;
    for (const auto& [id, dir] : scan()) {
        if (accepts(dir, id)) ids.push_back(id);
    }
    return ids;
}

std::vector<std::string> ProjectCatalog::getAuthorizedPushableProjectIdsStatic() {
    // An upload that failed or was cut off leaves the folder `Sending`, and a save on a full disk may have written
    // the document alone: both are still work that the service lacks.
    return getProjectIdsFuncStatic(
        [](const std::string& dir, const std::string&) { return isAuthenticated(dir) && needsPush(dir); });
}

void ProjectCatalog::mapProjectsStatic(const std::function<void(const std::string&, const std::string&)>& visit) {
    const std::string parent = ProjectPaths::getUserProjectParentDir();
    // All ids are collected before the first visit, so a visitor may add or delete folders without
    // disturbing the loop.
    for (const std::string& id : getProjectIdsStatic()) visit(parent, id);
}

void ProjectCatalog::mapProjectDirsStatic(const std::function<void(const std::string&)>& visit) {
    // Visitors get the path with a slash at the end, unlike the tests that work on the paths of
    // `scan` directly.
    for (const ProjectItemSpec& folder : scan()) visit(folder.path + '/');
}

int ProjectCatalog::numProjectsStatic() {
    return Utils::numDirsInDir(ProjectPaths::getUserProjectParentDir());
}

int ProjectCatalog::numRemoteProjectsStatic() {
    return countWhere(isRemote);
}

int ProjectCatalog::getNumProjectsNeedingSyncStatic() {
    return countWhere([](const std::string& dir) {
        // A folder counts once, even if it has both something to send and something to fetch.
        return ProjectFolder::isProbablyValid(dir) && isAuthenticated(dir) && (needsPush(dir) || needsPull(dir));
    });
}

UnsyncedProjectInfo ProjectCatalog::getUnsyncedProjectInfoStatic() {
    UnsyncedProjectInfo info;
    mapProjectDirsStatic([&](const std::string& dir) {
        // Each folder adds to at most one number. Anonymous and unknown owners count whatever
        // their sync state, and a signed-in project counts only with unsent work. Two anonymous
        // projects, a signed-in one with unsent work that is not on the server, and one with
        // nothing to send give `numAnonymous` 2 and `numNewSignedIn` 1.
        switch (ProjectFolder::readAuthState(dir)) {
            case ProjectAuthState::Anonymous: ++info.numAnonymous; break;
            case ProjectAuthState::Unknown: ++info.numUnknownOwner; break;
            case ProjectAuthState::Authenticated:
                // An upload that failed stays `Sending`, and the warning before a sign-out must count it.
                if (needsPush(dir)) ++(isRemote(dir) ? info.numSignedInOnServer : info.numNewSignedIn);
                break;
        }
    });
    return info;
}

AttributionToolbarStats ProjectCatalog::getMyStats() {
    util::JsonDocument stats;
    // Without a readable file the totals are the default ones, which a caller cannot tell from a
    // real reply with the same values.
    if (!JsonUtils::read(stats, ProjectPaths::getStatsFile())) return {};
    return AttributionToolbarStats::read(stats);
}

ProjectItem* ProjectCatalog::getLatestProjectStatic(std::string_view originalId) {
    // An empty id is refused, because it could match a project that has no original id.
    if (originalId.empty()) return nullptr;
    const ProjectList projects = getProjectsStatic();
    const auto found = std::ranges::find(projects, originalId, &ProjectItem::getDocOriginalId);
    // The list is local and lets go of its projects on return, so the one that was found goes to
    // the autorelease pool first.
    return found == projects.end() ? nullptr : engine::autorelease(*found);
}

ProjectItem* ProjectCatalog::findMyProjectForDIYModuleStatic(const CourseModuleProject& module) {
    const std::string moduleId = module.getFullModuleId();
    // A module without an id must not be compared, or it could match a folder that records no
    // module.
    if (moduleId.empty()) return nullptr;
    return firstProjectWhere([&](const std::string& dir) { return ProjectFolder::readCourseModule(dir) == moduleId; });
}

ProjectItem* ProjectCatalog::findMyDerivedClassProjectFromTeacherProject(std::string_view teacherProjectId) {
    // `readProjectDerivedFrom` gives an empty string for a document that it cannot read, so an
    // empty id would match the first such folder.
    if (teacherProjectId.empty()) return nullptr;
    return firstProjectWhere([&](const std::string& dir) { return readProjectDerivedFrom(dir) == teacherProjectId; });
}

ProjectItem* ProjectCatalog::debugGetFirstProjectInDirStatic() {
    return firstProjectWhere(anyFolder);
}

std::string ProjectCatalog::readProjectDerivedFrom(std::string_view dir) {
    util::JsonDocument document;
    // The whole document is parsed to get at one field, so a search over all projects parses each
    // document up to the first match.
    if (!JsonUtils::read(document, util::joinPath(dir, projectFiles::kIndex))) return {};
    return JsonUtils::getString(*JsonUtils::getObject(document, "metadata"), "derivedFrom");
}

ProjectList ProjectCatalog::getTemplates(const std::vector<std::string>& ids) {
    const std::string parent = VexlorI18N::getTemplateDir(CppUtil::getAppSupportDir(), "templates/");
    ProjectList templates;
    for (const std::string& id : Utils::getSubDirs(parent)) {
        // The result follows the order of the folders and not that of `ids`, and an id without a
        // folder is simply missing from it.
        if (std::ranges::find(ids, id) == ids.end()) continue;
        ProjectItem* project = ProjectItem::create({id, parent + id});
        // The fact is set by hand for every template, before the item is asked whether it is
        // ready.
        project->facts().hasNotes = true;
        // A template that is not ready is left out, so the list can be empty although the folder
        // exists. The list takes its own reference to the item.
        if (project->isReady()) templates.emplace_back(project);
    }
    return templates;
}

ProjectList ProjectCatalog::getProjectTemplates() {
    return getTemplates({"00"});
}

ProjectList ProjectCatalog::getMCPETemplates() {
    return getTemplates({"01"});
}

ProjectList ProjectCatalog::getDeprecatedTemplates() {
    return getTemplates({"02", "03", "04", "05", "06", "07", "08", "09"});
}

}
