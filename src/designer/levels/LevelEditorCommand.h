#pragma once

#include "command/Command.h"

namespace editor {
class EdittimeLevelManager;
}

namespace vxlrapp::command {

/// A change to the list of levels that knows its own inverse. The base keeps the list's unsaved mark in step.
/// Derived commands call the base first in `execute` and `redo`, and last in `undo`.
class LevelEditorCommand : public ::command::Command {
public:
    explicit LevelEditorCommand(::editor::EdittimeLevelManager& levels) : m_levels(levels) {}

    void execute() override;
    void undo() override;
    void redo() override;

protected:
    ::editor::EdittimeLevelManager& getLevelManager() const { return m_levels; }
    /// Marks the level deleted, or brings it back.
    void _setDeleted(int levelId, bool deleted) const;

private:
    ::editor::EdittimeLevelManager& m_levels;
    bool m_bWasDirty = false;
};

}
