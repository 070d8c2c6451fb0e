/*
 * Passes a name from execute, undo and redo to one shared helper, after execute has recorded the
 * old name and cache mark that undo gives back.
 */
#include "designer/levels/RenameLevelCommand.h"

#include "designer/levels/EdittimeLevelManager.h"
#include "runtime/scheduler/Runtime.h"

namespace vxlrapp::command {

void RenameLevelCommand::execute() {
    LevelEditorCommand::execute();
    // Must run before the rename, since afterwards the summary would no longer hold the old name.
    if (const runtime::LevelSummary* level = getLevelManager().getLevelById(m_iLevelId)) {
        m_sOldName = level->getName();
        m_bWasCacheDirty = level->isCacheDirty();
    }
    _rename(m_sNewName);
}

void RenameLevelCommand::undo() {
    _rename(m_sOldName);
    // Set after the rename, so the saved mark has the last word even if renaming changes it.
    if (runtime::LevelSummary* level = getLevelManager().getLevelById(m_iLevelId)) {
        level->setCacheDirty(m_bWasCacheDirty);
    }
    LevelEditorCommand::undo();
}

void RenameLevelCommand::redo() {
    LevelEditorCommand::redo();
    _rename(m_sNewName);
}

void RenameLevelCommand::_rename(const std::string& name) const {
    getLevelManager().renameLevel(m_iLevelId, name);
    if (m_iLevelId == runtime::LevelSummary::kFirstLevelId) runtime::Runtime::sharedInstance()->setFirstLevelName(name);
}

}
