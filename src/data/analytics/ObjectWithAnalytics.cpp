/*
 * Turns a screen's id and arguments, or a named click, into calls to VexlorAnalytics. Views and
 * clicks share logWithDevice, which drops an empty name and adds the device's fields, while page
 * views are sent as a plain name.
 */
#include "data/analytics/ObjectWithAnalytics.h"

#include "data/net/ClientVersionInfo.h"
#include "platform/CppUtil.h"

using data::VexlorAnalytics;

namespace {

void logWithDevice(std::string_view name, AnalyticsArgs args) {
    if (name.empty()) return;
    args.try_emplace("device_platform", data::ClientVersionInfo::getPlatform());
    args.try_emplace("device_model", data::ClientVersionInfo::getDeviceModel());
    args.try_emplace("country_code", data::CppUtil::getDeviceRegion());
    VexlorAnalytics::logEventWithArgs(name, args);
}

}

void ObjectWithAnalytics::logAnalyticsView() const {
    logWithDevice(logId(), logArgs());
}

void ObjectWithAnalytics::logAnalyticsPageV1(const ObjectWithAnalytics* page) const {
    // Both ids are needed: "home" with the page "stats" gives "home-stats".
    if (page && !page->logId().empty() && !logId().empty()) VexlorAnalytics::logView(logId() + "-" + page->logId());
}

void ObjectWithAnalytics::logAnalyticsValueClick(const AnalyticsArgs& args) const {
    if (logId().empty()) return;
    std::string label;
    // The map is sorted, so the pairs come in key order: b=2 and a=1 give "a=1&b=2".
    for (const auto& [key, value] : args) label += (label.empty() ? "" : "&") + key + "=" + value;
    VexlorAnalytics::logEvent("value", logId() + "-click", label);
}

void ObjectWithAnalytics::logAnalyticsError(std::string_view text) {
    VexlorAnalytics::logView("error" + std::string(text));
    VexlorAnalytics::dispatchLogs();
}

void ObjectWithClickAnalytics::logAnalyticsClick(std::string_view name, AnalyticsArgs args) {
    logWithDevice(name, std::move(args));
}
