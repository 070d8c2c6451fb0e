#pragma once

#include <string>

#include "designer/levels/LevelEditorCommand.h"

namespace vxlrapp::command {

/// Copies a level to the end of the list. Undo marks the copy deleted.
class DuplicateLevelCommand : public LevelEditorCommand {
public:
    DuplicateLevelCommand(::editor::EdittimeLevelManager& levels, int sourceId, std::string name)
        : LevelEditorCommand(levels), m_sName(std::move(name)), m_iSourceId(sourceId) {}

    void execute() override;
    void undo() override;
    void redo() override;
    int getLevelId() const { return m_iLevelId; }

private:
    std::string m_sName;
    int m_iSourceId;
    int m_iLevelId = -1;
};

}
