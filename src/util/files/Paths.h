#pragma once

// Paths as texts; nothing here touches the disk.

#include <optional>
#include <string>
#include <string_view>

namespace runtime::Utils {

/// Up to and including the last slash; a path without one comes back whole.
std::string dirFromPath(std::string_view path);
/// Without the last dot and what follows it. Folders stay.
std::string getFileBasename(std::string_view name);

/// Whether the path ends in a slash.
bool isValidDirPath(std::string_view path);
void ensureDirPathIsValid(std::string& path);
std::string& ensureDirPathWithoutSlash(std::string& path);

}

namespace util {

/// `dir` and `name` with a slash between them, unless `dir` ends in one already.
std::string joinPath(std::string_view dir, std::string_view name);

// A name from outside (a reply, a project, an archive, a link) passes one of these tests before it joins a path.

/// The name of one file or folder: not empty, "." or "..", and without a slash or a NUL. For ids.
bool isSafeName(std::string_view name);
/// A path that stays below the folder that it is joined to: not empty or absolute, and without a ".." part or a NUL.
bool isSafeRelativePath(std::string_view path);
/// Whether `path` names something below `dir`, with no ".." part on the way there.
bool isInsideDir(std::string_view path, std::string_view dir);
/// `joinPath` for an outside path; nothing unless `isSafeRelativePath`.
std::optional<std::string> safeJoin(std::string_view dir, std::string_view path);

/// Turns any text into the name of a folder.
class FilePathSanitizer {
public:
    /// In lower case, with "_" for each space, NUL and any of "%*./:<>?\|
    static std::string sanitizeFilePath(std::string_view name);
};

}
