/*
 * Turns the requests of course screens into calls on the shared UIController, and builds the
 * dialogs that those screens ask for. Going back, going home, and restarting, reopening or
 * completing a module are passed on with their arguments unchanged. The dialog methods configure a
 * node and return it, or null when creation fails; none of them adds it to a parent itself.
 */
#include "appui/shell/CourseModuleNavigation.h"

#include "appui/mcinstall/MCGrantPermissionsDialog.h"
#include "appui/mcinstall/MCInstallDialogs.h"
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

void CourseModuleNavigation::reopenCurrentModule(data::CourseProgressManager* progress, std::string_view dir,
                                                 std::unique_ptr<editor::ProjectBackgroundForegroundState> state) {
    // The state has a single owner and is given away here, so it must not be used in this method
    // after the call.
    UIController::sharedInstance()->reopenCurrentModule(progress, dir, std::move(state));
}

void CourseModuleNavigation::onCourseModuleComplete(data::CourseProgressManager* progress) {
    UIController::sharedInstance()->onCourseModuleComplete(progress);
}

engine::Node* CourseModuleNavigation::createEndOfModuleDialog(EndDialog kind, data::CourseProgressManager* progress,
                                                              const editor::ModuleResult& result,
                                                              editor::ModuleEndChoices choices) {
    // An absent choice becomes an empty handler, because a wrapper around it would look set and
    // then throw std::bad_function_call when pressed.
    const auto click = [](std::function<void()> choice) -> engine::MenuItem::Handler {
        if (!choice) return {};
        return [choice = std::move(choice)](engine::MenuItem*) { choice(); };
    };
    const auto answer = [&](EndOfModuleDialog* dialog) {
        dialog->setHomeClick(click(choices.home));
        dialog->setRedoClick(click(choices.redo));
        dialog->setNextClick(click(choices.next));
        // The three handlers above are set even when empty; here an absent choice leaves the
        // dialog's own dismissal handling untouched.
        if (choices.dismiss) dialog->setDismissClick(click(choices.dismiss));
    };
    if (kind == EndDialog::Puzzle) {
        EndOfCoursePuzzleModuleDialog* dialog = EndOfCoursePuzzleModuleDialog::create(progress);
        if (!dialog) return nullptr;
        answer(dialog);
        dialog->show(result.stars, result.blocks, result.idealBlocks, result.hints, result.seconds);
        return dialog;
    }
    // Any kind other than Puzzle ends up here, so a new EndDialog value would silently get this
    // dialog, which takes only the stars of the result.
    EndOfCourseDiyModuleDialog* dialog = EndOfCourseDiyModuleDialog::create(progress);
    if (!dialog) return nullptr;
    answer(dialog);
    dialog->show(result.stars);
    return dialog;
}

engine::Node* CourseModuleNavigation::createWorldInstallDialog(const std::string& url,
                                                               std::function<void()> dismissed) {
    QVMCWorldInstallDialog* dialog = QVMCWorldInstallDialog::create(url);
    // Without a callback no target is set, and a failed creation goes back to the caller as null.
    if (dialog && dismissed) dialog->setDismissTarget(std::move(dismissed));
    return dialog;
}

engine::Node* CourseModuleNavigation::createWorldPermissionDialog(std::function<void()> dismissed) {
    MCGrantPermissionsDialog* dialog =
        MCGrantPermissionsDialog::create(MCGrantPermissionFlow::Required, MCGrantPermissionData::World);
    if (dialog && dismissed) dialog->setDismissTarget(std::move(dismissed));
    return dialog;
}

}
