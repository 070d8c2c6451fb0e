#include "appui/shell/CourseModuleNavigation.h"

#include "appui/shell/UIController.h"

namespace appui {

void CourseModuleNavigation::goBack() {
    UIController::sharedInstance()->goBack();
}

void CourseModuleNavigation::goHome() {
    UIController::sharedInstance()->goHome();
}

void CourseModuleNavigation::restartCurrentModule(data::CourseProgressManager* progress) {
    UIController::sharedInstance()->restartCurrentModule(progress);
}

void CourseModuleNavigation::onCourseModuleComplete(data::CourseProgressManager* progress) {
    UIController::sharedInstance()->onCourseModuleComplete(progress);
}

}
