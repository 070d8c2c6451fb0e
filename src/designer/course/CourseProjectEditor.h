#pragma once

#include "data/courses/CourseProgressManager.h"
#include "data/courses/DIYProgress.h"
#include "designer/ProjectEditor.h"

namespace editor {

/// The project editor of a do-it-yourself course module: the learner builds the project with its step tutorial. It
/// resumes the tutorial where the learner left it ("diy_progress.json" in the project folder), records the module
/// as started and completed, and leaves in its own way: before the end it asks whether to finish later, after it
/// the end-of-module dialog offers home, redo and next.
class CourseProjectEditor : public ProjectEditor {
public:
    static constexpr int kEndOfModuleDialogTag = 10001;
    static constexpr int kEndOfModuleDialogDepth = 50;

    /// `state` is what a trip to the background left, when the project moved meanwhile.
    static CourseProjectEditor* create(std::string_view projectDir, data::CourseProgressManager* progress,
                                       std::unique_ptr<ProjectBackgroundForegroundState> state = nullptr) {
        return engine::create<CourseProjectEditor>(projectDir, progress, std::move(state));
    }
    using ProjectEditor::init;
    bool init(std::string_view projectDir, data::CourseProgressManager* progress,
              std::unique_ptr<ProjectBackgroundForegroundState> state);

    std::string logId() const override { return "courseprojecteditor"; }
    bool onMenuItemSelected(int id) override;
    /// Closing the app saves a changed project and the tutorial's progress, as leaving by Back does.
    void onAppEnterBackground() override;

    const data::DIYProgress& getTutorialProgress() const { return m_progress; }
    data::CourseProgressManager* getProgressManager() const { return m_pProgress; }

    void onFinishLaterOk();
    void onFinishLaterDismissed();
    void dismissClicked();
    void homeClicked();
    void redoClicked();
    void nextClicked();

protected:
    void afterOnEnter() override;
    void afterOnEnterTransitionDidFinish() override;
    void afterStart() override;
    void afterOnTutorialStepChanged() override;
    void afterOnTutorialDone() override;
    void _handleBackWhenClean() override;
    bool shouldLoadCharactersInBackground() const override { return false; }
    void _handleBackWhenDirty() override;
    std::string _getAssetDir() const override;
    void afterSaveOnGoingAway(const std::string& folder) override;
    void _reopenMovedProject(const std::string& dir, std::unique_ptr<ProjectBackgroundForegroundState> state) override;

private:
    void _handleCourseProjectBack();
    /// False when the project could not be saved: the learner then stays, and is told.
    bool _checkAndSaveProjectAndProgress();
    void _removeEndOfModuleDialog();
    /// The course's pictures leave the search paths.
    void _leaving();
    /// Saves, then the module grid.
    void _saveAndLeave();

    engine::Ref<data::CourseProgressManager> m_pProgress;
    data::DIYProgress m_progress;
    bool m_bSaveOnLeaving = false;
    bool m_bDiscardOnLeaving = false;
};

}
