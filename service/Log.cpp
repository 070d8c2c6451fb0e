/*
 * Builds the whole line before taking the lock, so that threads wait for each other just during
 * the write and flush.
 */
#include "service/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace service {

void logLine(std::string_view text) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The fraction comes from the same reading of the clock as the seconds: 1234567 ms gives 567.
    const auto milliseconds = duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::string line = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z {}", utc.tm_year + 1900, utc.tm_mon + 1,
                                   utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, milliseconds, text);
    // A text that ends its own line gets no second newline.
    if (!line.ends_with('\n')) line += '\n';
    static std::mutex s_mutex;
    const std::scoped_lock lock(s_mutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}
