#include "util/Time.h"

#include <atomic>

#include "engine/core/Clock.h"

namespace runtime::Utils {

namespace {

std::atomic<int> g_clockSkew = 0;

}

double now() {
    return std::chrono::duration<double, std::milli>(engine::Clock::now()).count();
}

int64_t nowInSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(engine::Clock::now()).count();
}

std::string nowInSecondsAsString() {
    return std::to_string(nowInSeconds());
}

int64_t nowInSecondsSkewed() {
    return toServiceClock(nowInSeconds());
}

int64_t toServiceClock(int64_t deviceSeconds) {
    // The service learns the skew from the time that requests carry, which is whole.
    return deviceSeconds + g_clockSkew.load();
}

void setClockSkew(int seconds) {
    g_clockSkew = seconds;
}

}
