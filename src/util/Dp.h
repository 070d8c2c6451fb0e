#pragma once

// Points to design units. In the global namespace, since every layout reads through it.

#include "engine/core/Geometry.h"
#include "util/RenderConstants.h"

/// Always a float, so that `dp(5) / 2` keeps its half.
inline float dp(double points) {
    return static_cast<float>(points * editor::RenderConstants::getMultiplier());
}

inline engine::Point dpPoint(double x, double y) {
    return {dp(x), dp(y)};
}

inline engine::Size dpSize(double width, double height) {
    return {dp(width), dp(height)};
}
