/*
 * Tests the undo history of the project editor in two halves. The first drives
 * ProjectEditorCommandManager with fake snapshots that write each call to a shared log, so the
 * tests can check which snapshot is written, read or deleted, and in what order. The second runs
 * real ProjectSnapshotCommands against the shared Runtime and checks their files and what
 * restoring does to the actors.
 */
#include <rapidjson/document.h>

#include <filesystem>

#include "command/ProjectEditorCommandManager.h"
#include "command/ProjectSnapshotCommand.h"
#include "platform/CppUtil.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Files.h"

namespace command {
namespace {

namespace fs = std::filesystem;

// Lives outside the snapshots because the history owns and destroys them; the log must still be
// readable afterwards.
std::vector<std::string> g_log;

/// A snapshot that notes what is done to it, and can be told to fail.
class NotingSnapshot : public SnapshotCommand {
public:
    // With `stored` false the snapshot reports after its write that nothing was kept; with
    // `readable` false its restore fails.
    explicit NotingSnapshot(bool stored = true, bool readable = true) : m_bStored(stored), m_bReadable(readable) {}
    // The history has to set the undo id before it calls execute, or the logged number would be
    // wrong.
    void execute() override { g_log.push_back("write " + std::to_string(getUndoId())); }
    bool restore() override {
        g_log.push_back("read " + std::to_string(getUndoId()));
        return m_bReadable;
    }
    void releaseStorage() override { g_log.push_back("delete " + std::to_string(getUndoId())); }
    bool isStored() const override { return m_bStored; }

private:
    bool m_bStored;
    bool m_bReadable;
};

class SnapshotHistoryTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, but g_log is shared by them all and has to be
    // emptied here.
    SnapshotHistoryTest() { g_log.clear(); }
    void record(int count) {
        for (int i = 0; i < count; ++i) history.execute(std::make_unique<NotingSnapshot>());
    }
    ProjectEditorCommandManager history;
};

TEST_F(SnapshotHistoryTest, OneSnapshotIsTheBaseThatCannotBeUndone) {
    EXPECT_FALSE(history.initialized());
    record(1);
    EXPECT_TRUE(history.initialized());
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    // Undoing with just the base left does nothing: no read is logged and the count stays 1.
    history.undo();
    EXPECT_EQ(history.getUndoCount(), 1u);
    EXPECT_THAT(g_log, testing::ElementsAre("write 0"));
}

TEST_F(SnapshotHistoryTest, UndoReadsTheOneBelowAndRedoTheOneUndone) {
    record(3);
    g_log.clear();
    // A snapshot holds the state after its step, so undoing step 2 reads snapshot 1, and redoing
    // it reads snapshot 2 again.
    history.undo();
    EXPECT_THAT(g_log, testing::ElementsAre("read 1"));
    EXPECT_TRUE(history.canRedo());
    history.redo();
    EXPECT_THAT(g_log, testing::ElementsAre("read 1", "read 2"));
    EXPECT_EQ(history.getUndoCount(), 3u);

    // Two undos leave snapshot 0 in place and 1 and 2 to be redone. The next one gets id 3, as the
    // ids of dropped snapshots are not used again.
    history.undo();
    history.undo();
    g_log.clear();
    record(1);
    // The undone snapshots go, from the newest down, before the new one is written.
    EXPECT_THAT(g_log, testing::ElementsAre("delete 1", "delete 2", "write 3"));
    EXPECT_FALSE(history.canRedo());
}

TEST_F(SnapshotHistoryTest, AtMostAHundredAreKeptAndIdsNeverStartAgain) {
    // Ids 0 to 100 are written. The last goes over the limit of 100, so snapshot 0 is deleted, 1
    // becomes the base, and the next id is 101.
    record(101);
    EXPECT_EQ(history.getUndoCount(), 100u);
    EXPECT_THAT(g_log, testing::Contains("delete 0"));
    EXPECT_THAT(g_log, testing::Not(testing::Contains("delete 1")));
    EXPECT_EQ(history.getNextUndoId(), 101u);

    g_log.clear();
    history.clear();
    EXPECT_FALSE(history.initialized());
    EXPECT_EQ(g_log.size(), 100u);
    g_log.clear();
    // Clearing empties the history but not its counter, so the next snapshot is 101 rather than 0.
    record(1);
    EXPECT_THAT(g_log, testing::ElementsAre("write 101"));
}

TEST_F(SnapshotHistoryTest, ASnapshotThatWasNotKeptOrCannotBeReadChangesNothing) {
    record(2);
    g_log.clear();
    // The history writes the snapshot, sees that it was not stored, and releases whatever it may
    // have left behind. Id 2 is used up, but the count stays 2.
    history.execute(std::make_unique<NotingSnapshot>(false));
    EXPECT_THAT(g_log, testing::ElementsAre("write 2", "delete 2"));
    EXPECT_EQ(history.getUndoCount(), 2u);

    ProjectEditorCommandManager unreadable;
    // The unreadable snapshot is the base, which the undo below has to read. As that fails, the
    // step above it stays undoable and nothing moves to the redo side.
    unreadable.execute(std::make_unique<NotingSnapshot>(true, false));
    unreadable.execute(std::make_unique<NotingSnapshot>());
    unreadable.undo();
    EXPECT_TRUE(unreadable.canUndo());
    EXPECT_FALSE(unreadable.canRedo());
}

class ProjectSnapshotTest : public test::EngineTest {};

TEST_F(ProjectSnapshotTest, ALevelsSnapshotHoldsItsProjectAloneInAFolderOfItsOwn) {
    runtime::Runtime* runtime = runtime::Runtime::sharedInstance();
    runtime->init(folder().path("p/"));
    runtime->reset(true);
    runtime->setTitle("Moon Base");
    runtime::Sprite::addSprite({.label = "Rover"});
    // The test makes just "ur"; the folder level/3 below it is left to the level's snapshot.
    fs::create_directories(data::CppUtil::getTempDir() + "ur");

    ProjectSnapshotCommand level(3);
    // Both snapshots get id 7 on purpose, so the folder alone keeps their files apart. Level 0
    // stands for the whole project and has no level folder.
    level.setUndoId(7);
    level.execute();
    ProjectSnapshotCommand whole(0);
    whole.setUndoId(7);
    whole.execute();

    const std::string temp = data::CppUtil::getTempDir();
    EXPECT_EQ(level._getFilePath(), temp + "ur/level/3/ur.7");
    EXPECT_EQ(whole._getFilePath(), temp + "ur/ur.7");
    util::JsonDocument levelDoc, wholeDoc;
    ASSERT_TRUE(runtime::Serialize::load(levelDoc, level._getFilePath()));
    ASSERT_TRUE(runtime::Serialize::load(wholeDoc, whole._getFilePath()));
    EXPECT_TRUE(wholeDoc.HasMember("project"));
    EXPECT_TRUE(wholeDoc.HasMember("v"));
    EXPECT_FALSE(levelDoc.HasMember("v"));

    // Restoring brings back the actors of the snapshot.
    runtime::Sprite::addSprite({.label = "Alien"});
    ASSERT_EQ(runtime->getSpriteCount(), 2);
    EXPECT_TRUE(whole.restore());
    EXPECT_THAT(runtime->getSpriteNames(false), testing::ElementsAre("Rover"));

    whole.releaseStorage();
    EXPECT_FALSE(fs::exists(temp + "ur/ur.7"));
    // JSON cut off in the middle, as after an interrupted write. The restore has to report failure
    // and leave the current actors alone.
    runtime::Utils::write(temp + "ur/ur.8", "{\"pro");
    ProjectSnapshotCommand broken(0);
    broken.setUndoId(8);
    EXPECT_FALSE(broken.restore());
    EXPECT_THAT(runtime->getSpriteNames(false), testing::ElementsAre("Rover"));
}

}
}
