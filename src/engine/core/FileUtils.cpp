/*
 * Turns names into paths by probing folders in order, and reads whole files from the path found.
 * Folders pass through `asFolder` before they are stored, so joining is plain concatenation and
 * removal can compare strings. One shared mutex guards the settings: getters and folder searches
 * share it, while setters hold it alone. `getFileData` holds no lock while it reads, so a slow
 * read does not block a setter.
 */
#include "engine/core/FileUtils.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// An empty path stays empty, since a lone slash would turn it into the root of the file system.
std::string asFolder(std::string_view path) {
    return path.empty() || path.ends_with('/') ? std::string(path) : std::string(path) + '/';
}

std::optional<std::string> ifExists(std::string path) {
    if (access(path.c_str(), F_OK) != 0) return std::nullopt;
    return path;
}

}

FileUtils* FileUtils::sharedInstance() {
    return &immortal<FileUtils>();
}

void FileUtils::setPackagePath(std::string_view folder) {
    const std::unique_lock lock(m_mutex);
    m_sPackagePath = asFolder(folder);
}

std::string FileUtils::getPackagePath() const {
    const std::shared_lock lock(m_mutex);
    return m_sPackagePath;
}

void FileUtils::setWritablePath(std::string_view folder) {
    const std::unique_lock lock(m_mutex);
    m_sWritablePath = asFolder(folder);
}

std::string FileUtils::getWritablePath() const {
    const std::shared_lock lock(m_mutex);
    return m_sWritablePath;
}

void FileUtils::setSearchPaths(std::vector<std::string> folders) {
    for (std::string& folder : folders) folder = asFolder(folder);
    const std::unique_lock lock(m_mutex);
    m_vSearchPaths = std::move(folders);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    const std::shared_lock lock(m_mutex);
    return m_vSearchPaths;
}

void FileUtils::addSearchPath(std::string_view folder) {
    const std::unique_lock lock(m_mutex);
    m_vSearchPaths.push_back(asFolder(folder));
}

void FileUtils::removeSearchPath(std::string_view folder) {
    const std::unique_lock lock(m_mutex);
    std::erase(m_vSearchPaths, asFolder(folder));
}

void FileUtils::removeOneSearchPath(std::string_view folder) {
    const std::unique_lock lock(m_mutex);
    const auto latest = std::find(m_vSearchPaths.rbegin(), m_vSearchPaths.rend(), asFolder(folder));
    // `base()` of a reverse iterator points one past its element, hence the `next`. With a/, b/,
    // a/ stored and a given, `latest` is the entry at index 2; the erase takes that one and leaves
    // a/, b/.
    if (latest != m_vSearchPaths.rend()) m_vSearchPaths.erase(std::next(latest).base());
}

std::optional<std::string> FileUtils::find(std::string_view name) const {
    // A name with a zero byte is refused because `access` would stop at that byte and test a
    // shorter path.
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    if (isAbsolutePath(name)) return ifExists(std::string(name));

    const std::shared_lock lock(m_mutex);
    for (const std::string& folder : m_vSearchPaths) {
        // With the package at /app/, folder img/ and name x.png give /app/img/x.png, while folder
        // /dlc/ gives /dlc/x.png.
        const std::string_view root = isAbsolutePath(folder) ? std::string_view() : m_sPackagePath;
        if (auto path = ifExists(fmt::format("{}{}{}", root, folder, name))) return path;
    }
    return ifExists(m_sPackagePath + std::string(name));
}

std::string FileUtils::fullPathForFilename(std::string_view name) const {
    return find(name).value_or(std::string(name));
}

std::optional<std::string> FileUtils::getFileData(std::string_view name, size_t maxSize) const {
    const std::optional<std::string> path = find(name);
    if (!path) {
        if (isMissingFileNotice()) log("missing file: {}", name);
        return std::nullopt;
    }

    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(*path, error);
    if (!error && size <= maxSize) {
        std::string data(size, '\0');
        // A file that has shrunk since it was measured makes the read fall short and fail, so a
        // partly filled buffer is not returned.
        if (std::ifstream(*path, std::ios::binary).read(data.data(), std::ssize(data))) return data;
    }
    log("unreadable or too large: {}", *path);
    return std::nullopt;
}

void FileUtils::setMissingFileNotice(bool enabled) {
    const std::unique_lock lock(m_mutex);
    m_bMissingFileNotice = enabled;
}

bool FileUtils::isMissingFileNotice() const {
    const std::shared_lock lock(m_mutex);
    return m_bMissingFileNotice;
}

}
