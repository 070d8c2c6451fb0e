/*
 * Connects the app to a service, either the one named in the options or one that it owns. For its
 * own service the order is to start it, trust its certificate and then put its address in the
 * settings, so a failure leaves the address as it was and the device offline. Requests to that
 * service reach a callback that fills a traffic table for the driver, and getTraffic copies from
 * it under the same mutex.
 */
#include "desktop/app/Network.h"

#include "data/net/HttpRequest.h"
#include "desktop/host/StartError.h"
#include "engine/core/Log.h"
#include "platform/Settings.h"
#include "service/Service.h"
#include "util/files/Files.h"

namespace desktop {

Network::Network(const Options& options, const DataFolder& dataFolder, Device& device)
    : m_device(device), m_bRecordsTraffic(options.program == Program::Driver) {
    if (options.serviceHost.empty()) {
        m_storeDir = options.serviceData.empty() ? dataFolder.getPath() / "service"
                                                 : std::filesystem::absolute(options.serviceData);
        _openOwnService(!options.serviceReview, dataFolder);
        return;
    }
    platform::Settings::current().serviceHost = options.serviceHost;
    if (!options.caFile.empty()) _trust(std::filesystem::absolute(options.caFile), dataFolder);
}

Network::~Network() {
    // This runs before any member is destroyed, so the service and the traffic table still stand
    // while requests end.
    data::HttpRequest::purgeSharedHttpRequest();
}

void Network::startOwnService() {
    m_pService->start([this](const service::Request& request) {
        if (!m_bRecordsTraffic) return;
        const std::scoped_lock lock(m_trafficMutex);
        Traffic& traffic = m_traffic[request.path];
        // The count adds up, while the rest is replaced: two requests to one path, the second
        // without a token, leave a count of 2 and lastSignedIn false.
        traffic = {traffic.count + 1, request.params, !request.token().empty()};
    });
}

Network::Traffic Network::getTraffic(const std::string& path) const {
    const std::scoped_lock lock(m_trafficMutex);
    const auto found = m_traffic.find(path);
    return found == m_traffic.end() ? Traffic() : found->second;
}

void Network::_openOwnService(bool personal, const DataFolder& dataFolder) {
    try {
        m_pService =
            std::make_unique<service::Service>(service::Options{.dataDir = m_storeDir,
                                                                .contentDir = service::builtContentDir(),
                                                                .changedContentDir = m_storeDir / "changed-content",
                                                                .personal = personal});
        startOwnService();
        _trust(m_pService->certificateFile(), dataFolder);
        platform::Settings::current().serviceHost = m_pService->address();
    } catch (const std::exception& error) {
        engine::log("Running offline, because the local service cannot start: {}", error.what());
        m_pService.reset();
        setOnline(false);
    }
}

/// The app gets a bundle of its own: that certificate, and the system's for the sites that projects ask for.
void Network::_trust(const std::filesystem::path& certificate, const DataFolder& dataFolder) {
    namespace Utils = runtime::Utils;
    const std::string added = Utils::readFile(certificate.string());
    if (added.find("-----BEGIN CERTIFICATE-----") == std::string::npos) {
        throw StartError(fmt::format("{} holds no PEM certificate.", certificate.string()));
    }
    // The constructor comes here once at most. A second call would read the app's own bundle back
    // from certsPath and add the certificate to it again.
    const std::string bundle = added + '\n' + Utils::readFile(m_device.certsPath);
    const std::string path = dataFolder.getPath() / "trusted.pem";
    // An unchanged file is not written again. When the bundle cannot be stored, the app gets the
    // one certificate without the system's.
    const bool stored = Utils::readFile(path) == bundle || Utils::write(path, bundle);
    m_device.certsPath = stored ? path : certificate.string();
}

}
