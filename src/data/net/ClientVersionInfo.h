#pragma once

#include <string>

namespace data {

/// What the app tells the service about itself. `Query::client` starts a request's query with it.
class ClientVersionInfo {
public:
    static std::string getAppVersion() { return std::to_string(getAppVersionAsInt()); }
    static constexpr int getAppVersionAsInt() { return 59; }
    static std::string getPlatform() { return "android"; }
    static std::string getAppProductName() { return "Vexlor"; }
    static std::string getDBVersion();
    /// The edition code.
    static std::string getAppId();
    static std::string getDeviceModel();
    static bool isAndroid();
    static bool requiresStandaloneProjects();

    /// "&v=...&dbv=...&pf=...&appid=...&l=...&m=...", to follow a query of the caller's own.
    static std::string getVersionInfoForURL();
    /// "id=" and the installation's id, then the above.
    static std::string getVersionInfoForURLV1();
    /// The V1 query, with "&standalone=true" when projects must bring their own media.
    static std::string getVersionInfoForProjectURL();
    static std::string getVersionInfoForPublishing();
    static std::string getVersionInfoForSupportPanel();
    /// "t=" and the user's token; empty when signed out. Never log it.
    static std::string getAuthParameters();
};

}
