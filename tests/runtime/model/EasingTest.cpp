/*
 * Checks the easing curves, which take the elapsed time, a start value, the change to make and the
 * duration, and return the value at that time. The curves are reached directly or through the
 * table g_easing, whose end is marked by an entry with a null curve. findEase looks a name up and
 * falls back to easeLinear when the name is not matched exactly.
 */
#include "runtime/model/actor/Easing.h"

#include <gmock/gmock.h>

namespace runtime {
namespace {

constexpr float kDuration = 1000;

TEST(EasingTest, EveryCurveStartsAndEndsWhereItShouldAndStaysPutWithoutAChange) {
    int count = 0;
    for (const EasingEntry* entry = g_easing; entry->curve; ++entry, ++count) {
        SCOPED_TRACE(entry->name);
        EXPECT_NEAR(entry->curve(0, 20, 100, kDuration), 20, 1e-3);
        EXPECT_NEAR(entry->curve(kDuration, 20, 100, kDuration), 120, 1e-3);
        EXPECT_NEAR(entry->curve(kDuration, -5, -10, kDuration), -15, 1e-3);
        // With no change to make, the value must stay at 7 throughout. The times lie close around
        // the middle as well as at the ends, since curves that ease both in and out change formula
        // halfway.
        for (const float t : {0.f, 1.f, 250.f, 499.f, 500.f, 501.f, 999.f, kDuration})
            EXPECT_NEAR(entry->curve(t, 7, 0, kDuration), 7, 1e-4) << t;
        EXPECT_EQ(findEase(entry->name), entry->curve);
    }
    EXPECT_EQ(count, 31);
}

TEST(EasingTest, InBetweenTheCurvesHaveTheirShapes) {
    EXPECT_FLOAT_EQ(easeLinear(250, 0, 100, kDuration), 25);
    // Half the time squared is a quarter, so a change of 100 has reached 25. The easing-out curve
    // mirrors this and has reached 75.
    EXPECT_FLOAT_EQ(easeInQuad(500, 0, 100, kDuration), 25);
    EXPECT_FLOAT_EQ(easeOutQuad(500, 0, 100, kDuration), 75);
    EXPECT_FLOAT_EQ(easeInOutCubic(500, 0, 100, kDuration), 50);
    EXPECT_NEAR(easeOutBounce(500, 0, 1, kDuration), 0.765625, 1e-6);
    EXPECT_NEAR(easeInSine(500, 0, 1, kDuration), 1 - std::sqrt(0.5), 1e-6);

    float highest = 0;
    float lowest = 0;
    // The back curves leave the range between start and end, so the extremes are gathered over the
    // whole run in steps of 10.
    for (float t = 0; t <= kDuration; t += 10) {
        highest = std::max(highest, easeOutBack(t, 0, 100, kDuration));
        lowest = std::min(lowest, easeInBack(t, 0, 100, kDuration));
    }
    EXPECT_GT(highest, 100);
    EXPECT_LT(lowest, 0);
    EXPECT_GT(easeOutElastic(100, 0, 100, kDuration), 100);
}

TEST(EasingTest, NamesMustMatchExactlyAndTheMenuNamesBackAndBounce) {
    EXPECT_EQ(findEase("easeinquad"), easeLinear);
    EXPECT_EQ(findEase(""), easeLinear);
    EXPECT_EQ(findEase("easeInQuadX"), easeLinear);
    EXPECT_EQ(findEase("wobble"), easeLinear);
    EXPECT_EQ(findEase("easeBounceInOut"), easeInOutBounce);
    EXPECT_EQ(findEase("easeInOutBounce"), easeInOutBounce);
    EXPECT_EQ(findEase("easeBackIn"), easeInBack);
    EXPECT_EQ(findEase("easeBounceOut"), easeOutBounce);
    // The 31 curves fill the entries 0 to 30, and entry 31 is the null terminator on which loops
    // over the table rely.
    EXPECT_EQ(g_easing[31].curve, nullptr);
    EXPECT_EQ(g_easing[30].curve, easeInOutBounce);
}

}
}
