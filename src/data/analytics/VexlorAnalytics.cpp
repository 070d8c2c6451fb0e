/*
 * Forwards views and events to the Java side through cppVexlorAnalyticsHelper, and builds the
 * tracker's address from the configured host.
 */
#include "data/analytics/VexlorAnalytics.h"

#include "platform/Settings.h"
#include "platform/VexlorJavaBridge.h"

namespace data {

std::string VexlorAnalytics::getServerUrl() {
    return fmt::format("https://{}/matomo.php", platform::Settings::current().getAnalyticsHost());
}

void VexlorAnalytics::logView(std::string_view name) {
    cppVexlorAnalyticsHelper.callStaticStringReturnVMethod("logView", name);
}

void VexlorAnalytics::logEventWithArgs(std::string_view name, const Args& args) {
    // The bridge takes a map type of its own, so the arguments are put into one.
    cppVexlorAnalyticsHelper.call("logEventWithArgs", std::string(name), engine::java::Map(args.begin(), args.end()));
}

}
