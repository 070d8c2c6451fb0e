#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace service {

/// Large data as plain files that never change, each under a random id that a row keeps.
/// They follow the transaction: a new blob goes again when it is undone, and a removed one only when it succeeds.
class Blobs {
public:
    explicit Blobs(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    /// Stores the bytes and answers their id.
    std::string put(std::string_view bytes);
    std::string read(std::string_view id) const;
    void remove(std::string_view id);
    /// For `Reply::file`.
    std::filesystem::path path(std::string_view id) const;

private:
    friend class Store;
    void _finishTransaction(bool committed);

    std::filesystem::path m_folder;
    std::vector<std::filesystem::path> m_vAdded;
    std::vector<std::filesystem::path> m_vRemoved;
};

}
