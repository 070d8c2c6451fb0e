#pragma once

// The curves that shape animations. Each takes the elapsed time t, the start value b, the change c and the duration
// d, and gives b at t = 0 and b + c at t = d; the back and elastic curves overshoot on the way.

#include <string_view>

#include "runtime/model/actor/Animation.h"

namespace runtime {

struct EasingEntry {
    std::string_view name;
    Animation::Easing curve;
};

/// Named as the functions are, in the order of the easing menu, and ended by an empty entry.
extern const EasingEntry g_easing[32];

/// The curve of that exact name; the linear one for any other.
Animation::Easing findEase(std::string_view name);

float easeLinear(float t, float b, float c, float d);
float easeInQuad(float t, float b, float c, float d);
float easeOutQuad(float t, float b, float c, float d);
float easeInOutQuad(float t, float b, float c, float d);
float easeInCubic(float t, float b, float c, float d);
float easeOutCubic(float t, float b, float c, float d);
float easeInOutCubic(float t, float b, float c, float d);
float easeInQuart(float t, float b, float c, float d);
float easeOutQuart(float t, float b, float c, float d);
float easeInOutQuart(float t, float b, float c, float d);
float easeInQuint(float t, float b, float c, float d);
float easeOutQuint(float t, float b, float c, float d);
float easeInOutQuint(float t, float b, float c, float d);
float easeInSine(float t, float b, float c, float d);
float easeOutSine(float t, float b, float c, float d);
float easeInOutSine(float t, float b, float c, float d);
float easeInExponential(float t, float b, float c, float d);
float easeOutExponential(float t, float b, float c, float d);
float easeInOutExponential(float t, float b, float c, float d);
float easeInCirc(float t, float b, float c, float d);
float easeOutCirc(float t, float b, float c, float d);
float easeInOutCirc(float t, float b, float c, float d);
float easeInElastic(float t, float b, float c, float d);
float easeOutElastic(float t, float b, float c, float d);
float easeInOutElastic(float t, float b, float c, float d);
float easeInBack(float t, float b, float c, float d);
float easeOutBack(float t, float b, float c, float d);
float easeInOutBack(float t, float b, float c, float d);
float easeInBounce(float t, float b, float c, float d);
float easeOutBounce(float t, float b, float c, float d);
float easeInOutBounce(float t, float b, float c, float d);

}
