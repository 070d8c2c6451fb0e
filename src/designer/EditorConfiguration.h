#pragma once

#include <string>
#include <string_view>

#include "util/json/JsonFwd.h"

namespace runtime {
class Sprite;
}

namespace editor {

class ProjectEditor;

/// What a project's "config.json" asked of the editor. It holds through later layouts and selections.
struct EditorOptions {
    bool studioHidden = false;    ///< the whole editing panel
    bool toolsHidden = false;     ///< the palette
    bool hideCategories = false;  ///< the palette's list of categories
    bool onlyMarked = false;      ///< the canvas shows marked scripts only
    bool configured = false;      ///< a configuration was applied
    std::string selectedActor;    ///< "Stage", or an actor's label
};

/// Applies an editor configuration document: the palette's blocks, starting values, hidden parts, the actor to edit
/// and scripts to add. Unknown keys and actors are skipped.
class EditorConfiguration {
public:
    explicit EditorConfiguration(ProjectEditor& editor) : m_editor(editor) {}

    void apply(const util::JsonValue& document);
    /// Adds one script of "code" to `target`. In only-marked mode, the edited actor's marked scripts (and function
    /// definitions of the same name) make way for it.
    void _addCode(runtime::Sprite* target, runtime::Sprite* editing, const util::JsonValue& step);

    /// "Stage" or "" is the background; a label that no actor has is the background too.
    static runtime::Sprite* findActor(std::string_view name, bool backgroundForUnknown);

private:
    void _applyData(const util::JsonValue& data);
    void _applyOptions(const util::JsonValue& options, EditorOptions& result);
    void _applyChoices(const util::JsonValue& choices);

    ProjectEditor& m_editor;
};

}
