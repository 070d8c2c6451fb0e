#pragma once

#include <deque>
#include <memory>

#include "command/Command.h"

namespace vxlrapp::command {

/// A history of commands that know their own inverse, such as the changes made to a project's list of levels.
/// At most `kMaxCommands` steps are kept.
class DiffCommandManager {
public:
    static constexpr size_t kMaxCommands = 100;

    DiffCommandManager() = default;
    DiffCommandManager(const DiffCommandManager&) = delete;
    DiffCommandManager& operator=(const DiffCommandManager&) = delete;
    ~DiffCommandManager() { clear(); }

    /// Runs the command and records it; the redo history goes.
    void execute(std::unique_ptr<::command::Command> command);
    /// Both do nothing when there is nothing to move.
    void undo();
    void redo();
    bool canUndo() const { return !m_undoStack.empty(); }
    bool canRedo() const { return !m_redoStack.empty(); }
    void clear();

private:
    using Stack = std::deque<std::unique_ptr<::command::Command>>;
    static void _clear(Stack& stack);

    Stack m_undoStack;
    Stack m_redoStack;
    unsigned m_iNextUndoId = 0;
};

}
