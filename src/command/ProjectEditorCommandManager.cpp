/*
 * Keeps states rather than inverses: running a command pushes it, and undo restores the entry
 * beneath the top before the top moves to the redo stack. Redo restores the very entry that it
 * moves back.
 */
#include "command/ProjectEditorCommandManager.h"

#include <typeinfo>

#include "command/SnapshotCommand.h"

namespace command {

namespace {

// The cast relies on only descendants of SnapshotCommand answering true to isSnapshotCommand.
SnapshotCommand* asSnapshot(Command* command) {
    return command && command->isSnapshotCommand() ? static_cast<SnapshotCommand*>(command) : nullptr;
}

}

void ProjectEditorCommandManager::execute(std::unique_ptr<Command> command) {
    if (!command) return;
    _clear(m_redoStack);
    command->setUndoId(m_iNextUndoId++);
    command->execute();

    // A snapshot that was not written would restore as nothing at all.
    if (SnapshotCommand* snapshot = asSnapshot(command.get()); snapshot && !snapshot->isStored()) {
        command->releaseStorage();
        return;
    }

    if (!m_undoStack.empty() && command->shouldCoalesceIfSameType()) {
        Command& top = *m_undoStack.back();
        const Command& added = *command;
        // Compares the dynamic types. The newer of two like neighbours replaces the older, so A, B
        // followed by another B stays two deep and one undo leads back to A.
        if (typeid(top) == typeid(added)) {
            top.releaseStorage();
            m_undoStack.pop_back();
        }
    }
    m_undoStack.push_back(std::move(command));
    if (m_undoStack.size() > kMaxCommands) {
        m_undoStack.front()->releaseStorage();
        m_undoStack.pop_front();
    }
}

void ProjectEditorCommandManager::undo() {
    if (!canUndo()) return;
    Command* moved = m_undoStack.back().get();
    SnapshotCommand* below = asSnapshot(m_undoStack[m_undoStack.size() - 2].get());
    // canUndo has ensured two entries, so the one below exists. It is restored before anything
    // moves, which leaves both stacks as they were when the read fails.
    if (asSnapshot(moved) && below && !below->restore()) return;
    m_redoStack.push_back(std::move(m_undoStack.back()));
    m_undoStack.pop_back();
}

void ProjectEditorCommandManager::redo() {
    if (!canRedo()) return;
    if (SnapshotCommand* top = asSnapshot(m_redoStack.back().get()); top && !top->restore()) return;
    m_undoStack.push_back(std::move(m_redoStack.back()));
    m_redoStack.pop_back();
}

void ProjectEditorCommandManager::clear() {
    _clear(m_redoStack);
    _clear(m_undoStack);
}

void ProjectEditorCommandManager::_clear(Stack& stack) {
    while (!stack.empty()) {
        stack.back()->releaseStorage();
        stack.pop_back();
    }
}

}
