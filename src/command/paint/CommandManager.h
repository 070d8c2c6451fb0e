#pragma once

#include <deque>
#include <memory>

#include "command/paint/ActionSnapshotCommand.h"
#include "command/paint/SnapshotFolder.h"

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
    /// Deletes every file in the history's own folder, also those that no command names any more.
    void emptyFolder() { m_folder.empty(); }
    /// The history's own folder, ending in a slash: no other history writes or deletes there.
    const std::string& getFolder() const { return m_folder.path(); }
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

    SnapshotFolder m_folder;
    Stack m_undo;
    Stack m_redo;
    unsigned m_iNextUndoId = 0;
};

}
