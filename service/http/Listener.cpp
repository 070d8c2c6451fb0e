/*
 * Accepts TCP connections on one address and gives each to an HttpConnection whose socket has a
 * strand of its own. A few threads run the io_context, while handlers have a separate thread_pool;
 * Running owns both, along with the Served state that the connections share. Once those threads
 * run, the accept loop, its retry timer and the closing of the acceptor keep to one strand, so
 * they need no lock between them. Stopping has a fixed order: close the acceptor, set refusing,
 * drain or cut what is open, and join the threads last.
 */
#include "service/http/Listener.h"

#include "service/http/HttpConnection.h"
#include "service/support/Log.h"

#include <sys/resource.h>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/strand.hpp>

#include <future>
#include <thread>

namespace service {
namespace {

namespace net = boost::asio;
using boost::system::error_code;
using Tcp = net::ip::tcp;

constexpr int kConnectionBacklog = 1024;
constexpr std::chrono::milliseconds kAcceptPause{100};

/// A thousand idle connections each take a file descriptor, past the usual soft limit of a process.
void allowManyFiles() {
    // Raises the soft limit to the hard one for the whole process. A failure is passed over, and
    // the old limit stays.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
}

// A quarter of the hardware threads, held between 2 and 8: 16 give 4, and 64 give 8.
// hardware_concurrency may answer 0 when it cannot tell, which gives 2.
std::size_t connectionThreads() {
    return std::clamp<std::size_t>(std::thread::hardware_concurrency() / 4, 2, 8);
}

}

struct Listener::Running {
    // Members are built in the order of their declaration, so served gets its reference to workers
    // before workers exists.
    Running(const Options& options, std::filesystem::path scratch, const Certificate& certificate, const Router& router,
            Faults& faults, Observer observer)
        : served(options, std::move(scratch), router, faults, std::move(observer), certificate, workers),
          workers(options.handlerThreads) {}

    // Keeps one accept pending at a time; each completion starts the next, directly or after the
    // pause.
    void accept() {
        acceptor.async_accept(net::make_strand(context), [this](const error_code& error, Tcp::socket socket) {
            // Looked at before the error: closing the acceptor completes the pending accept with
            // an error, which must end the loop and not start the pause.
            if (!acceptor.is_open()) return;
            if (error) {
                // Out of descriptors, most likely: try again in a moment rather than at once, for ever.
                pause.expires_after(kAcceptPause);
                pause.async_wait([this](const error_code& waited) {
                    // A cancelled wait comes with an error and ends the loop here.
                    if (!waited) accept();
                });
                return;
            }
            // The pointer is dropped at the end of this statement, and Served::open holds weak
            // ones only, so a connection lives by what its own pending operations hold.
            std::make_shared<HttpConnection>(std::move(socket), served)->start();
            accept();
        });
    }

    /// Closes the acceptor on its own strand, and waits until it is closed.
    void stopAccepting() {
        // The lambda may refer to these locals because the caller blocks until it has run. A
        // second call, as when the destructor follows drain, finds the acceptor closed and does no
        // harm.
        std::promise<void> closed;
        net::dispatch(acceptor.get_executor(), [&] {
            error_code ignored;
            acceptor.close(ignored);
            pause.cancel();
            closed.set_value();
        });
        closed.get_future().wait();
    }

    // Each goes after those that what it holds refers to: a connection that a handler of the others still holds
    // leaves the shared state.
    Served served;
    net::io_context context;
    net::thread_pool workers;
    // Keeps run() from returning while no connection has anything pending; the destructor resets
    // it so that the threads can finish.
    net::executor_work_guard<net::io_context::executor_type> working = net::make_work_guard(context);
    net::strand<net::io_context::executor_type> acceptorStrand = net::make_strand(context);
    Tcp::acceptor acceptor{acceptorStrand};
    net::steady_timer pause{acceptorStrand};
    std::vector<std::thread> threads;
    int port = 0;
};

Listener::Listener(const Options& options, std::filesystem::path scratch, const Certificate& certificate,
                   const Router& router, Faults& faults, Observer observer)
    : m_pRunning(
          std::make_unique<Running>(options, std::move(scratch), certificate, router, faults, std::move(observer))) {
    allowManyFiles();
    Running& running = *m_pRunning;
    error_code error;
    Tcp::endpoint endpoint;
    const net::ip::address address = net::ip::make_address(options.host, error);
    // The host is tried as a literal address first, then as a name, of whose results the first is
    // taken. From here on each step runs only if those before it succeeded, so one check at the
    // end covers them all.
    if (!error) {
        endpoint = {address, static_cast<unsigned short>(options.port)};
    } else {
        Tcp::resolver resolver(running.context);
        const auto found = resolver.resolve(options.host, std::to_string(options.port), error);
        if (!error && !found.empty()) endpoint = found.begin()->endpoint();
    }
    if (!error) running.acceptor.open(endpoint.protocol(), error);
    // Not SO_REUSEPORT: no second service may share the port.
    if (!error) running.acceptor.set_option(Tcp::acceptor::reuse_address(true), error);
    if (!error) running.acceptor.bind(endpoint, error);
    if (!error) running.acceptor.listen(kConnectionBacklog, error);
    // Thrown before any thread starts, so that Running can be destroyed without a join.
    if (error) throw std::runtime_error(fmt::format("cannot listen on {}:{}", options.host, options.port));
    // Read back from the socket, since a configured port of 0 lets the system choose one.
    running.port = running.acceptor.local_endpoint().port();
    running.accept();
    for (std::size_t i = 0; i < connectionThreads(); ++i) {
        running.threads.emplace_back([&running] { running.context.run(); });
    }
}

Listener::~Listener() {
    Running& running = *m_pRunning;
    running.stopAccepting();
    {
        const std::scoped_lock lock(running.served.mutex);
        // Set before the sweep, so that a connection not yet in open is turned away by add instead
        // of being missed.
        running.served.refusing = true;
    }
    running.served.forEach([](HttpConnection& connection) { connection.cut(); });
    running.served.faults.clear();  // a stalled reply goes on, and ends at once
    // Waits for the handlers while the context's threads still run, since the work guard is not
    // yet reset.
    running.workers.join();
    // Once more for what is still open, now that no handler runs.
    running.served.forEach([](HttpConnection& connection) { connection.cut(); });
    running.working.reset();
    for (std::thread& thread : running.threads) thread.join();
}

int Listener::port() const {
    return m_pRunning->port;
}

// Cuts nothing itself: on false, the connections that are left stay open until the destructor cuts
// them.
bool Listener::drain(std::chrono::milliseconds patience) {
    Running& running = *m_pRunning;
    running.stopAccepting();
    {
        const std::scoped_lock lock(running.served.mutex);
        running.served.refusing = true;
    }
    running.served.forEach([](HttpConnection& connection) { connection.drain(); });
    std::unique_lock lock(running.served.mutex);
    // The condition is checked before waiting, so with nothing open this returns at once; the
    // mutex is free during the wait, so that connections can be removed.
    const bool drained = running.served.changed.wait_for(lock, patience, [&] { return running.served.open.empty(); });
    if (!drained) logLine("the time to stop is up; connections cut while under way: {}", running.served.open.size());
    return drained;
}

}
