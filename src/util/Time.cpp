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
    return static_cast<int>(nowInSeconds() + g_clockSkew);
}

void setClockSkew(int seconds) {
    g_clockSkew = seconds;
}

}
