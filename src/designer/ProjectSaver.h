#pragma once

#include <string>

namespace editor {

class ProjectEditor;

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
    void askToSave();
    void saveAnsweredYes();
    void saveAnsweredNo();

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

    ProjectEditor& m_editor;
};

}
