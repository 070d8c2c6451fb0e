#pragma once

#include <string>

#include "designer/levels/LevelEditorCommand.h"

namespace vxlrapp::command {

/// Adds a level at the end. Undo marks it deleted; its folder goes at the next save.
class AddLevelCommand : public LevelEditorCommand {
public:
    AddLevelCommand(::editor::EdittimeLevelManager& levels, std::string name)
        : LevelEditorCommand(levels), m_sName(std::move(name)) {}

    void execute() override;
    void undo() override;
    void redo() override;
    int getLevelId() const { return m_iLevelId; }

private:
    std::string m_sName;
    int m_iLevelId = -1;
};

}
