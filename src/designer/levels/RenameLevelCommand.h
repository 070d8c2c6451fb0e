#pragma once

#include <string>

#include "designer/levels/LevelEditorCommand.h"

namespace vxlrapp::command {

/// Renames a level; undo gives back the old name and the level's unsaved mark. The first level's name is also the
/// runtime's.
class RenameLevelCommand : public LevelEditorCommand {
public:
    RenameLevelCommand(::editor::EdittimeLevelManager& levels, int levelId, std::string name)
        : LevelEditorCommand(levels), m_iLevelId(levelId), m_sNewName(std::move(name)) {}

    void execute() override;
    void undo() override;
    void redo() override;

private:
    void _rename(const std::string& name) const;

    int m_iLevelId;
    std::string m_sOldName;
    std::string m_sNewName;
    bool m_bWasCacheDirty = false;
};

}
