/*
 * Draws every number from one locked generator, seeded from the system's random device until
 * `seed` or `fixSeed` replaces that; the other draws all build on `next`.
 */
#include "engine/core/Random.h"

#include <mutex>
#include <random>

#include "engine/core/Immortal.h"

namespace engine {

namespace {

struct Source {
    std::mutex mutex;
    std::mt19937_64 generator{std::random_device()()};
    bool fixed = false;
};

}

void Random::seed(uint64_t value) {
    Source& source = immortal<Source>();
    const std::scoped_lock lock(source.mutex);
    if (!source.fixed) source.generator.seed(value);
}

void Random::fixSeed(uint64_t value) {
    Source& source = immortal<Source>();
    const std::scoped_lock lock(source.mutex);
    source.generator.seed(value);
    source.fixed = true;
}

int Random::next() {
    Source& source = immortal<Source>();
    const std::scoped_lock lock(source.mutex);
    // The mask keeps the low 31 bits, so the result is never negative.
    return static_cast<int>(source.generator() & kMax);
}

int Random::below(int count) {
    // A draw of 20 with a count of 6 gives 2.
    return count > 0 ? next() % count : 0;
}

double Random::unit() {
    // Adding 1.0 makes the divisor a double, 2147483648, where an int would overflow; the largest
    // draw thus stays below 1.
    return next() / (kMax + 1.0);
}

float Random::between(float low, float high) {
    return low + static_cast<float>(unit()) * (high - low);
}

}
