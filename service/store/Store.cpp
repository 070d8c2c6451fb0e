#include "service/store/Store.h"

#include "service/Area.h"
#include "service/support/Secrets.h"

#include <fmt/format.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <algorithm>
#include <thread>

namespace fs = std::filesystem;

namespace service {
namespace {

constexpr Sql kMigrations[] = {"CREATE TABLE seeds(area TEXT PRIMARY KEY, fingerprint TEXT NOT NULL)"};

const fs::path& madePrivate(const fs::path& folder) {
    if (fs::create_directories(folder)) fs::permissions(folder, fs::perms::owner_all);
    return folder;
}

/// "scratch/PID-RANDOM", after removing the folders of processes that have ended.
fs::path scratchOf(const fs::path& dataDir) {
    const fs::path folder = dataDir / "scratch";
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        const std::string name = entry.path().filename();
        const pid_t process = static_cast<pid_t>(std::atol(name.c_str()));
        if (process <= 0 || (::kill(process, 0) != 0 && errno == ESRCH)) fs::remove_all(entry.path(), ignored);
    }
    fs::path own = folder / fmt::format("{}-{}", ::getpid(), randomHex(4));
    fs::create_directories(own);
    return own;
}

std::string databaseOf(const Options& options) {
    const fs::path& folder = madePrivate(options.dataDir);
    return options.database.empty() ? (folder / "service.db").string() : options.database;
}

std::size_t connectionsOf(const Options& options) {
    return options.maxConnections ? options.maxConnections : 2 * std::max(std::thread::hardware_concurrency(), 4U);
}

}

Store::Store(Options setUp, std::span<const Area> areas)
    : options(std::move(setUp)),
      scratch(scratchOf(madePrivate(options.dataDir))),
      db(databaseOf(options), connectionsOf(options)),
      blobs(options.blobsDir.empty() ? options.dataDir / "blobs" : options.blobsDir, options.removedBlobsKept),
      content(options.contentDir, options.changedContentDir) {
    for (auto area = areas.rbegin(); area != areas.rend(); ++area) {
        if (area->forget) m_vForgetters.push_back(area->forget);
    }
    transaction([&] {
        db.lockEverything();  // two services that start at once on one database take their turns
        db.migrate("store", kMigrations);
        for (const Area& area : areas) db.migrate(area.name, area.migrations);
        for (const Area& area : areas) _seedIfChanged(area);
    });
}

Store::~Store() {
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
}

void Store::transaction(const std::function<void()>& work) {
    db.transaction(work, [this](bool committed) { blobs._finishTransaction(committed); });
}

void Store::forget(const std::string& owner) {
    for (const auto& forgetter : m_vForgetters) forgetter(*this, owner);
}

void Store::_seedIfChanged(const Area& area) {
    if (!area.seed || options.contentDir.empty()) return;
    const std::string fingerprint = content.fingerprint(area.name);
    if (db.one("SELECT 1 FROM seeds WHERE area = ? AND fingerprint = ?", area.name, fingerprint)) return;
    area.seed(*this);
    db.run("INSERT INTO seeds VALUES (?, ?) ON CONFLICT(area) DO UPDATE SET fingerprint = excluded.fingerprint",
           area.name, fingerprint);
}

}
