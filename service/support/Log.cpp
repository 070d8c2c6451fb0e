#include "service/support/Log.h"

#include <fmt/chrono.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace service {

void logText(std::string_view text) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // One write, so that the lines of threads side by side do not mix.
    const std::string line = fmt::format("{:%Y-%m-%dT%H:%M:%SZ} service: {}\n", utc, text);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}
