/*
 * Exercises the ordered list of level summaries and the id of the current level, which the manager
 * stores separately. Position and id are independent, so the current level is looked up by id at
 * each question and may not be found. The last test changes the list through the shared reference
 * and sees the manager follow.
 */
#include <gmock/gmock.h>

#include "runtime/levels/RuntimeLevelManager.h"

namespace runtime {
namespace {

using testing::ElementsAre;

std::vector<std::string> namesOf(const RuntimeLevelManager& manager) {
    std::vector<std::string> names;
    for (const LevelSummary* level : manager.getLevelSummaries()) names.push_back(level->getName());
    return names;
}

TEST(RuntimeLevelManagerTest, ANewListHasNoLevelAndNoCurrentOne) {
    const RuntimeLevelManager manager;
    EXPECT_EQ(manager.getNumLevels(), 0);
    EXPECT_EQ(manager.getCurrentLevelId(), 0);
    EXPECT_EQ(manager.findCurrentLevel(), nullptr);
    // With no current level the index equals the number of levels, here 0, so it must not be used
    // without a check.
    EXPECT_EQ(manager.getCurrentLevelIndex(), 0);
    EXPECT_EQ(manager.getCurrentLevelName(), "");
    EXPECT_EQ(manager.getLevelByIndex(0), nullptr);
    EXPECT_EQ(manager.getDeprecatedJsonCurrentLevel(), 0u);
}

TEST(RuntimeLevelManagerTest, LevelsAreFoundByPositionIdAndExactName) {
    RuntimeLevelManager manager;
    manager.addLevelSummary("Forest", "shot0", 0);
    manager.addLevelSummary("Cave", "", 2);
    manager.addLevelSummary("Sky", "", 1);
    manager.addLevelSummary("Cave again", "", 2);
    EXPECT_THAT(namesOf(manager), ElementsAre("Forest", "Cave", "Sky", "Cave again"));
    EXPECT_EQ(manager.getLevelByIndex(0)->getScreenshotId(), "shot0");
    EXPECT_EQ(manager.getLevelByIndex(4), nullptr);
    EXPECT_EQ(manager.getLevelByIndex(-1), nullptr);

    // Ids are not positions, and of two levels with one id the first counts.
    manager.setCurrentLevelId(2);
    EXPECT_EQ(manager.getCurrentLevelIndex(), 1);
    EXPECT_EQ(manager.findCurrentLevel()->getName(), "Cave");
    EXPECT_EQ(manager.getCurrentLevelName(), "Cave");
    // An id that no level has is accepted. The index is then 4, one past the last of four levels,
    // and getLevelByIndex gives null for it.
    manager.setCurrentLevelId(5);
    EXPECT_EQ(manager.getCurrentLevelIndex(), 4);
    EXPECT_EQ(manager.findCurrentLevel(), nullptr);
    EXPECT_EQ(manager.getCurrentLevelName(), "");

    EXPECT_EQ(manager.findLevelIdByName("Sky"), 1);
    // Neither case nor a trailing space is forgiven.
    EXPECT_EQ(manager.findLevelIdByName("sky"), std::nullopt);
    EXPECT_EQ(manager.findLevelIdByName("Cave "), std::nullopt);

    manager.clearLevelSummaries();
    EXPECT_EQ(manager.getNumLevels(), 0);
}

TEST(RuntimeLevelManagerTest, TheEditorSharesTheSummariesThemselves) {
    RuntimeLevelManager manager;
    manager.addLevelSummary("One", "", 0);
    // This is the manager's own list, not a copy, so both renaming a level and assigning a new
    // list take effect at once.
    RuntimeLevelManager::Levels& shared = manager.getSharedLevelSummaries();
    // Sharing ownership keeps this level alive while the list is replaced below.
    const std::shared_ptr<LevelSummary> kept = shared.front();
    kept->setName("First");
    EXPECT_EQ(manager.getLevelByIndex(0), kept.get());
    EXPECT_THAT(namesOf(manager), ElementsAre("First"));

    shared = {kept, std::make_shared<LevelSummary>("Two", "", 1)};
    EXPECT_THAT(namesOf(manager), ElementsAre("First", "Two"));
}

}
}
