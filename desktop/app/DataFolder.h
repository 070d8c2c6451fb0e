#pragma once

#include <cstdio>
#include <filesystem>

#include "desktop/host/Handle.h"

namespace desktop {

/// The folder with all of the user's data, locked against a second instance for as long as this lives.
class DataFolder {
public:
    /// Makes what is missing, for the owner only. Throws a `StartError` when it cannot, or the folder is in use.
    explicit DataFolder(const std::filesystem::path& path);

    /// Absolute.
    const std::filesystem::path& getPath() const { return m_path; }
    /// The app's writable path.
    std::filesystem::path getDevicePath() const { return m_path / "device"; }

private:
    void _create() const;
    void _lock();

    std::filesystem::path m_path;
    Handle<std::FILE, std::fclose> m_pLock;
};

}
