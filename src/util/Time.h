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
/// `nowInSecondsSkewed` for a store that has only 32 bits, such as the course progress: a time past them keeps its
/// low 31, so that it is never taken for no time at all.
int nowInSecondsSkewed32();
/// How far the service's clock is ahead of ours. The preference store keeps this in step with "sync.timeskew".
void setClockSkew(int seconds);

}
