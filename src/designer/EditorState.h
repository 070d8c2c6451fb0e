#pragma once

#include <string>
#include <string_view>

namespace editor {

/// What the user just changed, which decides what `EditorState::isConsistentWith` compares.
namespace EditorStateChangeType {
enum TEditorStateChangeType : int {
    All = 0,           ///< compare everything
    ModeToggled = 1,   ///< the code/stage view was switched
    ActorChanged = 2,  ///< an actor was selected, deleted or cloned
};
}

/// What an editor shows: "code" or "stage", the label of the edited actor, and a context that is carried along.
/// A tutorial step states the one it expects; "*" matches anything.
class EditorState {
public:
    EditorState(std::string_view mode, std::string_view actorName, std::string_view context)
        : m_sMode(mode), m_sActorName(actorName), m_sContext(context) {}

    const std::string& getMode() const { return m_sMode; }
    const std::string& getActorName() const { return m_sActorName; }
    const std::string& getContext() const { return m_sContext; }

    /// Called on the expected state with the actual one.
    bool isConsistentWith(const EditorState& actual, EditorStateChangeType::TEditorStateChangeType change) const;

private:
    std::string m_sMode;
    std::string m_sActorName;
    std::string m_sContext;
};

}
