#pragma once

#include <map>
#include <string>
#include <string_view>

namespace data {

/// Hands screen views and events to the platform, which reports them to the configured tracker.
class VexlorAnalytics {
public:
    using Args = std::map<std::string, std::string>;

    static constexpr int kSiteId = 10;

    static std::string getServerUrl();

    static void logView(std::string_view name);
    /// A view that the platform's web view reports.
    static void logWebViewView(std::string_view name) { logView(name); }
    static void logEventWithArgs(std::string_view name, const Args& args);

    // Android's tracker has no such events, and sends its reports by itself.
    static void logEvent(std::string_view /*category*/, std::string_view /*action*/, std::string_view /*name*/) {}
    static void dispatchLogs() {}
};

}
