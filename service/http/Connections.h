#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct ssl_ctx_st;

namespace service {

/// The threads that serve connections, and what keeps one client from holding them: a client address may hold only
/// so many connections at once, and each request has a deadline as a whole. A request must arrive, and its reply
/// leave, within `graceTime` and the time that its bytes take at `leastBytesPerSecond`; the work in between has
/// no deadline. A connection past its deadline is cut.
class Connections {
public:
    struct Limits {
        std::size_t workers;
        std::size_t connectionsPerClient;
        std::chrono::milliseconds graceTime;
        std::uint64_t leastBytesPerSecond;
    };

    explicit Connections(Limits limits);
    ~Connections();
    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;

    /// Runs each connection's work on one of the workers, in the order that they came.
    void enqueue(std::function<void()> work);
    /// Cuts every connection, lets the workers finish and ends them.
    void shutdown();
    /// Sees each TLS connection of this server begin.
    void watch(ssl_ctx_st* context);

    /// On the worker of a connection: a new phase of its request begins, reading the body or writing the reply.
    static void beginPhase();
    /// On the worker of a connection: so many more bytes of the phase have come or gone.
    static void moved(std::uint64_t bytes);
    /// On the worker of a connection: the service works on the request, which takes no deadline.
    static void pause();
    /// On the worker of a connection: what is left of the request cannot be read, so the connection ends after
    /// the reply instead of carrying the next request.
    static void endAfterReply();
    /// On the worker of a connection: the reply has left. The next request on the connection must arrive within the
    /// time of a new phase, which includes the wait for it.
    static void replied();

    /// How many connections were cut, for tests.
    std::uint64_t cuts() const;

    /// One connection that a worker serves.
    struct Watched;

private:
    using Clock = std::chrono::steady_clock;

    void _work();
    void _watch();
    void _opened(int socket);
    void _closed();

    Limits m_limits;
    mutable std::mutex m_mutex;
    std::condition_variable m_hasWork;
    std::condition_variable m_watchdogWakes;
    std::deque<std::function<void()>> m_jobs;
    std::set<Watched*> m_watched;
    std::map<std::string, std::size_t> m_perClient;
    std::uint64_t m_iCuts = 0;
    bool m_bEnding = false;
    std::vector<std::thread> m_vWorkers;
    std::thread m_watchdog;
};

}
