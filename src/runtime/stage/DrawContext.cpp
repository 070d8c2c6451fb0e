/*
 * Collects the pen's shapes in one mesh and paints them into a render texture that keeps the
 * drawing between frames. The shape calls build outlines and hand them to `_addShape`, which draws
 * them at once on an actor and otherwise adds them to the waiting mesh. `flush` empties that mesh
 * into the texture through `_paintLayer`. Stamps and texts for the layer flush first, so that they
 * land on top of the shapes drawn before them. The texture is made at the first painting, and
 * `m_bBlank` tells that its old content no longer counts.
 */
#include "runtime/stage/DrawContext.h"

#include "engine/render/Label.h"
#include "engine/render/RenderTexture.h"
#include "runtime/stage/Outlines.h"
#include "util/text/Text.h"

namespace runtime {
namespace {

using engine::Point;

constexpr engine::Size kInitialSize{600, 400};
/// Bounds the memory that a script in turbo mode can fill between two frames.
constexpr int kMaxWaitingShapes = 1000;
constexpr int kBezierSegments = 19;
constexpr float kBezierStep = 0.05f;

engine::Color paintOf(uint32_t color) {
    return engine::premultiplied(engine::Color::rgba(color));
}

Point pointOnBezier(const std::array<Point, 4>& p, float t) {
    const float u = 1 - t;
    return p[0] * (u * u * u) + p[1] * (3 * t * u * u) + p[2] * (3 * t * t * u) + p[3] * (t * t * t);
}

}

bool DrawContext::init() {
    setCascadeOpacityEnabled(true);
    setContentSize(kInitialSize);
    return true;
}

// Sizes are compared after truncation, so going from 600 to 600.7 keeps the drawing, and an empty
// size changes nothing here. A real change also drops the waiting shapes, whose y was worked out
// from the old height.
void DrawContext::setContentSize(engine::Size size) {
    Node::setContentSize(size);
    const engine::Size pixels(std::trunc(size.width), std::trunc(size.height));
    if (pixels.isEmpty() || pixels == m_pictureSize) return;
    clear();
    m_pictureSize = pixels;
    m_pPicture.reset();
}

void DrawContext::end() {
    if (_isDrawing()) m_vTargets.pop_back();
}

// The picture

void DrawContext::clear() {
    m_waiting.clear();
    m_iWaitingShapes = 0;
    // The texture itself is wiped by the next `_paintLayer`; until then `visitContents` skips it.
    m_bBlank = true;
}

template <class Paint>
void DrawContext::_paintLayer(Paint paint) {
    if (!m_pPicture) m_pPicture = engine::RenderTexture::create(m_pictureSize);
    // The local reference keeps the texture alive up to `end`, even if `paint` leads to a reset of
    // `m_pPicture`.
    const engine::Ref picture = m_pPicture;
    if (!picture) return;

    if (std::exchange(m_bBlank, false)) {
        picture->beginWithClear();
    } else {
        picture->begin();
    }
    paint();
    picture->end();
}

void DrawContext::flush() {
    // When no texture can be made, the collected shapes are dropped all the same.
    if (std::exchange(m_iWaitingShapes, 0) == 0) return;
    _paintLayer([this] { m_waiting.draw(m_waitingBlend); });
    m_waiting.clear();
}

void DrawContext::visitContents() {
    flush();
    if (m_bBlank || !m_pPicture) return;
    m_pPicture->setPosition(m_pictureSize.center());
    m_pPicture->getSprite()->setOpacity(getDisplayedOpacity());
    m_pPicture->visit();
}

// Shapes

template <class AddShape>
void DrawContext::_addShape(engine::BlendFunc blend, AddShape add) {
    if (_isOnActor()) {
        engine::ShapeMesh mesh;
        add(mesh);
        mesh.draw(blend);
        return;
    }
    // The mesh is drawn with a single blend, so a change of blend paints what waits and keeps the
    // order: after two fills, a clear first flushes both, then waits itself.
    if (blend != m_waitingBlend || m_iWaitingShapes >= kMaxWaitingShapes) flush();
    m_waitingBlend = blend;
    add(m_waiting);
    ++m_iWaitingShapes;
}

Point DrawContext::_toTarget(Point point) const {
    // Stage points count y down from the top of the picture: at height 400, (10, 30) becomes (10,
    // 370).
    return _isOnActor() ? point : Point(point.x, m_pictureSize.height - point.y);
}

void DrawContext::_path(std::span<const Point> points) {
    _addShape(engine::kBlendNormal, [&](engine::ShapeMesh& mesh) {
        // A lone point gives no segment, which is why `drawPoint` passes its point twice.
        for (size_t i = 1; i < points.size(); ++i)
            mesh.addCapsule(points[i - 1], points[i], m_fPenWidth / 2, paintOf(m_iPenColor));
    });
}

void DrawContext::_polygon(Style style, std::span<const Point> corners) {
    _addShape(style == Style::Clear ? engine::kBlendErase : engine::kBlendNormal, [&](engine::ShapeMesh& mesh) {
        if (style != Style::Outline) mesh.addPolygon(corners, paintOf(m_iFillColor));
        mesh.addStroke(corners, true, m_fPenWidth / 2, paintOf(m_iPenColor));
    });
}

void DrawContext::drawLine(Point from, Point to) {
    if (_isDrawing()) _path(std::array{_toTarget(from), _toTarget(to)});
}

void DrawContext::drawBezier(Point from, Point firstControl, Point secondControl, Point to) {
    if (!_isDrawing()) return;
    const std::array controls{_toTarget(from), _toTarget(firstControl), _toTarget(secondControl), _toTarget(to)};
    std::array<Point, kBezierSegments + 1> points;
    // Samples t = 0, 0.05 and so on up to 0.9; the end point is then set exactly, so the last
    // segment covers 0.9 to 1.
    for (int i = 0; i < kBezierSegments; ++i) points[i] = pointOnBezier(controls, i * kBezierStep);
    points.back() = controls.back();
    _path(points);
}

void DrawContext::_rectangle(Style style, Point corner, Point opposite) {
    if (_isDrawing()) _polygon(style, rectangleOutline(_toTarget(corner), _toTarget(opposite)));
}

void DrawContext::_triangle(Style style, Point a, Point b, Point c) {
    if (_isDrawing()) _polygon(style, std::array{_toTarget(a), _toTarget(b), _toTarget(c)});
}

void DrawContext::_ellipse(Style style, Point center, engine::Size size) {
    // `size` is the full width and height, while the outline takes radii: 40 by 20 gives 20 and
    // 10.
    if (_isDrawing()) _polygon(style, ellipseOutline(_toTarget(center), size / 2));
}

void DrawContext::drawPoly(std::span<const Point> points, bool closed) {
    if (closed) {
        _polygon(Style::Outline, points);
    } else {
        _path(points);
    }
}

// Text and stamps

void DrawContext::setFont(std::string_view style, float size, std::string_view name) {
    const size_t comma = name.find(',');
    m_sFontStyle = style;
    m_fFontSize = size;
    // "Arial, Verdana" gives "Arial"; a name without a comma, or with one in front, is kept whole.
    m_sFontName = comma == 0 ? name : name.substr(0, comma);
}

engine::Size DrawContext::drawText(Point corner, std::string_view text) {
    if (!_isDrawing()) return {};
    // A script may write thousands of texts in one frame.
    const engine::AutoreleasePool pool;
    engine::Label* label = engine::Label::create(text, Utils::mapFont(m_sFontName), m_fFontSize);
    label->setColor(engine::Color::rgba(m_iPenColor));
    label->setAnchorPoint({});
    label->setPosition(_toTarget(corner));
    drawStamp(label);
    // The size is copied out before the pool ends with the scope and can release the label.
    return label->getContentSize();
}

void DrawContext::drawStamp(engine::Node* node) {
    if (!node || !_isDrawing()) return;
    if (_isOnActor()) return node->visit();
    // This must come before `_paintLayer`, since `flush` opens and closes the same texture itself.
    flush();
    _paintLayer([node] { node->visit(); });
}

}
