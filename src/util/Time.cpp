#include "util/Time.h"

#include <atomic>

#include "engine/core/Clock.h"

namespace runtime::Utils {

namespace {

constexpr int64_t kLow31Bits = 0x7FFFFFFF;

std::atomic<int> g_clockSkew = 0;

}

double now() {
    return std::chrono::duration<double, std::milli>(engine::Clock::now()).count();
}

int64_t nowInSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(engine::Clock::now()).count();
}

std::string nowInSecondsAsString() {
    return std::to_string(nowInSeconds() & kLow31Bits);
}

int nowInSecondsSkewed() {
    return toServiceClock(nowInSeconds());
}

int toServiceClock(int64_t deviceSeconds) {
    // The service learns the skew from the time that requests carry, which is cut to 31 bits: a clock that has gone
    // past them, years ahead, still gives the service's time.
    return static_cast<int>(static_cast<uint32_t>(deviceSeconds & kLow31Bits) +
                            static_cast<uint32_t>(g_clockSkew.load()));
}

void setClockSkew(int seconds) {
    g_clockSkew = seconds;
}

}
