#pragma once

#include <string>
#include <string_view>

#include "designer/dialogs/MVOPEPrefsData.h"

namespace editor {

class ProjectEditor;

/// The project editor's menu: its entries, when each shows, what each does, and the undo and redo that put the
/// editor back in order after a snapshot was restored.
class ProjectEditorMenu {
public:
    enum Id : int {
        Back = 1013,
        Undo = 1050,
        Redo = 1051,
        Rearrange = 1052,
        Copy = 1053,
        ResetActors = 1054,
        Devices = 1055,
        Minecraft = 1056,
        Microbit = 1057,
        Nothing = 1058,
        Preferences = 1059,
        AddLevel = 1060,
    };

    explicit ProjectEditorMenu(ProjectEditor& editor) : m_editor(editor) {}

    void build();
    /// A Minecraft project without a configuration has its own guide in place of the device guides.
    void useMinecraftGuide();
    void prepare();
    /// True for the editor's own entries.
    bool select(int id);
    void undoOrRedo(bool undo);
    void showMinecraftGuide();
    void showPreferences();
    /// What the preferences dialog starts with.
    MVOPEPrefsData currentPrefs() const;
    /// Changes what differs; records no undo step.
    void applyPrefs(const MVOPEPrefsData& data);

private:
    void _closeDropdown();

    ProjectEditor& m_editor;
};

}
