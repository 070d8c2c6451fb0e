/*
 * Runs connection jobs on a fixed set of worker threads and cuts connections that are too many or
 * too slow. A worker takes a job, points t_watched at a Watched on its own stack and runs it; the
 * start of the TLS handshake then registers the socket through _opened. While the job reads and
 * writes, the static functions update that Watched, and the watchdog thread compares it with its
 * deadline. The mutex guards the queue, the set, the counts and the Watched fields that the
 * watchdog reads.
 */
#include "service/http/Connections.h"

#include <arpa/inet.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace service {

/// One connection that a worker serves.
struct Connections::Watched {
    Connections* owner;
    int socket = -1;  ///< a duplicate of the connection's own, so that its number stays ours until we close it
    std::string client;
    Clock::time_point phaseStart = Clock::now();
    std::uint64_t moved = 0;
    bool paused = false;
    bool cut = false;
    bool endsAfterReply = false;
};

namespace {

// Null on threads that are not serving a job, where the static functions therefore do nothing.
thread_local Connections::Watched* t_watched = nullptr;  // NOLINT: the connection of this worker

constexpr std::chrono::milliseconds kWatchInterval{100};

std::string addressOf(int socket) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    // An address that cannot be read gives an empty string, and such connections are counted
    // together as one client.
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) return {};
    std::array<char, INET6_ADDRSTRLEN> text{};
    const void* bytes = address.ss_family == AF_INET6
                            ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(&address)->sin6_addr)
                            : static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(&address)->sin_addr);
    return inet_ntop(address.ss_family, bytes, text.data(), text.size()) ? text.data() : "";
}

}

Connections::Connections(Limits limits) : m_limits(limits) {
    // The threads use the other members at once, so they are started in the body, when all of
    // those have been constructed.
    for (std::size_t i = 0; i < m_limits.workers; ++i) m_vWorkers.emplace_back([this] { _work(); });
    m_watchdog = std::thread([this] { _watch(); });
}

Connections::~Connections() {
    shutdown();
}

void Connections::enqueue(std::function<void()> work) {
    {
        const std::scoped_lock lock(m_mutex);
        m_jobs.push_back(std::move(work));
    }
    m_hasWork.notify_one();
}

void Connections::shutdown() {
    {
        const std::scoped_lock lock(m_mutex);
        // Lets the destructor call this again after an explicit shutdown. It must not run on a
        // worker, which would then have to join itself.
        if (m_bEnding && m_vWorkers.empty()) return;
        m_bEnding = true;
        for (Watched* watched : m_watched) {
            // Shutting the socket down wakes a worker blocked in a read or write, so the joins
            // below can finish. The worker still closes the socket itself.
            if (watched->socket >= 0) ::shutdown(watched->socket, SHUT_RDWR);
        }
    }
    m_hasWork.notify_all();
    m_watchdogWakes.notify_all();
    for (std::thread& worker : m_vWorkers) worker.join();
    m_vWorkers.clear();
    if (m_watchdog.joinable()) m_watchdog.join();
}

void Connections::watch(ssl_ctx_st* context) {
    SSL_CTX_set_info_callback(context, [](const SSL* ssl, int where, int) {
        // A socket of -1 means not yet registered, so a further handshake on the same connection
        // does not count it twice.
        if ((where & SSL_CB_HANDSHAKE_START) && t_watched && t_watched->socket < 0) {
            t_watched->owner->_opened(SSL_get_fd(ssl));
        }
    });
}

void Connections::beginPhase() {
    if (!t_watched) return;
    const std::scoped_lock lock(t_watched->owner->m_mutex);
    t_watched->phaseStart = Clock::now();
    t_watched->moved = 0;
    t_watched->paused = false;
}

void Connections::moved(std::uint64_t bytes) {
    if (!t_watched) return;
    const std::scoped_lock lock(t_watched->owner->m_mutex);
    t_watched->moved += bytes;
}

void Connections::pause() {
    if (!t_watched) return;
    const std::scoped_lock lock(t_watched->owner->m_mutex);
    t_watched->paused = true;
}

void Connections::endAfterReply() {
    if (!t_watched) return;
    const std::scoped_lock lock(t_watched->owner->m_mutex);
    t_watched->endsAfterReply = true;
}

void Connections::replied() {
    if (!t_watched) return;
    const std::scoped_lock lock(t_watched->owner->m_mutex);
    // This comes after the reply has been written, so the client still receives it, while the next
    // read on the connection finds its end.
    if (t_watched->endsAfterReply && t_watched->socket >= 0) ::shutdown(t_watched->socket, SHUT_RDWR);
    t_watched->phaseStart = Clock::now();
    t_watched->moved = 0;
    t_watched->paused = false;
}

std::uint64_t Connections::cuts() const {
    const std::scoped_lock lock(m_mutex);
    return m_iCuts;
}

void Connections::_work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_hasWork.wait(lock, [&] { return !m_jobs.empty() || m_bEnding; });
            // Jobs still queued at shutdown are run, not dropped; _opened cuts their connections
            // as soon as the handshake starts.
            if (m_jobs.empty()) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        Watched watched{.owner = this};
        t_watched = &watched;
        job();
        // The set holds a pointer to this stack object, so it must be taken out before the loop
        // round ends.
        _closed();
        t_watched = nullptr;
    }
}

void Connections::_opened(int socket) {
    Watched& watched = *t_watched;
    const std::scoped_lock lock(m_mutex);
    watched.socket = ::dup(socket);
    watched.client = addressOf(socket);
    watched.phaseStart = Clock::now();
    m_watched.insert(&watched);
    // The count goes up even for a connection that is refused, and _closed takes it down again.
    // With a limit of 2, the third connection makes it 3 and is cut. The increment stands first so
    // that it also happens while ending.
    if (++m_perClient[watched.client] > m_limits.connectionsPerClient || m_bEnding) {
        watched.cut = true;
        ++m_iCuts;
        ::shutdown(socket, SHUT_RDWR);
    }
}

void Connections::_closed() {
    Watched& watched = *t_watched;
    const std::scoped_lock lock(m_mutex);
    if (watched.socket < 0) return;
    m_watched.erase(&watched);
    // An entry is removed at zero, so the map holds only clients that are connected now.
    if (const auto count = m_perClient.find(watched.client); count != m_perClient.end() && --count->second == 0) {
        m_perClient.erase(count);
    }
    ::close(watched.socket);
}

void Connections::_watch() {
    std::unique_lock lock(m_mutex);
    while (!m_bEnding) {
        // Waiting releases the mutex. A wake-up before the interval is harmless, as each pass
        // works out the deadlines afresh.
        m_watchdogWakes.wait_for(lock, kWatchInterval);
        const Clock::time_point now = Clock::now();
        for (Watched* watched : m_watched) {
            if (watched->paused || watched->cut) continue;
            // Bytes moved extend the deadline, counted from the start of the phase. With a grace
            // time of 10 seconds and 1000 bytes per second, 5000 bytes give 5000 * 1000 / 1000 =
            // 5000 ms more, so 15 seconds in all. The rate must not be zero.
            const auto allowed =
                m_limits.graceTime + std::chrono::milliseconds(watched->moved * 1000 / m_limits.leastBytesPerSecond);
            if (now - watched->phaseStart > allowed) {
                watched->cut = true;
                ++m_iCuts;
                ::shutdown(watched->socket, SHUT_RDWR);
            }
        }
    }
}

}
