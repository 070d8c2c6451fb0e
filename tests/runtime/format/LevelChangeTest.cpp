/*
 * Checks what a change of level keeps, replaces and reports. The fixture saves a project of two
 * levels and reads it back, so its tests start on "One" and then call loadLevel with different
 * flags and lists of actors to carry. Variables with different values in each level show which
 * actor or script is there afterwards. Two further functions run as tests in another process,
 * because they are about what one test leaves behind for the next.
 */
#include "runtime/format/Serialize.h"
#include "runtime/levels/LevelSummary.h"
#include "runtime/levels/RuntimeLevelManager.h"
#include "runtime/stage/ViewerLayer.h"
#include "tests/engine/support/Halves.h"
#include "tests/engine/support/LogCapture.h"
#include "tests/engine/support/TempFolder.h"
#include "tests/runtime/support/RuntimeTest.h"
#include "tests/runtime/support/StageTest.h"
#include "util/JsonUtils.h"
#include "util/Utils.h"

namespace runtime {
namespace {

/// A project of two levels in a folder: "One", where the cat is "carried", and "Two", where another cat waits with a
/// dog and the stage's start script notes that it ran.
class LevelChangeTest : public test::RuntimeTest {
protected:
    // Level "Two" is built first and saved alone to "level/1", the place where index 1 is looked
    // for. The second init starts afresh, so that "One" has no dog and no start script. The last
    // read makes the tests begin from a stored project, not from objects built by hand.
    LevelChangeTest() {
        runtime().init(folder.path());
        declare("mood", "waiting", addBareActor("Cat"));
        addBareActor("Dog");
        load("start; set started yes");
        std::filesystem::create_directories(folder.path("level/1"));
        EXPECT_TRUE(Serialize::serialize(folder.path("level/1/index.json"), {.m_bLevelOnly = true}));

        runtime().init(folder.path());
        declare("score", 0);
        // The start script of "Two" sets this to "yes", so it tells whether that script has run.
        declare("started", "no");
        declare("mood", "carried", addBareActor("Cat"));
        runtime().getRuntimeLevelManager()->addLevelSummary("One", "", 0);
        runtime().getRuntimeLevelManager()->addLevelSummary("Two", "", 1);
        EXPECT_TRUE(Serialize::serialize(folder.path("index.json"), {}));
        EXPECT_TRUE(Serialize::deserializeFile(folder.path("index.json"), {}));
    }

    // The current level must have a "Cat". It is looked up anew at each call, since a change of
    // level may put another actor in its place.
    static std::string moodOfCat() { return runtime().getSpriteByName("Cat")->getVariables().get("mood").getString(); }

    test::TempFolder folder;
};

TEST_F(LevelChangeTest, ACarriedActorReplacesItsNamesakeAndTheStageKeepsItsValues) {
    ASSERT_EQ(runtime().getNumLevels(), 2);
    runtime().startScripts();
    run("set score 7");
    run("set mood cheerful", runtime().getSpriteByName("Cat"));

    // "Two" has a cat of its own whose mood is "waiting". "cheerful" proves that the carried one
    // took its place with its present value, not the declared "carried", and the size of 2 is that
    // cat and the dog.
    runtime().loadLevel(1, false, false, false, {"Cat"});
    EXPECT_EQ(runtime().getCurrentLevelName(), "Two");
    EXPECT_EQ(moodOfCat(), "cheerful") << "as it was when the level changed, like the stage's";
    EXPECT_EQ(runtime().getSprites().size(), 2u);
    EXPECT_NE(runtime().getSpriteByName("Dog"), nullptr);
    EXPECT_EQ(text("$score"), "7");
    // The project was running when the level changed, so the new level's start script runs without
    // another startScripts.
    finish();
    EXPECT_EQ(text("$started"), "yes");
}

TEST_F(LevelChangeTest, ALevelThatCannotBeReadLeavesTheOldOneCurrent) {
    // The level stays in the list but its file is gone, so the failure comes in the middle of a
    // change. The old level must then be whole: same name and index, its own cat, and no dog.
    std::filesystem::remove(folder.path("level/1/index.json"));
    runtime().startScripts();
    const test::LogCapture log;
    runtime().loadLevel(1, false, false, false, {"Cat"});
    EXPECT_THAT(log.lines(), testing::Contains("Unable to load file"));
    EXPECT_FALSE(runtime().getRuntimeLevelManager()->getLevelByIndex(1)->isCached());
    EXPECT_EQ(runtime().getCurrentLevelName(), "One");
    EXPECT_EQ(runtime().getCurrentLevel(), 0);
    EXPECT_EQ(moodOfCat(), "carried");
    EXPECT_EQ(runtime().getSpriteByName("Dog"), nullptr);
}

TEST_F(LevelChangeTest, TheCurrentLevelIsReadAgainOnlyWhenAskedTo) {
    declare("n", 0);
    load("start; forever { change n 1 }");
    runtime().startScripts();
    runFrames(1);
    EXPECT_FALSE(runtime().loadLevel(0, false, false, false));
    // The levels are 0 and 1, so 2 lies past the last one. The call gives true, and the script
    // goes on counting from where it was.
    EXPECT_TRUE(runtime().loadLevelByIndex(2));
    runFrames(1);
    EXPECT_EQ(text("$n"), "38") << "nothing started over";

    // Only the second argument differs from the first call above: with true the same level is read
    // again, and the running script stops.
    EXPECT_FALSE(runtime().loadLevel(0, true, false, false));
    EXPECT_FALSE(runtime().isRunning());
    EXPECT_EQ(runtime().getCurrentLevelName(), "One");
}

TEST_F(LevelChangeTest, OnlyACachedLevelWithUnsavedChangesSaysSo) {
    // The reference is used across several loads, so a load must leave the manager's summaries in
    // place.
    LevelSummary& two = *runtime().getRuntimeLevelManager()->getLevelByIndex(1);
    // The first load reads the level and caches it, which gives false. The result then follows the
    // dirty flag: true while it is set, false again once it is cleared.
    EXPECT_FALSE(runtime().loadLevel(1, true, false, false));
    EXPECT_TRUE(two.isCached());
    two.setCacheDirty(true);
    EXPECT_TRUE(runtime().loadLevel(1, true, true, false));
    two.setCacheDirty(false);
    EXPECT_FALSE(runtime().loadLevel(1, true, true, false));
}

TEST_F(LevelChangeTest, AProjectFileThatCannotBeReadIsReportedAndChangesNothing) {
    std::vector<std::string> reports;
    runtime().setProjectType("game");
    std::filesystem::remove(folder.path("index.json"));
    // No reporter is set yet, so this failure is dropped and not kept for later: the three failed
    // loads give two reports, one for the missing file and one for a file that holds an array.
    runtime().loadLevel(0, true, true, true);
    runtime().setLoadErrorReporter([&](std::string_view report) { reports.emplace_back(report); });
    runtime().loadLevel(0, true, true, true);
    Utils::write(folder.path("index.json"), "[1]");
    runtime().loadLevel(0, true, true, true);
    // The reporter writes to a local vector by reference, so it must be gone before the test
    // returns.
    runtime().setLoadErrorReporter({});

    EXPECT_THAT(reports, testing::ElementsAre(testing::MatchesRegex("missingprojectfile-game-[0-9]+"),
                                              "unloadableprojectfile-game"));
    EXPECT_EQ(moodOfCat(), "carried");
}

/// A level switch in a process whose files have no content, and after it a test with the content and a stage: the
/// viewer that it then shows has its pictures, as it would in a process of its own.
void switchLevelWithoutContent() {
    // Deriving from the fixture borrows its constructor outside a TEST. TestBody is pure virtual
    // in the base class, so it needs a body before an object can be made.
    struct Switch : LevelChangeTest {
        void TestBody() override {}
    } project;
    Runtime::sharedInstance()->loadLevel(1, true, false, false);
    EXPECT_EQ(Runtime::sharedInstance()->getCurrentLevelName(), "Two");
}

void showTheViewerWithItsPictures() {
    struct Shown : test::StageTest {
        Shown() : StageTest(test::Device::Tablet, {1024, 768}) {}
        void TestBody() override {}
    } stage;
    // A button without its picture would have no height, so the heights show that the pictures
    // were found after the level switch.
    const ViewerLayer* viewer = ViewerLayer::sharedInstance();
    EXPECT_GT(viewer->getCodeButton()->getContentSize().height, 0);
    EXPECT_GT(viewer->getPropertiesButton()->getContentSize().height, 0);
}

// The variable exists for its initializer, which registers both functions before main runs. The
// switch comes first, since the viewer is to be checked after it.
[[maybe_unused]] const bool kHalves =
    test::registerHalves("LevelChangeHalves", {{"SwitchesLevelWithoutContent", switchLevelWithoutContent},
                                               {"ShowsTheViewerWithItsPictures", showTheViewerWithItsPictures}});

TEST(LevelChangeAlone, ALevelSwitchMakesNoViewerThatALaterTestWouldFind) {
    const auto [status, output] = test::runHalves("LevelChangeHalves");
    EXPECT_EQ(status, 0) << output;
    // A run that found no tests could also end with status 0, so the number of passed tests is
    // checked too.
    EXPECT_THAT(output, testing::HasSubstr("[  PASSED  ] 2 tests."));
}

TEST(LevelSummary, ARenameReachesTheCachedDocumentWhereItHasAName) {
    const auto nameIn = [](const util::JsonValue& object) { return util::JsonUtils::getString(object, "name", "-"); };
    LevelSummary first("One", "", LevelSummary::kFirstLevelId);
    first.getDoc().Parse(R"({"name": "root", "project": {"name": "One"}})");
    first.setName("Uno");
    EXPECT_EQ(nameIn(first.getDoc()["project"]), "One") << "not cached";
    // From here on a rename of the first level also reaches "name" inside "project"; the name at
    // the root is another one and stays "root". For the level with id 3, "project" is left alone
    // and no name is added at the root.
    first.setCached(true);
    first.setName("Uno");
    EXPECT_EQ(nameIn(first.getDoc()["project"]), "Uno");
    EXPECT_EQ(nameIn(first.getDoc()), "root");

    LevelSummary other("Two", "", 3);
    other.getDoc().Parse(R"({"project": {"name": "Two"}})");
    other.setCached(true);
    other.setName("Dos");
    EXPECT_EQ(other.getName(), "Dos");
    EXPECT_EQ(nameIn(other.getDoc()), "-");
    EXPECT_EQ(nameIn(other.getDoc()["project"]), "Two");
}

TEST_F(LevelChangeTest, WhileEditingNothingIsCarried) {
    // With true as the second argument the list of actors is ignored, so the cat is the level's
    // own, with the mood "waiting".
    runtime().loadLevel(1, true, false, false, {"Cat"});
    EXPECT_EQ(runtime().getCurrentLevelName(), "Two");
    EXPECT_EQ(moodOfCat(), "waiting");
    EXPECT_FALSE(runtime().isRunning());
}

}
}
