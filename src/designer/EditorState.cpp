/*
 * Compares an expected editor state with the actual one, looking only at the fields that the kind
 * of change concerns; the context takes no part.
 */
#include "designer/EditorState.h"

namespace editor {

namespace {

bool matches(const std::string& a, const std::string& b) {
    return a == "*" || b == "*" || a == b;
}

}

bool EditorState::isConsistentWith(const EditorState& actual,
                                   EditorStateChangeType::TEditorStateChangeType change) const {
    switch (change) {
        case EditorStateChangeType::All:
        case EditorStateChangeType::ActorChanged:
            return matches(m_sMode, actual.m_sMode) && matches(m_sActorName, actual.m_sActorName);
        case EditorStateChangeType::ModeToggled: return matches(m_sMode, actual.m_sMode);
        // A value outside the enum compares nothing and passes.
        default: return true;
    }
}

}
