/*
 * Collects shapes in one mesh, which is drawn with a single call per visit. Colours are
 * premultiplied as shapes are added, and every change to the mesh invalidates the node's bounds,
 * since these come from the mesh.
 */
#include "engine/render/DrawNode.h"

namespace engine {

// A segment of no length leaves just its two round ends, a full disc.
void DrawNode::drawDot(Point center, float radius, ColorF color) {
    drawSegment(center, center, radius, color);
}

void DrawNode::drawSegment(Point from, Point to, float radius, ColorF color) {
    m_mesh.addCapsule(from, to, radius, premultiplied(color.toColor()));
    invalidateBounds();
}

void DrawNode::drawPolygon(std::span<const Point> corners, ColorF fill, float borderWidth, ColorF border) {
    m_mesh.addPolygon(corners, premultiplied(fill.toColor()));
    // Added after the fill, so that it comes later in the mesh.
    m_mesh.addStroke(corners, true, borderWidth, premultiplied(border.toColor()));
    invalidateBounds();
}

void DrawNode::drawRect(const Rect& rect, ColorF fill, float borderWidth, ColorF border) {
    const Point corners[] = {
        rect.origin, {rect.maxX(), rect.minY()}, {rect.maxX(), rect.maxY()}, {rect.minX(), rect.maxY()}};
    drawPolygon(corners, fill, borderWidth, border);
}

void DrawNode::clear() {
    m_mesh.clear();
    invalidateBounds();
}

void DrawNode::drawSelf() {
    m_mesh.draw(m_blend, getVertexColor());
}

}
