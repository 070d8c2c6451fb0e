#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "desktop/app/DataFolder.h"
#include "desktop/app/Options.h"
#include "desktop/java/Device.h"

namespace service {
class Service;
}

namespace desktop {

/// Points the app at its service: the one that the options name, else one of its own on a free loopback port.
class Network {
public:
    /// What has arrived at one path of the app's own service.
    struct Traffic {
        int count = 0;
        std::map<std::string, std::string, std::less<>> lastParams;
        bool lastSignedIn = false;  ///< whether the last one carried a user's token
    };

    /// Throws a `StartError` when the certificate of the options cannot be read. When its own service cannot start,
    /// the app runs offline: a child's projects do not depend on it.
    Network(const Options& options, const DataFolder& dataFolder, Device& device);
    /// Ends the app's requests first.
    ~Network();

    void setOnline(bool online) { m_device.connected = online; }

    /// Null when the app has no service of its own.
    service::Service* getOwnService() const { return m_pService.get(); }
    /// Where the app's own service keeps its store; empty when the app uses another service.
    const std::filesystem::path& getOwnStoreDir() const { return m_storeDir; }
    /// After a `stop` it comes back on the same port.
    void startOwnService();
    /// Recorded for the driver only.
    Traffic getTraffic(const std::string& path) const;

private:
    /// `personal`: nobody reviews what is published, so it is public at once.
    void _openOwnService(bool personal, const DataFolder& dataFolder);
    void _trust(const std::filesystem::path& certificate, const DataFolder& dataFolder);

    Device& m_device;
    bool m_bRecordsTraffic;
    mutable std::mutex m_trafficMutex;
    std::map<std::string, Traffic> m_traffic;
    std::filesystem::path m_storeDir;
    std::unique_ptr<service::Service> m_pService;
};

}
