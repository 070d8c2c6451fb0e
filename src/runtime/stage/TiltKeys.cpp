/*
 * Turns each accelerometer sample into key and tilt events, one axis after the other. A tilted
 * axis presses one arrow key, a level one releases both, and a flag for each direction carries the
 * rate limit from sample to sample.
 */
#include "runtime/stage/TiltKeys.h"

#include <cmath>

#include "runtime/scheduler/Runtime.h"

namespace runtime {
namespace {

constexpr double kLevel = 0.25;
constexpr double kSteep = 11.0 / 15;

struct TiltEvent {
    std::string_view key;
    std::string_view direction;
};

/// In the order of `TiltKeys::Direction`.
constexpr TiltEvent kEvents[] = {
    {"left arrow", "left"},
    {"right arrow", "right"},
    {"down arrow", "backward"},
    {"up arrow", "forward"},
};

}

void TiltKeys::sample(const engine::Acceleration& acceleration) {
    _sampleAxis(acceleration.x, Left, Right);
    _sampleAxis(acceleration.y, Backward, Forward);
}

void TiltKeys::_sampleAxis(double tilt, Direction negative, Direction positive) {
    Runtime& runtime = *Runtime::sharedInstance();
    // Negated so that a NaN tilt counts as level.
    if (!(std::abs(tilt) > kLevel)) {
        if (!runtime.isPlaying()) return;
        runtime.triggerKeyUp(kEvents[negative].key);
        runtime.triggerKeyUp(kEvents[positive].key);
        return;
    }

    const Direction direction = tilt < 0 ? negative : positive;
    if (std::exchange(m_skipsNext[direction], false)) return;
    // Three samples of 0.5 fire, skip and fire: the first sets the flag and the second uses it up.
    m_skipsNext[direction] = std::abs(tilt) <= kSteep;
    if (!runtime.isPlaying()) return;
    const TiltEvent& event = kEvents[direction];
    runtime.triggerKeyDown(event.key);
    runtime.triggerKey(event.key);
    runtime.triggerTilt(event.direction);
}

}
