#pragma once

#include "service/Options.h"
#include "service/http/Certificate.h"
#include "service/http/Connections.h"
#include "service/http/Faults.h"
#include "service/http/Reply.h"
#include "service/http/Request.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace httplib {
class ContentReader;
class SSLServer;
struct Request;
struct Response;
}

namespace service {

class Router;

/// Sees each request as it arrives, on one of the service's threads.
using Observer = std::function<void(const Request&)>;

/// The HTTPS side: accepts connections for as long as it lives, reads requests within the size limits and writes
/// the router's replies.
class Listener {
public:
    /// Throws when the certificate cannot be used or the address is taken.
    /// Uploads wait in `scratch` as they arrive.
    Listener(Options options, std::filesystem::path scratch, const Certificate& certificate, const Router& router,
             Faults& faults, Observer observer);
    ~Listener();

    int port() const { return m_options.port; }

private:
    void _addHandlers();
    void _bind();
    void _serve(const httplib::Request& from, const httplib::ContentReader* reader, httplib::Response& to);
    void _answer(Request request, httplib::Response& to);
    void _send(const Reply& reply, const std::optional<Faults::Strike>& strike, httplib::Response& to);

    Options m_options;
    const Router& m_router;
    Faults& m_faults;
    Observer m_observer;
    std::filesystem::path m_incoming;  // where uploads wait
    std::unique_ptr<Connections> m_pConnections;
    std::unique_ptr<httplib::SSLServer> m_pServer;
    std::atomic<bool> m_bEnded = false;
    std::thread m_thread;
};

}
