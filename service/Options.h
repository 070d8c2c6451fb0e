#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace service {

/// How one service is set up.
struct Options {
    std::filesystem::path dataDir;  ///< everything that the service keeps
    /// "postgresql://..." keeps the tables in PostgreSQL, a path in that SQLite file, and empty in SQLite in the data
    /// folder.
    std::string database;
    /// Where the project files go, a folder that several services may share; empty for "blobs" in the data folder.
    std::filesystem::path blobsDir;
    std::filesystem::path contentDir;  ///< the built "service-content" folder; none when empty
    /// Files that are offered in place of the built ones of the same name, as a keeper changes the content; none
    /// when empty.
    std::filesystem::path changedContentDir;
    std::string host = "127.0.0.1";
    int port = 0;  ///< 0 takes a free one
    /// With neither given, the service makes a certificate of its own at first start.
    std::filesystem::path certificateFile;
    std::filesystem::path keyFile;
    /// True when an app runs the service for itself alone, so that there is nobody to review what is published.
    bool personal = false;
    std::size_t maxBodyBytes = 4 << 20;
    std::size_t maxUploadBytes = 64 << 20;
    /// What the projects of one owner, a user or a signed-out installation, may take on the disk together.
    std::uint64_t projectQuotaBytes = std::uint64_t{200} << 20;
    /// What one client may hold: connections from one address at once, and for a request, and again for its reply,
    /// this much time and as long again as its bytes take at 32 kB a second.
    std::size_t connectionsPerClient = 16;
    std::chrono::milliseconds requestGraceTime{20'000};
    /// How long a connection waits for its next request after a reply.
    std::chrono::milliseconds idleTime{1000};
    /// The proxies, by address or network ("10.0.0.0/8"), whose connections begin with the PROXY protocol, version 1
    /// or 2, which names the child's own address. Only they may send it, and they must.
    std::vector<std::string> trustedProxies{};
    /// The threads on which handlers run; the connections themselves take a few others.
    std::size_t handlerThreads = std::max<std::size_t>(64, std::size_t{8} * std::thread::hardware_concurrency());
    /// Whether each request is logged, with its time, address, path, status and size.
    bool logsRequests = false;
    /// How long a removed project file stays for requests that are on their way to it.
    std::chrono::seconds removedBlobsKept{60};
    /// How long a project file that no row names may be one that a request is about to keep; older, it is swept.
    std::chrono::seconds unnamedBlobsKept{std::chrono::minutes(10)};
    /// The connections to the database at most; 0 for twice the cores.
    std::size_t maxConnections = 0;
    /// A user's token ends when it has not been used for this long.
    std::chrono::seconds tokenIdleTime{std::chrono::days(30)};
    /// Seconds since 1970, for tokens and waits; the system's clock when empty.
    std::function<std::int64_t()> clock{};
};

/// Where the build puts the service's content, as seen from the running program in "bin" or "tests".
inline std::filesystem::path builtContentDir() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "service-content";
}

}
