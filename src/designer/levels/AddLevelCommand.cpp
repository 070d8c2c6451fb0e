/*
 * Execute appends a level and keeps the id it gets; undo and redo then flip the deleted mark of
 * that same id.
 */
#include "designer/levels/AddLevelCommand.h"

#include "designer/levels/EdittimeLevelManager.h"

namespace vxlrapp::command {

void AddLevelCommand::execute() {
    LevelEditorCommand::execute();
    m_iLevelId = getLevelManager().addLevelAtEnd(m_sName);
}

void AddLevelCommand::undo() {
    _setDeleted(m_iLevelId, true);
    LevelEditorCommand::undo();
}

void AddLevelCommand::redo() {
    LevelEditorCommand::redo();
    _setDeleted(m_iLevelId, false);
}

}
