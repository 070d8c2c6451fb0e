#pragma once

#include <functional>

namespace engine {

/// Hands work to the main thread.
class MainThread {
public:
    /// Runs `work` at the start of the next frame, in posting order, whatever scene is then on display.
    /// Safe on any thread, but from another thread `work` must not hold a `Ref`.
    static void post(std::function<void()> work);

    /// Runs what was posted before this call. The director does so once a frame.
    static void runPosted();
};

}
