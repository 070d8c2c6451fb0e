#pragma once

#include <deque>
#include <memory>

#include "command/Command.h"

namespace command {

/// The undo and redo history of one project or level, in snapshots. The top of the undo stack is the current state;
/// the one at the bottom is the base state, which is never undone. At most `kMaxCommands` are kept.
class ProjectEditorCommandManager {
public:
    static constexpr size_t kMaxCommands = 100;

    ProjectEditorCommandManager() = default;
    ProjectEditorCommandManager(const ProjectEditorCommandManager&) = delete;
    ProjectEditorCommandManager& operator=(const ProjectEditorCommandManager&) = delete;

    /// Runs the command and records it. The redo history goes. A snapshot that could not be kept is not recorded.
    void execute(std::unique_ptr<Command> command);
    /// Both do nothing when there is nothing to move, or when the snapshot that would become current cannot be read.
    void undo();
    void redo();

    bool canUndo() const { return m_undoStack.size() > 1; }
    bool canRedo() const { return !m_redoStack.empty(); }
    bool initialized() const { return !m_undoStack.empty(); }
    /// Empties both stacks and deletes their snapshots. Undo ids go on counting.
    void clear();

    size_t getUndoCount() const { return m_undoStack.size(); }
    size_t getRedoCount() const { return m_redoStack.size(); }
    unsigned getNextUndoId() const { return m_iNextUndoId; }

private:
    using Stack = std::deque<std::unique_ptr<Command>>;
    static void _clear(Stack& stack);

    Stack m_undoStack;
    Stack m_redoStack;
    unsigned m_iNextUndoId = 0;
};

}
