/*
 * Moves commands between two stacks: undo takes the newest from one, calls its inverse and puts it
 * on the other, and redo goes the opposite way. A command that leaves the history for good has its
 * storage released first.
 */
#include "command/DiffCommandManager.h"

namespace vxlrapp::command {

void DiffCommandManager::execute(std::unique_ptr<::command::Command> command) {
    if (!command) return;
    _clear(m_redoStack);
    command->setUndoId(m_iNextUndoId++);
    command->execute();
    m_undoStack.push_back(std::move(command));
    // The push comes first, so the 101st command drops the oldest and leaves 100.
    if (m_undoStack.size() > kMaxCommands) {
        m_undoStack.front()->releaseStorage();
        m_undoStack.pop_front();
    }
}

void DiffCommandManager::undo() {
    if (m_undoStack.empty()) return;
    std::unique_ptr<::command::Command> command = std::move(m_undoStack.back());
    m_undoStack.pop_back();
    command->undo();
    m_redoStack.push_back(std::move(command));
}

void DiffCommandManager::redo() {
    if (m_redoStack.empty()) return;
    std::unique_ptr<::command::Command> command = std::move(m_redoStack.back());
    m_redoStack.pop_back();
    command->redo();
    m_undoStack.push_back(std::move(command));
}

void DiffCommandManager::clear() {
    _clear(m_redoStack);
    _clear(m_undoStack);
}

void DiffCommandManager::_clear(Stack& stack) {
    while (!stack.empty()) {
        stack.back()->releaseStorage();
        stack.pop_back();
    }
}

}
