#include "command/paint/CommandManager.h"

#include "command/paint/PaintSnapshotTarget.h"

namespace command {

CommandManager::~CommandManager() = default;

bool CommandManager::namesFile(const std::string& path) const {
    for (const Stack* stack : {&m_undo, &m_redo}) {
        for (const auto& command : *stack) {
            if (command->_getFilePath() == path) {
                return true;
            }
        }
    }
    return false;
}

void CommandManager::_drop(std::unique_ptr<ActionSnapshotCommand> command, bool release) {
    const PaintSnapshotTarget* editor = command->getPaintEditor();
    const std::string path = command->_getFilePath();
    // A frame whose newest pixels are this file would lose its drawing; the file then stays until the editor
    // empties its snapshot folder or ends.
    if (release && !namesFile(path) && !(editor && editor->isSnapshotFileInUse(path))) {
        command->releaseStorage();
    }
}

void CommandManager::_clear(Stack& stack) {
    while (!stack.empty()) {
        stack.back()->releaseStorage();
        stack.pop_back();
    }
}

bool CommandManager::execute(std::unique_ptr<ActionSnapshotCommand> command) {
    // A snapshot not written loses the frame's pixels it holds: a folder cleared away is made again.
    m_folder.ensure();
    command->setFolder(m_folder.path());
    command->setUndoId(m_iNextUndoId++);
    command->execute();
    if (!command->isStored()) {
        return false;
    }
    while (!m_redo.empty()) {
        std::unique_ptr<ActionSnapshotCommand> top = std::move(m_redo.back());
        m_redo.pop_back();
        _drop(std::move(top), true);
    }
    if (command->isSwitch() && !m_undo.empty() && m_undo.back()->isSwitch()) {
        // Consecutive switches collapse; the file of the one dropped may still be a frame's pixels.
        m_undo.pop_back();
    }
    m_undo.push_back(std::move(command));
    if (m_undo.size() > kMaxSnapshots) {
        std::unique_ptr<ActionSnapshotCommand> bottom = std::move(m_undo.front());
        m_undo.pop_front();
        _drop(std::move(bottom), true);
    }
    return true;
}

void CommandManager::undo() {
    if (m_undo.empty()) {
        return;
    }
    m_redo.push_back(std::move(m_undo.back()));
    m_undo.pop_back();
    ActionSnapshotCommand* undone = m_redo.back().get();
    if (undone->isSnapshotCommand()) {
        undone->restorePreviousFilePath();
    }
    if (!m_undo.empty() && m_undo.back()->isSnapshotCommand()) {
        m_undo.back()->restoreSnapshot();
    }
}

void CommandManager::redo() {
    if (m_redo.empty()) {
        return;
    }
    if (m_redo.back()->isSnapshotCommand()) {
        m_redo.back()->restoreSnapshot();
    }
    m_undo.push_back(std::move(m_redo.back()));
    m_redo.pop_back();
}

void CommandManager::clear() {
    _clear(m_redo);
    _clear(m_undo);
}

}
