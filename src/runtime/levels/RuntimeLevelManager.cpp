#include "runtime/levels/RuntimeLevelManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "runtime/scheduler/Runtime.h"
#include "util/files/Paths.h"

namespace runtime {

std::string RuntimeLevelManager::getLevelFile(int levelId) const {
    const bool hasOwnFolder = levelId > LevelSummary::kFirstLevelId;
    return util::joinPath(m_sProjectPath, hasOwnFolder ? fmt::format("level/{}/index.json", levelId) : "index.json");
}

void RuntimeLevelManager::addLevelSummary(std::string_view name, std::string_view screenshotId, int levelId) {
    m_vLevels.push_back(std::make_shared<LevelSummary>(name, screenshotId, levelId));
}

std::vector<LevelSummary*> RuntimeLevelManager::getLevelSummaries() const {
    std::vector<LevelSummary*> levels;
    for (const auto& level : m_vLevels) levels.push_back(level.get());
    return levels;
}

LevelSummary* RuntimeLevelManager::getLevelByIndex(int index) const {
    return index >= 0 && index < getNumLevels() ? m_vLevels[index].get() : nullptr;
}

std::optional<int> RuntimeLevelManager::findLevelIdByName(std::string_view name) const {
    const auto found = std::ranges::find(m_vLevels, name, &LevelSummary::getName);
    if (found == m_vLevels.end()) return std::nullopt;
    return (*found)->getLevelId();
}

std::string RuntimeLevelManager::getCurrentLevelName() const {
    const LevelSummary* level = findCurrentLevel();
    return level ? level->getName() : std::string(Runtime::UNKNOWN_LEVEL_NAME);
}

int RuntimeLevelManager::_getIndexForLevelId(int id) const {
    return static_cast<int>(std::ranges::find(m_vLevels, id, &LevelSummary::getLevelId) - m_vLevels.begin());
}

}
