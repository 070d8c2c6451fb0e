#pragma once

#include <string>
#include <string_view>

namespace util {

/// A hidden folder in which a tree is put together before it takes its place. Whatever is still in it at the end
/// is removed, and if the process dies first, by the next staging in the same parent.
class StagingDir {
public:
    /// `parent` must lie on the file system of the tree's final place. It is created if need be.
    explicit StagingDir(std::string_view parent);
    StagingDir(const StagingDir&) = delete;
    StagingDir& operator=(const StagingDir&) = delete;
    ~StagingDir();

    /// Ends in a slash. When the folder could not be created, writing below it fails.
    const std::string& path() const { return m_sPath; }

    /// Puts the tree in the place of `targetDir` in one step.
    [[nodiscard]] bool replace(std::string_view targetDir);
    /// Moves each file over its namesake in `targetDir`, the one named `last` after all others.
    /// Moves nothing when a file would meet a folder, or a folder a file.
    [[nodiscard]] bool mergeInto(std::string_view targetDir, std::string_view last = {});

private:
    std::string m_sPath;
};

}
