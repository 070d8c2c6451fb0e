#pragma once

#include <string_view>

#include "engine/core/Geometry.h"

namespace engine {
class EditBox;
class MenuItem;
}

namespace runtime {
class Sprite;
}

namespace editor {

class ProjectEditor;

/// The project editor's screen: its geometry, the switch between the code view and the stage view, the toolbar, the
/// project-name field, and which actor the parts show.
class ProjectEditorLayout {
public:
    explicit ProjectEditorLayout(ProjectEditor& editor) : m_editor(editor) {}

    /// Makes the editor's own controls: name field, add button, code/stage toggle, play/stop.
    void build();
    void setEditorSize(engine::Size size);
    void reset();
    void layout();
    void layoutActors();
    void showEditor(bool show, bool animated);
    void selectStageOnToggle();

    void editSprite(runtime::Sprite* actor);
    /// The actor of that label, or the stage when there is none.
    void selectActorByName(std::string_view name);
    /// Strip, palette and canvas show the actor, at zoom 1. The edited actor stays as it is.
    void showActorInParts(runtime::Sprite* actor);
    /// The canvas's place in the actor's code, kept on the actor while another is edited.
    void saveViewState(runtime::Sprite* actor);
    void restoreViewState(runtime::Sprite* actor);
    void refreshToolsForSprite(runtime::Sprite* actor);

    void refreshProjectName();
    void nameEditingBegan(engine::EditBox* box);
    void nameEditingEnded(engine::EditBox* box);

    void adjustBottomControlRect(engine::Rect& band) const;
    float getRunStopButtonHeightWithMargins() const;
    void rebuildToolbar(bool withName) { _rebuildToolbar(withName); }
    void placeHelp() { _placeHelp(); }

private:
    void _rebuildToolbar(bool withName);
    void _replaceStrip();
    void _removeStrip();
    void _placeHelp();
    void _placePencil();
    /// The stage view frames the edited actor, with its buttons.
    void _showStageOverlay(runtime::Sprite* actor);
    void _toggled(engine::MenuItem* sender);
    void _addSelected();

    ProjectEditor& m_editor;
};

}
