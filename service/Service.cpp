/*
 * Ties the store, certificate and router, built once at construction, to a listener that exists
 * just while the service runs.
 */
#include "service/Service.h"

#include <fmt/format.h>

#include "service/support/Log.h"

namespace service {

Service::Service(Options options, const std::vector<Area>& areas)
    : m_options(std::move(options)),
      m_store(m_options, areas),
      m_certificate(Certificate::of(m_options)),
      m_router(m_store, areas) {
    // What a service that was killed left among the project files goes before this one serves.
    Blobs::Swept swept;
    m_store.transaction([&] { swept = m_store.sweep(); });
    if (swept.files > 0) logLine("swept {} files of {} kB that no project names", swept.files, swept.bytes >> 10);
}

void Service::start(Observer observer) {
    if (m_pListener) return;
    m_pListener =
        std::make_unique<Listener>(m_options, m_store.scratch, m_certificate, m_router, m_faults, std::move(observer));
    // A port of 0 gives way to the one the listener took, which address() then names and a later
    // start asks for again.
    m_options.port = m_pListener->port();
}

bool Service::drain(std::chrono::milliseconds patience) {
    if (!m_pListener) return true;
    const bool drained = m_pListener->drain(patience);
    stop();
    return drained;
}

std::string Service::address() const {
    // A colon marks an IPv6 host, which needs brackets before the port: "::1" with 8443 gives
    // "[::1]:8443".
    const bool isIpv6 = m_options.host.find(':') != std::string::npos;
    return fmt::format("{}:{}", isIpv6 ? '[' + m_options.host + ']' : m_options.host, m_options.port);
}

}
