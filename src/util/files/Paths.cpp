/*
 * Splits, joins and tests paths purely as text, so links on the disk play no part.
 * `isSafeRelativePath` is the base of the tests: `isSafeName` narrows it to a single part,
 * `isInsideDir` applies it to what follows the folder, and `safeJoin` puts it before `joinPath`.
 */
#include "util/files/Paths.h"

#include <algorithm>

#include "util/text/Text.h"

namespace runtime::Utils {

std::string dirFromPath(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(0, slash + 1));
}

std::string getFileBasename(std::string_view name) {
    return std::string(name.substr(0, name.rfind('.')));
}

bool isValidDirPath(std::string_view path) {
    return path.ends_with('/');
}

void ensureDirPathIsValid(std::string& path) {
    if (!isValidDirPath(path)) path += '/';
}

std::string& ensureDirPathWithoutSlash(std::string& path) {
    // For "a//" the last other character is at 0, so erasing starts at 1. With slashes only, `npos
    // + 1` wraps to 0 and the text becomes empty.
    return path.erase(path.find_last_not_of('/') + 1);
}

}

namespace util {

namespace {

using namespace std::string_view_literals;

// The `sv` suffix keeps the NUL at the end in the view; a conversion from a plain literal would
// stop before it.
constexpr std::string_view kUnsafeInFolderNames = " \"%*./:<>?\\|\0"sv;

bool holds(std::string_view text, char byte) {
    return text.find(byte) != std::string_view::npos;
}

}

std::string joinPath(std::string_view dir, std::string_view name) {
    std::string path(dir);
    // An empty `dir` gets no slash, or a relative name would turn into an absolute path.
    if (!path.empty()) runtime::Utils::ensureDirPathIsValid(path);
    path += name;
    return path;
}

bool isSafeName(std::string_view name) {
    return isSafeRelativePath(name) && name != "." && !holds(name, '/');
}

bool isSafeRelativePath(std::string_view path) {
    if (path.empty() || path.starts_with('/') || holds(path, '\0')) return false;
    // Only a whole part counts: "a..b" passes, "a/../b" does not.
    return std::ranges::count(runtime::Utils::split(path, "/"), "..") == 0;
}

bool isInsideDir(std::string_view path, std::string_view dir) {
    // The final slash keeps "/data/ab" from counting as inside "/data/a".
    const std::string prefix = joinPath(dir, "");
    if (prefix.empty() || !path.starts_with(prefix)) return false;
    const std::string_view below = path.substr(prefix.size());
    const bool namesSomething = std::ranges::any_of(runtime::Utils::split(below, "/"), isSafeName);
    // `namesSomething` must come first: it guarantees a character other than a slash, without
    // which `substr` would get `npos` and throw. For "/a//b" in "/a", `below` is "/b" and "b" is
    // tested.
    return namesSomething && isSafeRelativePath(below.substr(below.find_first_not_of('/')));
}

std::optional<std::string> safeJoin(std::string_view dir, std::string_view path) {
    if (!isSafeRelativePath(path)) return std::nullopt;
    return joinPath(dir, path);
}

std::string FilePathSanitizer::sanitizeFilePath(std::string_view name) {
    std::string sanitized = runtime::Utils::toLower(name);
    // "My Map: 1" becomes "my_map__1". Different names can give the same result, as "a b" and
    // "a_b" do.
    std::ranges::replace_if(
        sanitized, [](char byte) { return holds(kUnsafeInFolderNames, byte); }, '_');
    return sanitized;
}

}
