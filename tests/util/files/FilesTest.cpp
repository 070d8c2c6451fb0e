/*
 * Exercises the path and file helpers against a real temporary folder, then compares the whole
 * tree left behind with the one expected, so a stray or lost file shows up as well as wrong
 * content. Failure cases come from a FullDisk held in an inner block, whose limit must be lifted
 * before the checks run, and from a child process killed in mid-write. Path tests work on text
 * alone. The remaining tests share the FilesTest fixture, which gives each of them its own folder
 * and a text large enough to be cut off halfway.
 */
#include <gmock/gmock.h>

#include <gtest/gtest-spi.h>

#include <filesystem>
#include <future>
#include <thread>

#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "tests/engine/support/LogCapture.h"
#include "tests/engine/support/TempFolder.h"
#include "tests/util/support/DiskFaults.h"
#include "tests/util/support/FileTrees.h"
#include "util/Utils.h"
#include "util/files/FilePlatform.h"

namespace {

namespace fs = std::filesystem;
namespace Utils = runtime::Utils;
using namespace std::chrono_literals;
using namespace std::string_literals;
using test::FileTree;
using test::readTree;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(Paths, TakeTextsApart) {
    EXPECT_EQ(Utils::dirFromPath("a/b/c.json"), "a/b/");
    EXPECT_EQ(Utils::dirFromPath("/x"), "/");
    // Text without a slash comes back whole, not as an empty folder.
    EXPECT_EQ(Utils::dirFromPath("name"), "name");
    EXPECT_EQ(Utils::getFileBasename("a.b.c"), "a.b");
    // The cut is made at the last dot. Here that is the first character, so nothing remains in
    // front of it.
    EXPECT_EQ(Utils::getFileBasename(".hidden"), "");
    EXPECT_EQ(Utils::getFileBasename("README"), "README");
    // Replacement is one for one with no merging: the five characters ": ../" between "Cat" and
    // "Level" become five underscores.
    EXPECT_EQ(util::FilePathSanitizer::sanitizeFilePath("My Cat: ../Level 1.5"), "my_cat_____level_1_5");
}

TEST(Paths, OutsideNamesCannotLeaveTheirFolder) {
    // The s suffix keeps the full length of each text. As a plain C string the last one would end
    // at its zero byte and be just another "..".
    for (const std::string& bad : {""s, ".."s, "../a"s, "a/.."s, "a//../../b"s, "/etc/passwd"s, "..\0x"s}) {
        EXPECT_FALSE(util::isSafeName(bad)) << bad;
        EXPECT_FALSE(util::safeJoin("/data", bad)) << bad;
    }
    // isSafeName judges a single path component, so any slash is refused, and dots matter only
    // when they are the whole name. safeJoin accepts several components, as "a..b/c.png" shows.
    EXPECT_FALSE(util::isSafeName("."));
    EXPECT_FALSE(util::isSafeName("a/b"));
    EXPECT_TRUE(util::isSafeName("..a:b"));
    EXPECT_EQ(util::safeJoin("/data", "a..b/c.png"), "/data/a..b/c.png");

    EXPECT_TRUE(util::isInsideDir("/data//a/b", "/data"));
    // The folder does not count as inside itself, however it is spelled. "/data2/a" shares only
    // leading text with "/data", and "/data/a/../.." resolves to the root.
    for (const char* outside : {"/data", "/data/", "/data/./", "/data2/a", "/data/a/../.."}) {
        EXPECT_FALSE(util::isInsideDir(outside, "/data")) << outside;
    }
}

class FilesTest : public testing::Test {
protected:
    // The file has to be written before the time is set, because creating an entry in a folder
    // updates that folder's own modification time. A negative age gives a time in the future.
    void makeDirAged(const std::string& name, std::chrono::seconds age) {
        folder.write(name + "/file", "x");
        fs::last_write_time(folder.path(name), fs::file_time_type::clock::now() - age);
    }

    test::TempFolder folder;
    // Tests that limit writes to half this size stop at 50,000 bytes, after a write has begun and
    // before it can finish.
    const std::string large = std::string(100'000, 'n');
};

TEST_F(FilesTest, AWriteThatFailsHalfWayIsReportedAndLeavesWhatWasThere) {
    const std::string source = folder.write("source", large);
    const std::string target = folder.write("target", "old");
    const test::LogCapture log;
    {
        const test::FullDisk disk(large.size() / 2);
        EXPECT_FALSE(Utils::write(target, large));
        EXPECT_FALSE(Utils::writeFileWithValue(folder.path(), "new", large, "saving"));
        EXPECT_FALSE(Utils::copyFile(source, target));
        // Whichever file is appended to the other, the result would hold 100,003 bytes, about
        // twice the limit.
        EXPECT_FALSE(Utils::appendFileTo(target, source));
    }
    EXPECT_EQ(readTree(folder.path()), (FileTree{{"source", large}, {"target", "old"}}));
    // Each of the four failed calls logs one line. This is an ASSERT because the next check
    // indexes into the lines; index 1 belongs to the second call, whose "saving" text must appear
    // in the message.
    ASSERT_EQ(log.lines().size(), 4);
    EXPECT_THAT(log.lines()[1], HasSubstr("File too large saving " + folder.path("new")));
}

// The limit of a full disk is the process's own, and so is what the kernel does at it.
TEST_F(FilesTest, AFullDiskPutsBackWhatItChangedAndRefusesToMeetAnotherThread) {
    // Passing a null new action makes sigaction a pure query. The signal matters because its
    // default action ends a process that writes past RLIMIT_FSIZE, where a test wants the write to
    // return an error.
    const auto whenExceeded = [] {
        struct sigaction action {};
        sigaction(SIGXFSZ, nullptr, &action);
        return action.sa_handler;
    };
    const auto limit = [] {
        rlimit current{};
        getrlimit(RLIMIT_FSIZE, &current);
        return current.rlim_cur;
    };
    const auto before = std::pair(whenExceeded(), limit());
    { const test::FullDisk disk(100); }
    EXPECT_EQ(std::pair(whenExceeded(), limit()), before);

    // The thread blocks on the future until the promise is fulfilled, so a second thread is sure
    // to exist while both disks below are created.
    std::promise<void> done;
    std::thread other([ended = done.get_future()] { ended.wait(); });
    // Passes only if creating the disk reports exactly one non-fatal failure containing this text.
    // The limit is process-wide and would hit the other thread's writes too, so a caller has to
    // accept that with Threads::All.
    EXPECT_NONFATAL_FAILURE({ const test::FullDisk disk(100); }, "the writes of the other threads");
    { const test::FullDisk disk(100, test::FullDisk::Threads::All); }
    // Must come before the join, which would otherwise wait forever.
    done.set_value();
    other.join();
    EXPECT_EQ(std::pair(whenExceeded(), limit()), before);
}

TEST_F(FilesTest, AProcessKilledWhileWritingLeavesTheOldFileAndNothingInTheWay) {
    const std::string path = folder.write("project/index.json", "old");
    // The statement runs in a child process that works on the same folder, so the parent can
    // inspect what the child left on disk. SIGKILL cannot be handled, which means no cleanup code
    // or destructor runs after the kill at 50,000 bytes.
    EXPECT_EXIT((test::dieWhenWritingPast(large.size() / 2), Utils::write(path, large)),
                testing::KilledBySignal(SIGKILL), "");

    EXPECT_EQ(Utils::readFile(path), "old");
    EXPECT_THAT(Utils::getFiles(folder.path("project")), ElementsAre("index.json"));
    EXPECT_TRUE(Utils::removeDir(folder.path("project")));
}

TEST_F(FilesTest, ReplacingKeepsThePermissionsAndNeedsAPlace) {
    const std::string path = folder.write("secret", "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(Utils::write(path, "new"));
    // Source and destination are the same file. Copying must not empty it before reading it, and
    // appending then doubles "new" to "newnew", as the last check expects.
    EXPECT_TRUE(Utils::copyFile(path, path));
    EXPECT_TRUE(Utils::appendFileTo(path, path));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // A folder cannot be replaced by a file, and a missing parent folder is not created on the
    // way.
    for (const std::string& nowhere : {""s, folder.path(), folder.path("missing/file")}) {
        EXPECT_FALSE(Utils::write(nowhere, "x")) << nowhere;
    }
    EXPECT_EQ(readTree(folder.path()), (FileTree{{"secret", "newnew"}}));
}

TEST_F(FilesTest, ThePlatformDeciphersAndListsThePackage) {
    struct Platform : util::FilePlatform {
        std::string decipher(std::string_view bytes) override { return "plain:" + std::string(bytes); }
        std::vector<std::string> packagedSubDirs(std::string_view dir) override { return {std::string(dir) + "!"}; }
    } platform;
    // The installed pointer refers to a local object, so it has to be taken out again before this
    // test returns.
    util::FilePlatform::install(&platform);
    engine::FileUtils::sharedInstance()->setPackagePath(folder.path());
    folder.write("packaged.json", " {}");

    // Only the call with the flag goes through decipher, which the "plain:" prefix makes visible;
    // the call after it gets the raw bytes of the same file.
    EXPECT_EQ(Utils::read("packaged.json", true), "plain: {}");
    EXPECT_EQ(Utils::read("packaged.json"), " {}");
    EXPECT_EQ(Utils::read(folder.write("list", "[1]"), true), "[1]");
    EXPECT_FALSE(Utils::read(folder.write("empty", ""), true));
    // The "!" proves that the list came from the platform and not from a folder on disk.
    EXPECT_THAT(Utils::getSubDirs("templates"), ElementsAre("templates!"));
    util::FilePlatform::install(nullptr);
}

TEST_F(FilesTest, UniqueNames) {
    folder.write("img.png", "");
    folder.write("img-1.png", "");
    // "img" and "img-1" are taken, so the counter stops at 2. The result carries no extension.
    EXPECT_EQ(Utils::uniqueFileIn(folder.path(), "img", ".png"), "img-2");
    EXPECT_THAT(Utils::generateUniqueSubdir(folder.path()), testing::MatchesRegex("[0-9a-f]{24}"));
    // Two devices whose engines start with the same seed still name their projects apart: such a name becomes the
    // project's id on the service.
    engine::Random::fixSeed(7);
    const std::string first = Utils::generateUniqueSubdir(folder.path());
    engine::Random::fixSeed(7);
    EXPECT_NE(Utils::generateUniqueSubdir(folder.path()), first);
}

TEST_F(FilesTest, CopiesListsAndMovesTrees) {
    const FileTree tree{{"a", "1"}, {"sub/b", "22"}, {"sub/deep/c", ""}};
    for (const auto& [name, content] : tree) folder.write("from/" + name, content);
    // The link points to the folder that contains "from", so a copy that followed it would keep
    // finding itself.
    fs::create_directory_symlink(folder.path(), folder.path("from/loop"));

    EXPECT_TRUE(Utils::copyFiles(folder.path("from"), folder.path("copy")));
    EXPECT_EQ(readTree(folder.path("copy")), tree);
    // The link is listed like a file, while the real folder "sub" is left out.
    EXPECT_THAT(Utils::getFiles(folder.path("from")), ElementsAre("a", "loop"));
    EXPECT_THAT(Utils::getFilesV1(folder.path("from/sub"), true, false),
                ElementsAre(folder.path("from/sub/b"), folder.path("from/sub/deep/c")));
    // Files count with their length and nested folders with their own size: 2 bytes for "b", none
    // for "c", plus the entry "deep". The measured folder itself is not added.
    EXPECT_EQ(Utils::dirStorageInBytes(folder.path("copy/sub")), 2 + Utils::fileSize(folder.path("copy/sub/deep")));

    EXPECT_TRUE(Utils::moveFilesRecursive(folder.path("copy/"), folder.path("moved/")));
    EXPECT_EQ(readTree(folder.path("copy")), FileTree());
    // The folder is moved into the destination under its own name, hence "copy/moved".
    EXPECT_TRUE(Utils::moveDir(folder.path("moved/"), folder.path("copy/")));
    EXPECT_EQ(readTree(folder.path("copy/moved")), tree);

    // With a list, only the named entries are copied, and a name that does not exist is skipped
    // without failing the call. A missing source folder does fail, as the last check shows.
    EXPECT_TRUE(Utils::copyFiles(folder.path("from/"), folder.path("some/"), {"missing", "a"}));
    EXPECT_EQ(readTree(folder.path("some")), (FileTree{{"a", "1"}}));
    EXPECT_FALSE(Utils::copyFiles(folder.path("missing"), folder.path("none")));
}

TEST_F(FilesTest, RemovingFollowsNoLinkAndNoHostileName) {
    folder.write("keep/file", "x");
    folder.write("cache/sub/file", "x");
    fs::create_directory_symlink(folder.path("keep"), folder.path("cache/link"));

    // Followed literally, ".." would delete the whole test folder and "../keep" a sibling of the
    // cache.
    Utils::deleteSubDirs(folder.path("cache/"), {"", ".", "..", "../keep"});
    EXPECT_TRUE(fs::exists(folder.path("cache/sub/file")));
    // With false the folder is emptied but stays. The link inside it is removed without touching
    // "keep/file".
    EXPECT_TRUE(Utils::removeDir(folder.path("cache"), false));
    EXPECT_TRUE(fs::exists(folder.path("cache")));
    EXPECT_TRUE(Utils::removeDir(folder.path("cache")));
    EXPECT_EQ(readTree(folder.path()), (FileTree{{"keep/file", "x"}}));

    // A link in the tree's place goes as a link.
    fs::create_directory_symlink(folder.path("keep"), folder.path("linked"));
    // A trailing slash makes the system resolve the link to its target, so a careless removal
    // would empty "keep". Emptying through the link is refused; full removal takes away the link
    // alone.
    EXPECT_FALSE(Utils::removeDir(folder.path("linked/"), false));
    EXPECT_TRUE(Utils::removeDir(folder.path("linked/")));
    // symlink_status looks at the link itself, so a leftover link would be noticed whatever it
    // points to.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.path("linked"))));
    EXPECT_EQ(readTree(folder.path()), (FileTree{{"keep/file", "x"}}));
}

TEST_F(FilesTest, PrunesTheOldestFoldersButNeverTheExcludedOrFutureOnes) {
    makeDirAged("excluded", 4h);
    makeDirAged("b", 3h);
    makeDirAged("c", 2h);
    makeDirAged("a", 1h);
    folder.write("file", "x");
    // Newest first, by the modification times set above: 1, 2, 3 and 4 hours. The plain file is
    // not listed.
    EXPECT_THAT(Utils::getSubDirsOrderedByCreate(folder.path(), false), ElementsAre("a", "c", "b", "excluded"));

    // The excluded folder counts towards the limit of 2 although it is the oldest. That leaves one
    // place, which goes to "a", and both "b" and "c" are removed.
    Utils::limitSubdirsToMostRecentExcluding(folder.path(), "excluded", 2);
    EXPECT_THAT(Utils::getSubDirs(folder.path()), ElementsAre("a", "excluded"));
    // "a" is now dated an hour ahead and is the only folder not excluded, so there is nothing left
    // to delete and both remain.
    makeDirAged("a", -1h);
    Utils::deleteOldestDirInDir(folder.path(), "excluded");
    EXPECT_EQ(Utils::numDirsInDir(folder.path()), 2);
}

}
