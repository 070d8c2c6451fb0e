#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace test {

/// A new, empty folder that is removed with all it holds when this dies.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    /// The absolute path of `name` in it; with no name, its own, ending in a slash.
    std::string path(std::string_view name = {}) const { return (m_path / name).string(); }
    /// Writes a file, making its folders, and gives its path.
    std::string write(std::string_view name, std::string_view bytes) const;

private:
    std::filesystem::path m_path;
};

}
