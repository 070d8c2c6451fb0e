/*
 * Draws k different numbers below n, in random order, by shuffling only the first k places.
 */
#include "util/AlgorithmUtil.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Random.h"

std::vector<unsigned> AlgorithmUtil::randomSubset(unsigned n, unsigned k) {
    std::vector<unsigned> indexes(n);
    std::iota(indexes.begin(), indexes.end(), 0);
    // Keeps n - i at 1 or more, so the modulo below never divides by zero.
    k = std::min(k, n);
    for (unsigned i = 0; i < k; ++i) std::swap(indexes[i], indexes[i + engine::Random::next() % (n - i)]);
    indexes.resize(k);
    return indexes;
}
