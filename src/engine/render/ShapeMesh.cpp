/*
 * Turns polygons, capsules and strokes into triangles with soft edges. Each shape is reduced to
 * edge points with a direction outwards; these give a fill in full colour and, along the edge, a
 * fringe that fades to clear. In the stored mesh the fringe has no width, because inner and outer
 * corners share one position. Only draw() knows the scale, and it moves them apart by half a pixel
 * each way, so one mesh serves every zoom.
 */
#include "engine/render/ShapeMesh.h"

#include <array>
#include <limits>
#include <numeric>

#include "engine/render/Renderer.h"

namespace engine {

namespace {

using Triangle = std::array<size_t, 3>;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kSamePlace = 1e-3f;
/// How far a corner may stick out, in half widths of the line.
constexpr float kMitreLimit = 3;
/// Clipping ears takes quadratic time, so a polygon with more corners than this is filled as if it were convex.
constexpr size_t kMaxEarCorners = 2000;

bool isFinite(Point point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

/// The path without repeated points; empty when a point is not finite.
std::vector<Point> tidied(std::span<const Point> path, bool closed) {
    // One bad point drops the whole path, which the callers then reject for having too few points.
    // Repeated points must go because an edge without length has no direction to offset from.
    if (!std::ranges::all_of(path, isFinite)) return {};
    const auto coincide = [](Point a, Point b) { return a.distance(b) < kSamePlace; };
    std::vector<Point> points;
    std::ranges::unique_copy(path, std::back_inserter(points), coincide);
    // A closed path may repeat its start at the end: a square given as five points becomes four.
    if (closed && points.size() > 1 && coincide(points.front(), points.back())) points.pop_back();
    return points;
}

Rect boxAround(std::span<const Point> points) {
    // The box grows from the first point, so there must be at least one.
    Rect box(points.front(), {});
    for (const Point point : points) box = box.united({point, {}});
    return box;
}

bool runsClockwise(std::span<const Point> polygon) {
    float area = 0;
    // Sums twice the signed area of a fan around the first corner. With y upwards, (0,0), (0,1),
    // (1,0) gives -1, which is clockwise.
    for (size_t i = 2; i < polygon.size(); ++i) area += (polygon[i - 1] - polygon[0]).cross(polygon[i] - polygon[0]);
    return area < 0;
}

Point rightOf(Point from, Point to) {
    const Point along = (to - from).normalized();
    // Heading along +x gives (0,-1). On an anticlockwise outline the right side is the outside,
    // which is why polygons are turned that way first.
    return {along.y, -along.x};
}

/// The offset of point `i` that moves both of its edges one unit to their right.
Point mitreAt(std::span<const Point> path, size_t i, bool closed) {
    const size_t last = path.size() - 1;
    const Point before = rightOf(path[i == 0 ? last : i - 1], path[i]);
    const Point after = rightOf(path[i], path[i == last ? 0 : i + 1]);
    if (!closed && i == 0) return after;
    if (!closed && i == last) return before;

    // The mean of two unit normals shrinks as the corner sharpens, and the mitre is the inverse of
    // its length. At a square's corner, (0,-1) and (1,0) average to (0.5,-0.5) with length 0.707,
    // and the result is (1,-1). If the path doubles back, the mean is close to zero and gives no
    // direction, so the first edge's normal is used.
    const Point middle = (before + after) / 2;
    const float length = middle.length();
    return length < kSamePlace ? before : middle / length * std::min(1 / length, kMitreLimit);
}

bool turnsLeft(Point a, Point b, Point c) {
    // Going straight on counts as left, so corners in the middle of a side do not make a polygon
    // concave.
    return (b - a).cross(c - b) >= 0;
}

bool isConvex(std::span<const Point> polygon) {
    for (size_t i = 0; i < polygon.size(); ++i) {
        if (!turnsLeft(polygon[i], polygon[(i + 1) % polygon.size()], polygon[(i + 2) % polygon.size()])) return false;
    }
    return true;
}

/// Whether `ear` can be cut off the anticlockwise polygon made of the corners `left`.
bool isEar(std::span<const Point> polygon, std::span<const size_t> left, const Triangle& ear) {
    const Point a = polygon[ear[0]];
    const Point b = polygon[ear[1]];
    const Point c = polygon[ear[2]];
    return turnsLeft(a, b, c) && std::ranges::none_of(left, [&](size_t index) {
               const Point p = polygon[index];
               // Corners are left out by position, not index, so another corner at the same place
               // as one of the ear's does not block it. A point on the ear's border does.
               return p != a && p != b && p != c && turnsLeft(a, b, p) && turnsLeft(b, c, p) && turnsLeft(c, a, p);
           });
}

/// Cuts ears off an anticlockwise polygon while it has any, and fans out what is left.
std::vector<Triangle> triangulate(std::span<const Point> polygon) {
    std::vector<size_t> left(polygon.size());
    std::iota(left.begin(), left.end(), 0);
    std::vector<Triangle> triangles;

    if (polygon.size() <= kMaxEarCorners && !isConvex(polygon)) {
        // After a cut, the tip index already points to the next corner, so it only advances on a
        // miss. A full round of misses means that no ear is left, which ends the loop; the modulo
        // wraps the index after either step.
        for (size_t tip = 0, misses = 0; left.size() > 3 && misses < left.size(); tip %= left.size()) {
            const Triangle ear{left[(tip + left.size() - 1) % left.size()], left[tip], left[(tip + 1) % left.size()]};
            if (isEar(polygon, left, ear)) {
                triangles.push_back(ear);
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(tip));
                misses = 0;
            } else {
                ++tip;
                ++misses;
            }
        }
    }
    // Each ear removes one corner and the fan covers the rest, so n corners give n - 2 triangles
    // either way. Five convex corners give (0,1,2), (0,2,3) and (0,3,4).
    for (size_t i = 2; i < left.size(); ++i) triangles.push_back({left[0], left[i - 1], left[i]});
    return triangles;
}

/// Enough for a half circle to look round when it is magnified a few times.
int stepsInHalfCircle(float radius) {
    // Radius 1 gives 8 steps, 25 gives 24, and from 225 on it stays at 64. The limit is applied
    // before the cast, so a huge radius cannot overflow the int.
    return static_cast<int>(std::min(4 + 4 * std::sqrt(radius), 64.f));
}

}

ShapeMesh::Corner ShapeMesh::EdgePoint::inner(Color color) const {
    // The reach stops the inner corner from passing the middle of a thin shape and coming out on
    // the other side.
    return {position, -outwards, depth, color};
}

ShapeMesh::Corner ShapeMesh::EdgePoint::outer() const {
    // Nothing lies outside to run into, so the way out has no limit of its own.
    return {position, outwards, std::numeric_limits<float>::max(), kTransparent};
}

void ShapeMesh::addPolygon(std::span<const Point> corners, Color color) {
    std::vector<Point> polygon = tidied(corners, true);
    if (polygon.size() < 3 || color == kTransparent) return;
    if (runsClockwise(polygon)) std::ranges::reverse(polygon);

    const Size size = boxAround(polygon).size;
    // Half the shorter side of the box stands for the thickness everywhere: a box of 100 by 4
    // gives 2.
    const float depth = std::min(size.width, size.height) / 2;
    std::vector<EdgePoint> edge;
    for (size_t i = 0; i < polygon.size(); ++i) edge.push_back({polygon[i], mitreAt(polygon, i, true), depth});

    // The triangles index the same polygon as the edge points, so both must be built after the
    // reversal.
    for (const auto& [a, b, c] : triangulate(polygon))
        _addTriangle(edge[a].inner(color), edge[b].inner(color), edge[c].inner(color));
    for (size_t i = 0; i < edge.size(); ++i) _addFringe(edge[i], edge[(i + 1) % edge.size()], color);
}

void ShapeMesh::addCapsule(Point from, Point to, float radius, Color color) {
    if (!isFinite(from) || !isFinite(to) || !std::isfinite(radius) || radius <= 0 || color == kTransparent) return;

    const float heading = std::atan2(to.y - from.y, to.x - from.x);
    const int steps = stepsInHalfCircle(radius);
    std::vector<EdgePoint> edge;
    // Two half circles, joined by the straight sides, run anticlockwise. From (0,0) to (10,0) with
    // radius 2, the first goes (10,-2), (12,0), (10,2) and the second (0,2), (-2,0), (0,-2). If
    // both ends are the same point, the result is a circle.
    for (const auto& [center, start] : {std::pair(to, heading - kPi / 2), std::pair(from, heading + kPi / 2)}) {
        for (int step = 0; step <= steps; ++step) {
            const float angle = start + kPi * step / steps;
            const Point outwards(std::cos(angle), std::sin(angle));
            edge.push_back({center + outwards * radius, outwards, radius});
        }
    }

    // The outline is convex, so a fan from its first point fills it.
    for (size_t i = 2; i < edge.size(); ++i)
        _addTriangle(edge[0].inner(color), edge[i - 1].inner(color), edge[i].inner(color));
    for (size_t i = 0; i < edge.size(); ++i) _addFringe(edge[i], edge[(i + 1) % edge.size()], color);
}

void ShapeMesh::addStroke(std::span<const Point> path, bool closed, float halfWidth, Color color) {
    const std::vector<Point> points = tidied(path, closed);
    if (points.size() < 2 || !std::isfinite(halfWidth) || halfWidth <= 0 || color == kTransparent) return;
    // Two points cannot enclose anything; closed, they would draw the same segment twice.
    closed = closed && points.size() > 2;

    const auto sidesAt = [&](size_t i) {
        const Point mitre = mitreAt(points, i, closed);
        // The mitre is also the way outwards, so a full reach of one half width brings the inner
        // corners of a very thin line exactly to its centre.
        return std::pair(EdgePoint{points[i] + mitre * halfWidth, mitre, halfWidth},
                         EdgePoint{points[i] - mitre * halfWidth, -mitre, halfWidth});
    };
    // Each step draws the segment that ends at point i. A closed path starts at 0 with the segment
    // from the last point; neighbouring segments share the corners from sidesAt(), so they meet
    // without a gap.
    for (size_t i = closed ? 0 : 1; i < points.size(); ++i) {
        const auto [rightFrom, leftFrom] = sidesAt(i == 0 ? points.size() - 1 : i - 1);
        const auto [rightTo, leftTo] = sidesAt(i);
        _addQuad(rightFrom.inner(color), rightTo.inner(color), leftTo.inner(color), leftFrom.inner(color));
        _addFringe(rightFrom, rightTo, color);
        _addFringe(leftFrom, leftTo, color);
    }
}

void ShapeMesh::clear() {
    m_vCorners.clear();
    m_bounds.reset();
}

void ShapeMesh::_addTriangle(const Corner& a, const Corner& b, const Corner& c) {
    m_vCorners.insert(m_vCorners.end(), {a, b, c});
}

void ShapeMesh::_addQuad(const Corner& a, const Corner& b, const Corner& c, const Corner& d) {
    // The corners must go round the quad in order, as it is split along the diagonal from a to c.
    _addTriangle(a, b, c);
    _addTriangle(a, c, d);
}

void ShapeMesh::_addFringe(const EdgePoint& from, const EdgePoint& to, Color color) {
    _addQuad(from.inner(color), to.inner(color), to.outer(), from.outer());
    const Rect box = boxAround(std::array{from.position, to.position});
    // The bounds hold the true outline, without the half pixel of fade, whose size in units is
    // known only when drawing.
    m_bounds = m_bounds ? m_bounds->united(box) : box;
}

void ShapeMesh::draw(BlendFunc blend, Color tint) const {
    Renderer* renderer = Renderer::sharedInstance();
    // In units: at 2 pixels per unit this is 0.25. A scale of zero gives infinity, and then
    // nothing is drawn.
    const float halfPixel = 0.5f / renderer->getPixelsPerUnit();
    if (!std::isfinite(halfPixel)) return;

    std::vector<Vertex> vertices;
    vertices.reserve(m_vCorners.size());
    for (const Corner& corner : m_vCorners) {
        vertices.push_back({.position = corner.position + corner.shift * std::min(halfPixel, corner.reach),
                            .color = tint == kWhite ? corner.color : modulated(corner.color, tint)});
    }
    renderer->drawTriangles({.blend = blend}, vertices);
}

}
