#include "service/store/Backup.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <set>
#include <system_error>

#include "service/store/Store.h"
#include "service/support/Files.h"

extern char** environ;

namespace service {
namespace {

namespace fs = std::filesystem;

/// An empty file that only its owner may read, for a copy of tables that hold password hashes.
void createPrivateFile(const fs::path& file) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "cannot create " + file.string());
    ::close(descriptor);
}

/// SQLite's own copy, page by page in one step, which reads one moment of the file while others go on writing.
void copySqlite(const std::string& from, const fs::path& into) {
    createPrivateFile(into);
    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    const auto close = [&] {
        sqlite3_close_v2(source);
        sqlite3_close_v2(target);
    };
    if (sqlite3_open_v2(from.c_str(), &source, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_open_v2(into.c_str(), &target, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(source ? source : target);
        close();
        throw std::runtime_error("cannot open the tables to copy them: " + message);
    }
    sqlite3_busy_timeout(source, 10'000);
    sqlite3_backup* copy = sqlite3_backup_init(target, "main", source, "main");
    const int stepped = copy ? sqlite3_backup_step(copy, -1) : SQLITE_ERROR;
    const int finished = copy ? sqlite3_backup_finish(copy) : SQLITE_ERROR;
    const std::string message = sqlite3_errmsg(target);
    close();
    if (stepped != SQLITE_DONE || finished != SQLITE_OK)
        throw std::runtime_error("the tables were not copied: " + message);
    syncToDisk(into);
}

/// pg_dump of the schema that the service uses, as the snapshot of a transaction that is still open saw it.
void dumpPostgres(const std::string& database, const std::string& snapshot, const std::string& schema,
                  const fs::path& into) {
    createPrivateFile(into);
    std::string quoted;
    for (const char c : schema) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    std::vector<std::string> arguments{"pg_dump",
                                       "--format=custom",
                                       "--snapshot=" + snapshot,
                                       "--schema=\"" + quoted + "\"",
                                       "--file=" + into.string(),
                                       "--dbname=" + database};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t process = 0;
    if (const int failed = posix_spawnp(&process, "pg_dump", nullptr, nullptr, argv.data(), environ); failed != 0) {
        throw std::system_error(failed, std::generic_category(),
                                "cannot run pg_dump (of the package postgresql-client)");
    }
    int status = 0;
    while (::waitpid(process, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("pg_dump failed");
    syncToDisk(into);
}

/// The project files that the tables name.
std::set<std::string> namedBlobs(Database& db) {
    std::set<std::string> blobs;
    for (const Row& row : db.all("SELECT blob, public_blob, submitted_blob FROM user_projects")) {
        for (const char* column : {"blob", "public_blob", "submitted_blob"}) {
            if (!row.text(column).empty()) blobs.insert(row.text(column));
        }
    }
    return blobs;
}

/// Linked where the folder lies on the same disk, which is at once and keeps the file whatever the service removes;
/// copied elsewhere. A removed file stays for a while after the last row that named it changed, so only a copy that
/// takes longer than that may miss one.
void copyBlobs(const Blobs& blobs, const std::set<std::string>& ids, const fs::path& into) {
    std::size_t missing = 0;
    for (const std::string& id : ids) {
        const fs::path from = blobs.path(id);
        const fs::path to = into / from.parent_path().filename() / from.filename();
        createPrivateFolders(to.parent_path());
        std::error_code error;
        fs::create_hard_link(from, to, error);
        if (!error) continue;
        if (!fs::exists(from)) {
            ++missing;
            continue;
        }
        fs::copy_file(from, to);
        syncToDisk(to);
    }
    if (missing > 0) {
        throw std::runtime_error(fmt::format(
            "{} project files went while the others were copied: back up again, or onto the same disk", missing));
    }
}

}

void backUp(Store& store, const fs::path& into, std::ostream& out) {
    if (fs::exists(into) && !fs::is_empty(into)) {
        throw std::invalid_argument(fmt::format("{} is not empty: a backup goes into a new folder", into.string()));
    }
    createPrivateFolders(into);
    fs::permissions(into, fs::perms::owner_all);
    std::set<std::string> blobs;
    if (store.db.isPostgres()) {
        // One snapshot for the list of files and for pg_dump, held until both are done.
        store.transaction([&] {
            const std::optional<Row> moment =
                store.db.one("SELECT pg_export_snapshot() AS snapshot, current_schema() AS name");
            if (!moment) throw std::logic_error("PostgreSQL exported no snapshot");
            blobs = namedBlobs(store.db);
            copyBlobs(store.blobs, blobs, into / "blobs");
            dumpPostgres(store.options.database, moment->text("snapshot"), moment->text("name"),
                         into / "database.dump");
        });
        out << fmt::format("{}: the tables, for pg_restore\n", (into / "database.dump").string());
    } else {
        const fs::path tables = into / "service.db";
        copySqlite(
            store.options.database.empty() ? (store.options.dataDir / "service.db").string() : store.options.database,
            tables);
        Database copy(tables.string(), 1);
        blobs = namedBlobs(copy);
        copyBlobs(store.blobs, blobs, into / "blobs");
        out << fmt::format("{}: the tables\n", tables.string());
    }
    out << fmt::format("{}: {} project files\n", (into / "blobs").string(), blobs.size());
}

}
