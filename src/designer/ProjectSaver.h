#pragma once

#include <string>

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
    void reopenPaintEditorIfNecessary();
    void onExit();

private:
    void _leaving();
    void _tellSaveFailed();
    void _projectSent(const std::string& dir);
    /// The picture of all levels, which a save turns into the project's picture.
    void _composeLevelsPreview();
    void _dropUnsavedLevels();

    ProjectEditor& m_editor;
};

}
