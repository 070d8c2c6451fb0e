/*
 * Checks a store's tables, blobs and content files against a real scratch folder and a test
 * database, and zip packing in memory. Most cases open a store on the fixture's folder and
 * database, let it go, and open another on the same place, so what the second finds is what the
 * first left behind. Concurrent cases start threads against one store or one database and look at
 * the sums or the order that come out. One case puts a gate under SQLite's file layer to hold a
 * commit back from the disk. The working folder and that file layer belong to the whole process,
 * so cases that move the folder put it back.
 */
#include "service/support/Archive.h"
#include "service/support/Files.h"
#include "service/support/Secrets.h"
#include "tests/service/ServiceClient.h"

#include <fmt/format.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <atomic>
#include <barrier>
#include <condition_variable>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

namespace service {
namespace {

class Storage : public testing::Test {
protected:
    // Each call uses the same folders and the same database, so opening twice stands for a restart
    // of the service. The area goes in as a list of one by its address. With the default of zero
    // seconds a removed blob's file is gone once its removal is committed.
    Store open(const Area& area, std::chrono::seconds removedBlobsKept = std::chrono::seconds(0)) const {
        return Store({.dataDir = dir.path / "data",
                      .database = database.location(),
                      .contentDir = dir.path / "content",
                      .removedBlobsKept = removedBlobsKept},
                     {&area, 1});
    }

    const test::ScratchDir dir;
    const test::TestDatabase database;
    // Not const, unlike its neighbours: tests change the migrations or set a seed between two
    // openings.
    Area notes{.name = "notes", .migrations = {"CREATE TABLE notes(text TEXT, size REAL)"}};
};

TEST_F(Storage, ValuesAreBoundAndComeBackWhole) {
    Store store = open(notes);
    // The length is given because the text holds a zero byte, at which a plain C string would end:
    // 24 printable characters, the zero and 0xff make 26.
    std::string hostile("'); DROP TABLE notes; --\0\xff", 26);
    if (test::TestDatabase::isPostgres()) {
        // PostgreSQL keeps no text that is not UTF-8, and says so as of a bad request.
        EXPECT_THROW(store.db.run("INSERT INTO notes VALUES (?, 1)", hostile), ApiError);
        // Cuts the zero byte and 0xff, so that 24 characters of plain ASCII remain, with the quote
        // and the DROP still in them.
        hostile.resize(hostile.size() - 2);
    }
    // The second row holds an empty text and an empty optional, which must come back as two
    // different things: a text that is not null, and a null.
    store.db.run("INSERT INTO notes VALUES (?, ?), (?, ?)", hostile, 1.5, "", std::optional<int>());

    const std::vector<Row> rows = store.db.all("SELECT * FROM notes");
    EXPECT_EQ(rows.at(0).text("text"), hostile);
    EXPECT_EQ(rows.at(0).real("size"), 1.5);
    EXPECT_FALSE(rows.at(1).isNull("text"));
    EXPECT_TRUE(rows.at(1).isNull("size"));
    // A column that the query did not give and a placeholder without a value are mistakes in the
    // calling code, hence logic_error and not ApiError.
    EXPECT_THROW(rows.at(0).text("typo"), std::logic_error);
    EXPECT_THROW(store.db.one("SELECT * FROM notes WHERE text = ?"), std::logic_error);
}

TEST_F(Storage, MigrationsRunOnceAndAFailedOneLeavesNoTrace) {
    // The store is a temporary and is gone at the end of the statement, so the next opening starts
    // anew on the same tables.
    open(notes).db.run("INSERT INTO notes VALUES ('kept', 1)");
    // The first statement is good and the second is not. Were the first kept after the failure,
    // the column would exist already and the mended migration below would fail on it.
    notes.migrations.push_back("ALTER TABLE notes ADD stars INTEGER DEFAULT 3; this is no SQL");
    EXPECT_THROW(open(notes), std::runtime_error);
    notes.migrations.back() = "ALTER TABLE notes ADD stars INTEGER DEFAULT 3";
    // The row from before the migration carries the new column's default, so this shows both that
    // the old row survived and that the second migration ran.
    EXPECT_EQ(open(notes).db.number("SELECT stars FROM notes"), 3);
    // The database has now seen two migrations while the area lists one.
    notes.migrations.pop_back();
    EXPECT_THROW(open(notes), std::runtime_error) << "an older program must not work on newer tables";
}

TEST_F(Storage, ADamagedDatabaseIsReportedAndLeftAlone) {
    const std::string junk(4096, 'x');
    // 4096 bytes of x do not begin with SQLite's header, so they cannot be taken for a database.
    // The comparison at the end shows that no fresh one was written over them.
    writeFile(dir.path / "data/service.db", junk);
    EXPECT_THROW(open(notes), std::runtime_error);
    EXPECT_EQ(readFile(dir.path / "data/service.db"), junk);
}

TEST_F(Storage, RowsAndBlobsChangeTogetherOrNotAtAll) {
    Store store = open(notes);
    std::string old;
    std::string replacement;
    store.transaction([&] { old = store.blobs.put("old"); });
    // Used twice, once in a transaction that fails and once in one that commits. It leaves the new
    // blob's id in a variable outside the transaction, so the id can still be looked up after a
    // rollback.
    const auto replace = [&] {
        store.blobs.remove(old);
        replacement = store.blobs.put("new");
        store.db.run("INSERT INTO notes(text) VALUES (?)", replacement);
    };

    // The comma lets the whole replacement finish before the throw, so there is a removal, a new
    // file and a row to undo.
    EXPECT_THROW(store.transaction([&] { replace(), throw ApiError(Status::Forbidden, "no"); }), ApiError);
    EXPECT_EQ(store.blobs.read(old), "old");
    EXPECT_FALSE(exists(store.blobs.path(replacement)));
    EXPECT_EQ(store.db.number("SELECT count(*) FROM notes"), 0);

    // The same steps, now committed: the old file goes at once because this store keeps removed
    // blobs for zero seconds.
    store.transaction(replace);
    EXPECT_FALSE(exists(store.blobs.path(old)));
    EXPECT_EQ(store.blobs.read(replacement), "new");
}

TEST_F(Storage, WritersThatReadFirstTakeTurnsAndNoChangeIsLost) {
    Store store = open(notes);
    store.transaction([&] { store.db.run("INSERT INTO notes(text, size) VALUES ('count', 0)"); });
    constexpr int kWriters = 12;  // each on a connection of its own, all opened at once
    constexpr int kEach = 15;
    std::vector<std::thread> writers;
    for (int i = 0; i < kWriters; ++i) {
        writers.emplace_back([&, i] {
            for (int k = 0; k < kEach; ++k) {
                try {
                    store.transaction([&] {
                        // Reading before writing is what loses changes when writers overlap: two
                        // that both read 5 would both write 6, and one step would be missing from
                        // the sum.
                        const auto before = store.db.number("SELECT size FROM notes WHERE text = 'count'");
                        // Half of them let the tables go for a while, as slow work does, and read again after.
                        if ((i + k) % 2)
                            store.outside([] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
                        // After the pause another writer may have counted on, so the first value
                        // is stale and is read again. Without a pause the first value still holds.
                        const auto now =
                            (i + k) % 2 ? store.db.number("SELECT size FROM notes WHERE text = 'count'") : before;
                        store.db.run("UPDATE notes SET size = ? WHERE text = 'count'", now + 1);
                    });
                } catch (const std::exception& error) {
                    // An exception that left the thread's function would end the whole process, so
                    // it is turned into a failure of this test.
                    ADD_FAILURE() << error.what();
                }
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    // 12 writers with 15 steps each must give exactly 180. One lost update would leave 179.
    EXPECT_EQ(store.db.number("SELECT size FROM notes WHERE text = 'count'"), kWriters * kEach);
}

/// The default SQLite files with a gate before each wait for the disk of a database's log: while it is shut, a commit
/// stays written and seen, and not yet on the disk. Installed as the default for the whole test process.
class GatedDisk {
public:
    // Must be called before the store under test is opened, since a connection takes its file
    // layer at the moment it opens.
    static GatedDisk& installed() {
        static GatedDisk& gate = *new GatedDisk();  // SQLite keeps using it until the process ends
        return gate;
    }

    void shut() {
        const std::scoped_lock lock(m_mutex);
        m_bShut = true;
    }
    void open() {
        {
            const std::scoped_lock lock(m_mutex);
            m_bShut = false;
        }
        // Wakes all, because held commits and a caller of awaitHeld wait on the same condition for
        // different things, and waking a single one could pick the wrong one.
        m_opened.notify_all();
    }
    /// Waits until a wait for the disk is held at the gate.
    void awaitHeld() {
        std::unique_lock lock(m_mutex);
        // Holds only for a sync that is stopped at a shut gate: with the gate open, _pass raises
        // and lowers the count without letting go of the mutex, so it is not seen here.
        m_opened.wait(lock, [&] { return m_iHeld > 0; });
    }

private:
    // What SQLite takes for its file handle. The base must come first, as SQLite's pointer to it
    // is cast to this struct, and the real layer's own handle follows right behind it in the same
    // memory.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        // Set for a write-ahead log alone; the other files sync without stopping at the gate.
        bool log;
    };
    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    // Starts as a copy of the default layer, so what is not replaced below, such as deleting
    // files, stays as it was.
    GatedDisk() : m_pReal(sqlite3_vfs_find(nullptr)), m_vfs(*m_pReal) {
        m_vfs.zName = "gated";
        // SQLite reserves this many bytes for each open file: room for our struct and then for the
        // real handle, whose size only the real layer knows.
        m_vfs.szOsFile = static_cast<int>(sizeof(File)) + m_pReal->szOsFile;
        m_vfs.pAppData = this;
        m_vfs.xOpen = [](sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
            auto& self = *static_cast<GatedDisk*>(vfs->pAppData);
            File& gated = *reinterpret_cast<File*>(file);
            gated.real = reinterpret_cast<sqlite3_file*>(&gated + 1);
            gated.log = (flags & SQLITE_OPEN_WAL) != 0;
            // The real layer is given itself and not the copy, since the copy's pAppData now
            // points to this object.
            const int opened = self.m_pReal->xOpen(self.m_pReal, name, gated.real, flags, outFlags);
            // SQLite calls xClose on a handle whose methods are set, even when opening failed. So
            // ours are set only where the real layer set its own, and null is passed on as null.
            gated.base.pMethods = gated.real->pMethods ? &self.m_methods : nullptr;
            return opened;
        };
        // Version 3 promises the shared memory and the fetch functions too, and a write-ahead log
        // needs the shared memory ones. Each function hands the call to the real handle; xSync
        // alone does something first.
        m_methods = {
            .iVersion = 3,
            .xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
            .xRead = [](sqlite3_file* f, void* b, int n,
                        sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); },
            .xWrite = [](sqlite3_file* f, const void* b, int n,
                         sqlite3_int64 o) { return real(f)->pMethods->xWrite(real(f), b, n, o); },
            .xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); },
            .xSync =
                [](sqlite3_file* f, int flags) {
                    // These are plain C function pointers that can capture nothing, so the gate is
                    // reached through installed().
                    if (reinterpret_cast<File*>(f)->log) installed()._pass();
                    return real(f)->pMethods->xSync(real(f), flags);
                },
            .xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); },
            .xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); },
            .xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); },
            .xCheckReservedLock = [](sqlite3_file* f,
                                     int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); },
            .xFileControl = [](sqlite3_file* f, int op,
                               void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); },
            .xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
            .xDeviceCharacteristics =
                [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
            .xShmMap = [](sqlite3_file* f, int i, int s, int e,
                          void volatile** p) { return real(f)->pMethods->xShmMap(real(f), i, s, e, p); },
            .xShmLock = [](sqlite3_file* f, int o, int n,
                           int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); },
            .xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
            .xShmUnmap = [](sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); },
            .xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n,
                         void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); },
            .xUnfetch = [](sqlite3_file* f, sqlite3_int64 o,
                           void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); },
        };
        // Comes last, when all functions are in place, because the 1 makes this the default for
        // each connection opened from here on.
        sqlite3_vfs_register(&m_vfs, 1);
    }

    // Reports itself as held before it waits, which is what awaitHeld looks for. Waiting gives the
    // mutex back, so open() can get in.
    void _pass() {
        std::unique_lock lock(m_mutex);
        ++m_iHeld;
        m_opened.notify_all();
        m_opened.wait(lock, [&] { return !m_bShut; });
        --m_iHeld;
    }

    // Must stay declared before m_vfs, whose initial value is copied through this pointer.
    sqlite3_vfs* m_pReal;
    sqlite3_vfs m_vfs;
    // Open files point to this table, so it has to live as long as the last of them.
    sqlite3_io_methods m_methods{};
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_bShut = false;
    int m_iHeld = 0;
};

// SQLite's alone: PostgreSQL shows a commit only once it is on the disk, and the disk held here is SQLite's file layer.
TEST_F(Storage, NoReplyTellsOfACommitBeforeItIsOnTheDisk) {
    GatedDisk& disk = GatedDisk::installed();
    Store store = open(notes);
    store.transaction([&] { store.db.run("INSERT INTO notes(text, size) VALUES ('count', 0)"); });

    // Shut only now, so that the table and the first row are committed without being held.
    disk.shut();
    std::promise<void> written;
    std::thread writer([&] {
        store.transaction([&] { store.db.run("UPDATE notes SET size = 1 WHERE text = 'count'"); });
        // Reached only after the transaction has returned, so the promise marks the moment when
        // the writer hears of its commit.
        written.set_value();
    });
    // From here the update is written to the log and its sync is held, the state that both checks
    // below need.
    disk.awaitHeld();
    EXPECT_EQ(written.get_future().wait_for(std::chrono::milliseconds(100)), std::future_status::timeout)
        << "the writer heard of its commit before it was on the disk";
    // The reader finishes a whole transaction, because what matters is when its result is given
    // out, not when it sees the row.
    auto read = std::async(std::launch::async, [&] {
        std::int64_t size = -1;
        store.transaction([&] { size = store.db.number("SELECT size FROM notes WHERE text = 'count'"); });
        return size;
    });
    // An EXPECT rather than an ASSERT, as with the check above: leaving early would skip opening
    // the gate and destroy a thread that is still joinable.
    EXPECT_EQ(read.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
        << "a reader told of the commit before it was on the disk";
    disk.open();
    writer.join();
    // The reader gets the new value, so it was held back for the update and not answered with the
    // older 0.
    EXPECT_EQ(read.get(), 1);
}

TEST_F(Storage, OnlyItsOwnUserReadsTheDataFolderWhateverItsModesWereBefore) {
    // Does not follow links, and drops the bits beyond the nine for reading, writing and
    // executing.
    const auto modeOf = [](const std::filesystem::path& path) {
        return std::filesystem::symlink_status(path).permissions() & std::filesystem::perms::all;
    };
    // Creates the file with the mode the process gives by default, so the narrow mode found later
    // has to come from the store.
    const auto writeOpenly = [](const std::filesystem::path& file) { std::ofstream(file) << "bytes"; };
    const std::filesystem::path data = dir.path / "data";
    std::string old;
    {
        Store store = open(notes);
        store.transaction([&] { old = store.blobs.make(writeOpenly); });
    }
    // As an older service left it, open to everyone.
    std::filesystem::permissions(data, std::filesystem::perms::all);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        std::filesystem::permissions(entry.path(),
                                     entry.is_directory() ? std::filesystem::perms::all : std::filesystem::perms(0644));
    }

    // This opening has to narrow what is there already, and the blob and the row after it cover
    // files written later.
    Store store = open(notes);
    std::string added;
    store.transaction([&] { added = store.blobs.make(writeOpenly); });
    store.db.run("INSERT INTO notes VALUES ('written', 1)");
    EXPECT_EQ(modeOf(data), std::filesystem::perms::owner_all);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        const bool folder = entry.is_directory();
        // Counted so that the loop cannot pass by finding nothing: two blobs, and the database
        // file where the tables are SQLite's.
        files += folder ? 0 : 1;
        EXPECT_EQ(modeOf(entry.path()), folder
                                            ? std::filesystem::perms::owner_all
                                            : std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << entry.path();
    }
    EXPECT_GE(files, test::TestDatabase::isPostgres() ? 2U : 3U) << "the blobs and the database";
    EXPECT_EQ(store.blobs.read(old), "bytes");
}

TEST_F(Storage, ATableFileNamedOutsideTheDataFolderIsPrivateAndAMisspeltAddressIsRefused) {
    const std::filesystem::path file = dir.path / "tables.db";
    std::filesystem::create_directories(dir.path);
    // An empty file with a wider mode: SQLite takes it as a new database, and its mode has to be
    // narrowed although the file is not in the data folder.
    std::ofstream(file).close();
    std::filesystem::permissions(file, std::filesystem::perms(0644));
    const auto openOn = [&](const std::string& database) {
        return Store({.dataDir = dir.path / "data", .database = database}, {&notes, 1});
    };
    openOn(file.string()).db.run("INSERT INTO notes VALUES ('kept', 1)");
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(openOn(file.string()).db.number("SELECT count(*) FROM notes"), 1);

    const std::filesystem::path before = std::filesystem::current_path();
    // Were a misspelt address taken for a file name, the file would appear relative to the working
    // folder. Moving that into the scratch folder makes the listing at the end show it.
    std::filesystem::current_path(dir.path);
    for (const char* misspelt : {"postgress://user@host/vexlor", "postgre://host/vexlor", "sqlite://tables.db"}) {
        EXPECT_THROW(openOn(misspelt), std::invalid_argument) << misspelt;
    }
    std::filesystem::current_path(before);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path)) names.push_back(entry.path().filename());
    EXPECT_THAT(names, testing::UnorderedElementsAre("tables.db", "data"));
}

/// After PostgreSQL's server restarts, the connections that waited in the pool are gone on its side.
TEST_F(Storage, PooledConnectionsWhoseServerWentAwayConnectAgain) {
    // Random, so that the query below ends this store's connections and nobody else's on a shared
    // server.
    const std::string name = "pool_" + randomHex(6);
    // The name is joined on with an ampersand, so the address of the test database must already
    // have a query part.
    const std::string location = database.location().empty() ? (dir.path / "tables.db").string()
                                                             : database.location() + "&application_name=" + name;
    Store store({.dataDir = dir.path / "data", .database = location, .maxConnections = 3}, {&notes, 1});
    // Three transactions at once leave three connections in the pool.
    std::barrier together(3);
    std::vector<std::thread> threads;
    for (int i = 0; i < 3; ++i) {
        threads.emplace_back([&] {
            store.transaction([&] {
                store.db.number("SELECT count(*) FROM notes");
                // Each transaction keeps its connection until all three have arrived, so none can
                // be used twice. With fewer than three allowed, they would wait for each other
                // forever.
                together.arrive_and_wait();
            });
        });
    }
    for (std::thread& thread : threads) thread.join();

    if (test::TestDatabase::isPostgres()) {
        // A connection of its own without the application name, so it does not end itself.
        const std::unique_ptr<PGconn, decltype(&PQfinish)> keeper(PQconnectdb(database.location().c_str()), PQfinish);
        ASSERT_EQ(PQstatus(keeper.get()), CONNECTION_OK);
        const std::string ending = fmt::format(
            "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE application_name = '{}'", name);
        const std::unique_ptr<PGresult, decltype(&PQclear)> ended(PQexec(keeper.get(), ending.c_str()), PQclear);
        ASSERT_EQ(PQresultStatus(ended.get()), PGRES_TUPLES_OK) << PQerrorMessage(keeper.get());
        // Exactly three backends were ended, which proves that the pool did hold three connections
        // before the inserts below.
        EXPECT_STREQ(PQgetvalue(ended.get(), 0, 0), "3");
    }

    std::vector<std::future<std::int64_t>> counts;
    for (int i = 0; i < 3; ++i) {
        counts.push_back(std::async(std::launch::async, [&, i] {
            store.transaction([&] { store.db.run("INSERT INTO notes VALUES ('after', ?)", i); });
            return store.db.number("SELECT count(*) FROM notes");
        }));
    }
    // Each thread sees at least its own row, while the others may come later. get() also throws
    // again whatever failed in the thread.
    for (auto& count : counts) EXPECT_GE(count.get(), 1);
    EXPECT_EQ(store.db.number("SELECT count(*) FROM notes"), 3);
}

TEST_F(Storage, ARemovedBlobStaysAWhileForTheRequestsOnTheirWayToIt) {
    Store store = open(notes, std::chrono::seconds(60));
    std::string id;
    store.transaction([&] { id = store.blobs.put("read elsewhere"); });
    store.transaction([&] { store.blobs.remove(id); });
    // One more commit, as the blob has to outlast later commits and not just the one that removed
    // it.
    store.transaction([] {});
    EXPECT_EQ(store.blobs.read(id), "read elsewhere");
}

TEST_F(Storage, SeedsAgainOnlyWhenItsOwnContentChanges) {
    std::vector<std::string> seeded;
    // Runs while a store opens, and notes the content it found, so the list shows both how often
    // and on what it was seeded.
    notes.seed = [&](Store& store) { seeded.push_back(store.content.read("notes/a/first.txt")); };
    writeFile(dir.path / "content/notes/a/first.txt", "one");
    open(notes);
    writeFile(dir.path / "content/other/file.txt", "unrelated");
    open(notes);
    writeFile(dir.path / "content/notes/a/first.txt", "three");
    open(notes);
    // Three openings and two seedings: the first, none after the change in another folder, and one
    // after its own file changed.
    EXPECT_THAT(seeded, testing::ElementsAre("one", "three"));
}

TEST_F(Storage, FilesNamedRelativeToTheWorkingFolderAreWrittenAsAnyOther) {
    // As a teacher's `--data class` starts a service: the new folder and the file in the working folder itself both
    // have a parent that a relative name leaves empty.
    std::filesystem::create_directories(dir.path);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    EXPECT_NO_THROW(writeFile("loose.txt", "here"));
    EXPECT_NO_THROW(writeFile("class/inside.txt", "below"));
    // Back before reading, so the absolute paths below prove where the files landed.
    std::filesystem::current_path(before);
    EXPECT_EQ(readFile(dir.path / "loose.txt"), "here");
    EXPECT_EQ(readFile(dir.path / "class/inside.txt"), "below");
}

TEST_F(Storage, ServicesThatStartAtOnceOnNewTablesTakeTurns) {
    // Each in a data folder of its own, on one database, as on several machines. The first holds the others up while
    // it seeds, and they go on from what it made.
    const std::string shared = database.location().empty() ? (dir.path / "shared.db").string() : database.location();
    std::atomic<int> seeded = 0;
    notes.seed = [&](Store& store) {
        // Long enough for the other three to arrive while the first is still seeding.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        store.db.run("INSERT INTO notes VALUES ('seeded', ?)", ++seeded);
    };
    writeFile(dir.path / "content/notes/a.txt", "a");
    {
        const Database made(shared);  // the database itself is there, but none of the tables
    }
    // One slot for each thread, written by that thread alone, so no lock is needed. An empty text
    // means that the store opened.
    std::vector<std::string> failures(4);
    std::vector<std::thread> starting;
    for (std::size_t i = 0; i < failures.size(); ++i) {
        starting.emplace_back([&, i] {
            try {
                Store({.dataDir = dir.path / fmt::format("data{}", i),
                       .database = shared,
                       .contentDir = dir.path / "content"},
                      {&notes, 1});
            } catch (const std::exception& error) {
                failures[i] = error.what();
            }
        });
    }
    for (std::thread& thread : starting) thread.join();
    EXPECT_THAT(failures, testing::Each(testing::IsEmpty()));
    EXPECT_EQ(seeded, 1);
}

TEST_F(Storage, AChangedFileIsOfferedInPlaceOfTheBuiltOne) {
    // File a is only built, b is built and changed, c is only among the changes, and the last lies
    // beside both folders.
    writeFile(dir.path / "content/courses/a.zip", "built a");
    writeFile(dir.path / "content/courses/b.zip", "built b");
    writeFile(dir.path / "changes/courses/b.zip", "newer b");
    writeFile(dir.path / "changes/courses/c.zip", "new c");
    writeFile(dir.path / "outside.txt", "private");
    const Content content(dir.path / "content", dir.path / "changes");

    EXPECT_EQ(content.read("courses/a.zip"), "built a");
    EXPECT_EQ(content.read("courses/b.zip"), "newer b");
    EXPECT_EQ(content.path("courses/c.zip"), dir.path / "changes/courses/c.zip");
    // The two folders are merged into one sorted list in which b stands once.
    EXPECT_THAT(content.list("courses"), testing::ElementsAre("a.zip", "b.zip", "c.zip"));
    EXPECT_THAT(content.filesBelow("courses"), testing::ElementsAre("a.zip", "b.zip", "c.zip"));
    EXPECT_FALSE(content.has("courses"));
    // The file exists at that place, so the answer is no because the name climbs out and not
    // because nothing is there.
    EXPECT_FALSE(content.has("../outside.txt"));
    EXPECT_TRUE(content.list("..").empty());

    // A change of the folder's files changes its fingerprint.
    const std::string before = content.fingerprint("courses");
    // Written after the Content was made, which must look at the folder again rather than remember
    // that a had no change.
    writeFile(dir.path / "changes/courses/a.zip", "newer a, longer");
    EXPECT_EQ(content.read("courses/a.zip"), "newer a, longer");
    EXPECT_NE(content.fingerprint("courses"), before);

    // Without a folder of changes only the built files are offered.
    const Content built(dir.path / "content");
    EXPECT_EQ(built.read("courses/b.zip"), "built b");
    EXPECT_FALSE(built.has("courses/c.zip"));
}

TEST(Archives, RoundTripToTheSameBytes) {
    const Archive files{{"p/index.json", "{}"}, {"p/empty", ""}, {"p/assets/big.png", std::string(300'000, 'z')}};
    EXPECT_EQ(unzip(zip(files)), files);
    // Packing has to be repeatable: what was unpacked gives the same bytes again, not merely the
    // same files.
    EXPECT_EQ(zip(unzip(zip(files))), zip(files));
    EXPECT_TRUE(unzip(zip({})).empty());
}

TEST(Archives, HostileOnesAreRefused) {
    const std::string good = zip({{"a", "some text that is long enough to damage"}});
    std::string flipped = good;
    // Byte 40 lies past the 30 fixed bytes of the first file header and its one-letter name.
    flipped[40] ^= 1;
    // In order: nothing at all, an archive without its end, a damaged one, names that climb out,
    // start at the root or climb with backslashes, and one name used as both file and folder.
    for (const std::string& bytes :
         {std::string(), good.substr(0, good.size() / 2), flipped, zip({{"../a", "x"}}), zip({{"/etc/a", "x"}}),
          zip({{"a\\..\\b", "x"}}), zip({{"a", "a file and a folder"}, {"a/b", "x"}})}) {
        EXPECT_THROW(unzip(bytes), ApiError);
    }
    // Each file is below the limit of 1000, but together they unpack to 1200. Packed they are far
    // smaller, so the limit has to count unpacked bytes over all files.
    EXPECT_THROW(unzip(zip({{"a", std::string(600, 'a')}, {"b", std::string(600, 'b')}}), 1000), ApiError);
}

}
}
