#pragma once

// Directory entries, for the file helpers themselves.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace util {

struct DirEntry {
    enum class Kind { File, Directory, Link, Other };

    std::string name;
    Kind kind = Kind::Other;

    bool isFile() const { return kind == Kind::File; }
    bool isDirectory() const { return kind == Kind::Directory; }
};

/// What lies in `dir`, sorted by name, without unfinished work. Empty when `dir` cannot be opened.
std::vector<DirEntry> listDir(std::string_view dir);

// Unfinished work is a file or folder under a reserved name, until it is complete and renamed.

/// A new path for such work in `dir`, which is empty or ends in a slash.
std::string unfinishedPathIn(std::string_view dir);
/// Removes the work in `dir` whose process died before it was finished.
void removeAbandonedWork(std::string_view dir);
/// The same in `root` and every folder below it; links are not followed.
void removeAbandonedWorkBelow(std::string_view root);

/// The folder that holds `path`, with a final slash; "./" for a bare name.
std::string parentDir(std::string_view path);

}
