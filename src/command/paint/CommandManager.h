#pragma once

#include <deque>
#include <memory>

#include "command/paint/ActionSnapshotCommand.h"

namespace command {

/// The paint editor's history of canvas snapshots. The bottom of the undo stack is the state the editor opened
/// with and is never undone.
class CommandManager {
public:
    static constexpr size_t kMaxSnapshots = 100;

    ~CommandManager();

    /// Records the snapshot. False, with nothing recorded and the redo stack kept, when its file could not be written.
    bool execute(std::unique_ptr<ActionSnapshotCommand> command);
    void undo();
    void redo();
    /// Empties both stacks and deletes their snapshot files.
    void clear();
    bool canUndo() const { return m_undo.size() > 1; }
    bool canRedo() const { return !m_redo.empty(); }
    ActionSnapshotCommand* getLastUndoCommand() const { return m_undo.empty() ? nullptr : m_undo.back().get(); }
    ActionSnapshotCommand* getLastRedoCommand() const { return m_redo.empty() ? nullptr : m_redo.back().get(); }
    size_t getUndoCount() const { return m_undo.size(); }

    /// True while a snapshot on either stack keeps its pixels in `path`.
    bool namesFile(const std::string& path) const;

private:
    using Stack = std::deque<std::unique_ptr<ActionSnapshotCommand>>;
    void _clear(Stack& stack);
    /// Drops a snapshot; its file goes too unless something else still names it.
    void _drop(std::unique_ptr<ActionSnapshotCommand> command, bool release);

    Stack m_undo;
    Stack m_redo;
    unsigned m_iNextUndoId = 0;
};

}
