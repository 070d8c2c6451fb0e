#pragma once

#include "designer/levels/LevelEditorCommand.h"

namespace vxlrapp::command {

/// Marks a level deleted; undo brings it back with the same id.
class DeleteLevelCommand : public LevelEditorCommand {
public:
    DeleteLevelCommand(::editor::EdittimeLevelManager& levels, int levelId)
        : LevelEditorCommand(levels), m_iLevelId(levelId) {}

    void execute() override;
    void undo() override;
    void redo() override;

private:
    int m_iLevelId;
};

}
