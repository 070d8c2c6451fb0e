#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "runtime/model/actor/SpriteProperties.h"

namespace engine {
class Dictionary;
}

namespace runtime {
class Costume;
class Sprite;
}

namespace editor {

class ProjectEditor;
class PaintEditor;
class PaintEditorImage;
struct ProjectBackgroundForegroundState;

/// What the project editor does to actors: delete, duplicate, add one that another part made, and copy an actor's
/// files between project folders. Each change ends the same way: the strip is refreshed, device discovery updated, the
/// project marked changed and a snapshot recorded.
class ProjectEditorActors {
public:
    explicit ProjectEditorActors(ProjectEditor& editor) : m_editor(editor) {}

    /// Opens the media chooser on every kind; what is picked is added by `_addAsset`.
    void addAsset();
    /// Adds what the media chooser delivered: an actor of another project, a sound or a background for the stage, a
    /// theme's actor with its costumes, or a picture as a new actor.
    void _addAsset(engine::Dictionary* entry);
    void showProperties();
    void showController(bool show);

    // Characters of the character builder.

    /// Dresses the edited character in the builder, or tells why it cannot.
    void showCharacterBuilder();
    /// The builder's result for the edited character: {"type", "skeleton"}.
    void _editCharacter(engine::Dictionary* result);
    bool currentCharacterIsBuildable() const;
    /// Adds a new character actor from the builder's result ({"type", "skeleton"}), stores the character for the
    /// builder's next visit and gives the actor its starting script. False when the result is no character.
    bool addCharacter(engine::Dictionary* entry);

    /// Asks first.
    void deleteCurrentActor();
    void _deleteCurrentActor();
    void cloneCurrentActor();
    void addSprite(runtime::Sprite* actor);

    // Drawing

    /// The media chooser's Draw: the paint editor on one new drawing, which becomes a new actor.
    void onMediaChooserPaintSelected();
    void _addDrawingAsset(PaintEditor* sender, const std::vector<PaintEditorImage*>* images);
    void _editDrawingAsset(PaintEditor* sender, const std::vector<PaintEditorImage*>* images);
    /// The paint editor over the editor, if one is open.
    static PaintEditor* openPaintEditor();
    /// Opens the paint editor again on the costumes of the actor that `state` names, at its picture.
    void reopenPaintEditor(const ProjectBackgroundForegroundState& state);

    /// Folders get a trailing slash.
    static void copySpriteAssetsFromProject(runtime::Sprite* actor, std::string_view sourceDir,
                                            std::string_view targetDir);
    /// From "assets/" or else "commit/" of the source. A name that is absolute or climbs out is skipped.
    static bool copyProjectAsset(std::string_view name, std::string_view sourceDir, std::string_view targetDir);
    /// Puts the actor at `point` of the stage's world as it is scrolled now: (0, 0) is the middle of the view.
    static void _setSpritePosition(runtime::Sprite* actor, engine::Point point);

private:
    /// A new actor of that name in the middle of the view.
    static runtime::SpriteProperties _inTheMiddle(std::string label);
    void _addActorFromProject(const std::string& projectDir, const std::string& indexFile, const std::string& label);
    /// Puts a chosen picture's centre where the media chooser's "center" code says.
    static void _placeCentre(runtime::Costume& costume, int code);
    void _edit(runtime::Sprite* actor);
    bool _isActorEdited() const;
    void _finish();

    ProjectEditor& m_editor;
};

}
