/*
 * Lists, creates, copies, moves, measures and removes folders. Nearly all of it rests on one
 * listing call, whose entries tell files, folders and links apart, and on the single-file
 * functions. Operations on many items carry on after a failure and report it at the end, so a
 * false result can mean that part of the work was done. The trimming functions at the end build on
 * each other: the limit counts folders, then removes the oldest one by one.
 */
#include "util/files/Directories.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <random>

#include "engine/core/DurableFiles.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "util/files/FilePlatform.h"
#include "util/files/Files.h"
#include "util/files/Listing.h"
#include "util/files/Paths.h"
#include "util/files/StagingDir.h"
#include "util/text/Text.h"

namespace runtime::Utils {

namespace {

namespace fs = std::filesystem;
using util::DirEntry;
using util::joinPath;
using util::listDir;

constexpr mode_t kDirMode = 0775;
constexpr size_t kUniqueNameLength = 24;
constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr float kBytesPerMegabyte = 1 << 20;

// Adds no slash, unlike `joinPath`: functions that use this need a `dir` that already ends in one.
// With "/a" and "b" the result is "/ab".
std::string concatenate(std::string_view dir, std::string_view name) {
    return std::string(dir).append(name);
}

std::vector<std::string> namesIn(std::string_view dir, auto isWanted) {
    std::vector<std::string> names;
    for (DirEntry& entry : listDir(dir)) {
        if (std::invoke(isWanted, entry)) names.push_back(std::move(entry.name));
    }
    return names;
}

/// Runs `step` on every item, also after one has failed, and tells whether all went well.
bool doAll(const auto& items, auto step) {
    bool succeeded = true;
    // The step stands before `&&`; the other way round, the first failure would skip all later
    // items.
    for (const auto& item : items) succeeded = step(item) && succeeded;
    return succeeded;
}

/// Follows links.
bool existsAndIsNoFile(const std::string& path) {
    std::error_code ignored;
    const fs::file_status status = fs::status(path, ignored);
    return fs::exists(status) && !fs::is_regular_file(status);
}

int64_t sizeOfEntry(const std::string& path) {
    // `lstat` gives a link's own size, not that of what it leads to. An entry that cannot be read
    // counts as 0.
    struct stat facts {};
    return lstat(path.c_str(), &facts) == 0 ? facts.st_size : 0;
}

/// A folder's name becomes a project's id on the service, which must not meet the same one from another device. The
/// engine's random source cannot give it: it is seeded with the second the app started (and fixed for test runs),
/// so devices that start together would name their projects alike.
std::string randomName() {
    // One generator per thread, so that calls from several threads need no lock.
    thread_local std::mt19937_64 generator{std::random_device()()};
    std::uniform_int_distribution<size_t> digit(0, kHexDigits.size() - 1);
    std::string name(kUniqueNameLength, '0');
    std::ranges::generate(name, [&] { return kHexDigits[digit(generator)]; });
    return name;
}

}

bool dirExists(std::string_view path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

// Trailing slashes are cut because the system resolves "link/" to the folder behind it, which
// would then not look like a link.
bool isLink(std::string_view path) {
    while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
    std::error_code ignored;
    return fs::is_symlink(fs::symlink_status(std::string(path), ignored));
}

bool makeDir(std::string_view path) {
    // A new folder is lost in a power cut unless the folder that holds it is synced.
    if (mkdir(std::string(path).c_str(), kDirMode) == 0)
        return engine::durable::syncDir(engine::durable::folderOf(path));
    // `mkdir` also fails when the folder is already there, which counts as success; a file of that
    // name does not.
    return dirExists(path);
}

// Creates one level after the other: base "/" with "a//b" makes "/a/" and then "/a/b/", as empty
// parts are skipped. `base` is used as it is, so it must be empty or end in a slash.
bool makeDirRecursive(std::string_view base, std::string_view relativePath) {
    std::string path(base);
    for (const std::string& part : split(relativePath, "/")) {
        if (!part.empty() && !makeDir(path.append(part).append("/"))) return false;
    }
    return dirExists(path);
}

bool makeDirs(std::string_view path) {
    return dirExists(path) || makeDirRecursive(path.starts_with('/') ? "/" : "", path);
}

bool ensureDir(std::string_view path, bool excludeFromBackup) {
    // A folder that already exists keeps its backup setting; only a new one is marked.
    if (dirExists(path)) return true;
    if (!makeDir(path)) return false;
    if (excludeFromBackup) util::FilePlatform::current().setNoBackup(path, true);
    return true;
}

bool createSubDirs(std::string_view dir, const std::vector<std::string>& names) {
    return doAll(names, [&](const std::string& name) { return makeDir(concatenate(dir, name)); });
}

// Gives only a name that is free at the moment; creating the folder is left to the caller.
std::string generateUniqueSubdir(std::string_view dir) {
    std::string name = randomName();
    while (fileModified(joinPath(dir, name))) name = randomName();
    return name;
}

std::vector<std::string> getFiles(std::string_view dir) {
    // Everything that is not a folder, links included, whereas `getFilesV1` takes only what the
    // listing calls a file.
    return namesIn(dir, std::not_fn(&DirEntry::isDirectory));
}

std::vector<std::string> getFilesV1(std::string_view dir, bool recursive, bool namesOnly) {
    std::vector<std::string> files;
    for (const DirEntry& entry : listDir(dir)) {
        const std::string path = joinPath(dir, entry.name);
        if (entry.isFile()) files.push_back(namesOnly ? entry.name : path);
        if (entry.isDirectory() && recursive) std::ranges::move(getFilesV1(path, true, false), back_inserter(files));
    }
    return files;
}

std::vector<std::string> getSubDirs(std::string_view dir) {
    // A relative path is looked up among the packaged files, which the platform lists.
    if (!engine::FileUtils::isAbsolutePath(dir)) return util::FilePlatform::current().packagedSubDirs(dir);
    return namesIn(dir, &DirEntry::isDirectory);
}

// The order is that of the last modification. A folder whose time cannot be read is left out, and
// equal times are ordered by name.
std::vector<std::string> getSubDirsOrderedByCreate(std::string_view dir, bool ascending) {
    std::vector<std::pair<fs::file_time_type, std::string>> dated;
    for (std::string& name : getSubDirs(dir)) {
        std::error_code error;
        const fs::file_time_type modified = fs::last_write_time(concatenate(dir, name), error);
        if (!error) dated.emplace_back(modified, std::move(name));
    }
    std::ranges::sort(dated);

    std::vector<std::string> names;
    for (auto& [modified, name] : dated) names.push_back(std::move(name));
    if (!ascending) std::ranges::reverse(names);
    return names;
}

// Looks through links, so a link to a folder counts as one, here and in `numDirsInDir`.
bool hasSubDir(std::string_view dir) {
    return std::ranges::any_of(listDir(dir),
                               [&](const DirEntry& entry) { return existsAndIsNoFile(joinPath(dir, entry.name)); });
}

int numDirsInDir(std::string_view dir) {
    const auto isDir = [&](const DirEntry& entry) { return existsAndIsNoFile(concatenate(dir, entry.name)); };
    return static_cast<int>(std::ranges::count_if(listDir(dir), isDir));
}

// Folder entries below `path` add their own size besides their content; `path` itself does not.
// Links add only their own size and are not entered.
int64_t dirStorageInBytes(std::string_view path) {
    int64_t bytes = 0;
    for (const DirEntry& entry : listDir(path)) {
        const std::string child = joinPath(path, entry.name);
        if (entry.kind != DirEntry::Kind::Other) bytes += sizeOfEntry(child);
        if (entry.isDirectory()) bytes += dirStorageInBytes(child);
    }
    return bytes;
}

float dirStorageInMBytes(std::string_view path) {
    return static_cast<float>(dirStorageInBytes(path)) / kBytesPerMegabyte;
}

bool copyFiles(std::string_view sourceDir, std::string_view targetDir) {
    // Listed first, since the target may lie in the source.
    const std::vector<DirEntry> entries = listDir(sourceDir);
    return dirExists(sourceDir) && makeDirs(targetDir) && doAll(entries, [&](const DirEntry& entry) {
               const std::string source = joinPath(sourceDir, entry.name);
               const std::string target = joinPath(targetDir, entry.name);
               // When the target is a direct child of the source, it is passed over here rather
               // than copied into itself. Joining with an empty name evens out trailing slashes
               // before the comparison.
               if (entry.isDirectory())
                   return joinPath(source, "") == joinPath(targetDir, "") || copyFiles(source, target);
               return !entry.isFile() || copyFile(source, target);
           });
}

bool copyFiles(std::string_view sourceDir, std::string_view targetDir, const std::vector<std::string>& names) {
    return makeDirs(targetDir) && doAll(names, [&](const std::string& name) {
               // A name that the source lacks is skipped and is no failure.
               return !fileModified(concatenate(sourceDir, name)) || copyFile(name, sourceDir, targetDir);
           });
}

// Only the files directly in the source move; its subfolders stay where they are.
bool moveFiles(std::string_view sourceDir, std::string_view targetDir) {
    if (!dirExists(sourceDir) || !makeDirs(targetDir)) return false;
    return doAll(namesIn(sourceDir, &DirEntry::isFile), [&](const std::string& name) {
        return renameFile(joinPath(sourceDir, name), joinPath(targetDir, name));
    });
}

// Files are renamed one by one into a matching tree, merging with what is there. The source's
// folders remain, emptied of their files. Both paths must end in a slash, which the recursion adds
// for each level.
bool moveFilesRecursive(std::string_view sourceDir, std::string_view targetDir) {
    const std::vector<DirEntry> entries = listDir(sourceDir);
    return dirExists(sourceDir) && makeDirs(targetDir) && doAll(entries, [&](const DirEntry& entry) {
               const std::string source = concatenate(sourceDir, entry.name);
               const std::string target = concatenate(targetDir, entry.name);
               if (entry.isDirectory()) return moveFilesRecursive(source + '/', target + '/');
               return !entry.isFile() || renameFile(source, target);
           });
}

bool renameDir(std::string_view oldPath, std::string_view newPath) {
    return renameFile(oldPath, newPath);
}

bool moveDir(std::string_view sourceDir, std::string_view targetParent) {
    // Finds the last part even behind trailing slashes: for "/a/b/" the search starts at the "b"
    // and yields "b/", so with the parent "/c/" the new path is "/c/b/". Without any slash, `npos`
    // + 1 wraps to 0 and the whole name is taken.
    const size_t nameStart = sourceDir.rfind('/', sourceDir.find_last_not_of('/')) + 1;
    return renameDir(sourceDir, concatenate(targetParent, sourceDir.substr(nameStart)));
}

void removeFilesFromDir(std::string_view dir) {
    removeFilesFromDirWithPrefix(dir, "");
}

void removeFilesFromDirWithPrefix(std::string_view dir, std::string_view prefix) {
    for (const std::string& name : namesIn(dir, &DirEntry::isFile)) {
        if (name.starts_with(prefix)) removeFileFromDir(dir, name);
    }
}

bool removeDir(std::string_view path, bool removeSelf) {
    // What a link leads to is not part of the tree.
    if (isLink(path)) {
        std::string link(path);
        while (link.size() > 1 && link.ends_with('/')) link.pop_back();
        // With `removeSelf` the link alone goes; a request just to empty it gives false and
        // changes nothing.
        return removeSelf && removeFile(link);
    }
    // Nothing to remove counts as success, so repeated calls are fine.
    if (!dirExists(path)) return true;
    util::removeAbandonedWork(path);
    const bool emptied = doAll(listDir(path), [&](const DirEntry& entry) {
        const std::string child = joinPath(path, entry.name);
        if (entry.isDirectory()) return removeDir(child);
        // Entries of other kinds are left in place without being counted as a failure.
        return entry.isFile() || entry.kind == DirEntry::Kind::Link ? removeFile(child) : true;
    });
    // When the folder itself is to go, its own removal decides the result, whatever happened to
    // single entries.
    return removeSelf ? removeFile(path) : emptied;
}

// Turns a link to a folder into a real folder with the same content. A path that is no link is
// left alone and counts as success.
bool takeInLinkedFolder(std::string_view dir) {
    std::string link(dir);
    ensureDirPathWithoutSlash(link);
    if (!isLink(link)) return true;
    util::StagingDir copy(util::parentDir(link));
    // A link that leads nowhere leaves an empty folder.
    if (dirExists(link + '/') && !copyFiles(link + '/', copy.path())) return false;
    // The link goes only after the copy is complete, so a failed copy leaves it as it was.
    return removeFile(link) && copy.replace(link);
}

void deleteSubDirs(std::string_view dir, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const std::string path = concatenate(dir, name);
        // Passes over a name that would lead out of `dir`.
        if (util::isInsideDir(path, dir)) removeDir(path);
    }
}

// Removes at most one folder, the least recently modified that is not excluded. If even that one
// is dated in the future, nothing goes.
void deleteOldestDirInDir(std::string_view dir, std::string_view excluded) {
    for (const std::string& name : getSubDirsOrderedByCreate(dir, true)) {
        if (name == excluded) continue;
        const std::string path = concatenate(dir, name);
        if (getModifiedTime(path, 0) <= std::time(nullptr)) removeDir(path);  // files follow the real clock
        return;
    }
}

void limitSubdirsToMostRecentExcluding(std::string_view dir, std::string_view excluded, unsigned count) {
    if (count < 2) engine::logLine("iCount must be greater than one because we are excluding one subdir");
    // With five folders and a `count` of 3 it runs twice, and the excluded one is among the three
    // left. It counts its own rounds instead of the folders, so it ends even when a folder cannot
    // be removed.
    for (unsigned left = numDirsInDir(dir); left > count; --left) deleteOldestDirInDir(dir, excluded);
}

}
