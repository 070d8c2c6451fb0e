#pragma once

// The time of day, read from `engine::Clock`.

#include <cstdint>
#include <string>

namespace runtime::Utils {

/// Milliseconds since 1970, with their fraction.
double now();
int64_t nowInSeconds();
/// The low 31 bits of `nowInSeconds`, in decimal.
std::string nowInSecondsAsString();

/// The seconds on the service's clock.
int nowInSecondsSkewed();
/// A time of this device's clock, such as when a file was changed, on the service's clock: the two can be compared
/// only so. Like the service's times, it has 32 bits.
int toServiceClock(int64_t deviceSeconds);
/// How far the service's clock is ahead of ours. The preference store keeps this in step with "sync.timeskew".
void setClockSkew(int seconds);

}
