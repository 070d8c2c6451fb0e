#pragma once

#include <time.h>

#include <chrono>

namespace test {

/// The processor time that this process has spent so far, on all its threads. Unlike real time it hardly grows
/// when the machine is busy with other work, so checks of how quick something is count this.
inline std::chrono::duration<double> processorTime() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

}
