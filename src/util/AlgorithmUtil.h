#pragma once

#include <vector>

/// Drawing lots, for quizzes.
class AlgorithmUtil {
public:
    /// `k` different indexes below `n`, in random order; all of them when there are fewer.
    static std::vector<unsigned> randomSubset(unsigned n, unsigned k);
};
