/*
 * Empties the project list or fills it with copies. Deletion loops over the projects, but a remote
 * one ends the loop, and the callback for its removal calls deleteNextProject again with the id
 * just tried.
 */
#include "command/app/DebugProjectCommands.h"

#include "data/i18n/VexlorI18N.h"
#include "data/projects/ProjectItem.h"
#include "engine/core/Log.h"

namespace command {

namespace {

using data::ProjectItem;

constexpr int kDuplicates = 10;

}

void DebugDeleteProjectCommand::deleteNextProject(std::string lastTried) {
    while (ProjectItem* project = ProjectItem::debugGetFirstProjectInDirStatic()) {
        const std::string id = project->getProjectIdFromPath();
        // The exchange stores the new id and returns the one before it. Meeting the same id twice
        // means the deletion did not take, and the loop ends instead of spinning.
        if (std::exchange(lastTried, id) == id) break;
        if (project->isRemote()) {
            engine::log("Deleting {}", id);
            ProjectItem::setProjectRemovedTarget([id](auto*) { deleteNextProject(id); });
            return project->removeProject();
        }
        ProjectItem::deleteProjectOnDevice(project);
    }
    engine::log("Finished deleting projects");
    ProjectItem::setProjectRemovedTarget(nullptr);
}

void DebugDuplicateProjectCommand::execute() {
    const ProjectItem* first = ProjectItem::debugGetFirstProjectInDirStatic();
    // Without a first project the loop never runs.
    for (int i = 0; first && i < kDuplicates; ++i) {
        ProjectItem* copy = ProjectItem::addProjectStatic(first, data::CopyInto::MyProjects);
        if (copy)
            copy->userRenameProject(
                VexlorI18N::format("TEXT_PROJECTS_MULTI_COPY_PROJECT_NAME_FORMAT", first->getName(), i));
    }
}

}
