#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/projects/AttributionToolbarStats.h"
#include "data/projects/ProjectState.h"
#include "engine/core/Ref.h"

namespace data {

class CourseModuleProject;
class ProjectItem;

using ProjectList = std::vector<engine::Ref<ProjectItem>>;

/// Which projects to list, by whether the service has a copy.
enum class ProjectFilter { All, LocalOnly, RemoteOnly };

/// Lists, counts and finds the user's projects and the templates. Each call reads the disk afresh.
/// A single handle that is answered is autoreleased.
class ProjectCatalog {
public:
    /// A function of a project's folder, without a final slash, and its id.
    template <class Result>
    using FolderFunction = std::function<Result(const std::string& dir, const std::string& id)>;

    /// The newest first.
    static ProjectList getProjectsStatic(ProjectFilter filter = ProjectFilter::All);
    /// In the order of their ids, like the lists below.
    static ProjectList getProjectsV1Static();
    /// The published projects that were started from the blank template.
    static ProjectList getPublishedOriginalProjectsV1Static();
    static bool hasPublishedOriginalProjectStatic();
    /// Whatever `factory` makes of each folder, but for null.
    static ProjectList getProjectsFuncStatic(const FolderFunction<engine::Ref<ProjectItem>>& factory);
    /// A handle on a folder of some list, which knows whether the project may only be played.
    static engine::Ref<ProjectItem> readListedProject(const std::string& dir, const std::string& id);
    /// The order of the my-projects lists.
    static bool isMoreRecent(const ProjectItem* first, const ProjectItem* second);

    static std::vector<std::string> getProjectIdsStatic();
    static std::vector<std::string> getProjectIdsFuncStatic(const FolderFunction<bool>& accepts);
    /// The signed-in user's projects that wait for an upload.
    static std::vector<std::string> getAuthorizedPushableProjectIdsStatic();

    // The folders are listed first, so `visit` may create and delete some. Both paths end in a slash.
    static void mapProjectsStatic(const std::function<void(const std::string& parent, const std::string& id)>& visit);
    static void mapProjectDirsStatic(const std::function<void(const std::string& dir)>& visit);

    static bool hasProjectStatic() { return numProjectsStatic() > 0; }
    static int numProjectsStatic();
    static int numRemoteProjectsStatic();
    static int getNumProjectsNeedingSyncStatic();
    static UnsyncedProjectInfo getUnsyncedProjectInfoStatic();
    static AttributionToolbarStats getMyStats();

    /// The user's newest copy of another project, or null.
    static ProjectItem* getLatestProjectStatic(std::string_view originalId);
    static ProjectItem* findMyProjectForDIYModuleStatic(const CourseModuleProject& module);
    static ProjectItem* findMyDerivedClassProjectFromTeacherProject(std::string_view teacherProjectId);
    static ProjectItem* debugGetFirstProjectInDirStatic();
    static std::string readProjectDerivedFrom(std::string_view dir);

    /// Those of the named templates that are installed, in the order of their ids.
    static ProjectList getTemplates(const std::vector<std::string>& ids);
    static ProjectList getProjectTemplates();
    static ProjectList getMCPETemplates();
    static ProjectList getDeprecatedTemplates();
};

}
