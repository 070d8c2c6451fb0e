#pragma once

#include "service/Area.h"
#include "service/http/Listener.h"
#include "service/http/Router.h"

namespace service {

/// The app's API over HTTPS, on SQLite and plain files. It serves on threads of its own between `start` and `stop`.
class Service {
public:
    /// Opens the data folder. Throws when it cannot be used.
    explicit Service(Options options, const std::vector<Area>& areas = allAreas());

    /// Starts listening; after a `stop`, on the same port again. Throws when that is not possible.
    void start(Observer observer = {});
    /// Refuses connections from now on, and clears the faults.
    void stop() { m_pListener.reset(); }
    /// Takes no more requests, waits up to `patience` for those under way, such as uploads, and then stops.
    /// Answers whether every one was answered.
    bool drain(std::chrono::milliseconds patience);
    bool isRunning() const { return m_pListener != nullptr; }

    /// "HOST:PORT", known after the first start.
    std::string address() const;
    int port() const { return m_options.port; }
    /// What a client has to trust.
    const std::filesystem::path& certificateFile() const { return m_certificate.certificateFile; }

    Store& store() { return m_store; }
    Faults& faults() { return m_faults; }
    /// Answers a request in this process, without a connection.
    Reply answer(Request request) const { return m_router.answer(std::move(request)); }

private:
    Options m_options;
    Store m_store;
    Certificate m_certificate;
    Router m_router;
    Faults m_faults;
    std::unique_ptr<Listener> m_pListener;
};

}
