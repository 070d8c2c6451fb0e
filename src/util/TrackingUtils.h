#pragma once

#include <string_view>

namespace util {

/// Where failed file operations are reported.
class TrackingUtils {
public:
    /// Logs the current `errno` and its message, with who failed (`context`) and on what (`detail`).
    static void trackSystemError(std::string_view context, std::string_view detail);
};

}
