#pragma once

// Whole-file reads and writes, and the test that every outside name passes before it joins a path.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace service {

/// True for "a" and "a/b.png". False when empty or absolute, with an empty, "." or ".." piece, or with a backslash
/// or control character.
bool isSafeRelativePath(std::string_view name);

/// Throws when the file cannot be read.
std::string readFile(const std::filesystem::path& path);

/// Replaces the file in one step, readable by its owner only. Throws on failure and leaves what was there.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

/// The disk that holds the tables or the files takes no more.
class DiskFull : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Whether the error comes from a disk that is full, or from a quota that is used up.
bool isDiskFull(const std::exception& error);
/// Whether the error number tells of a disk, a quota or a file size limit that leaves no room.
bool isNoRoom(int error);

/// Makes the folder and those above it that are missing; the ones it makes only the owner may enter.
void createPrivateFolders(const std::filesystem::path& folder);

/// Waits until the file's bytes, or the folder's entries, are on the disk. Throws when they cannot be.
void syncToDisk(const std::filesystem::path& path);

/// A new file of its own in a folder, readable by its owner only, that goes when this does.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& folder);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    /// Adds to its end. Throws when the disk takes no more.
    void append(std::string_view bytes);

private:
    std::filesystem::path m_path;
    int m_iDescriptor = -1;
};

}
