/*
 * Writes and reads properties of actors and of the stage through varPropSet and varPropGet, run as
 * short script sources, and compares the text that comes back. Some checks go past the blocks to
 * the node, the background or the shared Physics, so both ways in and out are covered. A
 * property's name must not end up as a variable, which the checks on the variable maps hold to.
 */
#include "runtime/physics/Physics.h"
#include "tests/runtime/support/StageTest.h"

namespace runtime {
namespace {

using PropertyBlocksTest = test::StageTest;

TEST_F(PropertyBlocksTest, AnActorsPropertiesAreSetAndReadByName) {
    Sprite* cat = addActor("cat", {40, 40}, engine::Color::rgb(0xFF0000), {200, 150});
    addCostume(cat, "hat");
    expectTexts({{"(varPropGet direction cat)", "90"}, {"(varPropGet visible cat)", "true"}});

    run("varPropSet \"x position\" self 50; varPropSet \"y position\" self -20; varPropSet direction self 0\n"
        "varPropSet size self 150; varPropSet \"costume #\" self hat; varPropSet visible self false",
        cat);
    expectTexts({{"(varPropGet \"x position\" cat)", "50"},
                 {"(varPropGet \"y position\" cat)", "-20"},
                 {"(varPropGet direction cat)", "0"},
                 {"(varPropGet size cat)", "150"},
                 {"(varPropGet \"costume #\" cat)", "2"},
                 {"(varPropGet \"costume name\" cat)", "hat"},
                 {"(varPropGet visible cat)", "false"}});

    // A value that is no number moves nothing, and the name stays a property: no variable takes it.
    run("varPropSet \"x position\" self abc; varPropSet size self (/ 1 0); varPropSet \"costume #\" self 1", cat);
    expectTexts({{"(varPropGet \"x position\" cat)", "50"},
                 {"(varPropGet size cat)", "150"},
                 {"(varPropGet \"costume #\" cat)", "1"}});
    EXPECT_TRUE(cat->getVarTransient().empty());

    // Turning the node itself must show in the property: 180 added to the resting direction of 90
    // is 270, reported as -90.
    nodeOf(cat).spriteSetRotation(180);
    EXPECT_EQ(text("(varPropGet direction cat)"), "-90");
}

TEST_F(PropertyBlocksTest, TheStagesBackgroundIsChosenByNameBeforeNumber) {
    // The costumes take the numbers 1 to 3 in this order, so the one named 3 is number 2.
    for (const char* name : {"sky", "3", "sea"}) addCostume(background(), name);
    run("varPropSet \"scene #\" stage 2");
    EXPECT_EQ(text("(varPropGet \"scene name\" stage)"), "3");
    run("varPropSet \"background #\" stage sea");
    EXPECT_EQ(text("(varPropGet \"scene #\" any)"), "3");
    run("varPropSet \"scene #\" stage 3");
    EXPECT_EQ(text("(varPropGet \"scene #\" stage)"), "2") << "the background named 3, not the third";
}

TEST_F(PropertyBlocksTest, TheStageSetsOneSideOfGravityAtATime) {
    // The last write is no number, so x stays 2, and setting one side leaves the other as it was.
    run("varPropSet \"x gravity\" stage 2; varPropSet \"y gravity\" stage -4; varPropSet \"x gravity\" stage abc");
    EXPECT_EQ(Physics::sharedInstance()->getGravity(), engine::Point(2, -4));
    expectTexts({{"(varPropGet \"x gravity\" stage)", "2"}, {"(varPropGet \"y gravity\" any)", "-4"}});
    EXPECT_FALSE(background()->getVariables().contains("x gravity"));
    EXPECT_TRUE(background()->getVarTransient().empty());
}

}
}
