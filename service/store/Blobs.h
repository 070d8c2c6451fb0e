#pragma once

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace service {

/// Large data as plain files that never change, each under a random id that a row keeps. The folder may be shared by
/// several services on one set of tables.
/// They follow the transaction: a new blob goes again when it is undone, and a removed one only when it succeeds.
class Blobs {
public:
    /// A removed blob stays for `keptAfterRemoval`, for the requests that read its id before and are on their way to
    /// it.
    explicit Blobs(std::filesystem::path folder, std::chrono::seconds keptAfterRemoval = std::chrono::seconds(60))
        : m_folder(std::move(folder)), m_keptAfterRemoval(keptAfterRemoval) {}
    ~Blobs();

    /// Stores the bytes and answers their id.
    std::string put(std::string_view bytes);
    /// Has `write` make the file at the path that it is given, whole or not at all, and answers its id.
    std::string make(const std::function<void(const std::filesystem::path& file)>& write);
    std::string read(std::string_view id) const;
    void remove(std::string_view id);
    /// For `Reply::file`.
    std::filesystem::path path(std::string_view id) const;

    struct Swept {
        std::size_t files = 0;
        std::uintmax_t bytes = 0;
    };
    /// Removes every file of the folder that is not one of these blobs and has not changed for `age`: what a process
    /// left that was killed while it wrote, or before the row that would name it was kept. The files of this
    /// process's transactions under way, and those removed and still kept for a while, stay.
    Swept sweep(const std::set<std::string, std::less<>>& named, std::chrono::seconds age);

private:
    friend class Store;
    struct Pending {
        std::vector<std::filesystem::path> added;
        std::vector<std::filesystem::path> removed;
    };
    void _finishTransaction(bool committed);
    Pending& _pending();

    std::filesystem::path m_folder;
    std::mutex m_mutex;
    std::map<std::thread::id, Pending> m_pending;  // of the transaction that each thread runs
    std::chrono::seconds m_keptAfterRemoval;
    std::deque<std::pair<std::chrono::steady_clock::time_point, std::filesystem::path>> m_removed;
};

}
