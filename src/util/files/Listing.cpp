/*
 * Lists folders and tells finished entries from unfinished work, which carries a prefix shared
 * with the engine's durable files. The number after that prefix is taken as the id of the process
 * doing the work. `listEverything` feeds both sides: `listDir` drops unfinished entries and sorts
 * the rest, while `removeAbandonedWork` deletes those whose process is gone.
 */
#include "util/files/Listing.h"

#include <dirent.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <memory>

#include "engine/core/DurableFiles.h"
#include "util/files/Paths.h"
#include "util/text/Numbers.h"

namespace util {

namespace {

constexpr std::string_view kUnfinishedPrefix = engine::durable::kDraftPrefix;

DirEntry::Kind kindOf(const dirent& entry) {
    // `d_type` describes the entry itself, so a link to a folder is a `Link` and recursive walks
    // do not enter it. A file system that reports no type gives `Other`.
    switch (entry.d_type) {
        case DT_REG: return DirEntry::Kind::File;
        case DT_DIR: return DirEntry::Kind::Directory;
        case DT_LNK: return DirEntry::Kind::Link;
        default: return DirEntry::Kind::Other;
    }
}

std::vector<DirEntry> listEverything(std::string_view dir) {
    std::vector<DirEntry> entries;
    // `unique_ptr` does not call `closedir` on null, so a folder that cannot be opened simply
    // gives an empty list.
    const std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(std::string(dir).c_str()), closedir);
    while (const dirent* entry = stream ? readdir(stream.get()) : nullptr) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") entries.push_back({std::string(name), kindOf(*entry)});
    }
    return entries;
}

bool isUnfinished(const DirEntry& entry) {
    return entry.name.starts_with(kUnfinishedPrefix);
}

bool isAbandoned(const DirEntry& entry) {
    if (!isUnfinished(entry)) return false;
    const pid_t owner = runtime::Utils::parseInt(entry.name.substr(kUnfinishedPrefix.size()));
    // Signal 0 delivers nothing and only tests whether the process exists; any error but `ESRCH`,
    // such as `EPERM`, means that it does. Ids of 0 or below are sorted out first, since `kill`
    // would take them for groups of processes.
    return owner <= 0 || (kill(owner, 0) != 0 && errno == ESRCH);
}

}

std::vector<DirEntry> listDir(std::string_view dir) {
    std::vector<DirEntry> entries = listEverything(dir);
    std::erase_if(entries, isUnfinished);
    std::ranges::sort(entries, {}, &DirEntry::name);
    return entries;
}

std::string unfinishedPathIn(std::string_view dir) {
    return engine::durable::draftPathIn(dir);
}

void removeAbandonedWork(std::string_view dir) {
    for (const DirEntry& entry : listEverything(dir)) {
        std::error_code ignored;
        if (isAbandoned(entry)) std::filesystem::remove_all(joinPath(dir, entry.name), ignored);
    }
}

void removeAbandonedWorkBelow(std::string_view root) {
    removeAbandonedWork(root);
    // `listDir` hides unfinished folders, so the walk stays out of work that a living process
    // still has in hand.
    for (const DirEntry& entry : listDir(root)) {
        if (entry.isDirectory()) removeAbandonedWorkBelow(joinPath(root, entry.name));
    }
}

std::string parentDir(std::string_view path) {
    return engine::durable::folderOf(path);
}

}
