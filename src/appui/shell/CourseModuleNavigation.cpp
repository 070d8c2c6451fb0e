#include "appui/shell/CourseModuleNavigation.h"

#include "appui/shell/UIController.h"
#include "widgets/coursedialogs/EndOfCourseDiyModuleDialog.h"
#include "widgets/coursedialogs/EndOfCoursePuzzleModuleDialog.h"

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

engine::Node* CourseModuleNavigation::createEndOfModuleDialog(EndDialog kind, data::CourseProgressManager* progress,
                                                              const editor::ModuleResult& result,
                                                              editor::ModuleEndChoices choices) {
    const auto click = [](std::function<void()> choice) -> engine::MenuItem::Handler {
        if (!choice) return {};
        return [choice = std::move(choice)](engine::MenuItem*) { choice(); };
    };
    const auto answer = [&](EndOfModuleDialog* dialog) {
        dialog->setHomeClick(click(choices.home));
        dialog->setRedoClick(click(choices.redo));
        dialog->setNextClick(click(choices.next));
        if (choices.dismiss) dialog->setDismissClick(click(choices.dismiss));
    };
    if (kind == EndDialog::Puzzle) {
        EndOfCoursePuzzleModuleDialog* dialog = EndOfCoursePuzzleModuleDialog::create(progress);
        if (!dialog) return nullptr;
        answer(dialog);
        dialog->show(result.stars, result.blocks, result.idealBlocks, result.hints, result.seconds);
        return dialog;
    }
    EndOfCourseDiyModuleDialog* dialog = EndOfCourseDiyModuleDialog::create(progress);
    if (!dialog) return nullptr;
    answer(dialog);
    dialog->show(result.stars);
    return dialog;
}

}
