/*
 * Execute and redo both go through the manager's deleteLevel, while undo clears the deleted mark
 * before the base class undoes its part.
 */
#include "designer/levels/DeleteLevelCommand.h"

#include "designer/levels/EdittimeLevelManager.h"

namespace vxlrapp::command {

void DeleteLevelCommand::execute() {
    LevelEditorCommand::execute();
    getLevelManager().deleteLevel(m_iLevelId);
}

void DeleteLevelCommand::undo() {
    _setDeleted(m_iLevelId, false);
    LevelEditorCommand::undo();
}

void DeleteLevelCommand::redo() {
    LevelEditorCommand::redo();
    getLevelManager().deleteLevel(m_iLevelId);
}

}
