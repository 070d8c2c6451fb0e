#pragma once

// The mixins by which screens, panels and dialogs report their use.

#include <string>
#include <string_view>

#include "data/analytics/VexlorAnalytics.h"

using AnalyticsArgs = data::VexlorAnalytics::Args;

/// Something that names itself for analytics. One with no page id is never logged.
class ObjectWithAnalytics {
public:
    virtual ~ObjectWithAnalytics() = default;

    /// A short name in lower case, such as "home".
    virtual std::string logId() const { return {}; }
    virtual AnalyticsArgs logArgs() const { return {}; }

    /// With the device's platform, model and country, unless `logArgs` has its own.
    void logAnalyticsView() const;
    /// The view of one page of this screen.
    void logAnalyticsPageV1(const ObjectWithAnalytics* page) const;
    /// Pages that are told apart only by arguments are not tracked.
    void logAnalyticsPage(const AnalyticsArgs&) const {}
    void logAnalyticsValueClick(const AnalyticsArgs& args) const;
    static void logAnalyticsError(std::string_view text);
};

/// Something whose buttons report their clicks.
class ObjectWithClickAnalytics {
public:
    /// `name` is like "settings_clicked". The device's fields are added as for a view.
    static void logAnalyticsClick(std::string_view name, AnalyticsArgs args = {});
};
