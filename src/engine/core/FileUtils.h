#pragma once

#include <cstddef>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Finds and reads files through the search paths. Safe on any thread.
/// Nothing is cached, since content is installed and removed while the app runs.
class FileUtils {
public:
    static constexpr size_t kMaxFileSize = 256 << 20;

    static FileUtils* sharedInstance();

    /// The folder of the app's built content, set by the host. Relative search paths lie below it.
    void setPackagePath(std::string_view folder);
    std::string getPackagePath() const;

    /// The folder that the app may write to, set by the host. Ends in a slash.
    void setWritablePath(std::string_view folder);
    std::string getWritablePath() const;

    /// Absolute or packaged folders, with or without a final slash. The first hit wins; the package's own root is last.
    void setSearchPaths(std::vector<std::string> folders);
    std::vector<std::string> getSearchPaths() const;
    void addSearchPath(std::string_view folder);
    /// Takes the folder out wherever it is.
    void removeSearchPath(std::string_view folder);
    /// Takes out the folder's latest entry only: one holder's, when two hold the same folder.
    void removeOneSearchPath(std::string_view folder);

    /// The absolute path of the file or folder `name`, if there is one.
    std::optional<std::string> find(std::string_view name) const;
    /// As `find`, but a name that leads nowhere comes back unchanged.
    std::string fullPathForFilename(std::string_view name) const;
    bool isFileExist(std::string_view name) const { return find(name).has_value(); }
    static bool isAbsolutePath(std::string_view path) { return path.starts_with('/'); }

    /// The whole file; nothing, and one log line, when it is missing, unreadable or larger than `maxSize`.
    std::optional<std::string> getFileData(std::string_view name, size_t maxSize = kMaxFileSize) const;

    /// Whether `getFileData` logs a missing file.
    void setMissingFileNotice(bool enabled);
    bool isMissingFileNotice() const;

private:
    mutable std::shared_mutex m_mutex;
    std::string m_sPackagePath;
    std::string m_sWritablePath;
    std::vector<std::string> m_vSearchPaths;
    bool m_bMissingFileNotice = true;
};

}
