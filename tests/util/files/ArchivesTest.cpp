/*
 * Installs, unpacks and makes zip archives in temporary folders, and compares the whole file tree
 * with what is expected afterwards. The rule behind most tests is all or nothing: an archive that
 * is bad, over its limits or too big for the disk leaves the tree as it was. The archives lie in
 * downloads and the installed files in disk, so reading disk shows stray files too.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "tests/engine/support/LogCapture.h"
#include "tests/engine/support/TempFolder.h"
#include "tests/util/support/DiskFaults.h"
#include "tests/util/support/FileTrees.h"
#include "util/Utils.h"

namespace {

namespace Utils = runtime::Utils;
using test::FileTree;
using test::readTree;
using util::installArchive;
using Mode = util::Installation::Mode;

class ArchivesTest : public testing::Test {
protected:
    ArchivesTest() {
        for (const auto& [name, content] : before) disk.write(name, content);
    }

    std::string archiveOf(const FileTree& entries) { return test::writeZip(downloads.path("new.zip"), entries); }

    // Tries the archive in both modes, since either could leave a part behind. Each refusal must
    // leave the tree as it began and log exactly one line.
    void expectRefused(const std::string& archive, util::Installation installation = {}) {
        for (const Mode mode : {Mode::Replace, Mode::Merge}) {
            const test::LogCapture log;
            installation.mode = mode;
            EXPECT_FALSE(installArchive(archive, target, installation));
            EXPECT_EQ(readTree(disk.path()), before);
            EXPECT_EQ(log.lines().size(), 1);
        }
    }

    test::TempFolder downloads;
    // Declared before target, whose initial value needs its path.
    test::TempFolder disk;
    const FileTree before{{"course/a", "old"}, {"course/own/progress", "mine"}, {"course/stale", "old"}};
    const std::string target = disk.path("course/");
    const std::string large = std::string(100'000, 'n');
};

TEST_F(ArchivesTest, UnzipMergesCreatesParentsAndSkipsNamesThatLeadOut) {
    const std::string archive = archiveOf({{"a", "new"},
                                           {"x/y/z", large},
                                           {"empty/", ""},
                                           {"../out", "!"},
                                           {"x/../../out", "!"},
                                           {disk.path("abs"), "!"}});
    // The three names that lead out of the target are skipped without failing the rest: the tree
    // below is that of the whole disk and shows no "out".
    EXPECT_TRUE(Utils::unzipAndDeleteZipFile(target, archive));

    EXPECT_EQ(
        readTree(disk.path()),
        (FileTree{
            {"course/a", "new"}, {"course/own/progress", "mine"}, {"course/stale", "old"}, {"course/x/y/z", large}}));
    // The tree lists files only, so the empty folder is looked for by itself.
    EXPECT_TRUE(Utils::dirExists(target + "empty"));
    EXPECT_FALSE(Utils::unzipAndDeleteZipFile(target, downloads.write("empty.zip", "")));
    // Both archives are gone, the one that failed to unpack included.
    EXPECT_EQ(readTree(downloads.path()), FileTree());
}

TEST_F(ArchivesTest, ReplacingSwapsInOneFolderOfTheArchiveAndKeepsWhatItIsToldTo) {
    const std::string archive = archiveOf({{"c1/a", "new"}, {"c1/own/progress", "theirs"}, {"c10/b", "other"}});
    const auto holdsA = [](const std::string& staged) { return Utils::readFile(staged + "a") == "new"; };
    // "c1" means that folder and not each name that begins so, which keeps c10/b out. The check
    // sees the new files before they are swapped in. The user's own progress wins over the
    // archive's, a name to keep that does not exist does no harm, and "stale", which the archive
    // lacks, goes.
    EXPECT_TRUE(installArchive(archive, target, {.folder = "c1", .verify = holdsA, .keep = {"own/progress", "none"}}));
    EXPECT_EQ(readTree(disk.path()), (FileTree{{"course/a", "new"}, {"course/own/progress", "mine"}}));

    // Works without a slash after the target, with one after the folder, and makes the missing
    // parents.
    EXPECT_TRUE(installArchive(archive, disk.path("not/there/yet"), {.folder = "c10/"}));
    EXPECT_EQ(readTree(disk.path("not")), (FileTree{{"there/yet/b", "other"}}));
}

TEST_F(ArchivesTest, ABadArchiveChangesNothing) {
    const FileTree entries{{"a", "new"}, {"z", "the last entry"}};
    expectRefused(downloads.path("missing.zip"));
    expectRefused(downloads.write("page.zip", "<html>"));
    expectRefused(downloads.write("cut.zip", Utils::readFile(archiveOf(entries)).substr(0, 100)));
    expectRefused(archiveOf(entries), {.folder = "absent/"});
    expectRefused(archiveOf(entries), {.verify = [](const std::string&) { return false; }});
    expectRefused(archiveOf({{"a", "new"}, {"a/b", "a file is in the way"}}));
    // Each part is short enough by itself, but the path in the archive has 130 + 1 + 129 = 260
    // characters.
    expectRefused(archiveOf({{"a", "new"}, {std::string(130, 'd') + '/' + std::string(129, 'f'), "long"}}));

    // Only the last entry is damaged, and the good one before it must not be installed either.
    test::damageFile(archiveOf(entries), "the last entry");
    expectRefused(downloads.path("new.zip"));

    // Unpacking over existing files keeps the same rule: "a" could be written, but stays old
    // because "own" cannot.
    EXPECT_FALSE(Utils::unzip(target, archiveOf({{"a", "new"}, {"own", "a folder is in the way"}})));
    EXPECT_EQ(readTree(disk.path()), before);
}

TEST_F(ArchivesTest, AnArchivePastItsLimitsIsRefusedWholeWhateverItClaims) {
    // 20 MiB that pack into some 20 KB: far more than a project's own pictures and sounds ever unpack to.
    const std::string bomb =
        test::writeZip(downloads.path("bomb.zip"), {{"a", "new"}, {"zeros", std::string(20 << 20, '\0')}}, true);
    // Shows that the size of the file itself would not give it away.
    ASSERT_LT(Utils::fileSize(bomb), 100'000);
    expectRefused(bomb);
    EXPECT_FALSE(Utils::unzipAndDeleteZipFile(target, bomb));
    EXPECT_EQ(readTree(disk.path()), before);

    const std::string archive = archiveOf({{"a", "new"}, {"b", large}, {"c/", ""}});
    // The folder "c/" counts as an entry, which makes three.
    expectRefused(archive, {.limits = {.entries = 2}});
    // The contents come to 100,003 bytes, three more than allowed.
    expectRefused(archive, {.limits = {.bytes = large.size(), .ratioFrom = 0}});
    // Past a few megabytes, an archive that packs far better than pictures and sounds do is refused too.
    const std::string packed = test::writeZip(downloads.path("packed.zip"), {{"b", large}}, true);
    expectRefused(packed, {.limits = {.ratioFrom = 0}});

    // With the usual limits the same archive passes: its 100,000 bytes are too few for the ratio
    // to be looked at, which the limit of 0 above forced.
    EXPECT_TRUE(installArchive(packed, target));
    // Exactly at its limits an archive is still accepted: three entries and 100,003 bytes.
    EXPECT_TRUE(installArchive(archive, target,
                               {.limits = {.entries = 3, .bytes = large.size() + 3, .ratio = 1, .ratioFrom = 0}}));
    EXPECT_EQ(readTree(disk.path()), (FileTree{{"course/a", "new"}, {"course/b", large}}));
}

TEST_F(ArchivesTest, AFullDiskChangesNothing) {
    const std::string archive = archiveOf({{"a", "new"}, {"z", large}});
    // Takes effect only now, as the archive itself needs more than the 50,000 bytes allowed here.
    // The small entry would fit and the large one does not.
    const test::FullDisk full(large.size() / 2);
    expectRefused(archive);
}

TEST_F(ArchivesTest, AProcessKilledWhileUnpackingChangesNothingAndIsClearedUpAfter) {
    const FileTree entries{{"a", "new"}, {"z", large}};
    const std::string archive = archiveOf(entries);
    // Runs in a child process, so the kill ends that one and the test can look at the disk it
    // leaves.
    EXPECT_EXIT((test::dieWhenWritingPast(large.size() / 2), installArchive(archive, target)),
                testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(Utils::readFile(target + "a"), "old");
    EXPECT_THAT(Utils::getSubDirs(disk.path()), testing::ElementsAre("course"));

    EXPECT_TRUE(installArchive(archive, target));
    // Reads the whole disk, so files left over from the killed run would show up here.
    EXPECT_EQ(readTree(disk.path()), (FileTree{{"course/a", "new"}, {"course/z", large}}));
}

TEST_F(ArchivesTest, WhatIsZippedUnzips) {
    const std::string archive = downloads.path("up.zip");
    disk.write("course/empty", "");
    std::filesystem::create_symlink(target + "a", target + "link");
    // Leaves out the empty file and the link, so neither p/empty nor p/link comes back below.
    // addToZip() does take that empty file when it is named, and a missing one counts as success
    // but adds nothing.
    EXPECT_TRUE(Utils::zip(target, "p/", archive));
    EXPECT_TRUE(Utils::addToZip(archive, disk.path("course"), "empty"));
    EXPECT_TRUE(Utils::addToZip(archive, disk.path("course"), "missing"));

    EXPECT_TRUE(Utils::unzip(downloads.path("out/"), archive));
    EXPECT_EQ(readTree(downloads.path("out")),
              (FileTree{{"empty", ""}, {"p/a", "old"}, {"p/own/progress", "mine"}, {"p/stale", "old"}}));
}

TEST_F(ArchivesTest, AFailedAdditionLeavesTheArchive) {
    const std::string archive = archiveOf({{"first", large}});
    const FileTree downloaded = readTree(downloads.path());
    const test::FullDisk full(large.size() / 2);
    EXPECT_FALSE(Utils::zip(target, "", archive));
    EXPECT_FALSE(Utils::addToZip(archive, target, "a"));
    EXPECT_FALSE(Utils::addToZip(downloads.path("no/folder.zip"), target, "a"));
    // The old archive is whole, and no half-written file or new folder lies beside it.
    EXPECT_EQ(readTree(downloads.path()), downloaded);
}

}
