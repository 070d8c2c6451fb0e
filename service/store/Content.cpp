/*
 * Looks files up in two folders, `m_changes` before `m_folder`, afresh on each call and without
 * keeping any result. Single names go through `_status`, which refuses unsafe ones before
 * `_rootOf` picks the folder; `path` and `read` build on that. The listings merge both folders,
 * and `fingerprint` combines a listing with `path`.
 */
#include "service/store/Content.h"

#include "service/http/ApiError.h"
#include "service/support/Files.h"
#include "service/support/Secrets.h"

#include <fmt/format.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace service {

// False for a folder too, so `path` and `read` offer regular files only.
bool Content::has(std::string_view name) const {
    return fs::is_regular_file(_status(name));
}

fs::path Content::path(std::string_view name) const {
    if (!has(name)) throw ApiError(Status::NotFound, "There is no such file.");
    return _rootOf(name) / name;
}

std::string Content::read(std::string_view name) const {
    return readFile(path(name));
}

std::vector<std::string> Content::list(std::string_view folder) const {
    if (!isSafeRelativePath(folder)) return {};
    std::vector<std::string> names;
    for (const fs::path& root : {m_folder, m_changes}) {
        std::error_code ignored;
        // An empty root joined with `folder` would be looked up in the working directory, hence
        // the check.
        if (root.empty() || !fs::is_directory(root / folder, ignored)) continue;
        for (const auto& entry : fs::directory_iterator(root / folder)) names.push_back(entry.path().filename());
    }
    // `unique` drops only equal neighbours, so the sort comes first; a name present in both
    // folders then appears once.
    std::ranges::sort(names);
    names.erase(std::ranges::unique(names).begin(), names.end());
    return names;
}

std::vector<std::string> Content::filesBelow(std::string_view folder) const {
    if (!isSafeRelativePath(folder)) return {};
    std::vector<std::string> names;
    for (const fs::path& root : {m_folder, m_changes}) {
        std::error_code ignored;
        if (root.empty() || !fs::is_directory(root / folder, ignored)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            // Relative to `folder` in either root, so a changed copy and its built file give the
            // same name and merge below.
            if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(root / folder));
        }
    }
    std::ranges::sort(names);
    names.erase(std::ranges::unique(names).begin(), names.end());
    return names;
}

// Built from names, sizes and times of change, without reading the contents. As `path` prefers the
// changed copy, adding one that differs in size or time alters the result.
std::string Content::fingerprint(std::string_view folder) const {
    std::string facts;
    for (const std::string& name : filesBelow(folder)) {
        const fs::path file = path(std::string(folder) + '/' + name);
        facts +=
            fmt::format("{} {} {}\n", name, fs::file_size(file), fs::last_write_time(file).time_since_epoch().count());
    }
    return digestOf(facts);
}

// Expects a name already found safe. It answers `m_folder` even when neither folder has the file,
// so callers still check that it exists.
const fs::path& Content::_rootOf(std::string_view name) const {
    std::error_code ignored;
    return !m_changes.empty() && fs::is_regular_file(m_changes / name, ignored) ? m_changes : m_folder;
}

fs::file_status Content::_status(std::string_view name) const {
    if (!isSafeRelativePath(name)) return fs::file_status(fs::file_type::not_found);
    const fs::path& root = _rootOf(name);
    if (root.empty()) return fs::file_status(fs::file_type::not_found);
    // With an error code, a file that cannot be examined counts as absent instead of throwing.
    std::error_code ignored;
    return fs::status(root / name, ignored);
}

}
