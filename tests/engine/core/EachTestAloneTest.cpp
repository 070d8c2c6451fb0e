#include <gmock/gmock.h>

#include "engine/core/Clock.h"
#include "engine/java/StaticMethods.h"
#include "tests/engine/support/Halves.h"

namespace engine {
namespace {

constexpr std::string_view kLeftClass = "com/vexlor/test/Left";

void leaveTheClockStoppedAndAnAnswer() {
    Clock::takeOver(Clock::Duration(0));
    java::defineStatic(kLeftClass, "answer", [] { return 7; });
    EXPECT_EQ(java::callStatic<int>(kLeftClass, "answer"), 7);
}

void findTheWallClockAndNoAnswer() {
    EXPECT_FALSE(Clock::isDriven());
    EXPECT_EQ(java::callStatic<int>(kLeftClass, "answer"), std::nullopt);
}

[[maybe_unused]] const bool kHalves =
    test::registerHalves("EachTestAloneHalves", {{"LeavesTheClockStoppedAndAnAnswer", leaveTheClockStoppedAndAnAnswer},
                                                 {"FindsTheWallClockAndNoAnswer", findTheWallClockAndNoAnswer}});

TEST(EachTestAlone, WhatATestLeftSetIsPutBackBeforeTheNext) {
    const auto [status, output] = test::runHalves("EachTestAloneHalves");
    EXPECT_EQ(status, 0) << output;
    EXPECT_THAT(output, testing::HasSubstr("[  PASSED  ] 2 tests."));
}

}
}
