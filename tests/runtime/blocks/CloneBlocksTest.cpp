/*
 * Runs clone scripts on a cat and checks how many actors are left and which variables and lists
 * survive the clones and a stop.
 */
#include "tests/runtime/support/RuntimeTest.h"

namespace runtime {
namespace {

/// A cat on the stage, which clones need: a bare actor has no node to copy.
class CloneTest : public test::RuntimeTest {
protected:
    CloneTest() : cat(Sprite::addSprite({.label = "Cat"})) {}

    Sprite* cat;
};

TEST_F(CloneTest, AStopRemovesClonesAndWhatTheRunMade) {
    declare("score", 1, cat);
    declareList("items", {"a"}, cat);
    start("start; cloneActor self; cloneActor Cat; set score 5; set undeclared 3; listAdd b items", cat);
    finish();
    // "self" and "Cat" name the same actor here, so there are the cat and two clones.
    EXPECT_EQ(runtime().getSprites().size(), 3u);
    EXPECT_EQ(text("$undeclared", cat), "3");

    runtime().stopScripts();
    EXPECT_EQ(runtime().getSprites().size(), 1u);
    EXPECT_EQ(text("$score", cat), "1");
    // A stop puts a declared variable back and drops one made by the run, but the list keeps what
    // was added.
    EXPECT_TRUE(cat->getVarTransient().empty());
    EXPECT_EQ(text("@items", cat), "a b");
}

TEST_F(CloneTest, ClonesStartTheirOwnScriptsAndCanGo) {
    declareList("log");
    start(
        "start; cloneActor self; listAdd (lastClonedActor) log\n"
        "cloned; listAdd (isClone) log; deleteActor; listAdd never log",
        cat);
    finish();
    // "never" is missing because deleteActor ends the clone's own script.
    EXPECT_THAT(text("@log"), testing::MatchesRegex("Cat ?1 true"));  // with or without the texts for names
    EXPECT_EQ(runtime().getSprites().size(), 1u);
    EXPECT_EQ(text("(isClone)", cat), "false");

    run("cloneActor stage; cloneActor any; cloneActor Nobody; deleteActor", cat);
    EXPECT_EQ(runtime().getSprites().size(), 1u);
}

TEST_F(CloneTest, ThereAreNeverMoreThanFiveThousandActors) {
    // 5200 requests exceed the limit, in which the cat itself counts.
    run("requestBlocking { repeat 5200 { cloneActor self } }", cat);
    EXPECT_EQ(runtime().getSprites().size(), 5000u);
}

}
}
