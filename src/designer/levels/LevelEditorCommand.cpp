/*
 * Remembers whether the list was already unsaved before the command ran, so that undo brings back
 * that value and never hides an earlier change.
 */
#include "designer/levels/LevelEditorCommand.h"

#include "designer/levels/EdittimeLevelManager.h"

namespace vxlrapp::command {

void LevelEditorCommand::execute() {
    m_bWasDirty = m_levels.isLevelSummariesDirty();
    m_levels.setLevelSummariesDirty(true);
}

void LevelEditorCommand::undo() {
    m_levels.setLevelSummariesDirty(m_bWasDirty);
}

void LevelEditorCommand::redo() {
    m_levels.setLevelSummariesDirty(true);
}

void LevelEditorCommand::_setDeleted(int levelId, bool deleted) const {
    // An unknown id changes nothing.
    if (runtime::LevelSummary* level = m_levels.getLevelById(levelId)) level->setDeleted(deleted);
}

}
