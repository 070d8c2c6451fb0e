#pragma once

#include <string>

namespace data {
class SendProjectHttpContext;
}

namespace editor {

class ProjectEditor;
class ProjectSaveDialog;

/// Leaving the project editor, with or without saving, saving itself, and the trip to the background.
///
/// A save writes the project document beside the old one and renames it over; when that fails the old file stays,
/// the editor stays open and dirty, and the user is told.
class ProjectSaver {
public:
    explicit ProjectSaver(ProjectEditor& editor) : m_editor(editor) {}

    void handleBack();
    void keyBackClicked();
    void leaveClean();
    /// Opens the save dialog, or closes it when it is open already.
    void askToSave();
    void saveAnsweredYes(ProjectSaveDialog* dialog);
    void saveAnsweredNo(ProjectSaveDialog* dialog);
    /// Copies the dialog's answers into the project and saves it for leaving. `dialog` may be null.
    std::string updateAndSaveProject(ProjectSaveDialog* dialog, bool dropTutorial);

    /// The project's new folder when it moved out of the temporary projects, else empty.
    std::string saveProject();
    std::string saveProjectAndRemoveCourseMarker();

    void onAppEnterBackground();
    /// Before the first save that the user did not ask for writes anything, what they last chose to keep goes
    /// aside: when the project `changed`, and of a new project always, as it was made.
    void keepChosenVersion(bool changed);
    /// A save that the user did not ask for, which deletes no media: the version put aside may name them.
    std::string saveUnasked();
    /// The user keeps what the editor holds: the version put aside goes.
    void dropChosenVersion();
    /// Puts back what the user last chose to keep, if a save that they did not ask for put it aside.
    void restoreChosenVersion();
    /// An editor opened again after the background, on the project's new folder, shows what the old one showed.
    void restoreAfterReopening();
    void reopenPaintEditorIfNecessary();
    void onExit();

private:
    void _leaving();
    /// The picture the save dialog shows: the stage, or with levels the pictures of every level.
    std::string _prepareSavePreview();
    /// The new picture for the save dialog, or empty when none could be taken.
    std::string _takeSavePreview();
    /// The pictures of all levels side by side, when there are several.
    void _updateLevelsPicture();
    void _tellSaveFailed();
    /// An OK prompt with this text, once the save dialog has gone.
    void _tell(std::string_view key);
    void _projectSent(const std::string& dir, const data::SendProjectHttpContext* sent);
    void _dropUnsavedLevels();

    ProjectEditor& m_editor;
};

}
