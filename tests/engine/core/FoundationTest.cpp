/*
 * Checks basic services of the engine: the failure check that logs and carries on, the clock, the
 * random numbers and the lookup of languages. The tests do not depend on one another; those for
 * the clock and the random numbers first put the shared state they use into a known condition.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <set>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Application.h"
#include "tests/engine/support/LogCapture.h"

namespace engine {
namespace {

TEST(Expect, LogsWhereItFailedAndLetsTheCallerGoOn) {
    const test::LogCapture log;
    EXPECT_TRUE(expect(true));
    EXPECT_TRUE(log.lines().empty());
    // Holds the number of the line after it, so the failing call has to stay directly below.
    const int line = __LINE__ + 1;
    EXPECT_FALSE(expect(false));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], testing::HasSubstr("FoundationTest.cpp function:"));
    EXPECT_THAT(log.lines()[0], testing::EndsWith(" line:" + std::to_string(line)));
}

TEST(Clock, FollowsTheWallClockInMicroseconds) {
    Clock::followWallClock();
    const auto wall = [] {
        return std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::system_clock::now().time_since_epoch());
    };
    // Between two readings of the wall clock, since the process may be put aside for a while at any point.
    const auto wallBefore = wall();
    const Clock::Duration reading = Clock::now();
    const auto wallAfter = wall();
    // A microsecond of slack on both sides allows for rounding when the readings are cut to whole
    // microseconds.
    EXPECT_GE(reading, wallBefore - std::chrono::microseconds(1));
    EXPECT_LE(reading, wallAfter + std::chrono::microseconds(1));

    // A step that the process was put aside in is longer, so the shortest of a few is the clock's own.
    Clock::Duration shortest = Clock::Duration::max();
    for (int i = 0; i < 20; ++i) {
        const Clock::Duration before = Clock::now();
        Clock::Duration after = before;
        while (after == before) after = Clock::now();
        shortest = std::min(shortest, after - before);
    }
    EXPECT_LT(shortest, std::chrono::milliseconds(1)) << "finer than milliseconds";
}

TEST(Random, AFixedSeedRepeatsTheRunWhateverIsSeededLater) {
    const auto draw = [] {
        std::vector<int> numbers;
        for (int i = 0; i < 20; ++i) numbers.push_back(Random::next());
        // The two bounded draws land at indexes 20 and 21, after the twenty plain ones, and the
        // checks below rely on that.
        numbers.push_back(Random::below(6));
        numbers.push_back(Random::below(0));
        return numbers;
    };
    Random::fixSeed(7);
    const auto first = draw();
    Random::fixSeed(7);
    // A later seed must not undo the fixed one; otherwise the second run would differ from the
    // first.
    Random::seed(12345);
    EXPECT_EQ(draw(), first);
    for (const int number : first) EXPECT_TRUE(number >= 0 && number <= Random::kMax);
    EXPECT_LT(first[20], 6);
    // A bound of 0 has no number below it and gives 0.
    EXPECT_EQ(first[21], 0);
    // Leaves out the two bounded draws and allows a few chance repeats among the other twenty.
    EXPECT_GT(std::set<int>(first.begin(), first.end() - 2).size(), 15u);
}

TEST(Application, KnowsTheLanguagesByTheirTwoLetterCodes) {
    // A code that is not known, such as "pt", and an empty one both give the same value as "en".
    const std::pair<const char*, int> cases[] = {{"en", 0}, {"zh", 1}, {"fr", 2}, {"de", 4},
                                                 {"es", 5}, {"ja", 9}, {"pt", 0}, {"", 0}};
    for (const auto& [code, kind] : cases)
        EXPECT_EQ(static_cast<int>(Application::languageFromCode(code)), kind) << code;
}

}
}
