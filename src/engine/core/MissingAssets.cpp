/*
 * Keeps one locked, process-wide set of names, which sorts them and drops duplicates.
 */
#include "engine/core/MissingAssets.h"

#include <mutex>
#include <set>

#include "engine/core/Immortal.h"

namespace engine {

namespace {

// A project can ask for any number of names.
constexpr size_t kMaxNames = 1000;

struct Record {
    std::mutex mutex;
    std::set<std::string> names;
};

}

bool MissingAssets::report(std::string_view name) {
    Record& record = immortal<Record>();
    const std::scoped_lock lock(record.mutex);
    // The size is tested first: once 1000 names are held, even a new one is refused and gives
    // false, which also bounds the caller's logging.
    return record.names.size() < kMaxNames && record.names.emplace(name).second;
}

std::vector<std::string> MissingAssets::all() {
    Record& record = immortal<Record>();
    const std::scoped_lock lock(record.mutex);
    return {record.names.begin(), record.names.end()};
}

void MissingAssets::clear() {
    Record& record = immortal<Record>();
    const std::scoped_lock lock(record.mutex);
    record.names.clear();
}

}
