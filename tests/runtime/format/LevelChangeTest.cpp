#include "runtime/format/Serialize.h"
#include "runtime/levels/RuntimeLevelManager.h"
#include "tests/engine/support/TempFolder.h"
#include "tests/runtime/support/RuntimeTest.h"

namespace runtime {
namespace {

/// A project of two levels in a folder: "One", where the cat is "carried", and "Two", where another cat waits with a
/// dog and the stage's start script notes that it ran.
class LevelChangeTest : public test::RuntimeTest {
protected:
    LevelChangeTest() {
        runtime().init(folder.path());
        declare("mood", "waiting", addBareActor("Cat"));
        addBareActor("Dog");
        load("start; set started yes");
        std::filesystem::create_directories(folder.path("level/1"));
        EXPECT_TRUE(Serialize::serialize(folder.path("level/1/index.json"), {.m_bLevelOnly = true}));

        runtime().init(folder.path());
        declare("score", 0);
        declare("started", "no");
        declare("mood", "carried", addBareActor("Cat"));
        runtime().getRuntimeLevelManager()->addLevelSummary("One", "", 0);
        runtime().getRuntimeLevelManager()->addLevelSummary("Two", "", 1);
        EXPECT_TRUE(Serialize::serialize(folder.path("index.json"), {}));
        EXPECT_TRUE(Serialize::deserializeFile(folder.path("index.json"), {}));
    }

    static std::string moodOfCat() { return runtime().getSpriteByName("Cat")->getVariables().get("mood").getString(); }

    test::TempFolder folder;
};

TEST_F(LevelChangeTest, ACarriedActorReplacesItsNamesakeAndTheStageKeepsItsValues) {
    ASSERT_EQ(runtime().getNumLevels(), 2);
    runtime().startScripts();
    run("set score 7");

    runtime().loadLevel(1, false, false, false, {"Cat"});
    EXPECT_EQ(runtime().getCurrentLevelName(), "Two");
    EXPECT_EQ(moodOfCat(), "carried");
    EXPECT_EQ(runtime().getSprites().size(), 2u);
    EXPECT_NE(runtime().getSpriteByName("Dog"), nullptr);
    EXPECT_EQ(text("$score"), "7");
    finish();
    EXPECT_EQ(text("$started"), "yes");
}

TEST_F(LevelChangeTest, ALevelThatCannotBeReadLeavesTheOldOneCurrent) {
    std::filesystem::remove(folder.path("level/1/index.json"));
    runtime().startScripts();
    runtime().loadLevel(1, false, false, false, {"Cat"});
    EXPECT_EQ(runtime().getCurrentLevelName(), "One");
    EXPECT_EQ(runtime().getCurrentLevel(), 0);
    EXPECT_EQ(moodOfCat(), "carried");
    EXPECT_EQ(runtime().getSpriteByName("Dog"), nullptr);
}

TEST_F(LevelChangeTest, WhileEditingNothingIsCarried) {
    runtime().loadLevel(1, true, false, false, {"Cat"});
    EXPECT_EQ(runtime().getCurrentLevelName(), "Two");
    EXPECT_EQ(moodOfCat(), "waiting");
    EXPECT_FALSE(runtime().isRunning());
}

}
}
