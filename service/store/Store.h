#pragma once

#include "service/Options.h"
#include "service/store/Blobs.h"
#include "service/store/Content.h"
#include "service/store/Database.h"

#include <functional>
#include <span>

namespace service {

struct Area;

/// Everything that a handler works on: the tables, the blob files, the built content and the options.
class Store {
public:
    /// Opens the data folder, making it when it is new, and brings the areas' tables and seeds up to date.
    Store(Options setUp, std::span<const Area> areas);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// Runs the work in one transaction, beside the work of other threads. When it throws, neither its rows nor its
    /// blobs remain; when it meets another transaction's changes, it is undone and runs again.
    void transaction(const std::function<void()>& work);
    /// Slow work, such as hashing a password or building an archive, that holds up nobody: see `Database::outside`.
    void outside(const std::function<void()>& work, Database::After after = Database::After::MayWrite) {
        db.outside(work, after);
    }

    /// Seconds since 1970, by the clock of the options.
    std::int64_t now() const;

    /// Has every area delete what it keeps for this owner.
    void forget(const std::string& owner);

    /// Removes the blob files that no row names, once they are older than the options allow: what a service that was
    /// killed while it stored them left. Runs in a transaction.
    Blobs::Swept sweep();

    const Options options;
    /// A folder of this store's alone in the data folder, for uploads and downloads on their way. It goes with the
    /// store, and what a process that ended left goes when the next store opens.
    const std::filesystem::path scratch;
    Database db;
    Blobs blobs;
    const Content content;

private:
    void _seedIfChanged(const Area& area);

    std::vector<std::function<void(Store&, const std::string&)>> m_vForgetters;
    std::vector<Sql> m_vBlobLists;
};

}
