#pragma once

#include <cstdint>
#include <string>

namespace util {

/// Times, given in seconds since 1970, as translated texts in the device's time zone.
class DateFormatter {
public:
    /// "3 days ago".
    static std::string timeAgo(int64_t time);
    /// "May 4, 1:07 PM". Like `monthDayYear`, empty for a negative time.
    static std::string date(int64_t time);
    /// "5/4/2026".
    static std::string monthDayYear(int64_t time);
    /// `month` counts from 1.
    static std::string displayMonth(int month);
};

}
