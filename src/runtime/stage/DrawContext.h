#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ShapeMesh.h"
#include "engine/scene/Node.h"

namespace engine {
class RenderTexture;
}

namespace runtime {

/// A colour as the pen blocks count it.
struct ColorComponents {
    uint32_t color = 0;
    float hue = 0;    ///< From 0 to 200.
    float shade = 0;  ///< From 0 for black, by 50 for a pure colour, to 100 for white.
};

/// All from 0 to 1.
struct Hsv {
    float hue = 0;
    float saturation = 0;
    float value = 0;
};

/// The pen layer: a picture of the canvas's size that keeps what is drawn on it. Colours are 0xRRGGBBAA.
///
/// Between `begin` and `end`, points are stage coordinates. Between `beginSpriteDraw` and `endSpriteDraw`, which belong
/// inside an actor's drawing, they are that node's own and the shapes go straight to the screen. Elsewhere nothing is
/// drawn. Shapes for the layer are collected, and painted together before anyone looks.
class DrawContext : public engine::Node {
public:
    using Point = engine::Point;

    static DrawContext* create() { return engine::create<DrawContext>(); }
    bool init() override;

    /// Another size loses the drawing.
    void setContentSize(engine::Size size) override;

    /// The pairs may nest.
    void begin() { m_vTargets.push_back(Target::Layer); }
    void end();
    void beginSpriteDraw() { m_vTargets.push_back(Target::Actor); }
    void endSpriteDraw() { end(); }
    void clear();
    /// Paints what has been collected.
    void flush();

    // The pen

    void setPenColor(uint32_t color) { m_iPenColor = color; }
    uint32_t getPenColor() const { return m_iPenColor; }
    void setFillColor(uint32_t color) { m_iFillColor = color; }
    uint32_t getFillColor() const { return m_iFillColor; }
    void setPenWidth(float width) { m_fPenWidth = width; }
    float getPenWidth() const { return m_fPenWidth; }
    /// Of several families with commas between them, the first counts.
    void setFont(std::string_view style, float size, std::string_view name);
    const std::string& getFontStyle() const { return m_sFontStyle; }
    const std::string& getFontName() const { return m_sFontName; }

    // Shapes. All have the pen's border; those that clear rub out by the alpha of the fill and of the pen.

    void drawLine(Point from, Point to);
    void drawPoint(Point point) { drawLine(point, point); }
    void drawBezier(Point from, Point firstControl, Point secondControl, Point to);

    void drawRectangle(Point corner, Point opposite) { _rectangle(Style::Outline, corner, opposite); }
    void fillRectangle(Point corner, Point opposite) { _rectangle(Style::Fill, corner, opposite); }
    void clearRectangle(Point corner, Point opposite) { _rectangle(Style::Clear, corner, opposite); }

    void drawTriangle(Point a, Point b, Point c) { _triangle(Style::Outline, a, b, c); }
    void fillTriangle(Point a, Point b, Point c) { _triangle(Style::Fill, a, b, c); }
    void clearTriangle(Point a, Point b, Point c) { _triangle(Style::Clear, a, b, c); }

    void drawEllipse(Point center, engine::Size size) { _ellipse(Style::Outline, center, size); }
    void fillEllipse(Point center, engine::Size size) { _ellipse(Style::Fill, center, size); }
    void clearEllipse(Point center, engine::Size size) { _ellipse(Style::Clear, center, size); }

    /// These three always take y as pointing up, and need no `begin`.
    void drawPoly(std::span<const Point> points, bool closed);
    void fillPoly(std::span<const Point> points) { _polygon(Style::Fill, points); }
    void clearPoly(std::span<const Point> points) { _polygon(Style::Clear, points); }

    /// In the pen's colour, with its bottom left corner at `corner`. Gives its size.
    engine::Size drawText(Point corner, std::string_view text);
    /// The node as it looks now.
    void drawStamp(engine::Node* node);

    // Colours

    /// Reads "#RRGGBB", "rgb(r, g, b)", "rgba(r, g, b, a)" with alpha from 0 to 1, and 0xRRGGBB written in decimal.
    static uint32_t parseRGBA(std::string_view text);
    /// The same, made opaque.
    static engine::Color parseRGBAToCc3(std::string_view text);
    static ColorComponents getColorComponents(uint32_t color);
    static Hsv rgbToHsv(uint8_t red, uint8_t green, uint8_t blue);
    /// Opaque.
    static uint32_t hsvToRgb(float hue, float saturation, float value);

protected:
    void visitContents() override;

private:
    enum class Target { Layer, Actor };
    enum class Style { Outline, Fill, Clear };

    void draw() override {}

    bool _isDrawing() const { return !m_vTargets.empty(); }
    bool _isOnActor() const { return _isDrawing() && m_vTargets.back() == Target::Actor; }
    Point _toTarget(Point point) const;
    void _rectangle(Style style, Point corner, Point opposite);
    void _triangle(Style style, Point a, Point b, Point c);
    void _ellipse(Style style, Point center, engine::Size size);
    void _polygon(Style style, std::span<const Point> corners);
    void _path(std::span<const Point> points);
    template <class AddShape>
    void _addShape(engine::BlendFunc blend, AddShape add);
    template <class Paint>
    void _paintLayer(Paint paint);

    std::vector<Target> m_vTargets;
    engine::Size m_pictureSize;
    /// Null until something is drawn, so that a project without a pen pays nothing for it.
    engine::Ref<engine::RenderTexture> m_pPicture;
    bool m_bBlank = true;
    engine::ShapeMesh m_waiting;
    engine::BlendFunc m_waitingBlend;
    int m_iWaitingShapes = 0;

    uint32_t m_iPenColor = 0xFFFFFFFF;
    uint32_t m_iFillColor = 0;
    float m_fPenWidth = 1;
    float m_fFontSize = 8;
    std::string m_sFontStyle = "normal";
    std::string m_sFontName = "Helvetica";
};

}
