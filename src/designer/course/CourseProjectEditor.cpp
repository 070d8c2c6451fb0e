#include "designer/course/CourseProjectEditor.h"

#include <algorithm>

#include "data/AppFeatureFlags.h"
#include "data/projects/store/ProjectFolder.h"
#include "data/projects/store/ProjectLifecycle.h"
#include "designer/ProjectEditorActors.h"
#include "designer/course/CourseNavigation.h"
#include "designer/tutorial/TutorialToolWindow.h"
#include "engine/actions/Actions.h"
#include "engine/core/FileUtils.h"
#include "widgets/layout/Layout.h"
#include "widgets/screen/MenuId.h"

namespace editor {

bool CourseProjectEditor::init(std::string_view projectDir, data::CourseProgressManager* progress,
                               std::unique_ptr<ProjectBackgroundForegroundState> state) {
    if (!progress || !progress->getCourseModule()) return false;
    m_pProgress = progress;
    return ProjectEditor::init(projectDir, false, false, false, std::move(state), false, false);
}

bool CourseProjectEditor::onMenuItemSelected(int id) {
    if (id == appui::MenuId::Back) {
        _handleBack();
        return true;
    }
    return ProjectEditor::onMenuItemSelected(id);
}

void CourseProjectEditor::onAppEnterBackground() {
    // Without a change the module's first copy stays out of the learner's projects; a drawing on the paint editor's
    // canvas is one.
    if (!isStarted() || (!_isProjectOrLevelsDirty() && !ProjectEditorActors::openPaintEditor())) return;
    // The project editor's own save: what the learner last kept goes aside first, for a redo that saves nothing, and
    // Back saves the project and the step then, as it would have without the trip.
    ProjectEditor::onAppEnterBackground();
}

void CourseProjectEditor::afterSaveOnGoingAway(const std::string& folder) {
    data::ProjectFolder::writeTutorialProgress(folder, m_progress);
}

void CourseProjectEditor::_reopenMovedProject(const std::string& dir,
                                              std::unique_ptr<ProjectBackgroundForegroundState> state) {
    // A first save moves the learner's copy into their projects: the module opens again from there, and the new
    // editor goes on with the change and with what was put aside.
    _leaving();
    CourseNavigation::current().reopenCurrentModule(m_pProgress, dir, std::move(state));
}

std::string CourseProjectEditor::_getAssetDir() const {
    return m_pProgress->getCourseModule()->getAssetDir();
}

void CourseProjectEditor::afterOnEnter() {
    m_pProgress->moduleStarted();
}

void CourseProjectEditor::afterStart() {
    ProjectEditor::afterStart();
    data::ProjectFolder::readTutorialProgress(_getProjectDir(), m_progress);
    if (isRunning()) afterOnEnterTransitionDidFinish();
}

void CourseProjectEditor::afterOnEnterTransitionDidFinish() {
    if (!hasTutorial()) return;
    advanceTutorialTo(m_progress.currentStep);
    if (m_progress.completed) onTutorialDone();
}

void CourseProjectEditor::afterOnTutorialStepChanged() {
    // Going back a page never lowers how far the learner has come.
    if (TutorialToolWindow* window = getTutorialWindow()) {
        m_progress.currentStep = std::max(m_progress.currentStep, window->getCurrentStep());
    }
}

void CourseProjectEditor::afterOnTutorialDone() {
    m_progress.completed = true;
}

void CourseProjectEditor::_handleBackWhenClean() {
    m_bDiscardOnLeaving = true;
    _handleCourseProjectBack();
}

void CourseProjectEditor::_handleBackWhenDirty() {
    m_bSaveOnLeaving = true;
    _setSaved(true);
    _handleCourseProjectBack();
}

void CourseProjectEditor::_handleCourseProjectBack() {
    if (!hasTutorial()) {
        m_pProgress->moduleCompleted(3);
        _saveAndLeave();
        return;
    }
    if (m_progress.completed) {
        m_pProgress->moduleCompleted(3);
        _removeEndOfModuleDialog();
        // The dialog is a child of the editor, which choices that held it would keep alive for good.
        ModuleEndChoices choices{
            .dismiss = weakCall(this, &CourseProjectEditor::dismissClicked),
            .home = weakCall(this, &CourseProjectEditor::homeClicked),
            .redo = weakCall(this, &CourseProjectEditor::redoClicked),
            .next = weakCall(this, &CourseProjectEditor::nextClicked),
        };
        engine::Node* dialog = CourseNavigation::current().createEndOfModuleDialog(
            CourseNavigation::EndDialog::Diy, m_pProgress, {.stars = 3}, std::move(choices));
        if (!dialog) {
            // Without the course screens' dialog the learner goes on to the next module.
            nextClicked();
            return;
        }
        addChild(dialog, kEndOfModuleDialogDepth, kEndOfModuleDialogTag);
        return;
    }
    const int steps = getNumTutorialSteps();
    const int passed = m_progress.currentStep;
    const int left = steps - passed;
    const std::string& name = m_pProgress->getCourseModule()->getName();
    const std::string text = left == 1    ? tr("TEXT_COURSE_PROJECT_EDITOR_FINISH_DIY_LATER_1STEP_FORMAT", passed, name)
                             : passed > 0 ? tr("TEXT_COURSE_PROJECT_EDITOR_FINISH_DIY_LATER_FORMAT", passed, name, left)
                                          : tr("TEXT_COURSE_PROJECT_EDITOR_STARTED_DIY_FORMAT", name, left);
    _okPrompt(text, {.accepted = weakCall(this, &CourseProjectEditor::onFinishLaterOk),
                     .dismissed = weakCall(this, &CourseProjectEditor::onFinishLaterDismissed)});
}

bool CourseProjectEditor::_checkAndSaveProjectAndProgress() {
    // The learner stays, and hears why once the question has gone.
    const auto stay = [this](std::string_view why) {
        _setSaved(false);
        m_bSaveOnLeaving = false;
        m_bDiscardOnLeaving = false;
        runAction(engine::act::sequence(engine::act::delay(0),
                                        engine::act::call(weakCall(this, [this, why] { _okPrompt(tr(why)); }))));
        return false;
    };
    if (m_bSaveOnLeaving) {
        const std::string moved = saveProject();
        // The learner's work is only in the editor now.
        if (lastSaveFailed()) return stay("TEXT_PROJECT_SAVE_FAILED");
        const std::string folder = moved.empty() ? _getProjectDir() : moved;
        data::ProjectFolder::writeTutorialProgress(folder, m_progress);
        _dropChosenVersion();
        // Saved with its step, but not among the learner's projects, where the module would look for it.
        if (lastSaveKeptAside()) return stay("TEXT_PROJECT_SAVE_KEPT_ASIDE");
    }
    if (m_bDiscardOnLeaving) {
        _restoreChosenVersion();
        data::ProjectLifecycle::afterClosingProjectWithoutSaving(getProjectPath());
    }
    return true;
}

void CourseProjectEditor::_leaving() {
    m_assetSearchPath.release();
}

void CourseProjectEditor::_saveAndLeave() {
    if (!_checkAndSaveProjectAndProgress()) return;
    _leaving();
    CourseNavigation::current().goBack();
}

void CourseProjectEditor::onFinishLaterOk() {
    _saveAndLeave();
}

void CourseProjectEditor::onFinishLaterDismissed() {
    _setSaved(false);
    m_bSaveOnLeaving = false;
    m_bDiscardOnLeaving = false;
}

void CourseProjectEditor::_removeEndOfModuleDialog() {
    removeChildByTag(kEndOfModuleDialogTag);
}

void CourseProjectEditor::dismissClicked() {
    _removeEndOfModuleDialog();
    _setSaved(false);
    m_bSaveOnLeaving = false;
    m_bDiscardOnLeaving = false;
}

void CourseProjectEditor::homeClicked() {
    _removeEndOfModuleDialog();
    _saveAndLeave();
}

void CourseProjectEditor::redoClicked() {
    _removeEndOfModuleDialog();
    // Nothing is saved: a save on going to the background gives way to what the learner kept before it.
    _restoreChosenVersion();
    _leaving();
    CourseNavigation::current().restartCurrentModule(m_pProgress);
}

void CourseProjectEditor::nextClicked() {
    _removeEndOfModuleDialog();
    if (!_checkAndSaveProjectAndProgress()) return;
    _leaving();
    CourseNavigation::current().onCourseModuleComplete(m_pProgress);
}

}
