#pragma once

// The time of day, read from `engine::Clock`.

#include <cstdint>
#include <string>

namespace runtime::Utils {

/// Milliseconds since 1970, with their fraction.
double now();
int64_t nowInSeconds();
/// `nowInSeconds` in decimal, as requests tell the service, which answers with its clock's skew.
std::string nowInSecondsAsString();

// Times on the service's clock keep all their bits: a device whose clock is decades ahead still writes its own time,
// not one that a cut to 32 bits has made decades old.

/// The seconds on the service's clock.
int64_t nowInSecondsSkewed();
/// A time of this device's clock, such as when a file was changed, on the service's clock: the two can be compared
/// only so.
int64_t toServiceClock(int64_t deviceSeconds);
/// The latest time that is kept: every second up to it is stored exactly, wherever a time is stored.
constexpr int64_t kLatestTime = (int64_t{1} << 53) - 1;
/// How far the service's clock is ahead of ours. The preference store keeps this in step with "sync.timeskew".
void setClockSkew(int seconds);

}
