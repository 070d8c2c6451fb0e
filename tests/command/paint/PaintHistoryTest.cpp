/*
 * Tests the undo history of the paint editor, which keeps each canvas as a raw file and tells the
 * editor which file a frame now shows. A fake editor stands on the other side: it remembers the
 * file of each frame, logs the calls that matter and answers whether a file is still in use. The
 * tests record snapshots through recordIn, then compare the editor's log, its file table and the
 * folder on disk. The later ones cover failed writes, several histories at once, and folders that
 * were left behind or cleared away.
 */
#include <filesystem>
#include <fstream>
#include <map>

#include "command/paint/CommandManager.h"
#include "command/paint/PaintSnapshotTarget.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Files.h"

namespace command {
namespace {

namespace fs = std::filesystem;

/// An editor that notes what the history asks of it. Its frames' pixels are the files it was last given.
class NotingEditor : public PaintSnapshotTarget {
public:
    void updateImageData(int frameId, const std::string& path) override {
        files[frameId] = path;
        log.push_back("update " + std::to_string(frameId));
    }
    std::vector<int> takeDataSnapshot() override { return frames; }
    std::string takeNameSnapshot() override { return "drawing"; }
    int takeReorderSnapshot() override { return -1; }
    void switchToCostumeWithId(int frameId) override { log.push_back("switch " + std::to_string(frameId)); }
    void restoreDrawing(const std::string& path, int) override {
        log.push_back("draw " + fs::path(path).filename().string());
    }
    void restoreDataSnapshot(const std::vector<int>& ids, int) override { frames = ids; }
    void restoreNameSnapshot(const std::string&, int) override {}
    void restoreReorderSnapshot(int, int) override {}
    void restoreComplete() override {}
    // An empty path means that the frame had no file before the snapshot, and is logged as "-".
    void restorePreviousFilePathAndPosition(const std::string& path, int frameId, double, double) override {
        files[frameId] = path;
        log.push_back("previous " + (path.empty() ? std::string("-") : fs::path(path).filename().string()));
    }
    // The history's question before it deletes the file of a dropped snapshot: a file that some
    // frame still shows has to stay.
    bool isSnapshotFileInUse(const std::string& path) const override {
        for (const auto& [id, file] : files) {
            if (file == path) return true;
        }
        return false;
    }

    // The current file of each frame, by frame id. Both new snapshots and undo change it.
    std::map<int, std::string> files;
    std::vector<int> frames{1, 2};
    std::vector<std::string> log;
};

class PaintHistoryTest : public test::EngineTest {
protected:
    PaintHistoryTest() : EngineTest(test::Device::Exact) {}

    /// Records a snapshot of `frame` whose canvas is `bytes` long, each byte `fill`.
    bool record(int frame, ActionSnapshotType type = ActionSnapshotType::Drawing, size_t bytes = 16, uint8_t fill = 7) {
        return recordIn(history, editor, frame, type, bytes, fill);
    }
    // Static, with the history and editor passed in, so that a test with two histories can record
    // in either.
    static bool recordIn(CommandManager& history, NotingEditor& editor, int frame,
                         ActionSnapshotType type = ActionSnapshotType::Drawing, size_t bytes = 16, uint8_t fill = 7) {
        auto pixels = std::make_unique<uint8_t[]>(bytes);
        std::fill_n(pixels.get(), bytes, fill);
        auto snapshot = std::make_unique<ActionSnapshotCommand>(frame, std::move(pixels), bytes);
        // The previous path has to be read before execute, which gives the frame its new file
        // through updateImageData. For a frame without a file, operator[] adds an empty path.
        snapshot->setPreviousFilePathAndPosition(editor.files[frame], 0, 0);
        snapshot->setPaintEditor(&editor);
        snapshot->setType(type);
        return history.execute(std::move(snapshot));
    }
    std::string file(unsigned id) const { return history.getFolder() + "pur." + std::to_string(id); }

    // Declared before the history so that it is destroyed after it: the snapshots hold a plain
    // pointer to this editor.
    NotingEditor editor;
    CommandManager history;
};

TEST_F(PaintHistoryTest, WritesTheRawCanvasAndGivesItToTheFrame) {
    // 1024 x 768 pixels of 4 bytes each make 3145728 bytes, which is exactly the size of the file:
    // it has no header and no compression.
    ASSERT_TRUE(record(1, ActionSnapshotType::Drawing, size_t{1024} * 768 * 4));
    EXPECT_EQ(fs::file_size(file(0)), 3145728u);
    EXPECT_EQ(editor.files[1], file(0));
    EXPECT_FALSE(history.canUndo());
    ASSERT_TRUE(record(1));
    EXPECT_TRUE(history.canUndo());
    EXPECT_EQ(runtime::Utils::read(file(1)), std::string(16, '\7'));
}

TEST_F(PaintHistoryTest, UndoGivesTheFrameItsEarlierFileAndRedrawsTheSnapshotBelow) {
    record(1);
    record(1);
    editor.log.clear();
    // Undo takes the frame's earlier path from the undone snapshot, then switches to the frame of
    // the snapshot below and draws that one's file. Redo needs no earlier path, so it logs just
    // the switch and the drawing.
    history.undo();
    EXPECT_EQ(editor.log, (std::vector<std::string>{"previous pur.0", "switch 1", "draw pur.0"}));
    EXPECT_TRUE(history.canRedo());
    editor.log.clear();
    history.redo();
    EXPECT_EQ(editor.log, (std::vector<std::string>{"switch 1", "draw pur.1"}));
    // A new snapshot drops what could be redone, and its file.
    history.undo();
    // As pur.1 is gone afterwards, the new snapshot can't have taken that number again.
    record(1);
    EXPECT_FALSE(history.canRedo());
    EXPECT_FALSE(fs::exists(file(1)));
}

TEST_F(PaintHistoryTest, ConsecutiveSwitchesCollapseAndKeepTheirFiles) {
    record(1);
    record(2, ActionSnapshotType::CostumeSwitch);
    // This switch replaces the one before it, which leaves the drawing and one switch. The
    // replaced snapshot's file pur.1 stays because frame 2 still shows it.
    record(1, ActionSnapshotType::CostumeSwitch);
    EXPECT_EQ(history.getUndoCount(), 2u);
    EXPECT_EQ(history.getLastUndoCommand()->getFrameId(), 1);
    EXPECT_TRUE(fs::exists(file(1)));
}

TEST_F(PaintHistoryTest, KeepsAHundredAndDeletesOnlyFilesNothingNames) {
    record(2);  // frame 2's only drawing, at the bottom
    // With frame 2's drawing this makes 101 snapshots, ids 0 to 100, so snapshot 0 drops off the
    // bottom. Its file has to outlive it.
    for (int i = 0; i < 100; ++i) {
        record(1);
    }
    EXPECT_EQ(history.getUndoCount(), 100u);
    EXPECT_TRUE(fs::exists(file(0))) << "frame 2 still shows it";
    EXPECT_EQ(editor.files[2], file(0));
    // Now snapshot 1 drops off, and frame 1 shows pur.101. Snapshot 2 names pur.1 as its earlier
    // file, but it is the base now and can't be undone, so the file can go.
    record(1);
    EXPECT_FALSE(fs::exists(file(1))) << "an old drawing of frame 1 that nothing names";
    EXPECT_TRUE(fs::exists(file(101)));
}

TEST_F(PaintHistoryTest, AFailedWriteRecordsNothing) {
    record(1);
    record(1);
    history.undo();
    editor.log.clear();
    // The folder's name without its closing slash, so that a plain file can be created under the
    // same name.
    const std::string folder = history.getFolder().substr(0, history.getFolder().size() - 1);
    fs::remove_all(folder);
    { std::ofstream blocker(folder); }  // a file where the folder should be

    // The write has to be tried before anything is changed: the redo steps and the frame's path
    // may be given up only once the new file is there.
    EXPECT_FALSE(record(1));
    EXPECT_EQ(history.getUndoCount(), 1u);
    EXPECT_TRUE(history.canRedo()) << "the redo step survives";
    EXPECT_EQ(editor.files[1], file(0)) << "the frame keeps its pixels";
    EXPECT_TRUE(editor.log.empty());
}

TEST_F(PaintHistoryTest, ClearDeletesEveryFile) {
    record(1);
    record(1);
    // One snapshot is now on the redo side, and clear has to delete its file as well. It also
    // deletes pur.0, although the editor still names it, unlike the trimming at the limit.
    history.undo();
    history.clear();
    EXPECT_FALSE(fs::exists(file(0)));
    EXPECT_FALSE(fs::exists(file(1)));
    EXPECT_EQ(history.getLastUndoCommand(), nullptr);
}

TEST_F(PaintHistoryTest, TwoHistoriesNeverMeetEachOthersFiles) {
    // An editor that ends after the next one has started, or two open at once, each numbering from 0.
    record(1, ActionSnapshotType::Drawing, 16, 7);
    record(1, ActionSnapshotType::Drawing, 16, 7);
    NotingEditor otherEditor;
    auto other = std::make_unique<CommandManager>();
    EXPECT_NE(other->getFolder(), history.getFolder());
    // Filled with 9 where ours has 7, so a write into the wrong folder would show in the bytes,
    // even though both files are called pur.0.
    ASSERT_TRUE(recordIn(*other, otherEditor, 1, ActionSnapshotType::Drawing, 16, 9));
    EXPECT_EQ(otherEditor.files[1], other->getFolder() + "pur.0");
    EXPECT_EQ(runtime::Utils::read(file(0)), std::string(16, '\7')) << "the other's snapshot is not written over ours";

    // Emptying the folder must not end the history: the next record in it still succeeds.
    other->emptyFolder();
    EXPECT_EQ(runtime::Utils::read(file(1)), std::string(16, '\7'));
    ASSERT_TRUE(recordIn(*other, otherEditor, 1, ActionSnapshotType::Drawing, 16, 9));
    // Copied now, because the history is destroyed before its folder is looked for.
    const std::string otherFolder = other->getFolder();
    other->clear();
    other.reset();
    EXPECT_FALSE(fs::exists(otherFolder)) << "an ended history's folder goes whole";
    EXPECT_EQ(runtime::Utils::read(file(0)), std::string(16, '\7'));
    EXPECT_EQ(runtime::Utils::read(file(1)), std::string(16, '\7'));

    // A history that starts while this one lives leaves its files too.
    CommandManager later;
    EXPECT_TRUE(fs::exists(file(0)));
    EXPECT_TRUE(fs::exists(file(1)));
    history.undo();
    EXPECT_EQ(editor.files[1], file(0));
}

TEST_F(PaintHistoryTest, FilesLeftByAnEndedProcessAreGoneWhenAHistoryStarts) {
    const std::string parent = SnapshotFolder::parent();
    fs::create_directories(parent + "0123456789abcdef01234567");
    runtime::Utils::write(parent + "0123456789abcdef01234567/pur.0", std::string(16, '\5'));
    runtime::Utils::write(parent + "pur.0", std::string(16, '\5'));  // loose, as older versions kept them

    // The fixture's own history started before these leftovers were made, so it is this
    // constructor that has to remove them, and it has to spare the folder of the living history
    // beside them.
    CommandManager fresh;
    EXPECT_FALSE(fs::exists(parent + "0123456789abcdef01234567"));
    EXPECT_FALSE(fs::exists(parent + "pur.0"));
    EXPECT_TRUE(fs::is_directory(history.getFolder())) << "a live history's folder stays";
    NotingEditor freshEditor;
    ASSERT_TRUE(recordIn(fresh, freshEditor, 1, ActionSnapshotType::Drawing, 16, 3));
    EXPECT_EQ(runtime::Utils::read(freshEditor.files[1]), std::string(16, '\3'));
}

TEST_F(PaintHistoryTest, AHistoryWhoseFolderWasClearedAwayKeepsRecording) {
    ASSERT_TRUE(record(1));
    // This takes the history's own folder too, so the next record has to make it again. In
    // contrast to the failed write above, nothing blocks the path here.
    fs::remove_all(SnapshotFolder::parent());  // the system clears the temporary directory

    ASSERT_TRUE(record(1, ActionSnapshotType::Drawing, 16, 4));
    EXPECT_EQ(runtime::Utils::read(editor.files[1]), std::string(16, '\4'));
    // A costume switch writes its canvas as well, and gives it to frame 2 without touching the
    // file of frame 1.
    ASSERT_TRUE(record(2, ActionSnapshotType::CostumeSwitch, 16, 5));
    EXPECT_EQ(runtime::Utils::read(editor.files[2]), std::string(16, '\5'));
    EXPECT_EQ(runtime::Utils::read(editor.files[1]), std::string(16, '\4'));
}

}
}
