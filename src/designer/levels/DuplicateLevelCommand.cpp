/*
 * Copies the level once, in execute, and keeps the new id; besides the unsaved mark, undo and redo
 * only flip that copy's deleted mark.
 */
#include "designer/levels/DuplicateLevelCommand.h"

#include "designer/levels/EdittimeLevelManager.h"

namespace vxlrapp::command {

void DuplicateLevelCommand::execute() {
    LevelEditorCommand::execute();
    m_iLevelId = getLevelManager().duplicateLevel(m_iSourceId, m_sName);
}

void DuplicateLevelCommand::undo() {
    _setDeleted(m_iLevelId, true);
    LevelEditorCommand::undo();
}

void DuplicateLevelCommand::redo() {
    LevelEditorCommand::redo();
    _setDeleted(m_iLevelId, false);
}

}
