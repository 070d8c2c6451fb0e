/*
 * Computes animation curves and finds them by name. A curve turns t and d into a fraction of the
 * way, shapes it, multiplies by c and adds b; it keeps no state. The curves divide by d, so d must
 * not be zero. The two-part curves work with h = t / (d / 2), which runs from 0 to 2, and their
 * parts meet at c / 2 where h is 1.
 */
#include "runtime/model/actor/Easing.h"

#include <cmath>
#include <numbers>

namespace runtime {

namespace {

// Polynomials stay in single precision; the trigonometry and the powers of two are done in double.
constexpr double kHalfPi = std::numbers::pi / 2;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = std::numbers::pi * 2;
constexpr float kBack = 1.70158f;
// Each half of the two-part curve covers only c / 2, so it needs a larger factor to overshoot by
// the same tenth of c as the single curves do.
constexpr float kBackInOut = kBack * 1.525f;

float narrow(double value) {
    return static_cast<float>(value);
}

/// The names under which the easing menu offers the back and bounce curves.
constexpr EasingEntry kMenuNames[] = {
    {"easeBackIn", easeInBack},     {"easeBackOut", easeOutBack},     {"easeBackInOut", easeInOutBack},
    {"easeBounceIn", easeInBounce}, {"easeBounceOut", easeOutBounce}, {"easeBounceInOut", easeInOutBounce},
};

}

// 31 curves and the end entry fill the 32 places. The null curve of the last entry is what stops
// the search in `findEase`, so a new curve needs a larger array here and in the header.
const EasingEntry g_easing[32] = {
    {"easeLinear", easeLinear},
    {"easeInQuad", easeInQuad},
    {"easeOutQuad", easeOutQuad},
    {"easeInOutQuad", easeInOutQuad},
    {"easeInCubic", easeInCubic},
    {"easeOutCubic", easeOutCubic},
    {"easeInOutCubic", easeInOutCubic},
    {"easeInQuart", easeInQuart},
    {"easeOutQuart", easeOutQuart},
    {"easeInOutQuart", easeInOutQuart},
    {"easeInQuint", easeInQuint},
    {"easeOutQuint", easeOutQuint},
    {"easeInOutQuint", easeInOutQuint},
    {"easeInSine", easeInSine},
    {"easeOutSine", easeOutSine},
    {"easeInOutSine", easeInOutSine},
    {"easeInExponential", easeInExponential},
    {"easeOutExponential", easeOutExponential},
    {"easeInOutExponential", easeInOutExponential},
    {"easeInCirc", easeInCirc},
    {"easeOutCirc", easeOutCirc},
    {"easeInOutCirc", easeInOutCirc},
    {"easeInElastic", easeInElastic},
    {"easeOutElastic", easeOutElastic},
    {"easeInOutElastic", easeInOutElastic},
    {"easeInBack", easeInBack},
    {"easeOutBack", easeOutBack},
    {"easeInOutBack", easeInOutBack},
    {"easeInBounce", easeInBounce},
    {"easeOutBounce", easeOutBounce},
    {"easeInOutBounce", easeInOutBounce},
    {{}, nullptr},
};

// Searches the main table, then the menu's other spellings: "easeBackIn" is found only in the
// second and gives the same curve as "easeInBack". The result is never null.
Animation::Easing findEase(std::string_view name) {
    for (const EasingEntry* entry = g_easing; entry->curve; ++entry) {
        if (entry->name == name) return entry->curve;
    }
    for (const EasingEntry& entry : kMenuNames) {
        if (entry.name == name) return entry.curve;
    }
    return easeLinear;
}

float easeLinear(float t, float b, float c, float d) {
    return c * (t / d) + b;
}

float easeInQuad(float t, float b, float c, float d) {
    const float x = t / d;
    return c * x * x + b;
}

float easeOutQuad(float t, float b, float c, float d) {
    const float x = t / d;
    return -c * x * (x - 2) + b;
}

// The second part is a falling parabola. At t = 0.75 d, h is 1.5 and k is 0.5, which gives -c / 2
// * (0.5 * -1.5 - 1) = 0.875 c.
float easeInOutQuad(float t, float b, float c, float d) {
    const float h = t / (d / 2);
    if (h < 1) return c / 2 * h * h + b;
    const float k = h - 1;
    return -c / 2 * (k * (k - 2) - 1) + b;
}

float easeInCubic(float t, float b, float c, float d) {
    const float x = t / d;
    return c * x * x * x + b;
}

// Here k runs from -1 to 0, so its cube climbs from -1 to 0 and the 1 lifts it to the range 0 to
// 1. Halfway, k is -0.5 and the result 0.875 c.
float easeOutCubic(float t, float b, float c, float d) {
    const float k = t / d - 1;
    return c * (k * k * k + 1) + b;
}

// Unlike in the quadratic curve, k is h - 2 and runs from -1 to 0 in the second part. At h = 1
// that part gives c / 2 * (-1 + 2) = c / 2, so there is no jump.
float easeInOutCubic(float t, float b, float c, float d) {
    const float h = t / (d / 2);
    if (h < 1) return c / 2 * h * h * h + b;
    const float k = h - 2;
    return c / 2 * (k * k * k + 2) + b;
}

float easeInQuart(float t, float b, float c, float d) {
    const float x = t / d;
    return c * x * x * x * x + b;
}

// An even power of the negative k is positive, hence the turned signs. Halfway, -c * (0.0625 - 1)
// gives 0.9375 c.
float easeOutQuart(float t, float b, float c, float d) {
    const float k = t / d - 1;
    return -c * (k * k * k * k - 1) + b;
}

float easeInOutQuart(float t, float b, float c, float d) {
    const float h = t / (d / 2);
    if (h < 1) return c / 2 * h * h * h * h + b;
    const float k = h - 2;
    return -c / 2 * (k * k * k * k - 2) + b;
}

float easeInQuint(float t, float b, float c, float d) {
    const float x = t / d;
    return c * x * x * x * x * x + b;
}

float easeOutQuint(float t, float b, float c, float d) {
    const float k = t / d - 1;
    return c * (k * k * k * k * k + 1) + b;
}

float easeInOutQuint(float t, float b, float c, float d) {
    const float h = t / (d / 2);
    if (h < 1) return c / 2 * h * h * h * h * h + b;
    const float k = h - 2;
    return c / 2 * (k * k * k * k * k + 2) + b;
}

float easeInSine(float t, float b, float c, float d) {
    return narrow(-c * std::cos(t / d * kHalfPi) + c + b);
}

float easeOutSine(float t, float b, float c, float d) {
    return narrow(c * std::sin(t / d * kHalfPi) + b);
}

float easeInOutSine(float t, float b, float c, float d) {
    return narrow(-c / 2 * (std::cos(kPi * t / d) - 1) + b);
}

// The power of two never reaches zero: at t = 0 it would still add c / 1024. The early return
// makes the start exact.
float easeInExponential(float t, float b, float c, float d) {
    if (t == 0) return b;
    return narrow(c * std::exp2(10 * (t / d - 1.0)) + b);
}

float easeOutExponential(float t, float b, float c, float d) {
    if (t == d) return b + c;
    return narrow(c * (1 - std::exp2(-10.0 * (t / d))) + b);
}

// Both ends are answered directly, since the powers would miss each by c / 2048.
float easeInOutExponential(float t, float b, float c, float d) {
    if (t == 0) return b;
    if (t == d) return b + c;
    const float h = t / (d / 2);
    if (h < 1) return narrow(c / 2 * std::exp2(10 * (h - 1.0)) + b);
    return narrow(c / 2 * (2 - std::exp2(-10 * (h - 1.0))) + b);
}

// Follows a quarter circle. A t beyond d makes the root's argument negative and the result NaN, so
// t must stay within 0 to d.
float easeInCirc(float t, float b, float c, float d) {
    const float x = t / d;
    return -c * (std::sqrt(1 - x * x) - 1) + b;
}

float easeOutCirc(float t, float b, float c, float d) {
    const float k = t / d - 1;
    return c * std::sqrt(1 - k * k) + b;
}

float easeInOutCirc(float t, float b, float c, float d) {
    const float h = t / (d / 2);
    if (h < 1) return -c / 2 * (std::sqrt(1 - h * h) - 1) + b;
    const float k = h - 2;
    return c / 2 * (std::sqrt(1 - k * k) + 1) + b;
}

// A sine with a period of 0.3 d grows by powers of two towards the end. The shift s, a quarter
// period, puts the sine at -1 when k is 0, so that the wave arrives at b + c.
float easeInElastic(float t, float b, float c, float d) {
    if (t == 0) return b;
    const float x = t / d;
    if (x == 1) return b + c;
    const double p = d * 0.3;
    const double s = p / 4;
    const float k = x - 1;
    return narrow(-c * std::exp2(10.0 * k) * std::sin((k * d - s) * kTwoPi / p) + b);
}

float easeOutElastic(float t, float b, float c, float d) {
    if (t == 0) return b;
    const float x = t / d;
    if (x == 1) return b + c;
    const double p = d * 0.3;
    const double s = p / 4;
    return narrow(c * std::exp2(-10.0 * x) * std::sin((x * d - s) * kTwoPi / p) + c + b);
}

// Both parts share one sine, but k changes sign in the middle, so the exponents have opposite
// signs and the swing is widest there. At h = 1 the wave is -1 and both parts give c / 2.
float easeInOutElastic(float t, float b, float c, float d) {
    if (t == 0) return b;
    const float h = t / (d / 2);
    if (h == 2) return b + c;
    const double p = d * 0.45;
    const double s = p / 4;
    const float k = h - 1;
    const double wave = std::sin((k * d - s) * kTwoPi / p);
    if (h < 1) return narrow(-c / 2 * std::exp2(10.0 * k) * wave + b);
    return narrow(c / 2 * std::exp2(-10.0 * k) * wave + c + b);
}

// The bracket is negative until x reaches about 0.63, so the value first dips below b, by up to a
// tenth of c.
float easeInBack(float t, float b, float c, float d) {
    const float x = t / d;
    return c * x * x * ((kBack + 1) * x - kBack) + b;
}

float easeOutBack(float t, float b, float c, float d) {
    const float k = t / d - 1;
    return c * (k * k * ((kBack + 1) * k + kBack) + 1) + b;
}

float easeInOutBack(float t, float b, float c, float d) {
    const float h = t / (d / 2);
    if (h < 1) return c / 2 * h * h * ((kBackInOut + 1) * h - kBackInOut) + b;
    const float k = h - 2;
    return c / 2 * (k * k * ((kBackInOut + 1) * k + kBackInOut) + 2) + b;
}

// Four pieces of one parabola, since 7.5625 is 2.75 squared. The first reaches c at x = 1 / 2.75.
// The next ones dip to 0.75, 0.9375 and 0.984375 of c and come back to c at their ends: in the
// second, 7.5625 * (0.5 / 2.75)² + 0.75 = 1.
float easeOutBounce(float t, float b, float c, float d) {
    const float x = t / d;
    if (x < 1 / 2.75) return c * 7.5625f * x * x + b;
    if (x < 2 / 2.75) {
        const float k = narrow(x - 1.5 / 2.75);
        return c * (7.5625f * k * k + 0.75f) + b;
    }
    if (x < 2.5 / 2.75) {
        const float k = narrow(x - 2.25 / 2.75);
        return c * (7.5625f * k * k + 0.9375f) + b;
    }
    const float k = narrow(x - 2.625 / 2.75);
    return c * (7.5625f * k * k + 0.984375f) + b;
}

// The other bounce played backwards: time runs from d down to 0, and the result is taken from c.
float easeInBounce(float t, float b, float c, float d) {
    return c - easeOutBounce(d - t, 0, c, d) + b;
}

// Each half runs a full bounce at double speed and half height. It starts from 0 so that the
// halving does not touch b.
float easeInOutBounce(float t, float b, float c, float d) {
    if (t < d / 2) return easeInBounce(t * 2, 0, c, d) * 0.5f + b;
    return easeOutBounce(t * 2 - d, 0, c, d) * 0.5f + c * 0.5f + b;
}

}
