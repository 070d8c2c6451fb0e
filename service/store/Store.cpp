/*
 * Opens and closes the store that handlers work on. Construction makes the data folder private,
 * picks a scratch folder, opens the database, then migrates and seeds every area in a single
 * transaction. Later work goes through `transaction`, which ties the blob files to the outcome of
 * the tables. `forget` and `sweep` run the callbacks and statements that the constructor gathered
 * from the areas.
 */
#include "service/store/Store.h"

#include "service/Area.h"
#include "service/support/Files.h"
#include "service/support/Secrets.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace service {
namespace {

// Steps that a database has already run are skipped, so a change to this table has to be a further
// step. The primary key is what the upsert in `_seedIfChanged` relies on.
constexpr Sql kMigrations[] = {"CREATE TABLE seeds(area TEXT PRIMARY KEY, fingerprint TEXT NOT NULL)"};

constexpr fs::perms kPrivateFile = fs::perms::owner_read | fs::perms::owner_write;

/// Only the service's own user may enter the data folder or read anything in it, whatever the modes were before: the
/// tables hold password hashes, and the folder the key of the certificate.
const fs::path& madePrivate(const fs::path& folder) {
    createPrivateFolders(folder);
    fs::permissions(folder, fs::perms::owner_all);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Looks at a link itself rather than its target, so a link matches neither branch and
        // nothing outside the folder changes its mode.
        const fs::file_status status = entry.symlink_status();
        if (fs::is_directory(status)) {
            fs::permissions(entry.path(), fs::perms::owner_all);
        } else if (fs::is_regular_file(status)) {
            fs::permissions(entry.path(), kPrivateFile);
        }
    }
    return folder;
}

/// Made, or made private again, before SQLite opens it, which gives its journals the same mode: it holds the password
/// hashes, wherever it lies.
std::string privateDatabaseFile(const fs::path& file) {
    // Without O_TRUNC an existing database keeps its contents. The mode given here counts only for
    // a new file, hence the `fchmod` below.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "cannot create " + file.string());
    const int changed = ::fchmod(descriptor, 0600);
    // Saved first, since `close` may overwrite errno.
    const int error = errno;
    ::close(descriptor);
    if (changed != 0) throw std::system_error(error, std::generic_category(), "cannot keep private " + file.string());
    return file.string();
}

/// "scratch/PID-RANDOM", after removing the folders of processes that have ended.
fs::path scratchOf(const fs::path& dataDir) {
    const fs::path folder = dataDir / "scratch";
    std::error_code ignored;
    // On a first start there is no such folder; the error code turns that into an empty loop.
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        const std::string name = entry.path().filename();
        // Reads the leading digits: "4711-ab" gives 4711, and a name without any gives 0, which
        // counts as a leftover.
        const pid_t process = static_cast<pid_t>(std::atol(name.c_str()));
        // Signal 0 only asks whether the process exists. EPERM means that it does, under another
        // user, so only ESRCH condemns a folder. Zero and negative numbers would address process
        // groups and are caught first.
        if (process <= 0 || (::kill(process, 0) != 0 && errno == ESRCH)) fs::remove_all(entry.path(), ignored);
    }
    fs::path own = folder / fmt::format("{}-{}", ::getpid(), randomHex(4));
    createPrivateFolders(own);
    return own;
}

std::string databaseOf(const Options& options) {
    if (options.database.empty()) return privateDatabaseFile(options.dataDir / "service.db");
    // A PostgreSQL address goes through untouched; anything else that passes is a path, whose file
    // is made here.
    if (kindOfDatabase(options.database) == Connection::Kind::Postgres) return options.database;
    return privateDatabaseFile(options.database);
}

// Zero means a number derived from the machine: 16 threads give 32, while 2, or an unknown count
// reported as 0, give 8.
std::size_t connectionsOf(const Options& options) {
    return options.maxConnections ? options.maxConnections : 2 * std::max(std::thread::hardware_concurrency(), 4U);
}

}

// Members are initialised in the order of their declaration: `options` first, as the others read
// it, and `scratch` before `db`, because `madePrivate` has to make the folder in which
// "service.db" is created.
Store::Store(Options setUp, std::span<const Area> areas)
    : options(std::move(setUp)),
      scratch(scratchOf(madePrivate(options.dataDir))),
      db(databaseOf(options), connectionsOf(options)),
      blobs(options.blobsDir.empty() ? options.dataDir / "blobs" : options.blobsDir, options.removedBlobsKept),
      content(options.contentDir, options.changedContentDir) {
    // Backwards, so that areas A, B, C forget in the order C, B, A.
    for (auto area = areas.rbegin(); area != areas.rend(); ++area) {
        if (area->forget) m_vForgetters.push_back(area->forget);
    }
    for (const Area& area : areas) m_vBlobLists.insert(m_vBlobLists.end(), area.blobs.begin(), area.blobs.end());
    // This work may run again after a `Conflict`, so the lists above are filled outside it, where
    // nothing is appended twice.
    transaction([&] {
        db.lockEverything();  // two services that start at once on one database take their turns
        db.migrate("store", kMigrations);
        for (const Area& area : areas) db.migrate(area.name, area.migrations);
        // Seeds wait until every area is migrated, since each gets the whole store and may use any
        // area's tables.
        for (const Area& area : areas) _seedIfChanged(area);
    });
}

Store::~Store() {
    // A destructor must not throw; what cannot be removed is left to `scratchOf` at a later start.
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
}

void Store::transaction(const std::function<void()>& work) {
    db.transaction(work, [this](bool committed) { blobs._finishTransaction(committed); });
}

std::int64_t Store::now() const {
    if (options.clock) return options.clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Opens no transaction itself: the areas' deletions stand or fall together only inside the
// caller's.
void Store::forget(const std::string& owner) {
    for (const auto& forgetter : m_vForgetters) forgetter(*this, owner);
}

Blobs::Swept Store::sweep() {
    std::set<std::string, std::less<>> named;
    // Every list has to be read before the sweep, because a blob whose name is absent from the set
    // counts as unnamed.
    for (const Sql list : m_vBlobLists) {
        for (const Row& row : db.all(list)) named.insert(row.text(row.columns->front()));
    }
    return blobs.sweep(named, options.unnamedBlobsKept);
}

void Store::_seedIfChanged(const Area& area) {
    if (!area.seed || options.contentDir.empty()) return;
    const std::string fingerprint = content.fingerprint(area.name);
    // A new area and one whose content changed look alike here: neither has a matching row.
    if (db.one("SELECT 1 FROM seeds WHERE area = ? AND fingerprint = ?", area.name, fingerprint)) return;
    // Runs again over the rows of an earlier seeding whenever the fingerprint changes. It shares
    // the constructor's transaction with the statement below, so a seed that throws leaves no
    // fingerprint behind and is tried at the next start.
    area.seed(*this);
    db.run("INSERT INTO seeds VALUES (?, ?) ON CONFLICT(area) DO UPDATE SET fingerprint = excluded.fingerprint",
           area.name, fingerprint);
}

}
