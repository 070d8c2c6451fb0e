/*
 * Builds small projects on disk, edits them through EdittimeLevelManager and checks what a save,
 * an exit without saving or a fresh start leaves behind. Level 0 lives in the root index.json,
 * which also lists the level names, and level N in level/N/index.json. A deletion marks a level;
 * the next save removes its folder and moves later levels down a number. Many tests interrupt that
 * step with blocked writes or failing renames, which must not lose a level. Undo commands for
 * levels and the length of their history come last.
 */
#include <rapidjson/document.h>

#include <filesystem>

#include "command/DiffCommandManager.h"
#include "data/projects/store/ProjectPaths.h"
#include "designer/levels/AddLevelCommand.h"
#include "designer/levels/DeleteLevelCommand.h"
#include "designer/levels/EdittimeLevelManager.h"
#include "designer/levels/RenameLevelCommand.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/util/support/FileFaults.h"
#include "tests/util/support/FileTrees.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using runtime::Runtime;

// A level is recognised by its actor: Hero in level 0 and ActorN in level N when the project is
// first saved. After a renumbering, the actor found in a folder tells which level has moved there.
// makeProject has to run before the other helpers, since they use the folder it sets.
class EdittimeLevelManagerTest : public test::EngineTest {
protected:
    /// A saved project with the first level and `extra` more, each with one actor named after it.
    std::string makeProject(std::string_view id, int extra) {
        // Ends in a slash because the paths below are made by plain joining.
        m_sDir = data::ProjectPaths::getUserProjectParentDir() + std::string(id) + "/";
        // An earlier run may have left this folder, and two tests here share the id "unreadable".
        fs::remove_all(m_sDir);
        fs::create_directories(m_sDir);
        Runtime* runtime = Runtime::sharedInstance();
        runtime->init(m_sDir);
        runtime->reset(true);
        runtime->setTitle("Maze");
        runtime::Sprite::addSprite({.label = "Hero"});
        EXPECT_TRUE(runtime::Serialize::serialize(m_sDir + "index.json", runtime::SerializeContext{}));
        open();
        for (int i = 0; i < extra; ++i) {
            // With i = 0 this makes "Level 2" at number 1, and its actor becomes "Actor1": names
            // count from 1 and numbers from 0.
            levels().addLevelAtEndAndSync("Level " + std::to_string(i + 2));
            // The new level has to be loaded first, or the actor would be added to the level that
            // was open before it.
            runtime->loadLevel(levels().getCurrentLevelId(), true, true, false);
            runtime::Sprite::addSprite({.label = "Actor" + std::to_string(i + 1)});
            // The actor went straight into the runtime, so the manager has to be told that the
            // level changed.
            levels().setCurrentLevelModified(true);
        }
        // Hands over the level edited last, which is still open, so that the save below includes
        // its actor.
        levels().cacheCurrentLevelIfModified(false);
        levels().renameLevel(0, "Level 1");
        EXPECT_TRUE(levels().onSaveProject());
        return m_sDir;
    }

    /// Opens the project afresh, as the editor does.
    void open() {
        // A new manager drops the unsaved state of the one before, so what follows depends on the
        // disk. The order counts: the first hook comes before the runtime reads the project, and
        // the second is given the level manager that the runtime holds after loading.
        m_pLevels = std::make_unique<EdittimeLevelManager>();
        m_pLevels->onStartBeforeLoadingProject();
        Runtime* runtime = Runtime::sharedInstance();
        runtime->init(m_sDir);
        runtime->loadLevel(0, true, true, true);
        m_pLevels->onStartAfterLoadingProject(runtime->getSharedRuntimeLevelManager(), m_sDir);
    }

    EdittimeLevelManager& levels() { return *m_pLevels; }

    std::vector<std::string> savedLevelNames() {
        util::JsonDocument document;
        EXPECT_TRUE(runtime::Serialize::load(document, m_sDir + "index.json"));
        std::vector<std::string> names;
        // These names come from the list in the root document, not from the levels' own files.
        for (const auto& level : document["project"]["levels"].GetArray()) names.push_back(level["name"].GetString());
        return names;
    }

    // Meant for ids from 1 up, since level 0 has its actors in the root index.json.
    std::vector<std::string> actorsOfLevelFile(int id) {
        util::JsonDocument document;
        EXPECT_TRUE(runtime::Serialize::load(document, m_sDir + "level/" + std::to_string(id) + "/index.json"));
        std::vector<std::string> names;
        for (const auto& actor : document["sprites"].GetArray()) names.push_back(actor["label"].GetString());
        return names;
    }

    std::string m_sDir;
    std::unique_ptr<EdittimeLevelManager> m_pLevels;
};

TEST_F(EdittimeLevelManagerTest, NewLevelsCountDeletedOnesUntilTheSaveAndTheLimitIgnoresThem) {
    makeProject("ids", 2);
    open();
    EXPECT_EQ(levels().getNumLevels(), 3);
    // Numbers 0 to 2 are in use, so the new level gets 3.
    EXPECT_EQ(levels().addLevelAtEnd(""), 3);
    levels().deleteLevel(1);
    // Level 1 keeps its number until the save, so the next one is 4, although just four levels
    // count as present: 0, 2, 3 and 4.
    EXPECT_EQ(levels().addLevelAtEnd(""), 4);
    EXPECT_EQ(levels().getNumLevels(), 4);
    // The name of a deleted level is free again.
    EXPECT_TRUE(levels().isUniqueName(levels().getLevelById(1)->getName()));
    // The first level cannot be deleted, and the request leaves it as it was.
    levels().deleteLevel(0);
    EXPECT_FALSE(levels().getLevelById(0)->isDeleted());

    while (levels().getNumLevels() < 29) levels().addLevelAtEnd("");
    EXPECT_FALSE(levels().reachedLevelLimit());
    // This is the thirtieth level that is not deleted, which reaches the limit. The deleted level
    // 1 does not count towards it.
    levels().addLevelAtEnd("");
    EXPECT_TRUE(levels().reachedLevelLimit());
}

TEST_F(EdittimeLevelManagerTest, SavingAfterADeletionNumbersTheRestAgainForTheEditorAndTheRuntimeAlike) {
    makeProject("renumber", 3);
    open();
    Runtime* runtime = Runtime::sharedInstance();
    // Editor and runtime both stand on level 3, whose number the save is about to change.
    levels().setCurrentLevelId(3);
    runtime->loadLevel(3, true, false, false);
    levels().deleteLevel(1);
    ASSERT_TRUE(levels().onSaveProject());

    EXPECT_FALSE(fs::exists(m_sDir + "level/3"));
    // With level 1 gone, 2 becomes 1 and 3 becomes 2. The actors show that the contents moved
    // along with the numbers.
    EXPECT_THAT(actorsOfLevelFile(1), testing::ElementsAre("Actor2"));
    EXPECT_THAT(actorsOfLevelFile(2), testing::ElementsAre("Actor3"));
    // The level being edited was number 3 and is now 2; the manager and the runtime have to agree
    // on that, or the next switch would load the wrong level.
    EXPECT_EQ(levels().getCurrentLevelId(), 2);
    EXPECT_EQ(runtime->getRuntimeLevelManager()->getCurrentLevelId(), 2);
    EXPECT_THAT(savedLevelNames(), testing::ElementsAre("Level 1", "Level 3", "Level 4"));
    EXPECT_FALSE(levels().isDirty());

    // A switch after the save finds the renumbered levels.
    runtime->loadLevel(1, true, false, false);
    EXPECT_EQ(runtime->getRuntimeLevelManager()->getCurrentLevelId(), 1);
    EXPECT_NE(runtime->getSpriteByName("Actor2"), nullptr);
}

TEST_F(EdittimeLevelManagerTest, ADocumentThatCannotBeWrittenFailsTheSaveAndDeletesOrRenumbersNothing) {
    makeProject("nowrite", 3);
    open();
    // The rename gives level 3 something to write, so the save has to run into the blocked file.
    levels().renameLevel(3, "Boss");
    levels().deleteLevel(1);
    // A folder where the level's file should be cannot be written over.
    fs::remove(m_sDir + "level/3/index.json");
    fs::create_directories(m_sDir + "level/3/index.json/x");

    EXPECT_FALSE(levels().onSaveProject());
    EXPECT_TRUE(levels().isDirty());
    EXPECT_TRUE(levels().getLevelById(3)->isCacheDirty());
    // Level 1 is marked as deleted, but its folder may go only after the documents have been
    // written.
    EXPECT_TRUE(fs::exists(m_sDir + "level/1/index.json"));
    EXPECT_TRUE(fs::exists(m_sDir + "level/2/index.json"));
    EXPECT_EQ(levels().getLevelById(3)->getLevelId(), 3);

    // With the obstacle gone the same pending changes go through, without any of them being made
    // again.
    fs::remove_all(m_sDir + "level/3/index.json");
    EXPECT_TRUE(levels().onSaveProject());
    EXPECT_FALSE(levels().isDirty());
    EXPECT_THAT(savedLevelNames(), testing::ElementsAre("Level 1", "Level 3", "Boss"));
}

/// After a deletion the later levels move down a number, and a move can fail: the save says so, no level's folder is
/// removed in the place of one that did not move, nor taken by the next start for one left over, and the next save
/// moves them.
TEST_F(EdittimeLevelManagerTest, ALevelThatCannotMoveDownAfterADeletionIsKeptAndMovesWithTheNextSave) {
    makeProject("stuck", 3);
    open();
    levels().deleteLevel(1);
    {
        test::FileFaults faults;
        // While faults exists, renames into the level folder fail. The scope ends that before the
        // next save.
        faults.failRenamesInto({.path = m_sDir + "level"});
        EXPECT_FALSE(levels().onSaveProject());
        // Makes sure that a rename was really refused, so the save failed for the reason this test
        // is about.
        EXPECT_GT(faults.failed(), 0);
    }
    // The levels still sit under their old numbers, 2 and 3, with their contents whole.
    EXPECT_THAT(actorsOfLevelFile(2), testing::ElementsAre("Actor2"));
    EXPECT_THAT(actorsOfLevelFile(3), testing::ElementsAre("Actor3"));
    EXPECT_TRUE(levels().isDirty());

    // A new level takes no number that a level still holds.
    levels().addLevelAtEndAndSync("Level 5");
    // This save makes the moves that the last one could not: 2 goes to 1, 3 to 2, and the new
    // level ends up at 3.
    EXPECT_TRUE(levels().onSaveProject());
    EXPECT_FALSE(fs::exists(m_sDir + "level/4"));
    EXPECT_THAT(actorsOfLevelFile(1), testing::ElementsAre("Actor2"));
    EXPECT_THAT(actorsOfLevelFile(2), testing::ElementsAre("Actor3"));
    EXPECT_TRUE(fs::exists(m_sDir + "level/3/index.json"));
    EXPECT_THAT(savedLevelNames(), testing::ElementsAre("Level 1", "Level 3", "Level 4", "Level 5"));
    // A start after the finished moves must not move the levels a second time.
    open();
    EXPECT_THAT(actorsOfLevelFile(2), testing::ElementsAre("Actor3"));
}

/// The app ends before a save can move the levels down: the next start moves them, and deletes none of them as left
/// over by a run that never saved.
TEST_F(EdittimeLevelManagerTest, LevelsThatCouldNotMoveDownSurviveTheNextStart) {
    makeProject("stuckstart", 3);
    open();
    levels().deleteLevel(1);
    {
        test::FileFaults faults;
        faults.failRenamesInto({.path = m_sDir + "level"});
        EXPECT_FALSE(levels().onSaveProject());
    }
    // Opens without another save, so the start itself has to move 2 to 1 and 3 to 2.
    open();
    EXPECT_FALSE(fs::exists(m_sDir + "level/3"));
    EXPECT_THAT(actorsOfLevelFile(1), testing::ElementsAre("Actor2"));
    EXPECT_THAT(actorsOfLevelFile(2), testing::ElementsAre("Actor3"));
    EXPECT_THAT(savedLevelNames(), testing::ElementsAre("Level 1", "Level 3", "Level 4"));

    // When they cannot move at the start either, every folder stays.
    levels().deleteLevel(1);
    {
        test::FileFaults faults;
        faults.failRenamesInto({.path = m_sDir + "level"});
        EXPECT_FALSE(levels().onSaveProject());
        open();
    }
    EXPECT_THAT(actorsOfLevelFile(2), testing::ElementsAre("Actor3"));
}

// The first level's document names the others, so it is written only once theirs are there: a save cut short at any
// moment never leaves it naming a level without a document.
TEST_F(EdittimeLevelManagerTest, TheFirstLevelsDocumentIsWrittenOnlyAfterThoseOfTheOthers) {
    makeProject("order", 1);
    open();
    levels().addLevelAtEndAndSync("Cave");
    levels().cacheCurrentLevelIfModified(false);
    // The new level's file cannot be written: a folder stands in its place.
    fs::create_directories(m_sDir + "level/2/index.json/x");

    EXPECT_FALSE(levels().onSaveProject());
    // The root document still has its old list without Cave, although that level exists in the
    // editor.
    EXPECT_THAT(savedLevelNames(), testing::ElementsAre("Level 1", "Level 2"));

    fs::remove_all(m_sDir + "level/2/index.json");
    EXPECT_TRUE(levels().onSaveProject());
    EXPECT_THAT(savedLevelNames(), testing::ElementsAre("Level 1", "Level 2", "Cave"));
    EXPECT_TRUE(fs::exists(m_sDir + "level/2/index.json"));
}

TEST_F(EdittimeLevelManagerTest, OpeningRemovesLevelsLeftByARunThatNeverSavedAndAllPreviews) {
    makeProject("leftovers", 2);
    // The project has levels 1 and 2, so 3 and 7 are left over and go. The name notes is not a
    // level number, so that folder stays.
    for (const char* dir : {"level/3", "level/7", "level/notes"}) fs::create_directories(m_sDir + dir);
    for (const char* file : {"screenshot_preview.png", "level/1/screenshot_preview.png", "lvls_screenshot_preview.png"})
        runtime::Utils::write(m_sDir + file, "png");
    open();
    EXPECT_FALSE(fs::exists(m_sDir + "level/3"));
    EXPECT_FALSE(fs::exists(m_sDir + "level/7"));
    EXPECT_TRUE(fs::exists(m_sDir + "level/1/index.json"));
    EXPECT_TRUE(fs::exists(m_sDir + "level/2/index.json"));
    EXPECT_TRUE(fs::exists(m_sDir + "level/notes"));
    EXPECT_FALSE(fs::exists(m_sDir + "screenshot_preview.png"));
    EXPECT_FALSE(fs::exists(m_sDir + "lvls_screenshot_preview.png"));
    EXPECT_FALSE(fs::exists(m_sDir + "level/1/screenshot_preview.png"));
}

TEST_F(EdittimeLevelManagerTest, AnUnreadableFirstLevelLeavesEveryLevelFolderAlone) {
    makeProject("unreadable", 2);
    // Without the list of levels a start cannot tell which folders are left over, so it must
    // remove none.
    runtime::Utils::write(m_sDir + "index.json", "{ not json");
    open();
    EXPECT_TRUE(fs::exists(m_sDir + "level/1/index.json"));
    EXPECT_TRUE(fs::exists(m_sDir + "level/2/index.json"));
}

TEST_F(EdittimeLevelManagerTest, TheLevelAfterDeletingTheEditedOneIsTheNextOrElseTheNearestBefore) {
    makeProject("neighbours", 2);
    open();
    levels().setCurrentLevelId(1);
    levels().deleteLevel(1);
    EXPECT_EQ(levels().getNextCurrentLevelIfCurrentIsDeleted(), 2);
    // After the next deletion both 1 and 2 are gone and no later level exists, so the search goes
    // back past 1 to 0.
    levels().setCurrentLevelId(2);
    levels().deleteLevel(2);
    EXPECT_EQ(levels().getNextCurrentLevelIfCurrentIsDeleted(), 0);
}

TEST_F(EdittimeLevelManagerTest, SwitchingLevelsOffKeepsTheirFoldersUntilTheSave) {
    makeProject("off", 2);
    open();
    levels().deleteAllLevels();
    EXPECT_EQ(levels().getNumLevels(), 1);
    EXPECT_TRUE(levels().isDirty());
    // The runtime drops the levels at once, while their folders wait for the save.
    EXPECT_EQ(Runtime::sharedInstance()->getRuntimeLevelManager()->getNumLevels(), 1);
    EXPECT_TRUE(fs::exists(m_sDir + "level/1/index.json"));

    // Leaving without saving keeps the levels that were saved.
    levels().onSaveProjectNo();
    EXPECT_TRUE(fs::exists(m_sDir + "level/2/index.json"));

    // The levels are still switched off after onSaveProjectNo, so this save now removes their
    // folders.
    ASSERT_TRUE(levels().onSaveProject());
    EXPECT_FALSE(fs::exists(m_sDir + "level/1"));
    EXPECT_FALSE(fs::exists(m_sDir + "level/2"));
    EXPECT_THAT(savedLevelNames(), testing::ElementsAre("Level 1"));
}

TEST_F(EdittimeLevelManagerTest, LeavingWithoutSavingRemovesOnlyTheLevelsMadeSinceTheOpening) {
    makeProject("nosave", 1);
    open();
    const int added = levels().addLevelAtEnd("New");
    const int copy = levels().duplicateLevel(1, "");
    EXPECT_NE(levels().getLevelById(copy)->getName(), "Level 2");
    // The copy itself holds this name now, so it is no longer free for another level.
    EXPECT_FALSE(levels().isUniqueName(levels().getLevelById(copy)->getName()));
    // A new level has its folder before any save, so leaving without one has to remove it again.
    EXPECT_TRUE(fs::exists(levels().getLevelDir(added)));
    levels().onSaveProjectNo();
    EXPECT_FALSE(fs::exists(levels().getLevelDir(added)));
    EXPECT_FALSE(fs::exists(levels().getLevelDir(copy)));
    EXPECT_TRUE(fs::exists(m_sDir + "level/1/index.json"));
}

TEST_F(EdittimeLevelManagerTest, ARenamedLevelThatWasNeverVisitedReachesItsFile) {
    makeProject("rename", 1);
    open();
    // Level 1 has not been loaded since the opening, so its actor exists in the file alone. The
    // save has to bring in the new name without losing that actor.
    levels().renameLevel(1, "Cave");
    ASSERT_TRUE(levels().onSaveProject());
    util::JsonDocument document;
    ASSERT_TRUE(runtime::Serialize::load(document, m_sDir + "level/1/index.json"));
    EXPECT_THAT(actorsOfLevelFile(1), testing::ElementsAre("Actor1"));
    EXPECT_THAT(savedLevelNames(), testing::ElementsAre("Level 1", "Cave"));
}

TEST_F(EdittimeLevelManagerTest, ALevelThatDoesNotReadCannotOpenAndARenameWritesNothingOverIt) {
    makeProject("unreadable", 2);
    open();
    // Cut off inside an array, so it does not parse. It is written after the opening, so the
    // manager still lists the level.
    runtime::Utils::write(m_sDir + "level/2/index.json", "{\"sprites\":[");
    EXPECT_TRUE(levels().canOpenLevel(0));
    EXPECT_TRUE(levels().canOpenLevel(1));
    EXPECT_FALSE(levels().canOpenLevel(2));
    // No level has the number 7.
    EXPECT_FALSE(levels().canOpenLevel(7));
    levels().renameLevel(2, "Cave");
    ASSERT_TRUE(levels().onSaveProject());
    // The new name goes into the root list, while the broken file keeps its bytes, so whatever it
    // still holds is not overwritten.
    EXPECT_EQ(runtime::Utils::readFile(m_sDir + "level/2/index.json"), "{\"sprites\":[");
    EXPECT_THAT(savedLevelNames(), testing::ElementsAre("Level 1", "Level 2", "Cave"));
}

TEST_F(EdittimeLevelManagerTest, ASaveWritesNothingThroughALevelFolderThatIsALinkToOneElsewhere) {
    makeProject("linked", 2);
    // Level 1 and the first level's own folder lead elsewhere, as a restore or another app may leave them.
    const test::TempFolder elsewhere;
    fs::rename(m_sDir + "level/1", elsewhere.path("one"));
    // The project now reaches level 1 through a link, so a write by plain path would change the
    // files elsewhere.
    fs::create_symlink(elsewhere.path("one"), m_sDir + "level/1");
    fs::create_directories(elsewhere.path("zero"));
    fs::create_symlink(elsewhere.path("zero"), m_sDir + "level/0");
    // Taken after the links are set up and before the opening, so the later comparison covers the
    // start as well as the save.
    const test::FileTree before = test::readTree(elsewhere.path());
    open();
    levels().renameLevel(1, "Cave");
    // Makes sure that the save has level 1's document to write and does not pass the link by.
    levels().getLevelById(1)->setCacheDirty(true);
    ASSERT_TRUE(levels().onSaveProject());

    EXPECT_EQ(test::readTree(elsewhere.path()), before);
    // symlink_status does not follow links, so the type directory means that a real folder has
    // taken the link's place.
    for (const std::string level : {"level/0", "level/1"})
        EXPECT_EQ(fs::symlink_status(m_sDir + level).type(), fs::file_type::directory) << level;
    // The new folder has the level's contents, which until then existed only behind the link.
    EXPECT_THAT(actorsOfLevelFile(1), testing::ElementsAre("Actor1"));
    EXPECT_TRUE(fs::exists(m_sDir + "level/1/screenshot.png"));
    EXPECT_THAT(savedLevelNames(), testing::ElementsAre("Level 1", "Cave", "Level 3"));
}

TEST_F(EdittimeLevelManagerTest, ACopyOfTheFirstLevelTakesItsOwnPictureAndNotThatOfAllLevels) {
    makeProject("copy-first", 1);
    // The root picture stands for the whole project and the first level has its own in level/0.
    // Different texts show which one the copy received.
    runtime::Utils::writeForUnitTests(m_sDir + "screenshot.png", "all levels");
    runtime::Utils::makeDirs(m_sDir + "level/0/");
    runtime::Utils::writeForUnitTests(m_sDir + "level/0/screenshot.png", "first level");
    open();
    const int copy = levels().duplicateLevel(0, "Copy");
    EXPECT_EQ(runtime::Utils::readFile(levels().getLevelDir(copy) + "screenshot.png"), "first level");
    EXPECT_THAT(levels().getLevelById(copy)->getName(), testing::Eq("Copy"));
}

TEST_F(EdittimeLevelManagerTest, LevelCommandsUndoToTheStateBeforeThemAndRedoAgain) {
    makeProject("commands", 1);
    open();
    vxlrapp::command::DiffCommandManager history;
    history.execute(std::make_unique<vxlrapp::command::AddLevelCommand>(levels(), "Sky"));
    EXPECT_EQ(levels().getNumLevels(), 3);
    history.undo();
    EXPECT_EQ(levels().getNumLevels(), 2);
    // Undo restores the dirty flag along with the list, so the summaries count as unchanged again.
    EXPECT_FALSE(levels().isLevelSummariesDirty());
    history.redo();
    EXPECT_EQ(levels().getNumLevels(), 3);
    EXPECT_TRUE(levels().isLevelSummariesDirty());

    runtime::LevelSummary* first = levels().getLevelById(0);
    // Noted rather than assumed, since undo has to bring back whatever value the flag had before
    // the rename.
    const bool wasDirty = first->isCacheDirty();
    history.execute(std::make_unique<vxlrapp::command::RenameLevelCommand>(levels(), 0, "Start"));
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(first->getName(), "Start");
    history.undo();
    EXPECT_EQ(first->getName(), "Level 1");
    EXPECT_EQ(first->isCacheDirty(), wasDirty);

    // Undo and redo switch the deleted mark of level 1. No save comes between them, so its number
    // stays 1 throughout.
    history.execute(std::make_unique<vxlrapp::command::DeleteLevelCommand>(levels(), 1));
    history.undo();
    EXPECT_FALSE(levels().getLevelById(1)->isDeleted());
    history.redo();
    EXPECT_TRUE(levels().getLevelById(1)->isDeleted());
}

TEST(DiffCommandManagerTest, KeepsTheNewestHundredSteps) {
    // Overrides undo alone and counts through a reference, because the commands are handed over to
    // the history.
    struct Counting : command::Command {
        explicit Counting(int& count) : m_count(count) {}
        void undo() override { ++m_count; }
        int& m_count;
    };
    // Declared before history, so it outlives the commands that refer to it.
    int undone = 0;
    vxlrapp::command::DiffCommandManager history;
    // One step more than the limit: of the 101 the oldest falls out, and undoing to the end counts
    // 100.
    for (int i = 0; i < 101; ++i) history.execute(std::make_unique<Counting>(undone));
    while (history.canUndo()) history.undo();
    EXPECT_EQ(undone, 100);
}

}
}
