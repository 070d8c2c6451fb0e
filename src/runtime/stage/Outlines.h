#pragma once

// The corners of the shapes that the pen, the bubbles and the camera's mask have in common.

#include <array>
#include <vector>

#include "engine/core/Geometry.h"

namespace runtime {

/// The point of an ellipse at that angle, anticlockwise from the right.
inline engine::Point pointOnEllipse(engine::Point center, engine::Size radii, float degrees) {
    return center + radii.at({std::cos(engine::toRadians(degrees)), std::sin(engine::toRadians(degrees))});
}

inline std::vector<engine::Point> ellipseOutline(engine::Point center, engine::Size radii, int corners = 40) {
    std::vector<engine::Point> outline;
    outline.reserve(corners);
    for (int i = 0; i < corners; ++i) outline.push_back(pointOnEllipse(center, radii, 360.f * i / corners));
    return outline;
}

constexpr std::array<engine::Point, 4> rectangleOutline(engine::Point corner, engine::Point opposite) {
    return {corner, {corner.x, opposite.y}, opposite, {opposite.x, corner.y}};
}

}
