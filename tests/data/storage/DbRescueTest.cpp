/*
 * Damages a small SQLite database, its journal or its path in several ways and checks what
 * DbRescue::checkAndMend reports and what it leaves on disk. The fixture builds the database in a
 * temporary folder, and the tests read the result back through short-lived connections of their
 * own. Where something is replaced or set aside, its old bytes must still be found under the name
 * in keptAs. A database that was rebuilt must pass SQLite's own check and be found whole by a
 * second call.
 */
#include "data/storage/DbRescue.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "tests/engine/support/TempFolder.h"
#include "util/Utils.h"

namespace data {
namespace {

namespace fs = std::filesystem;
namespace Utils = runtime::Utils;
using Found = DbRescue::Found;

// SQLite numbers its pages from 1, so the offset 6 * kPage used below is the start of page 7,
// which lies among the pages of t.
constexpr std::ptrdiff_t kPage = 4096;
constexpr int kRows = 200;

/// A connection of the test's own, beside the app's layer, as another program would open the file.
class Sqlite {
public:
    explicit Sqlite(const std::string& path) {
        if (sqlite3_open(path.c_str(), &m_pConnection) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
    }
    // A copy would hold the same handle, and the two destructors would close it twice.
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;
    ~Sqlite() { sqlite3_close(m_pConnection); }

    void run(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(m_pConnection, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            // SQLite allocated this text, so it is copied first, then freed, and only then does
            // the throw leave the function.
            const std::string message = error ? error : "";
            sqlite3_free(error);
            throw std::runtime_error(sql + ": " + message);
        }
    }
    /// The first column of the first row, or the error.
    std::string one(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_pConnection, sql.c_str(), -1, &statement, nullptr);
        // Taken right after the prepare: if the statement did not compile, `statement` is null,
        // both branches below are skipped and this message is the result.
        std::string text = sqlite3_errmsg(m_pConnection);
        if (statement && sqlite3_step(statement) == SQLITE_ROW) {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            // The column's text belongs to the statement and is gone after the finalize, so it is
            // copied here. A null pointer stands for an SQL NULL.
            text = value ? value : "NULL";
        } else if (statement) {
            // A query that ends without a row comes here too, so the caller gets SQLite's message
            // and not an empty text.
            text = sqlite3_errmsg(m_pConnection);
        }
        sqlite3_finalize(statement);
        return text;
    }

private:
    sqlite3* m_pConnection = nullptr;
};

/// Rows "1" to "count" after `from`, each some 100 bytes: a few dozen to a page.
void addRows(Sqlite& db, int from, int count) {
    // One transaction around all the inserts, since otherwise each would be committed to disk on
    // its own.
    db.run("begin");
    for (int id = from + 1; id <= from + count; ++id)
        db.run("insert into t(id,v) values(" + std::to_string(id) + ",'" +
               std::string(96, static_cast<char>('a' + id % 26)) + "')");
    db.run("commit");
}

class DbRescueTest : public testing::Test {
protected:
    DbRescueTest() {
        Sqlite db(file);
        // With autoincrement SQLite adds a table of its own, sqlite_sequence. It takes a page
        // before t does, so dropping the word would shift the page numbers that the tests rely on.
        db.run("create table prefs(id integer primary key autoincrement,name varchar(64),value varchar(256))");
        db.run("insert into prefs(name,value) values('user.token','t0ken')");
        db.run("create table t(id integer primary key,v text)");
        addRows(db, 0, kRows);
        // After the rows, so that those of t lie on pages 5 to 10 one after another.
        db.run("create index t_v on t(v)");
    }

    /// What is kept aside holds the user's token, as the database does.
    static bool isPrivate(const std::string& path) {
        // The nine permission bits must be exactly read and write for the owner; a single bit for
        // the group or for others fails the check.
        return (fs::status(path).permissions() & fs::perms::all) == (fs::perms::owner_read | fs::perms::owner_write);
    }
    // Not a passive look: the first read through a new connection plays back a hot journal that
    // lies beside the file.
    static std::string check(const std::string& path) { return Sqlite(path).one("pragma quick_check"); }
    /// -1 when they do not read.
    static int rows(const std::string& path, const std::string& where = "1") {
        const std::string text = Sqlite(path).one("select count(*) from t where " + where);
        // An error message does not start with a digit, so from_chars leaves the -1 in place.
        int count = -1;
        std::from_chars(text.data(), text.data() + text.size(), count);
        return count;
    }

    /// The journal that a process killed in the middle of `sql` leaves beside a copy of the file, as it was then.
    void leaveJournalOfAKilledWrite(const std::string& from, const std::string& to, const std::string& sql) {
        Sqlite db(from);
        // A small cache spills the write into the file before its end, as a long write does.
        db.run("pragma cache_size=2");
        db.run("begin");
        db.run(sql);
        // Both files are copied while the transaction is still open. The rollback below restores
        // the pages of `from` and removes its journal, so a copy made later would show no trace of
        // the write.
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
        fs::copy_file(from + "-journal", to + "-journal", fs::copy_options::overwrite_existing);
        db.run("rollback");
    }

    test::TempFolder folder;
    // Has to stay below `folder`: members are initialised in the order of their declaration, and
    // this path is taken from it.
    const std::string file = folder.path("userdata.dat");
};

TEST_F(DbRescueTest, AWholeFileOrNoneIsLeftAsItIs) {
    const std::string before = Utils::readFile(file);
    EXPECT_EQ(DbRescue::checkAndMend(file).found, Found::Whole);
    EXPECT_EQ(Utils::readFile(file), before);
    // A path with nothing there must stay empty, although opening it through SQLite could create a
    // database.
    EXPECT_EQ(DbRescue::checkAndMend(folder.path("none.dat")).found, Found::Nothing);
    EXPECT_FALSE(fs::exists(folder.path("none.dat")));
}

TEST_F(DbRescueTest, ADamagedFileIsKeptAsideAndMadeAnewWithWhatStillReads) {
    struct Case {
        std::string_view what;
        std::function<void(std::string&)> damage;
        int least;  ///< of the rows of t that come back
        int most;
        bool tokenKept;
    };
    // Half a file still has its first pages, so the token and the first rows survive the cut.
    // SQLite's file header is 100 bytes long and the schema follows it, so junk from there on
    // hides every table. For the overwritten page the bounds are 200 - 39 = 161 and 199 rows.
    const Case cases[] = {
        {"emptied", [](std::string& bytes) { bytes.clear(); }, 0, 0, false},
        {"cut in half", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }, 1, kRows - 1, true},
        {"junk after its header", [](std::string& bytes) { std::fill(bytes.begin() + 100, bytes.end(), 'j'); }, 0, 0,
         false},
        // The 39 rows of that page go, and no more.
        {"a page in the middle overwritten",
         [](std::string& bytes) { std::fill_n(bytes.begin() + 6 * kPage, kPage, 'j'); }, kRows - 39, kRows - 1, true},
    };
    const std::string whole = Utils::readFile(file);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::string damaged = whole;
        test.damage(damaged);
        // Cleared for each case, so that a file kept aside by the case before cannot be taken for
        // this one's.
        fs::remove_all(folder.path("kept"));
        fs::create_directories(folder.path("kept"));
        const std::string path = folder.path("kept/userdata.dat");
        folder.write("kept/userdata.dat", damaged);
        // SQLite itself takes an empty file for a new database.
        ASSERT_TRUE(damaged.empty() || check(path) != "ok");

        const DbRescue::Outcome outcome = DbRescue::checkAndMend(path);
        ASSERT_EQ(outcome.found, Found::Rebuilt);
        EXPECT_THAT(outcome.keptAs, testing::StartsWith(path + ".damaged-"));
        // Compared byte for byte with the damage made above: the old file must be set aside before
        // anything in it is changed.
        EXPECT_EQ(Utils::readFile(outcome.keptAs), damaged);
        EXPECT_TRUE(isPrivate(outcome.keptAs));
        EXPECT_EQ(check(path), "ok");

        Sqlite db(path);
        // The rebuilt database carries a record of its own rebuild, with the bare file name of
        // what was kept and not its full path.
        EXPECT_EQ(db.one("select count(*) from rebuilds"), "1");
        EXPECT_EQ(db.one("select kept_as from rebuilds"), fs::path(outcome.keptAs).filename().string());
        // Without the row, or even without the table, `one` gives a message in place of the token,
        // so the comparison is false and no separate check is needed.
        EXPECT_EQ(db.one("select value from prefs where name='user.token'") == "t0ken", test.tokenKept);
        // Where no row is expected, t itself may be missing and `rows` would give -1, so the
        // counts are left out.
        if (test.most > 0) {
            const int carried = rows(path);
            EXPECT_GE(carried, test.least);
            EXPECT_LE(carried, test.most);
            // Each row whole, and the index made again over them.
            EXPECT_EQ(rows(path, "length(v)=96"), carried);
            EXPECT_EQ(db.one("select count(*) from sqlite_master where name='t_v'"), "1");
        }
        // Made whole, it is left alone at the next start.
        EXPECT_EQ(DbRescue::checkAndMend(path).found, Found::Whole);
    }
}

TEST_F(DbRescueTest, ARowPastADamagedPageIsFoundAgain) {
    std::string bytes = Utils::readFile(file);
    std::fill_n(bytes.begin() + 6 * kPage, kPage, 'j');
    folder.write("userdata.dat", bytes);
    ASSERT_EQ(DbRescue::checkAndMend(file).found, Found::Rebuilt);
    // Page 7 lies between the two: row 1 is on the first of t's leaf pages and row 200 on the
    // last. A rescue that stopped at the first page it could not read would lose the second.
    EXPECT_EQ(rows(file, "id=1"), 1);
    EXPECT_EQ(rows(file, "id=" + std::to_string(kRows)), 1);
}

TEST_F(DbRescueTest, AJournalThatAKilledWriteLeftIsPlayedBack) {
    const std::string copy = folder.path("copy.dat");
    // The copy is left with pages of an unfinished write to both tables, and only its journal can
    // bring the old ones back.
    leaveJournalOfAKilledWrite(file, copy, "update t set v='changed'; delete from prefs");
    // With an empty journal there would be nothing to play back, and the checks below would prove
    // little.
    ASSERT_GT(fs::file_size(copy + "-journal"), 0U);

    EXPECT_EQ(DbRescue::checkAndMend(copy).found, Found::Whole);
    EXPECT_EQ(rows(copy, "v='changed'"), 0);
    EXPECT_EQ(rows(copy), kRows);
    EXPECT_EQ(Sqlite(copy).one("select value from prefs"), "t0ken");
    // A played back journal must not stay, or it would be applied again to later contents.
    EXPECT_FALSE(fs::exists(copy + "-journal"));
}

TEST_F(DbRescueTest, AJournalFromAnOlderCopyIsSetAsideAndTheFileKeptAsItIs) {
    // The journal of an older, smaller copy, and then the file grows on.
    const std::string older = folder.path("older.dat");
    const std::string journal = folder.path("journal");
    fs::copy_file(file, older);
    // Only the journal of this killed write is wanted; the database copied with it is not used.
    leaveJournalOfAKilledWrite(older, older + ".killed", "delete from t");
    fs::rename(older + ".killed-journal", journal);
    {
        Sqlite db(file);
        // Adds the ids 201 to 800, so the file now holds 4 * kRows = 800 rows while the journal
        // knows of 200.
        addRows(db, kRows, 3 * kRows);
        db.run("update prefs set value='newer'");
    }
    const std::string newest = Utils::readFile(file);

    // Played back, it would damage the file or take rows away.
    const std::string trial = folder.path("trial.dat");
    fs::copy_file(file, trial);
    fs::copy_file(journal, trial + "-journal");
    // A journal also records how large the database was, and playback cuts the file back to that
    // size. Either the check fails or the count is no longer 800, which shows that this journal
    // really is harmful here.
    EXPECT_TRUE(check(trial) != "ok" || rows(trial) != 4 * kRows);

    fs::copy_file(journal, file + "-journal");
    const DbRescue::Outcome outcome = DbRescue::checkAndMend(file);
    // Here the journal is what gets set aside, with its bytes intact, and the database must stay
    // the same to the last byte.
    EXPECT_EQ(outcome.found, Found::StaleJournal);
    EXPECT_THAT(outcome.keptAs, testing::StartsWith(file + "-journal.stale-"));
    EXPECT_EQ(Utils::readFile(outcome.keptAs), Utils::readFile(journal));
    EXPECT_TRUE(isPrivate(outcome.keptAs));
    EXPECT_FALSE(fs::exists(file + "-journal"));
    EXPECT_EQ(Utils::readFile(file), newest);
    EXPECT_EQ(rows(file), 4 * kRows);
    EXPECT_EQ(Sqlite(file).one("select value from prefs"), "newer");
}

TEST_F(DbRescueTest, AFolderOrALinkInTheFilesPlaceIsKeptAsideAndAFileMadeInItsPlace) {
    const std::string elsewhere = folder.path("elsewhere.dat");
    fs::copy_file(file, elsewhere);
    const std::string before = Utils::readFile(elsewhere);
    struct Case {
        std::string_view what;
        std::function<void(const std::string&)> make;
        fs::file_type kept;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& path) { fs::create_directories(path + "/inside"); },
         fs::file_type::directory},
        {"a link that leads nowhere", [&](const std::string& path) { fs::create_symlink(folder.path("gone"), path); },
         fs::file_type::symlink},
        {"a link to a database elsewhere", [&](const std::string& path) { fs::create_symlink(elsewhere, path); },
         fs::file_type::symlink},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        fs::remove_all(folder.path("kept"));
        fs::create_directories(folder.path("kept"));
        const std::string path = folder.path("kept/userdata.dat");
        test.make(path);

        const DbRescue::Outcome outcome = DbRescue::checkAndMend(path);
        ASSERT_EQ(outcome.found, Found::Rebuilt);
        EXPECT_THAT(outcome.keptAs, testing::StartsWith(path + ".damaged-"));
        // symlink_status looks at the link itself. With status, the link to a database would count
        // as a regular file, and the one that leads nowhere as not found.
        EXPECT_EQ(fs::symlink_status(outcome.keptAs).type(), test.kept);
        EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::regular);
        EXPECT_EQ(check(path), "ok");
        EXPECT_EQ(Sqlite(path).one("select count(*) from rebuilds"), "1");
        // Creating the new file through the dangling link would have made its target appear.
        EXPECT_FALSE(fs::exists(folder.path("gone")));
        // The database behind a link is whole, yet it must be neither used in place nor written
        // to.
        EXPECT_EQ(Utils::readFile(elsewhere), before);
        EXPECT_EQ(DbRescue::checkAndMend(path).found, Found::Whole);
    }
    EXPECT_TRUE(DbRescue::rebuiltInThisProcess());
}

TEST_F(DbRescueTest, AFileThatAnotherProgramHoldsIsWaitedForAndNeverMadeAnew) {
    // The child sends one byte through this pipe once it holds the lock and has deleted the rows.
    // Without it the parent might look before the lock is taken and find the file whole.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t writer = fork();
    if (writer == 0) {
        // Another program in the middle of a long write.
        Sqlite db(file);
        db.run("begin exclusive");
        db.run("delete from t");
        const char done = 1;
        std::ignore = write(ready[1], &done, 1);
        // The child waits here until it is killed. It must not run on into the parent's checks,
        // nor into the destructors that would remove the shared folder.
        pause();
        _exit(0);
    }
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    const std::string before = Utils::readFile(file);

    // A locked file cannot be judged, so it is reported as busy, with its bytes unchanged and
    // nothing set aside.
    EXPECT_EQ(DbRescue::checkAndMend(file).found, Found::Busy);
    EXPECT_EQ(Utils::readFile(file), before);
    EXPECT_THAT(Utils::getFilesV1(folder.path(""), false, false),
                testing::Not(testing::Contains(testing::HasSubstr("damaged"))));

    // It ended in the middle: its journal is played back at the next start, and nothing was lost.
    kill(writer, SIGKILL);
    // kill only sends the signal; after waitpid the child has ended and its locks are released.
    waitpid(writer, nullptr, 0);
    EXPECT_EQ(DbRescue::checkAndMend(file).found, Found::Whole);
    // The delete was never committed, so all 200 rows are back.
    EXPECT_EQ(rows(file), kRows);
}

}
}
