/*
 * Turns points and a colour into geometry and passes it straight to drawing, keeping nothing
 * between calls.
 */
#include "engine/render/Primitives.h"

#include "engine/render/Renderer.h"
#include "engine/render/ShapeMesh.h"

namespace engine {

void drawSolidRect(const Rect& rect, ColorF color) {
    Renderer::sharedInstance()->drawQuad({}, makeQuad(rect, kWholeTexture, color.toColor()));
}

void drawSolidPolygon(std::span<const Point> corners, ColorF color) {
    ShapeMesh mesh;
    mesh.addPolygon(corners, color.toColor());
    mesh.draw();
}

void drawPolyline(std::span<const Point> points, bool closed, float lineWidth, ColorF color) {
    ShapeMesh mesh;
    mesh.addStroke(points, closed, lineWidth / 2, color.toColor());
    mesh.draw();
}

}
