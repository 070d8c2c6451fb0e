/*
 * Runs small block programs that switch levels, read and write tiles and steer the viewport, then
 * reads the outcome back from the runtime. The level-switching tests go through play(), which
 * serializes each level from a freshly reset runtime, hands the documents to the level manager and
 * starts level 0; programs run after that act on whichever level the last switch left current. The
 * actor-name test calls its helper directly, and the tile and camera tests work on the stage's
 * TileLayer without adding levels.
 */
#include "runtime/blocks/LevelBlocks.h"

#include <gmock/gmock.h>

#include "runtime/format/Serialize.h"
#include "runtime/levels/LevelSummary.h"
#include "runtime/levels/RuntimeLevelManager.h"
#include "runtime/stage/TileLayer.h"
#include "tests/runtime/support/StageTest.h"
#include "util/JsonUtils.h"

namespace runtime {
namespace {

using engine::Color;
using testing::ElementsAre;

constexpr Color kRed{255, 0, 0};

class LevelBlocksTest : public test::StageTest {
protected:
    LevelBlocksTest() { showOnWhite(); }
    struct Level {
        std::string name;
        /// The stage's scripts, and those of an actor named "Hero".
        std::string stageScripts;
        // An actor is made only when this is not empty. Its name ends in the level's index, so
        // Hero0 can come only from the first level and Hero1 only from the second.
        std::string heroScripts;
    };

    /// Makes the levels' documents, in order, and starts the first as the play button does.
    void play(const std::vector<Level>& levels) {
        // The documents are finished before a summary is added, because building each one resets
        // the runtime.
        std::vector<util::JsonDocument> documents(levels.size());
        for (size_t i = 0; i < levels.size(); ++i) {
            // Without this reset, the actors and scripts of the previous level would end up in
            // this level's document too.
            runtime().reset(true);
            declare("score", 0);
            if (!levels[i].stageScripts.empty()) load(levels[i].stageScripts);
            if (!levels[i].heroScripts.empty())
                load(levels[i].heroScripts, addBox("Hero" + std::to_string(i), {0, 0}, {20, 20}, kRed));
            Serialize::serialize(documents[i], {.m_bLevelOnly = true});
        }

        // Clears the last level built above, so that what runs later comes from the loaded
        // documents.
        runtime().reset(true);
        RuntimeLevelManager& manager = *runtime().getRuntimeLevelManager();
        for (size_t i = 0; i < levels.size(); ++i) {
            manager.addLevelSummary(levels[i].name, "", static_cast<int>(i));
            LevelSummary& level = *manager.getLevelByIndex(static_cast<int>(i));
            // Swap moves the content instead of copying it, so documents[i] no longer holds the
            // level afterwards. The cached flag goes with content that is put in by hand.
            level.getDoc().Swap(documents[i]);
            level.setCached(true);
        }
        // -1 is none of the numbers given to the summaries, so no level counts as current when
        // level 0 is loaded.
        manager.setCurrentLevelId(-1);
        runtime().loadLevel(0, false, false, false);
        finish();
    }
};

// The switch ends the script that asks for it: score keeps the 7 set before it and does not become
// 100. Hero0 belongs to the first level, so finding it with a node in the second shows that it was
// carried over. Level numbers count from zero, hence 1 for "Second" while the number of levels is
// 2.
TEST_F(LevelBlocksTest, AnotherLevelStartsWithTheScoreAndTheActorsThatCome) {
    play({
        {"First", "", "start; set score 7; looksSetLevelWithActors Second self; set score 100"},
        {"Second", "start; set arrived yes", ""},
    });
    EXPECT_EQ(text("$score"), "7");
    EXPECT_EQ(text("$arrived"), "yes");
    EXPECT_NE(runtime().getSpriteByName("Hero0"), nullptr);
    EXPECT_NE(runtime().getSpriteByName("Hero0")->getSpriteObj(), nullptr);
    EXPECT_EQ(text("(looksGetLevelNum)"), "1");
    EXPECT_EQ(text("(looksGetLevel)"), "Second");
    EXPECT_EQ(text("(looksNumLevels)"), "2");
}

TEST_F(LevelBlocksTest, ALevelIsFoundByItsNameOrElseByItsNumberFromZero) {
    play({
        {"A", "start; set at A", ""},
        {"B", "start; set at B", "start; set hero here"},
        {"C", "start; set at C", ""},
    });
    // A name is tried first, then a number. With three levels, 7 lands on B, in line with 7 mod 3
    // = 1, and -1 gives B too, not the C that counting back from the end would give. A word that
    // is no level's name and a NaN both give level 0. Each case starts from the level the one
    // before it left.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"looksSetLevel 2", "C"},  {"looksSetLevel nowhere", "A"}, {"looksSetLevel (+ 1 0)", "B"},
        {"looksSetLevel 7", "B"},  {"looksSetLevel (/ 0 0)", "A"}, {"looksSetLevel B", "B"},
        {"looksSetLevel -1", "B"},
    };

    for (const auto& [program, level] : cases) {
        run(std::string(program) + "; set after yes");
        EXPECT_EQ(text("$at"), level) << program;
        // The statement after the switch is not reached, even when the target is the level already
        // running.
        EXPECT_EQ(text("$after"), "") << program;
    }
    // Only actors that are asked for come along.
    run("looksSetLevel B");
    EXPECT_EQ(runtime().getSpriteByName("Hero0"), nullptr);
    EXPECT_THAT(runtime().getSpriteNames(true), ElementsAre("Hero1"));
}

TEST_F(LevelBlocksTest, TheActorsToCarryAreNamedOnceEach) {
    Sprite* cat = addBox("Cat", {0, 0}, {10, 10}, kRed);
    addBox("Dog", {0, 0}, {10, 10}, kRed);
    // A clone is a second actor of the same origin, yet "all" below must still list Cat once.
    cat->clone(false);
    const auto carried = [&](std::vector<std::string> names) {
        return _blockLooksSetLevelWithActorsEvalActorNames(runtime(), "Cat", names);
    };
    // "self" turns into the name passed in, here Cat, and a name keeps the place where it first
    // appears. Bird is no actor but stays in the list, so the caller has to cope with names that
    // match nobody.
    EXPECT_THAT(carried({"self", "self", "all"}), ElementsAre("Cat", "Dog"));
    EXPECT_THAT(carried({"self", "Dog", "Dog"}), ElementsAre("Cat", "Dog"));
    EXPECT_THAT(carried({"Dog", "Bird", "self"}), ElementsAre("Dog", "Bird", "Cat"));
    EXPECT_THAT(carried({}), ElementsAre());
}

TEST_F(LevelBlocksTest, TilesAreFoundByCellOrByThePointOverThem) {
    TileLayer& tiles = *stage().getTileLayer();
    // Four rows and six columns, while cells are addressed column first: (5, 3) is the last cell.
    tiles.initMap(4, 6);
    run("looksSetTileAtPoint 0 0 castle; looksSetTileAt 0 0 castle; looksSetTileAt 5 3 nothing");
    EXPECT_EQ(tiles.getTile(2, 1), "castle");
    EXPECT_EQ(tiles.getTile(0, 0), "castle");
    EXPECT_EQ(tiles.getTile(5, 3), "");
    // Points count from the middle of the stage, cells from the top left. The column changes
    // between x = -121 and -119, so a cell is about 80 wide: x = 0 lies 200 from the left edge,
    // 200 / 80 = 2.5, which is column 2. NaN indices read cell (0, 0), and indices outside the map
    // read as empty.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"(looksGetTileAt 2 1)", "castle"},           {"(looksGetTileAtPoint 0 0)", "castle"},
        {"(looksGetTileAtPoint -200 150)", "castle"}, {"(looksGetTileAtPoint -121 150)", "castle"},
        {"(looksGetTileAtPoint -119 150)", ""},       {"(looksGetTileAt (/ 0 0) (/ 0 0))", "castle"},
        {"(looksGetTileAt 2147483647 -5)", ""},
    };
    for (const auto& [reporter, tile] : cases) EXPECT_EQ(text(reporter), tile) << reporter;
    // Cell (2, 1) held castle until now, so the empty result shows that "transparent" clears a
    // tile. The huge point must not put a tile there.
    run("looksSetTileAt 2 1 transparent; looksSetTileAtPoint " + std::string(test::kHuge) + " 0 castle");
    EXPECT_EQ(tiles.getTile(2, 1), "");
}

// The camera is set to the actor again before "Nobody" is tried, so the null at the end shows that
// an unknown name lets go of it and does not merely leave it as it was.
TEST_F(LevelBlocksTest, TheViewportFollowsAnActorOrNone) {
    Sprite* hero = addBox("Hero", {0, 0}, {10, 10}, kRed);
    TileLayer& tiles = *stage().getTileLayer();
    run("looksViewportCamera self", hero);
    EXPECT_EQ(tiles.getCamera(), hero);
    run("looksViewportCamera stage", hero);
    EXPECT_EQ(tiles.getCamera(), nullptr);
    run("looksViewportCamera Hero");
    EXPECT_EQ(tiles.getCamera(), hero);
    run("looksViewportCamera Nobody");
    EXPECT_EQ(tiles.getCamera(), nullptr);
}

}
}
