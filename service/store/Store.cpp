#include "service/store/Store.h"

#include "service/Area.h"

namespace fs = std::filesystem;

namespace service {
namespace {

constexpr Sql kMigrations[] = {"CREATE TABLE seeds(area TEXT PRIMARY KEY, fingerprint TEXT NOT NULL)"};

const fs::path& madePrivate(const fs::path& folder) {
    if (fs::create_directories(folder)) fs::permissions(folder, fs::perms::owner_all);
    return folder;
}

}

Store::Store(Options setUp, std::span<const Area> areas)
    : options(std::move(setUp)),
      db(madePrivate(options.dataDir) / "service.db"),
      blobs(options.dataDir / "blobs"),
      content(options.contentDir, options.changedContentDir) {
    for (auto area = areas.rbegin(); area != areas.rend(); ++area) {
        if (area->forget) m_vForgetters.push_back(area->forget);
    }
    transaction([&] {
        db.migrate("store", kMigrations);
        for (const Area& area : areas) db.migrate(area.name, area.migrations);
        for (const Area& area : areas) _seedIfChanged(area);
    });
}

void Store::transaction(const std::function<void()>& work) {
    const std::scoped_lock lock(m_mutex);
    db.run("BEGIN IMMEDIATE");
    try {
        work();
        db.run("COMMIT");
    } catch (...) {
        blobs._finishTransaction(false);
        if (db.inTransaction()) db.run("ROLLBACK");  // after a full disk SQLite has rolled back by itself
        throw;
    }
    blobs._finishTransaction(true);
}

void Store::forget(const std::string& owner) {
    for (const auto& forgetter : m_vForgetters) forgetter(*this, owner);
}

void Store::_seedIfChanged(const Area& area) {
    if (!area.seed || options.contentDir.empty()) return;
    const std::string fingerprint = content.fingerprint(area.name);
    if (db.one("SELECT 1 FROM seeds WHERE area = ? AND fingerprint = ?", area.name, fingerprint)) return;
    area.seed(*this);
    db.run("INSERT OR REPLACE INTO seeds VALUES (?, ?)", area.name, fingerprint);
}

}
