#pragma once

#include <cstdint>

namespace appui {

/// How a quiz is asked and graded.
struct QuizPolicy {
    std::uint32_t numQuestions = 5;
    /// A wrong answer may be retried while fewer than `maxAttempts` - 1 retries are used, on 3 choices or more.
    std::uint32_t maxAttempts = 2;
    float passFraction = 0.8f;
    bool shuffleAnswers = true;
    bool randomQuestions = true;
    /// Every question in order, with the right answers marked.
    bool reviewMode = false;

    /// Grades against `numQuestions`, even when the quiz holds fewer.
    bool passed(std::int32_t wrong) const {
        if (numQuestions == 0) return false;
        const float share =
            static_cast<float>(static_cast<std::int64_t>(numQuestions) - wrong) / static_cast<float>(numQuestions);
        return static_cast<double>(passFraction) - 0.0001 <= static_cast<double>(share);
    }
};

}
