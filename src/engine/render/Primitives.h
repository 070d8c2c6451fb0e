#pragma once

// Shapes drawn at once, in the renderer's current space: for overrides of `Node::draw`.
// Colours are blended as they stand, that is as premultiplied: one with alpha 0 brightens what is behind it.

#include <span>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

void drawSolidRect(const Rect& rect, ColorF color);
/// Convex or not.
void drawSolidPolygon(std::span<const Point> corners, ColorF color);
/// `lineWidth` is the whole thickness, in units.
void drawPolyline(std::span<const Point> points, bool closed, float lineWidth, ColorF color);

}
