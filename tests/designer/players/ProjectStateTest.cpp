/*
 * Takes a snapshot of the project, lets scripts change the stage, puts the snapshot back and
 * compares. The pair takeEditState() and restoreEditState() brings back place, rotation, scale,
 * visibility, variables, lists and the tile map. The pair takeStartState() and restoreStartState()
 * brings back place and visibility but leaves a variable as the run left it. The test holds the
 * snapshot between the two calls, so it has to be taken before run().
 */
#include <gmock/gmock.h>

#include "designer/players/ProjectState.h"
#include "runtime/model/Sprite.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/TileLayer.h"
#include "tests/runtime/support/StageTest.h"

using namespace engine;

namespace {

class ProjectStateTest : public test::StageTest {};

TEST_F(ProjectStateTest, PutsBackWhatARunChanged) {
    runtime::Sprite* cat = addActor("Cat", {40, 40}, Color::rgb(0xFF8800), {100, 100});
    runtime::Sprite* dog = addActor("Dog", {40, 40}, Color::rgb(0x0088FF), {300, 200});
    declare("score", runtime::BlockValue(1), cat);
    declare("level", runtime::BlockValue(1), background());
    declareList("bag", {}, cat);
    stage().getTileLayer()->setMap({{1, 2}, {3, 4}});
    const runtime::TileLayer::Rows map = stage().getTileLayer()->getMap();
    const double x = nodeOf(cat).spriteGetPositionX();
    const double scale = nodeOf(cat).spriteGetScale();

    const editor::ProjectStates states = editor::takeEditState();
    run("motionSetX 150; motionTurnCW 30; looksHide; set score 9; listAdd apple @bag; looksChangeSizeBy 50", cat);
    run("set level 5", background());
    stage().getTileLayer()->setMap({{9}});
    // These must hold before the restore: had the run changed nothing, the checks below would pass
    // without restoreEditState() doing any work.
    ASSERT_NE(stage().getTileLayer()->getMap(), map);
    ASSERT_NE(nodeOf(cat).spriteGetPositionX(), x);
    ASSERT_FALSE(nodeOf(cat).spriteIsVisible());
    dog->purgeActor();  // gone during the run: skipped

    editor::restoreEditState(states);
    EXPECT_NEAR(nodeOf(cat).spriteGetPositionX(), x, 0.01);
    EXPECT_NEAR(nodeOf(cat).spriteGetRotation(), 0, 0.01);
    EXPECT_NEAR(nodeOf(cat).spriteGetScale(), scale, 0.01);
    EXPECT_TRUE(nodeOf(cat).spriteIsVisible());
    EXPECT_EQ(text("$score", cat), "1");
    EXPECT_EQ(text("$level"), "1");
    // The run put one entry in the list, so 0 means that its contents went back to the empty
    // start.
    EXPECT_EQ(text("(listLength @bag)", cat), "0");
    EXPECT_EQ(stage().getTileLayer()->getMap(), map);
}

TEST_F(ProjectStateTest, StartStateKeepsPlaceAndLookButNotVariables) {
    runtime::Sprite* cat = addActor("Cat", {40, 40}, Color::rgb(0xFF8800), {100, 100});
    declare("score", runtime::BlockValue(1), cat);
    const double x = nodeOf(cat).spriteGetPositionX();
    const editor::ProjectStates states = editor::takeStartState();
    run("motionSetX 150; looksHide; set score 9", cat);
    editor::restoreStartState(states);
    EXPECT_NEAR(nodeOf(cat).spriteGetPositionX(), x, 0.01);
    EXPECT_TRUE(nodeOf(cat).spriteIsVisible());
    // 9 is the run's own value; the edit state's restore gives 1 in the test above.
    EXPECT_EQ(text("$score", cat), "9");
}

}
