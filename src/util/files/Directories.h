#pragma once

// Folders and trees. Functions marked "concatenating" put no slash between a folder and a name, so the folder
// ends in one. Listings are sorted by name and never show a write that is still under way.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace runtime::Utils {

bool dirExists(std::string_view path);
/// Whether the path is a symbolic link itself, with or without a final slash.
bool isLink(std::string_view path);

/// Creates one level. Like the other creators, true when the folder is there afterwards.
bool makeDir(std::string_view path);
/// Creates each level of `relativePath` below `base`, which is empty or ends in a slash.
bool makeDirRecursive(std::string_view base, std::string_view relativePath);
/// Creates all the levels that are missing.
bool makeDirs(std::string_view path);
bool ensureDir(std::string_view path, bool excludeFromBackup = false);
/// Concatenating.
bool createSubDirs(std::string_view dir, const std::vector<std::string>& names);
/// 24 random hexadecimal digits that nothing in `dir` is named. Creates nothing.
std::string generateUniqueSubdir(std::string_view dir);

/// The names of all that is not a folder.
std::vector<std::string> getFiles(std::string_view dir);
/// The regular files, as full paths or as bare names. Those of sub-folders always come as full paths.
std::vector<std::string> getFilesV1(std::string_view dir, bool recursive, bool namesOnly);
/// The names of the sub-folders. A relative `dir` is a folder of the app's package.
std::vector<std::string> getSubDirs(std::string_view dir);
/// By modification time, the oldest first when `ascending`. Concatenating.
std::vector<std::string> getSubDirsOrderedByCreate(std::string_view dir, bool ascending);
bool hasSubDir(std::string_view dir);
/// Concatenating.
int numDirsInDir(std::string_view dir);

int64_t dirStorageInBytes(std::string_view path);
float dirStorageInMBytes(std::string_view path);

// Copies and moves create the target folder, go on past a file that fails, and are true when none did.

/// Copies a tree of folders and regular files. False when there is no source.
bool copyFiles(std::string_view sourceDir, std::string_view targetDir);
/// Copies those of the named files that exist. Concatenating.
bool copyFiles(std::string_view sourceDir, std::string_view targetDir, const std::vector<std::string>& names);
/// Moves the regular files, but no sub-folder.
bool moveFiles(std::string_view sourceDir, std::string_view targetDir);
/// Moves the files of a tree and leaves its emptied folders. Concatenating.
bool moveFilesRecursive(std::string_view sourceDir, std::string_view targetDir);
bool renameDir(std::string_view oldPath, std::string_view newPath);
/// Moves a folder into `targetParent` under its own name. Both end in a slash.
bool moveDir(std::string_view sourceDir, std::string_view targetParent);
/// Puts a folder of its own in the place of a link, holding a copy of what the link leads to, so that what is
/// written there next stays here; nothing beyond the link changes. True when `dir` is, or now is, a folder of its own.
bool takeInLinkedFolder(std::string_view dir);

/// Removes the regular files, but no sub-folder. Concatenating.
void removeFilesFromDir(std::string_view dir);
void removeFilesFromDirWithPrefix(std::string_view dir, std::string_view prefix);
/// Deletes a tree. Links are removed as links and never followed, the tree's own place too if it is one. False when
/// something that should be gone is left.
bool removeDir(std::string_view path, bool removeSelf = true);
/// Concatenating. A name that would lead out of `dir`, or to `dir` itself, is skipped.
void deleteSubDirs(std::string_view dir, const std::vector<std::string>& names);
/// Removes the sub-folder modified longest ago, but never `excluded` or one dated in the future. Concatenating.
void deleteOldestDirInDir(std::string_view dir, std::string_view excluded);
/// Removes the oldest sub-folders until `count` are left, `excluded` among them. Concatenating.
void limitSubdirsToMostRecentExcluding(std::string_view dir, std::string_view excluded, unsigned count);

}
