/*
 * Turns times in seconds into translated texts. Ages are measured against the skewed clock and
 * matched to a table of units, while calendar texts go through the device's local time and come
 * out empty when that cannot be worked out. Nothing is kept between calls.
 */
#include "data/i18n/DateFormatter.h"

#include <cmath>
#include <ctime>
#include <limits>

#include "data/i18n/VexlorI18N.h"
#include "util/Time.h"

namespace util {

namespace {

constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;
constexpr double kWeek = 7 * kDay;
constexpr double kMonth = 2600640;  // 30.1 days
// Twelve such months make a year of 361.2 days.
constexpr double kYear = 12 * kMonth;
constexpr int kNoon = 12;
constexpr int kFirstCalendarYear = 1900;

struct AgeUnit {
    double seconds;
    int64_t most;  ///< Beyond this many the next unit takes over.
    std::string_view oneKey;
    std::string_view manyKey;
};

// Must run from the smallest unit to the largest. The last one has no practical limit, which is
// what ends the search in timeAgo.
constexpr AgeUnit kAgeUnits[] = {
    {kHour, 24, "TEXT_DATEFORMATTER_ONE_HOUR_AGO", "TEXT_DATEFORMATTER_HOURS_AGO"},
    {kDay, 7, "TEXT_DATEFORMATTER_YESTERDAY", "TEXT_DATEFORMATTER_DAYS_AGO"},
    {kWeek, 3, "TEXT_DATEFORMATTER_ONE_WEEK_AGO", "TEXT_DATEFORMATTER_WEEKS_AGO"},
    {kMonth, 12, "TEXT_DATEFORMATTER_ONE_MONTH_AGO", "TEXT_DATEFORMATTER_MONTHS_AGO"},
    {kYear, std::numeric_limits<int64_t>::max(), "TEXT_DATEFORMATTER_ONE_YEAR_AGO", "TEXT_DATEFORMATTER_YEARS_AGO"},
};

std::optional<std::tm> localTime(std::time_t time) {
    std::tm local{};
    // localtime_r fills the caller's own struct, so calls on different threads do not overwrite
    // each other's result.
    if (time < 0 || !localtime_r(&time, &local)) return std::nullopt;
    return local;
}

}

std::string DateFormatter::timeAgo(int64_t time) {
    if (time < 1) return VexlorI18N::get("TEXT_DATEFORMATTER_SOME_TIME_AGO");

    // The times shown are the service's.
    const auto age = static_cast<double>(runtime::Utils::nowInSecondsSkewed() - time);
    // Takes the first unit whose rounded count is within its limit. An age of 36 hours is over 24,
    // so days are tried: 1.5 rounds to 2, giving "2 days ago".
    const AgeUnit* unit = kAgeUnits;
    while (std::llround(age / unit->seconds) > unit->most) ++unit;
    const int64_t count = std::llround(age / unit->seconds);
    // A count of 0 or less also takes the text for one, so ten minutes ago, or a time slightly
    // ahead of the clock, reads as one hour ago.
    return count <= 1 ? VexlorI18N::get(unit->oneKey) : VexlorI18N::format(unit->manyKey, std::to_string(count));
}

std::string DateFormatter::date(int64_t time) {
    const std::optional<std::tm> local = localTime(time);
    if (!local) return {};
    const int hour = local->tm_hour;
    // Noon stays 12 and hour 13 becomes 1, both in the PM format.
    return VexlorI18N::format(hour >= kNoon ? "TEXT_DATEFORMATTER_PM_FORMAT" : "TEXT_DATEFORMATTER_AM_FORMAT",
                              displayMonth(local->tm_mon + 1), std::to_string(local->tm_mday),
                              std::to_string(hour > kNoon ? hour - kNoon : hour), fmt::format("{:02}", local->tm_min));
}

std::string DateFormatter::monthDayYear(int64_t time) {
    const std::optional<std::tm> local = localTime(time);
    if (!local) return {};
    // tm_mon counts from 0 and tm_year from 1900, so a tm_year of 126 is shown as 2026.
    return VexlorI18N::format("TEXT_DATEFORMATTER_MONTHDAYYEAR_FORMAT", std::to_string(local->tm_mon + 1),
                              std::to_string(local->tm_mday),
                              std::to_string(int64_t{local->tm_year} + kFirstCalendarYear));
}

std::string DateFormatter::displayMonth(int month) {
    return VexlorI18N::get(fmt::format("TEXT_DATEFORMATTER_MONTH_DISPLAY_{}", month));
}

}
