#pragma once

#include <string>

#include "command/SnapshotCommand.h"

namespace command {

/// The project (level 0) or one of its levels as a JSON file in the temporary folder: "ur/ur.ID", or
/// "ur/level/LEVEL/ur.ID".
class ProjectSnapshotCommand : public SnapshotCommand {
public:
    explicit ProjectSnapshotCommand(unsigned levelId) : m_iLevelId(levelId) {}

    std::string_view getDisplayName() const override { return "ProjectSnapshot"; }
    /// Writes the runtime's project, replacing the file whole or not at all.
    void execute() override;
    /// Reads the file back into the runtime; the runtime keeps its list of levels. An unreadable file changes
    /// nothing.
    bool restore() override;
    void releaseStorage() override;
    bool isStored() const override { return m_bStored; }

    unsigned getLevelId() const { return m_iLevelId; }
    /// Makes the level's folders when they are missing.
    std::string _getFilePath() const;

private:
    unsigned m_iLevelId;
    bool m_bStored = false;
};

}
