/*
 * Exercises the database layer through DbGuard: how values pass in and out, what writes report,
 * how long a pending query lives, and how transactions and a full disk are handled. The fixture
 * sets the writable path before it takes its first guard, because the database file is placed
 * under that path, and then fills a small table. Several tests keep a guard while the helpers take
 * more of them, so holders on one thread must be able to nest.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <stdexcept>
#include <thread>

#include "data/storage/DbGuard.h"
#include "engine/core/FileUtils.h"
#include "tests/engine/support/LogCapture.h"
#include "tests/engine/support/TempFolder.h"
#include "tests/util/support/DiskFaults.h"

namespace data {
namespace {

namespace fs = std::filesystem;
using runtime::BlockValue;
using testing::ElementsAre;
using testing::StartsWith;

class DbTest : public testing::Test {
protected:
    DbTest() {
        engine::FileUtils::sharedInstance()->setWritablePath(folder.path());
        const DbGuard db;
        // The column v has no declared type, so SQLite stores a bound value without converting it.
        db->run("create table t(id integer primary key, v)");
        db->run("insert into t(v) values('a'),('b'),('c')");
    }

    static int rowCount() {
        const std::optional<DbRow> row = DbGuard()->exec("select count(*) from t");
        // Keeps a failed count apart from an empty table, which would give 0.
        if (!row) throw std::runtime_error("cannot count the rows");
        return (*row)["count(*)"].getInteger();
    }
    static bool insert(const DbValue& value) { return DbGuard()->run("insert into t(v) values(?)", {value}); }

    test::TempFolder folder;
};

TEST_F(DbTest, ValuesKeepTheirTypes) {
    const DbGuard db;
    const DbRow row = db->exec("select ? t, ? e, ? d, ? b, ? l, x'00' blob, 4294967301 wide",
                               {"it's", "", 0.1, true, BlockValue::createList()})
                          .value();
    EXPECT_EQ(row["t"].textView(), "it's");
    EXPECT_TRUE(row["e"].isText());
    EXPECT_EQ(row["d"].getDouble(), 0.1);
    EXPECT_TRUE(row["b"].isSame(1));
    // A number past 32 bits, such as a time after 2038, comes back whole, never cut to its low bits.
    EXPECT_EQ(wholeNumberOf(row["wide"]), 4'294'967'301);
    EXPECT_EQ(wholeNumberOf((*db->exec("select ? wide", {wholeNumberArg(-4'294'967'301)}))["wide"]), -4'294'967'301);
    // A list, a blob and a column that is not in the row all read as nil.
    for (const char* column : {"l", "blob", "absent"}) EXPECT_TRUE(row[column].isNil()) << column;

    const Db::RawArgs values{7, 2.5, "x", DbValue()};
    EXPECT_EQ(db->execRaw("select ?,?,?,?", values), values);
}

TEST_F(DbTest, WritesTellWhatTheyDid) {
    const DbGuard db;
    // False although the insert succeeds, since exec answers with a row and an insert gives none;
    // the new id shows that it worked.
    EXPECT_FALSE(db->exec("insert into t(v) values(?)", {"d"}));
    EXPECT_EQ(db->lastRowId(), 4);
    EXPECT_TRUE(db->run("update t set v='x' where id>?", {2}));
    // The rows with ids 3 and 4 match.
    EXPECT_EQ(db->changes(), 2);
    EXPECT_EQ(db->execAndReturnResultSet("select v from t where v=?", {"x"}).size(), 2);

    const test::LogCapture log;
    EXPECT_FALSE(db->run("insert into t(id) values(1)"));
    // A failed write resets the count, so the 2 from before does not linger.
    EXPECT_EQ(db->changes(), 0);
    EXPECT_FALSE(db->query("select v from absent"));
    EXPECT_FALSE(db->nextRow());
    EXPECT_THAT(log.lines(), ElementsAre(StartsWith("ERROR: constraint failed"), StartsWith("ERROR: SQL logic")));
}

TEST_F(DbTest, APendingQuerySurvivesOtherHoldersAndOtherThreads) {
    const DbGuard db;
    db->query("select v from t order by id");
    EXPECT_EQ(db->nextRow().value_or(DbRow())["v"].getString(), "a");

    EXPECT_TRUE(insert("d"));
    // The guard held above must not shut out other threads, or this join would never return. Row 5
    // is written there, yet lastRowId below still gives this thread's 4.
    std::thread([] { DbGuard()->exec("insert into t(v) values('e')"); }).join();
    EXPECT_EQ(db->nextRow().value_or(DbRow())["v"].getString(), "b");
    EXPECT_EQ(db->lastRowId(), 4);

    db->exec("select 1");
    // Two rows or more were still to come, but another exec by the same holder ends the pending
    // query.
    EXPECT_FALSE(db->nextRow());
}

TEST_F(DbTest, TheLastCloseEndsTheConnectionAndItsQuery) {
    Db::close("never opened");
    Db* db = Db::open(Db::kUserData);
    db->run("create temporary table mine(v)");
    db->query("select v from t");
    db->nextRow();
    // A temporary table is visible only to the connection that made it, so this guard shares the
    // open one.
    EXPECT_TRUE(DbGuard()->run("select v from mine"));
    db->close();

    EXPECT_FALSE(DbGuard()->run("select v from mine"));
    // The select was left unfinished; had it outlived the close, its read lock could block this
    // write.
    EXPECT_TRUE(insert("no lock is left behind"));
    EXPECT_EQ(fs::status(folder.path("_docs/userdata.dat")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(DbTest, TransactionsKeepAllOrNothingAndNest) {
    const DbGuard db;
    // The inner transaction succeeds, but the outer one returns false and takes the inner row with
    // it.
    EXPECT_FALSE(db->transaction([&] { return db->transaction([] { return insert("inner"); }) && false; }));
    EXPECT_EQ(rowCount(), 3);
    // The other way round: only the inner row is undone, and the outer one is kept, which makes
    // four.
    EXPECT_TRUE(db->transaction([&] { return insert("outer") && !db->transaction([] { return !insert("inner"); }); }));
    EXPECT_EQ(rowCount(), 4);
}

TEST_F(DbTest, AFullDiskFailsTheWriteAndLeavesTheConnectionUsable) {
    const DbGuard db;
    const std::string large(100'000, 'n');
    {
        const test::FullDisk disk(large.size() / 2);
        EXPECT_FALSE(insert(large));
        // The small row fits, but it has to go when the large one fails.
        EXPECT_FALSE(db->transaction([&] { return insert("small") && insert(large); }));
    }
    EXPECT_EQ(rowCount(), 3);
    EXPECT_TRUE(db->transaction([&] { return insert(large); }));
}

TEST_F(DbTest, LogsAQueryWithTooManyArguments) {
    const test::LogCapture log;
    Db::logBlockValueQuery("(?,?,?)", {true, 0.5, BlockValue(), "extra"});
    // The fourth argument has no placeholder and is dropped; true is written as 1 and an empty
    // value as NULL.
    EXPECT_THAT(log.lines(), ElementsAre("(1,0.500000,NULL)"));
}

}
}
