/*
 * Turns a box, the speaker's side and a style into the fill, border and tail of a speech bubble,
 * and either draws the result or tells how far it reaches. Both entry points build their mesh
 * through makeMesh, which picks the method for the style's shape, so the bounds that are measured
 * belong to the shape that is drawn. Each part goes into the mesh and widens the running bounds in
 * the same step. Nothing is kept between calls, so measuring and then drawing builds the mesh
 * twice.
 */
#include "runtime/stage/bubbles/BubbleShapes.h"

#include <optional>

#include "engine/render/ShapeMesh.h"
#include "runtime/model/actor/Bubble.h"
#include "runtime/stage/Outlines.h"

namespace runtime {
namespace {

using engine::Point;
using engine::Rect;
using engine::Size;
using Outline = std::vector<Point>;

constexpr float kCornerRadius = 20;
constexpr int kCornerSteps = 10;

constexpr float kTailLength = 20;
/// From the bubble's side to the two ends of the tail's base.
constexpr float kTailNear = 20;
constexpr float kTailFar = 40;
/// The same on an oval, and where the thoughts start, in degrees around from its lowest point.
constexpr float kOvalTailNear = 36;
constexpr float kOvalTailFar = 18;
constexpr float kThoughtAngle = 45;
constexpr float kDown = 270;

constexpr Size kLargePuff{8, 6.4f};
constexpr Size kSmallPuff{5, 4};
constexpr int kPuffCorners = 20;

// The tail spike is 20 degrees wide at its base, and 34 spikes of 10 degrees fill the other 340,
// so count and angle must change together.
constexpr int kSpikeCount = 34;
constexpr float kSpikeAngle = 10;
constexpr float kShortSpike = 20;
constexpr float kLongSpike = 40;
constexpr float kTailSpike = 80;
constexpr float kLeftTailSpikeAngle = 235;
constexpr float kRightTailSpikeAngle = 295;

class BubbleMesh {
public:
    BubbleMesh(const Rect& box, BubbleTail tail, const Bubble& style)
        : m_box(box),
          m_fSide(static_cast<float>(tail)),
          m_fill(engine::premultiplied(engine::Color::rgba(style.fillColor))),
          m_border(engine::premultiplied(engine::Color::rgba(style.borderColor))),
          m_fHalfBorder(style.borderWidth / 2.f) {}

    void addRectangular() {
        _add(rectangleOutline(m_box.origin, {m_box.maxX(), m_box.maxY()}));
        _addTail(_onBottom(kTailFar), _onBottom(kTailNear));
    }

    void addRounded() {
        // A box 30 high gets a radius of 15, so that the arcs of its upper and lower corners meet
        // instead of crossing. Only the height limits the radius.
        const float radius = std::min(kCornerRadius, m_box.size.height / 2);
        const Rect inner = m_box.inset(radius, radius);
        Outline outline;
        float start = kDown;
        for (const Point center : rectangleOutline(inner.origin, {inner.maxX(), inner.maxY()})) {
            // Each arc turns back by 90 degrees, the first from 270 to 180, and the next one
            // starts where it ended. The centers must therefore come in that same order around the
            // box.
            for (int step = 0; step <= kCornerSteps; ++step)
                outline.push_back(pointOnEllipse(center, {radius, radius}, start - 90.f * step / kCornerSteps));
            start -= 90;
        }
        _add(outline);
        _addTail(_onBottom(kTailFar), _onBottom(kTailNear));
    }

    void addOval() {
        _add(ellipseOutline(m_box.center(), _radii()));
        _addTail(_onOval(kDown + m_fSide * kOvalTailFar), _onOval(kDown + m_fSide * kOvalTailNear));
    }

    void addThought() {
        _add(ellipseOutline(m_box.center(), _radii()));
        if (m_fSide == 0) return;
        const Point start = _onOval(kDown + m_fSide * kThoughtAngle);
        // The large puff floats a third of the way from the oval to the tip, and the small one
        // sits on the tip itself.
        _add(ellipseOutline(start + (_tip() - start) / 3, kLargePuff, kPuffCorners));
        _add(ellipseOutline(_tip(), kSmallPuff, kPuffCorners));
    }

    void addExcited() {
        const float tail = m_fSide < 0 ? kLeftTailSpikeAngle : kRightTailSpikeAngle;
        // These are the tail spike's first foot and its point; its other foot is the first point
        // that the loop adds. The last spike peaks 345 degrees past the tail, and closing the
        // outline joins it to the first foot, at 350.
        Outline outline{_onOval(tail - kSpikeAngle), _onOval(tail, kTailSpike)};
        for (int spike = 0; spike < kSpikeCount; ++spike) {
            const float start = tail + kSpikeAngle * (spike + 1);
            outline.push_back(_onOval(start));
            outline.push_back(_onOval(start + kSpikeAngle / 2, spike % 2 == 0 ? kShortSpike : kLongSpike));
        }
        _add(outline);
    }

    void draw() const { m_mesh.draw(); }
    /// All that is drawn, its border included.
    Rect getBounds() const { return m_bounds.value_or(m_box); }

private:
    // Dividing the full sides by the root of 2 gives the half axes of the oval through the box's
    // corners, as each axis then contributes a half to the ellipse's equation. A box 100 wide gets
    // an oval that reaches about 71 from its center, 21 beyond each side.
    Size _radii() const { return m_box.size / std::numbers::sqrt2_v<float>; }
    Point _onBottom(float inset) const {
        // The inset counts from the speaker's side: in a box from 0 to 200, an inset of 20 lands
        // on 180 for Right and on 20 for Left.
        return {m_box.midX() + m_fSide * (m_box.size.width / 2 - inset), m_box.minY()};
    }
    Point _tip() const { return _onBottom(0) - Point(0, kTailLength); }

    /// `beyond` is measured as on the circle around the box.
    Point _onOval(float degrees, float beyond = 0) const {
        // Half the box's diagonal is the radius of that circle. For a box of 80 x 60 it is 50, so
        // a spike of 20 scales both half axes by 1.4.
        return pointOnEllipse(m_box.center(), _radii() * (1 + beyond / m_box.size.center().length()), degrees);
    }

    void _add(std::span<const Point> outline) {
        _cover(outline);
        m_mesh.addPolygon(outline, m_fill);
        m_mesh.addStroke(outline, true, m_fHalfBorder, m_border);
    }

    void _cover(std::span<const Point> points) {
        for (const Point point : points) {
            const Rect around(point - Point(m_fHalfBorder, m_fHalfBorder), {2 * m_fHalfBorder, 2 * m_fHalfBorder});
            // The first point sets the bounds by itself; uniting it with an empty rectangle could
            // pull the origin in.
            m_bounds = m_bounds ? m_bounds->united(around) : around;
        }
    }

    /// Its fill reaches into the bubble, to cover the border across its base.
    void _addTail(Point from, Point to) {
        if (m_fSide == 0) return;
        // The body has to be in the mesh before the tail, or its border would lie over this fill.
        // A border 4 wide gives a lift of 3, one more than its inner half.
        const Point lift(0, m_fHalfBorder + 1);
        // The ends of the base lie on the body's edge, which is covered already, so only the tip
        // is new.
        _cover(std::array{_tip()});
        m_mesh.addPolygon(std::array{from + lift, from, _tip(), to, to + lift}, m_fill);
        // The stroke stays open, so no line is drawn across the base.
        m_mesh.addStroke(std::array{from, _tip(), to}, false, m_fHalfBorder, m_border);
    }

    Rect m_box;
    // -1, 0 or 1, from BubbleTail. As a factor it mirrors one formula to either side.
    float m_fSide;
    engine::Color m_fill;
    engine::Color m_border;
    float m_fHalfBorder;
    engine::ShapeMesh m_mesh;
    std::optional<Rect> m_bounds;
};

struct Shape {
    std::string_view name;
    void (BubbleMesh::*add)();
};

constexpr Shape kShapes[] = {
    {"rectangular", &BubbleMesh::addRectangular},
    {"oval", &BubbleMesh::addOval},
    {"thought", &BubbleMesh::addThought},
    {"excited", &BubbleMesh::addExcited},
};

}

namespace {

BubbleMesh makeMesh(const Rect& box, BubbleTail tail, const Bubble& style) {
    // A name that the table lacks, an empty one included, falls back to the rounded shape.
    const auto* shape = std::ranges::find(kShapes, style.shape, &Shape::name);
    BubbleMesh mesh(box, tail, style);
    std::invoke(shape == std::end(kShapes) ? &BubbleMesh::addRounded : shape->add, mesh);
    return mesh;
}

}

void drawBubbleShape(const Rect& box, BubbleTail tail, const Bubble& style) {
    makeMesh(box, tail, style).draw();
}

Rect bubbleShapeBounds(const Rect& box, BubbleTail tail, const Bubble& style) {
    return makeMesh(box, tail, style).getBounds();
}

}
