#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/levels/LevelSummary.h"

namespace runtime {

/// The levels of the loaded project in their order, and which of them is on the stage.
///
/// A project is read with ids that equal the positions, but editing parts the two. Lookups give the first match.
class RuntimeLevelManager {
public:
    using Levels = std::vector<std::shared_ptr<LevelSummary>>;

    void setProjectPath(std::string_view path) { m_sProjectPath = path; }
    /// Where that level's document is stored.
    std::string getLevelFile(int levelId) const;

    void addLevelSummary(std::string_view name, std::string_view screenshotId, int levelId);
    void clearLevelSummaries() { m_vLevels.clear(); }
    int getNumLevels() const { return static_cast<int>(m_vLevels.size()); }
    std::vector<LevelSummary*> getLevelSummaries() const;
    /// The list itself, for the editor, which shares its levels and replaces it.
    Levels& getSharedLevelSummaries() { return m_vLevels; }

    /// Null when there is none.
    LevelSummary* getLevelByIndex(int index) const;
    LevelSummary* findCurrentLevel() const { return _findLevelById(m_iCurrentLevelId); }
    std::optional<int> findLevelIdByName(std::string_view name) const;

    int getCurrentLevelId() const { return m_iCurrentLevelId; }
    /// Loads nothing.
    void setCurrentLevelId(int id) { m_iCurrentLevelId = id; }
    /// When no level has the current id: the number of levels, and the empty name.
    int getCurrentLevelIndex() const { return _getIndexForLevelId(m_iCurrentLevelId); }
    std::string getCurrentLevelName() const;

    /// The "currentLevel" of older projects, which is only written back.
    unsigned getDeprecatedJsonCurrentLevel() const { return m_iDeprecatedCurrentLevel; }
    void setDeprecatedJsonCurrentLevel(unsigned level) { m_iDeprecatedCurrentLevel = level; }

private:
    LevelSummary* _findLevelById(int id) const { return getLevelByIndex(_getIndexForLevelId(id)); }
    int _getIndexForLevelId(int id) const;

    Levels m_vLevels;
    std::string m_sProjectPath;
    int m_iCurrentLevelId = LevelSummary::kFirstLevelId;
    unsigned m_iDeprecatedCurrentLevel = 0;
};

}
