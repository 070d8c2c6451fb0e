#pragma once

#include <span>

#include "engine/render/ShapeMesh.h"
#include "engine/scene/Node.h"

namespace engine {

/// Keeps shapes with smooth edges and draws them until it is cleared. Their colours are straight, not premultiplied.
class DrawNode : public Node {
public:
    static DrawNode* create() { return engine::create<DrawNode>(); }

    void drawDot(Point center, float radius, ColorF color);
    /// A line with round ends, twice `radius` thick.
    void drawSegment(Point from, Point to, float radius, ColorF color);
    /// Convex or not. The border reaches `borderWidth` to each side of the edge.
    void drawPolygon(std::span<const Point> corners, ColorF fill, float borderWidth = 0, ColorF border = kTransparent);
    void drawRect(const Rect& rect, ColorF fill, float borderWidth = 0, ColorF border = kTransparent);
    void clear();

    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    BlendFunc getBlendFunc() const { return m_blend; }

    bool hasOpacity() const override { return true; }

protected:
    void drawSelf() override;
    std::optional<Rect> getDrawBounds() const override { return m_mesh.getBounds(); }

private:
    ShapeMesh m_mesh;
    BlendFunc m_blend;
};

}
