/*
 * Reads, writes, copies and measures single files. New content goes into a
 * `util::FileReplacement`, from memory through `replaceContent` or from another file through
 * `pour`, and counts only once `commit` succeeds; `reported` then logs a failure and hands the
 * result on. `read` and `fileExists` use the engine's search paths, whereas sizes, times and the
 * checks on copy sources ask `stat` about the path as given.
 */
#include "util/files/Files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "engine/core/DurableFiles.h"
#include "engine/core/FileUtils.h"
#include "util/TrackingUtils.h"
#include "util/files/FilePlatform.h"
#include "util/files/FileReplacement.h"

namespace runtime::Utils {

namespace {

using FileFacts = struct stat;

// `stat` follows links, so a link to a regular file counts as that file, and a link that leads
// nowhere yields nothing.
std::optional<FileFacts> factsOf(std::string_view path) {
    FileFacts facts{};
    if (stat(std::string(path).c_str(), &facts) != 0) return std::nullopt;
    return facts;
}

bool isRegularFile(std::string_view path) {
    const std::optional<FileFacts> facts = factsOf(path);
    return facts && S_ISREG(facts->st_mode);
}

std::string concatenate(std::string_view dir, std::string_view name) {
    return std::string(dir).append(name);
}

// When `replaceContent` is the argument, its `FileReplacement` is already gone by now, but the
// destructor has put `errno` back.
bool reported(bool succeeded, std::string_view context, std::string_view path) {
    if (!succeeded) util::TrackingUtils::trackSystemError(context, path);
    return succeeded;
}

bool replaceContent(std::string_view path, std::string_view bytes) {
    util::FileReplacement file(path);
    return file.write(bytes) && file.commit();
}

/// Writes all of `source` to anything that has a `write`.
bool pour(std::string_view source, auto& target) {
    util::OpenFile file(source, O_RDONLY);
    // A source that cannot be opened or read leaves no error in `target`, so callers must test
    // this result before they commit; otherwise they would commit incomplete content.
    return file.isOpen() && file.read([&](std::string_view bytes) { return target.write(bytes); });
}

}

bool fileExists(std::string_view path) {
    return engine::FileUtils::sharedInstance()->isFileExist(path);
}

std::optional<std::string> read(std::string_view path, bool decipher) {
    if (!fileExists(path)) return std::nullopt;
    // A failed read becomes an empty text here, so it ends in the same empty result as an empty
    // file or a document that deciphers to nothing.
    std::string content = engine::FileUtils::sharedInstance()->getFileData(path).value_or("");
    if (decipher && !content.empty()) decryptJson(content);
    if (content.empty()) return std::nullopt;
    return content;
}

std::string readFile(std::string_view path) {
    return read(path).value_or("");
}

void decryptJson(std::string& text) {
    // Only the very first character decides: `[1]` stays as it is, while the same text after a
    // blank goes to the platform.
    if (!text.starts_with('{') && !text.starts_with('[')) text = util::FilePlatform::current().decipher(text);
}

bool write(std::string_view path, std::string_view bytes) {
    return reported(replaceContent(path, bytes), "Utils::write", path);
}

bool writeForUnitTests(std::string_view path, std::string_view bytes) {
    return replaceContent(path, bytes);
}

bool writeFileWithValue(std::string_view dir, std::string_view name, std::string_view value, std::string_view context) {
    const std::string path = concatenate(dir, name);
    return reported(replaceContent(path, value), context, path);
}

bool appendFileTo(std::string_view destination, std::string_view source) {
    // Tested before the replacement exists, so a missing source leaves the destination alone and
    // logs nothing.
    if (!isRegularFile(source)) return false;
    util::FileReplacement file(destination);
    // The old content is copied to the sibling first and the source after it: "ab" and "cd" are
    // committed as "abcd". A missing destination skips the first step, but one that exists and
    // cannot be read must fail, or its content would be lost.
    const bool appended = (!factsOf(destination) || pour(destination, file)) && pour(source, file) && file.commit();
    return reported(appended, "Utils::appendFileTo", destination);
}

std::string uniqueFileIn(std::string_view dir, std::string_view name, std::string_view extension) {
    std::string candidate(name);
    // With "map.png" and "map-1.png" taken, the candidates run "map", "map-1", "map-2", and
    // "map-2" is returned. The number is added to `name`, not to the last candidate. Nothing is
    // created, so the name is not reserved.
    for (int number = 1; fileExists(fmt::format("{}/{}{}", dir, candidate, extension)); ++number) {
        candidate = fmt::format("{}-{}", name, number);
    }
    return candidate;
}

int64_t fileSize(std::string_view path) {
    const std::optional<FileFacts> facts = factsOf(path);
    return facts ? facts->st_size : 0;
}

int64_t fileSizeUsingStat(int descriptor) {
    FileFacts facts{};
    return fstat(descriptor, &facts) == 0 ? facts.st_size : -1;
}

std::optional<int64_t> fileModified(std::string_view path) {
    const std::optional<FileFacts> facts = factsOf(path);
    if (!facts) return std::nullopt;
    return facts->st_mtime;
}

int64_t getModifiedTime(std::string_view path, int64_t fallback) {
    return fileModified(path).value_or(fallback);
}

bool copyFile(std::string_view source, std::string_view target) {
    if (!isRegularFile(source)) return false;
    util::FileReplacement file(target);
    // The source is read to its end before the rename, so copying a file onto itself keeps its
    // content. Permissions come from an existing target, not from the source.
    return reported(pour(source, file) && file.commit(), "Utils::copyFile", target);
}

bool copyFile(std::string_view name, std::string_view sourceDir, std::string_view targetDir) {
    return copyFile(concatenate(sourceDir, name), concatenate(targetDir, name));
}

bool renameFile(std::string_view oldPath, std::string_view newPath) {
    return engine::durable::rename(oldPath, newPath);
}

bool removeFile(std::string_view path) {
    // `std::remove` also takes away an empty folder, and a link as the link itself; a folder with
    // entries fails.
    return std::remove(std::string(path).c_str()) == 0;
}

bool removeFileFromDir(std::string_view dir, std::string_view name) {
    return removeFile(concatenate(dir, name));
}

}
