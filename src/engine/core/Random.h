#pragma once

#include <cstdint>

namespace engine {

/// The app's one random source. Safe on any thread; not for secrets.
class Random {
public:
    static constexpr int kMax = 0x7FFFFFFF;

    /// Does nothing after `fixSeed`.
    static void seed(uint64_t value);
    /// Seeds for good, so that a driven run repeats.
    static void fixSeed(uint64_t value);

    /// From 0 to `kMax`.
    static int next();
    /// From 0 to `count` - 1; 0 when `count` is not positive.
    static int below(int count);
    /// At least 0 and less than 1.
    static double unit();
    static float between(float low, float high);
};

}
