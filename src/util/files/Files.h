#pragma once

// Single files. Every write and copy goes through `util::FileReplacement`: it happens whole or not at all, and a
// failure is logged and answered with false. Where a function takes `dir` and `name` it concatenates them, so
// `dir` ends in a slash.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace runtime::Utils {

/// Also true of folders, and of whatever the search paths find in the app's package.
bool fileExists(std::string_view path);

/// The file, found through the search paths; nothing when it is missing, unreadable or empty.
/// With `decipher` it goes through `decryptJson`.
std::optional<std::string> read(std::string_view path, bool decipher = false);
/// As `read`, but empty on failure.
std::string readFile(std::string_view path);
/// Deciphers a document in place, unless it begins with "{" or "[".
void decryptJson(std::string& text);

bool write(std::string_view path, std::string_view bytes);
/// As `write`, without the log line.
bool writeForUnitTests(std::string_view path, std::string_view bytes);
/// `context` names the caller in the report of a failure.
bool writeFileWithValue(std::string_view dir, std::string_view name, std::string_view value, std::string_view context);
/// Creates a missing destination. False too when there is no source.
bool appendFileTo(std::string_view destination, std::string_view source);

/// The first of name, name-1, name-2, ... that is free as dir + "/" + it + extension; without folder or extension.
std::string uniqueFileIn(std::string_view dir, std::string_view name, std::string_view extension = {});

/// 0 when there is no such file.
int64_t fileSize(std::string_view path);
/// -1 for a descriptor that is not open.
int64_t fileSizeUsingStat(int descriptor);
/// In seconds since 1970.
std::optional<int64_t> fileModified(std::string_view path);
int64_t getModifiedTime(std::string_view path, int64_t fallback);

/// False too when the source is no regular file, or the target's folder is missing.
bool copyFile(std::string_view source, std::string_view target);
bool copyFile(std::string_view name, std::string_view sourceDir, std::string_view targetDir);
bool renameFile(std::string_view oldPath, std::string_view newPath);

/// True when there was something to remove and it is gone.
bool removeFile(std::string_view path);
bool removeFileFromDir(std::string_view dir, std::string_view name);

}
