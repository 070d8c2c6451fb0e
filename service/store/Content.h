#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace service {

/// The read-only files that the build makes for the service. A name may come from a caller: one that would lead
/// out of the folder is simply not found. A file of the same name in the folder of changes, when there is one, is
/// offered in place of the built one.
class Content {
public:
    explicit Content(std::filesystem::path folder, std::filesystem::path changes = {})
        : m_folder(std::move(folder)), m_changes(std::move(changes)) {}

    bool has(std::string_view name) const;
    /// Ends the request with "not found" when there is no such file, and so does `read`.
    std::filesystem::path path(std::string_view name) const;
    std::string read(std::string_view name) const;
    /// The names of the files and folders directly in a folder, sorted.
    std::vector<std::string> list(std::string_view folder) const;
    /// The relative paths of the files anywhere below a folder, sorted.
    std::vector<std::string> filesBelow(std::string_view folder) const;
    /// A text that changes when any file below the folder does.
    std::string fingerprint(std::string_view folder) const;

    /// Where a changed copy of a file goes; empty when this content takes no changes.
    const std::filesystem::path& getChangesFolder() const { return m_changes; }

private:
    /// The folder that offers the name: the changes when they hold it, else the built content.
    const std::filesystem::path& _rootOf(std::string_view name) const;
    std::filesystem::file_status _status(std::string_view name) const;

    std::filesystem::path m_folder;
    std::filesystem::path m_changes;
};

}
