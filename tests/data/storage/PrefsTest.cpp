/*
 * Checks the settings store in its two layers, the values in memory and the rows of the prefs
 * table. The fixture gives a test its own data folder, and restarted() loads memory from the table
 * again, so a check after it tells what really reached the disk. Other tests fill the disk, kill
 * the process, damage the file or take the path away. They check that the old rows survive, that
 * memory goes on working and that failures are reported.
 */
#include "data/storage/Prefs.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <stdexcept>
#include <thread>

#include "data/storage/DbGuard.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/java/StaticMethods.h"
#include "platform/CppUtil.h"
#include "platform/VexlorJavaBridge.h"
#include "tests/engine/support/LogCapture.h"
#include "tests/engine/support/TempFolder.h"
#include "tests/util/support/DiskFaults.h"
#include "util/Utils.h"

namespace data {
namespace {

namespace Utils = runtime::Utils;
using namespace std::chrono_literals;
using Write = Prefs::Write;

class PrefsTest : public testing::Test {
protected:
    // Only the path is set here. The store is first opened by a test's own prefs() call, so a test
    // can put a damaged file or a folder in its place before that.
    PrefsTest() { engine::FileUtils::sharedInstance()->setWritablePath(folder.path()); }

    static Prefs& prefs() { return *Prefs::prefs(); }
    /// As the next start would find them.
    static Prefs& restarted() {
        // sync drops what is only in memory and brings back rows that were removed only there. It
        // returns false when the table cannot be read.
        EXPECT_TRUE(prefs().sync());
        return prefs();
    }
    static size_t rowCount() {
        const auto rows = DbGuard()->select("select id from prefs");
        if (!rows) throw std::runtime_error("cannot count the rows");
        return rows->size();
    }

    test::TempFolder folder;
    // Declared after `folder`, whose path it needs when the members are initialised.
    const std::string file = folder.path("_docs/userdata.dat");
    const std::string large = std::string(100'000, 'n');
};

TEST_F(PrefsTest, TheFirstStartCreatesTheTableAndTheInstallIdSurvives) {
    EXPECT_EQ(restarted().getValue("app.version"), "14");
    EXPECT_EQ(prefs().findValue("server.message"), "");
    EXPECT_TRUE(Utils::fileExists(file));
    // The first start fills in eight rows of its own; the other row counts below start from this
    // number.
    EXPECT_EQ(rowCount(), 8);

    int issued = 0;
    engine::java::defineStatic(cppVexlorHelper.classPath(), "getUUID", [&] { return std::to_string(++issued); });
    EXPECT_EQ(CppUtil::getGUID(), "1");
    restarted();
    EXPECT_EQ(CppUtil::getGUID(), "1");
}

TEST_F(PrefsTest, AnotherDataFolderHasItsOwnValues) {
    prefs().setValue("first", "here");
    prefs().setValue("unsaved", "here", Write::Memory);

    const test::TempFolder other;
    engine::FileUtils::sharedInstance()->setWritablePath(other.path());
    EXPECT_FALSE(prefs().hasKey("first"));
    // This value was only in memory, so changing the path must also drop the memory of the folder
    // before.
    EXPECT_FALSE(prefs().hasKey("unsaved"));
    EXPECT_EQ(prefs().getValue("app.version"), "14");
    prefs().setValue("second", "there");

    engine::FileUtils::sharedInstance()->setWritablePath(folder.path());
    EXPECT_EQ(prefs().getValue("first"), "here");
    EXPECT_FALSE(prefs().hasKey("second"));
}

TEST_F(PrefsTest, ValuesReadBackAsTheyWereWritten) {
    prefs().setValue("zeros", "007");
    prefs().setValue("large", large);
    // Past the range of 32 bits, as the next value is past that of a signed 64-bit number.
    prefs().setLongValue("long", -5'000'000'000);
    prefs().setUnsignedLongValue("top", UINT64_MAX);
    // The argument holds a format mark and a quote. The key must become "usn.%s' or 1": the
    // inserted text is not formatted again, and the quote does not end the SQL text.
    prefs().setValueForFormattedKey("usn.%s", "%s' or 1", 3);
    prefs().setValue("word", "True");
    restarted();

    EXPECT_EQ(prefs().getValue("zeros"), "007");
    EXPECT_EQ(prefs().getValue("large"), large);
    EXPECT_EQ(prefs().getLongValue("long"), -5'000'000'000);
    EXPECT_EQ(prefs().getUnsignedLongValue("top"), UINT64_MAX);
    EXPECT_EQ(prefs().getIntValue("usn.%s' or 1"), 3);
    // The fallback is for a missing key only. "True" is present but is not a number, so it gives 0
    // and not 7, and as a bool it gives false.
    EXPECT_EQ(prefs().getIntValue("word", 7), 0);
    EXPECT_FALSE(prefs().getBoolValue("word", true));
    EXPECT_TRUE(prefs().getBoolValue("absent", true));
}

TEST_F(PrefsTest, EachWayOfWritingReachesTheTableWhenItShould) {
    prefs().setValue("lost", 1, Write::Memory);
    // Compared with the value in memory, 1 is no different, so nothing is written and the key is
    // lost at the restart.
    prefs().setValueIfDifferent("lost", 1);
    prefs().setValue("saved", 1);
    prefs().setValueIfDifferent("saved", 2);
    EXPECT_FALSE(restarted().hasKey("lost"));
    EXPECT_EQ(prefs().getIntValue("saved"), 2);

    prefs().setValue("carried", 1, Write::Memory);
    // Removes the key from memory only; its row stays in the table and is found again after the
    // restart.
    prefs().removeValue("saved", false);
    // A flush writes everything still waiting in memory, so "carried" reaches the table along with
    // this key.
    prefs().setValue("flushed", 1, Write::Flush);
    EXPECT_TRUE(restarted().hasKey("carried"));
    EXPECT_TRUE(prefs().hasKey("saved"));

    prefs().removeValue("saved");
    EXPECT_FALSE(restarted().hasKey("saved"));
    // The eight rows of the first start, plus "carried" and "flushed".
    EXPECT_EQ(rowCount(), 10);
}

TEST_F(PrefsTest, AFullDiskIsReportedAndTheNextFlushCatchesUp) {
    prefs().setValue("key", "old");
    {
        // Half the size of `large`, so the write begins and then fails part way.
        const test::FullDisk disk(large.size() / 2);
        EXPECT_FALSE(prefs().setValue("key", large));
    }
    // The table still has the old value while memory already holds the new one, which is what lets
    // the flush below write it once there is room.
    EXPECT_EQ(DbGuard()->execRaw("select value from prefs where name='key'"), Db::RawRow{"old"});
    EXPECT_TRUE(prefs().flush());
    EXPECT_EQ(restarted().getValue("key"), large);
}

TEST_F(PrefsTest, AProcessKilledWhileFlushingLeavesEveryOldValue) {
    prefs().setValue("a", "old");
    prefs().setValue("a", "new", Write::Memory);
    // The statement runs in a child process, where the limit is set before the write starts. The
    // parent's memory never gets "z", and the file is left as the killed child had it.
    EXPECT_EXIT((test::dieWhenWritingPast(large.size() / 2), prefs().setValue("z", large, Write::Flush)),
                testing::KilledBySignal(SIGKILL), "");

    // The flush had both "a" and "z" to write. Had they been committed one by one, "a" could read
    // "new" here.
    EXPECT_EQ(restarted().getValue("a"), "old");
    EXPECT_FALSE(prefs().hasKey("z"));
    EXPECT_EQ(DbGuard()->execRaw("pragma integrity_check"), Db::RawRow{"ok"});
}

TEST_F(PrefsTest, AFileDamagedAtStartIsKeptAsideAndANewOneTakesItsPlace) {
    folder.write("_docs/userdata.dat", large);
    const test::LogCapture log;
    EXPECT_TRUE(prefs().setValue("token", "secret"));
    EXPECT_EQ(restarted().getValue("token"), "secret");
    EXPECT_EQ(restarted().getValue("app.version"), "14");

    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path("_docs")))
        if (entry.path().filename().string().starts_with("userdata.dat.damaged-")) kept.push_back(entry.path());
    // One kept file after two restarts: the new database is sound, so it is not set aside in turn.
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_EQ(Utils::readFile(kept.front()), large);
    EXPECT_THAT(log.lines(), testing::Contains(testing::HasSubstr("damaged; kept as")));
    // A stored value may be private, so it must not appear in the log, not even when something
    // fails.
    EXPECT_THAT(log.lines(), testing::Each(testing::Not(testing::HasSubstr("secret"))));
}

TEST_F(PrefsTest, AFileDamagedWhileTheAppRunsIsReportedAndLeftAloneWhileTheMemoryWorksOn) {
    // Opens the store while the file is still good, so the damage below comes after the check made
    // at the start.
    prefs();
    folder.write("_docs/userdata.dat", large);
    const test::LogCapture log;
    EXPECT_FALSE(prefs().setValue("token", "secret"));
    // A sync that cannot read the table must leave memory alone, or the token would be gone on the
    // next line.
    EXPECT_FALSE(prefs().sync());
    EXPECT_EQ(prefs().getValue("token"), "secret");
    EXPECT_EQ(Utils::readFile(file), large);
    EXPECT_THAT(log.lines(), testing::Contains(testing::HasSubstr("not a database")));
    EXPECT_THAT(log.lines(), testing::Each(testing::Not(testing::HasSubstr("secret"))));
}

TEST_F(PrefsTest, AFolderInTheFilesPlaceIsKeptAsideAtStartAndReportedLater) {
    // The inner folder makes sure that the one in the file's place is not empty, so it cannot
    // simply be removed as an empty folder could.
    std::filesystem::create_directories(file + "/inside");
    EXPECT_TRUE(restarted().setValue("key", 1));
    EXPECT_EQ(restarted().getIntValue("key"), 1);
    EXPECT_THAT(Utils::getSubDirs(folder.path("_docs")),
                testing::ElementsAre(testing::StartsWith("userdata.dat.damaged-")));

    // Once the app runs, the file is not checked again.
    std::filesystem::remove(file);
    std::filesystem::create_directories(file);
    const test::LogCapture log;
    EXPECT_FALSE(prefs().setValue("key", 2));
    EXPECT_THAT(log.lines(), testing::Contains("******Problem opening database"));
}

TEST_F(PrefsTest, WithNoWritablePathNothingIsWrittenWhereTheProgramRuns) {
    const test::TempFolder startedIn;
    const std::filesystem::path before = std::filesystem::current_path();
    // An empty path put before a file name gives a relative one, which would land in the current
    // folder. Moving to an empty folder makes such a write visible.
    std::filesystem::current_path(startedIn.path());
    engine::FileUtils::sharedInstance()->setWritablePath("");

    const test::LogCapture log;
    EXPECT_FALSE(prefs().sync());
    EXPECT_FALSE(prefs().setValue("key", "kept"));
    EXPECT_FALSE(prefs().flush());
    EXPECT_EQ(prefs().getValue("key"), "kept");
    // Each of these folders is built on the missing path, so creating a folder or a file under it
    // has to fail too.
    for (const std::string& dir :
         {CppUtil::getUserDataDir(), CppUtil::getAppSupportDir(), CppUtil::getCacheDir(), CppUtil::getTempDir()}) {
        EXPECT_FALSE(Utils::makeDirs(dir + "projects/")) << dir;
        EXPECT_FALSE(Utils::write(dir + "file", "bytes")) << dir;
    }
    EXPECT_THAT(log.lines(), testing::Contains("******Problem opening database"));
    EXPECT_TRUE(std::filesystem::is_empty(startedIn.path()));

    // The current folder belongs to the whole process. It is put back before `startedIn` is
    // deleted and before other tests run.
    std::filesystem::current_path(before);
    engine::FileUtils::sharedInstance()->setWritablePath(folder.path());
    // The value set without a path lived in memory only and is not carried into the real folder.
    EXPECT_FALSE(restarted().hasKey("key"));
    EXPECT_TRUE(Utils::fileExists(file));
}

TEST_F(PrefsTest, TwoThreadsLoseNothing) {
    const auto write = [](const std::string& name) {
        for (int number = 0; number < 10; ++number) {
            EXPECT_TRUE(prefs().setValueForFormattedKey(name + ".%s", std::to_string(number), number));
            EXPECT_TRUE(prefs().setValue("shared", name, Write::Flush));
        }
    };
    // Neither thread has opened the store yet, so the two may also meet in the first start, which
    // must fill in its rows only once.
    std::thread seeding(write, "seeding");
    write("main");
    seeding.join();

    // Which thread wrote last is left open; memory and table only have to agree on it.
    const std::string winner = prefs().getValue("shared");
    EXPECT_EQ(restarted().getValue("shared"), winner);
    // Eight rows from the first start, ten keys from each thread and one for "shared", 29 in all.
    // A second row for the shared key would raise the count.
    EXPECT_EQ(rowCount(), 8 + 20 + 1);
}

TEST_F(PrefsTest, TheSkewMovesTheServiceClock) {
    engine::Clock::takeOver(1000s);
    prefs().setSkew(-30);
    EXPECT_EQ(Utils::nowInSecondsSkewed(), 970);
    // Removed from memory only, so the clock reads 1000 until the restart brings back the -30 from
    // the table.
    prefs().removeValue("sync.timeskew", false);
    EXPECT_EQ(Utils::nowInSecondsSkewed(), 1000);
    restarted();
    EXPECT_EQ(Utils::nowInSecondsSkewed(), 970);

    // A clock twenty years ahead, past what 32 bits of seconds hold, with no skew from the service to mend it.
    prefs().removeValue("sync.timeskew");
    engine::Clock::takeOver(2'400'000'000s);
    EXPECT_EQ(Utils::nowInSecondsSkewed(), 2'400'000'000);
    EXPECT_EQ(Utils::toServiceClock(2'400'000'100), 2'400'000'100);
    EXPECT_EQ(Utils::nowInSecondsAsString(), "2400000000");
    prefs().setSkew(-631'152'000);
    // 2,400,000,000 - 631,152,000 = 1,768,848,000: the skew takes off 7305 days, which is twenty
    // years.
    EXPECT_EQ(Utils::nowInSecondsSkewed(), 1'768'848'000);
}

TEST_F(PrefsTest, TheOverrideStandsInForTheEdition) {
    Prefs::setAppIdOverride(Prefs::kSchoolApp);
    EXPECT_TRUE(prefs().isSchoolApp());
    EXPECT_TRUE(prefs().isUnknownApp());
    // An id set under the override does not show through; it counts once the override is cleared.
    prefs().setAppId(Prefs::kHomeApp);
    EXPECT_FALSE(prefs().isHomeApp());
    // The override is set through static calls and not on this test's folder, so it has to be
    // cleared here or it could reach later tests.
    Prefs::clearAppIdOverride();
    EXPECT_TRUE(prefs().isHomeApp());
}

TEST_F(PrefsTest, ANewUserStartsAfreshUntilTheNextStart) {
    prefs().setNumMyProjectsRequested(9);
    prefs().setValue("home.activity", 2);
    Prefs::onUserChanged();
    // The count is forgotten in memory, so the caller's default of 5 is used; its row stays, and
    // the restart brings back the 9. "home.activity" reads "0" even after the restart.
    EXPECT_EQ(prefs().getNumMyProjectsRequested(5), 5);
    EXPECT_EQ(restarted().getNumMyProjectsRequested(5), 9);
    EXPECT_EQ(prefs().getValue("home.activity"), "0");
}

TEST_F(PrefsTest, StoredTextsMapToStates) {
    EXPECT_TRUE(prefs().requiresAttribution());
    prefs().setValue("atrb.state", 7);
    EXPECT_EQ(prefs().getAttributionStateAsString(), "drct");
    prefs().setAppLanguage("es");
    // The bare language is read back with a region added.
    EXPECT_EQ(prefs().getAppLanguage(), "es-MX");
    prefs().setMyActivityType(ActivityType::MinecraftMod);
    // Stored is not kept as a type of its own: setting it leaves the earlier choice as it was.
    prefs().setMyActivityType(ActivityType::Stored);
    EXPECT_EQ(prefs().getMyActivityType(), ActivityType::MinecraftMod);
}

TEST_F(PrefsTest, RemembersTheLatest24ClassProjects) {
    for (int number = 1; number <= 25; ++number) prefs().setSeenClassProjectId(std::to_string(number));
    // The 25th id pushes out the oldest, which leaves 2 to 25.
    EXPECT_FALSE(prefs().hasSeenClassProjectId("1"));
    EXPECT_TRUE(prefs().hasSeenClassProjectId("2"));
    EXPECT_TRUE(prefs().hasSeenClassProjectId("25"));
}

TEST_F(PrefsTest, AsksForTheMinecraftFolderSevenTimesAndThreeAfterAGrant) {
    const auto refuseUntilLeftAlone = [] {
        int asked = 0;
        // Each pass asks and is refused, until the store itself says to stop; the number of passes
        // is the allowance.
        for (; prefs().okToAskForMCPermissions(); ++asked) prefs().setOkToAskForMCPermisions(false);
        return asked;
    };
    EXPECT_EQ(refuseUntilLeftAlone(), 7);
    prefs().setOkToAskForMCPermisions(true);
    // A grant opens the questions again after the seven refusals, but with a smaller allowance.
    EXPECT_EQ(refuseUntilLeftAlone(), 3);
}

}
}
