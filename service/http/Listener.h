#pragma once

#include "service/Options.h"
#include "service/http/Certificate.h"
#include "service/http/Faults.h"
#include "service/http/Reply.h"
#include "service/http/Request.h"

#include <chrono>
#include <functional>
#include <memory>

namespace service {

class Router;

/// Sees each request as it arrives, on one of the service's threads.
using Observer = std::function<void(const Request&)>;

/// The HTTPS side: accepts connections for as long as it lives, reads requests within the limits of the options and
/// writes the router's replies. A few threads serve every connection, waiting on none of them; the handlers run on
/// threads of their own, so that a slow one holds up no reading or writing.
class Listener {
public:
    /// Throws when the certificate cannot be used or the address is taken.
    /// Uploads wait in `scratch` as they arrive.
    Listener(const Options& options, std::filesystem::path scratch, const Certificate& certificate,
             const Router& router, Faults& faults, Observer observer);
    /// Cuts every connection and waits for the handlers that run.
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    int port() const;
    /// Takes no more connections nor requests, and waits up to `patience` for the requests under way, such as
    /// uploads, to be answered. Answers whether they all were.
    bool drain(std::chrono::milliseconds patience);

    struct Running;

private:
    std::unique_ptr<Running> m_pRunning;
};

}
