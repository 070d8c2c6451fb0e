#include "appui/shell/ProjectNavigation.h"

#include "appui/shell/UIController.h"

namespace appui {

void ProjectNavigation::goBackFromProjectEditor(std::string_view dir) {
    UIController::sharedInstance()->goBackFromProjectEditor(dir);
}

void ProjectNavigation::goBackFromProjectEditorAfterSavingProject() {
    UIController::sharedInstance()->goBackFromProjectEditorAfterSavingProject();
}

void ProjectNavigation::reopenProject(std::string_view dir,
                                      std::unique_ptr<editor::ProjectBackgroundForegroundState> state) {
    UIController::sharedInstance()->reopenProject(dir, std::move(state));
}

}
