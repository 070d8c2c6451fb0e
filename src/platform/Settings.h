#pragma once

#include <string>

namespace platform {

/// What a build or a host decides for the library. Change it before the app starts; it is only read afterwards.
struct Settings {
    /// "HOST" or "HOST:PORT", used while the preference "settings.host" names no other.
    std::string serviceHost = "localhost:8443";
    /// Where analytics and shared links go. Empty means the service's host.
    std::string analyticsHost;
    std::string publicSiteHost;

    /// The Minecraft server that a deployed mod is joined on, while the service's reply names no other.
    std::string minecraftConnectHost = "localhost:19132";

    /// The 8-byte key of enciphered documents.
    std::string cipherKey = "vxlr-doc";

    /// Stands in for a platform other than Android, which switches on the features that Android lacks.
    bool allFeatures = false;

    static Settings& current();

    const std::string& getAnalyticsHost() const { return analyticsHost.empty() ? serviceHost : analyticsHost; }
    const std::string& getPublicSiteHost() const { return publicSiteHost.empty() ? serviceHost : publicSiteHost; }
};

}
