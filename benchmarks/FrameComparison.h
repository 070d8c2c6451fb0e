/*
 * Collects one time of each kind on every turn of the benchmark loop, then publishes both medians,
 * their ratio and the aim as counters. The aim is reported beside the ratio, not enforced.
 */
#pragma once

// Times two kinds of frame in turn and reports their ratio, so that a busy machine matters little.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace bench {

inline double millisecondsOf(const std::function<void()>& frame) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    // Waits until GL has carried out the queued commands, so that the time covers the drawing and
    // not just the issuing of it.
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy because it sorts. The list must not be empty; for an even count the upper middle
// value is returned, so 1, 2, 3, 4 gives 3.
inline double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

inline void compare(benchmark::State& state, double aim, const std::function<void()>& frame,
                    const std::function<void()>& baseline) {
    std::vector<double> frameTimes;
    std::vector<double> baselineTimes;
    for ([[maybe_unused]] auto _ : state) {
        frameTimes.push_back(millisecondsOf(frame));
        baselineTimes.push_back(millisecondsOf(baseline));
    }
    state.counters["frame_ms"] = median(frameTimes);
    state.counters["baseline_ms"] = median(baselineTimes);
    state.counters["ratio"] = median(frameTimes) / median(baselineTimes);
    state.counters["aim"] = aim;
}

}
