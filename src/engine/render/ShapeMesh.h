#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/render/Material.h"

namespace engine {

/// The triangles of flat shapes. Their edges fade out over one pixel of the target, whatever the scale they are drawn
/// at. Colours are premultiplied. A shape with a coordinate that is not finite is left out.
class ShapeMesh {
public:
    /// Convex or not; where the edge crosses itself, the result is approximate.
    void addPolygon(std::span<const Point> corners, Color color);
    /// All points within `radius` of the line from `from` to `to`.
    void addCapsule(Point from, Point to, float radius, Color color);
    /// A band that reaches `halfWidth` to each side of the path, with mitred corners.
    void addStroke(std::span<const Point> path, bool closed, float halfWidth, Color color);
    void clear();

    const std::optional<Rect>& getBounds() const { return m_bounds; }

    /// Draws it in the renderer's current space.
    void draw(BlendFunc blend = kBlendNormal, Color tint = kWhite) const;

private:
    /// A point on an edge. It is drawn half a pixel along `shift`, but no farther than `reach` units.
    struct Corner {
        Point position;
        Point shift;
        float reach;
        Color color;
    };

    /// A point on an edge and the way out of the shape there, in a shape that is `depth` units thick behind it.
    struct EdgePoint {
        Point position;
        Point outwards;
        float depth;

        Corner inner(Color color) const;
        Corner outer() const;
    };

    void _addTriangle(const Corner& a, const Corner& b, const Corner& c);
    void _addQuad(const Corner& a, const Corner& b, const Corner& c, const Corner& d);
    void _addFringe(const EdgePoint& from, const EdgePoint& to, Color color);

    std::vector<Corner> m_vCorners;
    std::optional<Rect> m_bounds;
};

}
