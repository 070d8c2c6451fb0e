#pragma once

#include <vector>

#include "designer/canvas/UndoRedoAction.h"
#include "engine/core/Ref.h"

namespace editor {

/// A stack of steps to take back. The canvas keeps on it the record of the drag in progress, and nothing else.
class Clipboard : public engine::Object {
public:
    static Clipboard* create() { return engine::create<Clipboard>(); }

    void push(UndoRedoAction* action) { m_pActions.emplace_back(action); }
    /// The last record, autoreleased; null when there is none.
    UndoRedoAction* pop();
    UndoRedoAction* top() const { return m_pActions.empty() ? nullptr : m_pActions.back().get(); }
    bool isEmpty() const { return m_pActions.empty(); }
    void empty() { m_pActions.clear(); }

private:
    std::vector<engine::Ref<UndoRedoAction>> m_pActions;
};

}
