#pragma once

#include <chrono>

namespace engine {

/// The app's one clock. It follows the wall clock until the driver or a test takes it over. Safe on any thread.
class Clock {
public:
    using Duration = std::chrono::microseconds;

    /// The time since 1970.
    static Duration now();

    /// Real time since some fixed moment, whoever drives `now`. For limits that stop a runaway script.
    static Duration realTime();

    /// Stops the clock at `time`; from then on only `advance` moves it.
    static void takeOver(Duration time = now());
    static void followWallClock();
    static bool isDriven();

    /// Moves a driven clock on. Does nothing to the wall clock, so code that waits inside a frame can always call it.
    static void advance(Duration amount);
};

}
