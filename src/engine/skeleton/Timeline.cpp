/*
 * Turns a share of the time into a share of the way; for a Bézier curve, bisection finds the
 * parameter whose x is the time, and y is taken there.
 */
#include "engine/skeleton/Timeline.h"

namespace engine {
namespace {

constexpr int kBisections = 16;

float bezier(float control1, float control2, float t) {
    const float rest = 1 - t;
    // The end points are 0 and 1, so the first term vanishes and the last is just t cubed.
    return 3 * rest * t * (rest * control1 + t * control2) + t * t * t;
}

}

float Curve::at(float time) const {
    if (kind == Kind::Linear) return time;
    if (kind == Kind::Stepped || time <= 0) return 0;

    float low = 0;
    float high = 1;
    for (int i = 0; i < kBisections; ++i) {
        const float middle = (low + high) / 2;
        (bezier(control1.x, control2.x, middle) < time ? low : high) = middle;
    }
    return bezier(control1.y, control2.y, (low + high) / 2);
}

}
