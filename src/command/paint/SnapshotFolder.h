#pragma once

#include <string>

namespace command {

/// The folder in which one paint history keeps its snapshot files: made afresh beside the other histories' in the
/// temporary directory, and removed whole when the history ends. Two editors alive at once, or one ending after the
/// next has started, never meet each other's files. Folders that no history of this process holds (left by one that
/// crashed) are removed when a new one is made.
class SnapshotFolder {
public:
    SnapshotFolder();
    ~SnapshotFolder();
    SnapshotFolder(const SnapshotFolder&) = delete;
    SnapshotFolder& operator=(const SnapshotFolder&) = delete;

    /// The folder, ending in a slash.
    const std::string& path() const { return m_sPath; }
    /// Deletes every file in it, and makes it again if it has gone.
    void empty();
    /// Makes it again if it has gone: the system may clear the temporary directory while the history lives.
    void ensure();

    /// Where the folders of all histories lie, ending in a slash.
    static std::string parent();

private:
    std::string m_sName;
    std::string m_sPath;
};

}
