/*
 * Backs up a service with its own command while a thread keeps changing it, restores the copy and
 * checks that tables and files fit together. Each change leaves a trace that can be checked later:
 * the first project's views equal the number of projects, and each project's file contains its
 * name. The restore follows the kind of database in use, either copying service.db and the blobs
 * or loading a dump into a new PostgreSQL database that is dropped at the end.
 */
#include <fmt/format.h>
#include <libpq-fe.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "service/support/Archive.h"
#include "service/support/Files.h"
#include "service/support/Json.h"
#include "service/support/Secrets.h"
#include "tests/service/ServiceClient.h"

namespace service {
namespace {

namespace fs = std::filesystem;

// For statements that return no rows, as a SELECT would have another status. Each runs outside a
// transaction block, which CREATE DATABASE and DROP DATABASE demand. A failed connection shows up
// as a failed result.
void execute(const std::string& location, const std::string& statement) {
    const std::unique_ptr<PGconn, decltype(&PQfinish)> connection(PQconnectdb(location.c_str()), PQfinish);
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(connection.get(), statement.c_str()), PQclear);
    ASSERT_EQ(PQresultStatus(result.get()), PGRES_COMMAND_OK) << PQerrorMessage(connection.get());
}

// The command goes through the shell, so callers put paths in single quotes. Zero means that it
// ran and succeeded.
int run(const std::string& command) {
    return std::system(command.c_str());
}

/// A backup made while a project keeps changing, restored as docs/service.md tells.
TEST(Backup, IsOneMomentOfTheTablesAndFilesWhileTheServiceRuns) {
    // With the built content, as the backup command opens the store with it.
    test::TestService server({.adjust = [](Options& options) { options.removedBlobsKept = std::chrono::seconds(60); }});
    Store& store = server.get().store();
    // Each change adds a project and replaces the first one's file; the first counts the projects in its views.
    std::atomic<bool> stop = false;
    // Counts changes that have begun, while the next one counts those that are committed; the two
    // bound what a backup may hold.
    std::atomic<int> changes = 0;
    std::atomic<int> committed = 0;
    const auto change = [&] {
        const int number = changes++;
        store.transaction([&] {
            const std::string name = fmt::format("step {}", number);
            store.db.run("INSERT INTO user_projects(id, owner, name, modified, blob) VALUES (?, 'install:a', ?, 0, ?)",
                         fmt::format("p{}", number), name, store.blobs.put(name));
            const std::optional<Row> first = store.db.one("SELECT blob FROM user_projects WHERE id = 'p0'");
            const std::string blob = store.blobs.put("first " + name);
            // The count includes the row inserted just above, so after change number n the views
            // are n + 1. A backup mixing two moments would break this.
            store.db.run(
                "UPDATE user_projects SET blob = ?, name = ?,"
                " views = (SELECT count(*) FROM user_projects WHERE owner = 'install:a') WHERE id = 'p0'",
                blob, "first " + name);
            // The file replaced here may still be named by the tables a backup is reading, which
            // is what the 60 seconds of removedBlobsKept are for.
            if (number > 0) store.blobs.remove(first->text("blob"));
        });
        ++committed;
    };
    // The first change runs here, so p0 exists before the thread starts.
    change();
    // The loop ends by the flag alone, as it takes no stop token. Until the flag is set, the test
    // must not return early: the thread's destructor would wait for a loop that goes on.
    std::jthread changing([&] {
        while (!stop) change();
    });
    // Twenty changes in before the backup starts: begun is not enough, as the last begun may not have committed.
    while (committed < 20) std::this_thread::yield();

    const test::ScratchDir scratch;
    fs::create_directories(scratch.path);
    const fs::path backup = scratch.path / "backup";
    const std::string program = (builtContentDir().parent_path() / "bin" / "vexlor-service").string();
    // Empty when the tables are in service.db inside the data folder, otherwise the location of a
    // PostgreSQL database.
    const std::string database = store.options.database;
    const std::string tables = database.empty() ? std::string() : fmt::format("--database '{}' ", database);
    const std::string data = store.options.dataDir.string();
    EXPECT_EQ(run(fmt::format("'{}' --data '{}' {}backup '{}' > '{}/out.txt' 2>&1", program, data, tables,
                              backup.string(), scratch.path.string())),
              0)
        << readFile(scratch.path / "out.txt");
    // Read after the backup has ended, so it is at least the number of projects that the backup
    // can have seen.
    const int during = changes;
    stop = true;
    changing.join();
    EXPECT_THAT(readFile(scratch.path / "out.txt"), testing::HasSubstr("project files"));
    EXPECT_NE(
        run(fmt::format("'{}' --data '{}' {}backup '{}' > /dev/null 2>&1", program, data, tables, backup.string())), 0)
        << "a backup goes into a new folder";
    EXPECT_EQ(fs::status(backup).permissions() & fs::perms::all, fs::perms::owner_all);

    // Restored into a new data folder, or a new database.
    const fs::path restored = scratch.path / "restored";
    std::string restoredTables;
    std::string restoredDatabase;
    if (database.empty()) {
        fs::create_directories(restored);
        fs::copy_file(backup / "service.db", restored / "service.db");
        fs::copy(backup / "blobs", restored / "blobs", fs::copy_options::recursive);
    } else {
        const std::string server = std::getenv("VEXLOR_TEST_DATABASE");
        // A random name keeps runs beside each other from using one database.
        restoredDatabase = "restored_" + randomHex(6);
        execute(server, "CREATE DATABASE " + restoredDatabase);
        std::string location = server;
        // Swaps the database's name inside the location: the 8 characters of "/vexlor?" become,
        // say, "/restored_ab12?", and the parameters after it stay.
        location.replace(location.find("/vexlor?"), 8, "/" + restoredDatabase + "?");
        ASSERT_EQ(run(fmt::format("pg_restore --dbname='{}' '{}'", location, (backup / "database.dump").string())), 0);
        restoredTables = location + database.substr(database.find("&options="));
    }
    {
        // With PostgreSQL the blobs are read from the backup itself; otherwise from the copy in
        // the new data folder.
        Store back({.dataDir = restored,
                    .database = restoredTables,
                    .blobsDir = database.empty() ? fs::path() : backup / "blobs"},
                   allAreas());
        const std::int64_t projects = back.db.number("SELECT count(*) FROM user_projects WHERE owner = 'install:a'");
        // Twenty changes were committed before the backup began, so fewer would mean lost rows.
        EXPECT_GE(projects, 20);
        EXPECT_LE(projects, during);
        EXPECT_EQ(back.db.number("SELECT views FROM user_projects WHERE id = 'p0'"), projects);
        for (const Row& row : back.db.all("SELECT name, blob FROM user_projects WHERE owner = 'install:a'")) {
            EXPECT_EQ(back.blobs.read(row.text("blob")), row.text("name"));
        }
        // The projects of the built content have real archives, so here it is enough that each
        // opens and has a readable document.
        for (const Row& row : back.db.all("SELECT blob FROM user_projects WHERE owner != 'install:a'")) {
            EXPECT_TRUE(parseJson(unzipFile(back.blobs.path(row.text("blob")),
                                            [](std::string_view path) { return path == "index.json"; })
                                      .at("index.json"))
                            .IsObject());
        }
    }
    // Comes after the block above has closed the restored store, as PostgreSQL does not drop a
    // database that is still connected to.
    if (!restoredDatabase.empty()) execute(std::getenv("VEXLOR_TEST_DATABASE"), "DROP DATABASE " + restoredDatabase);
}

}
}
