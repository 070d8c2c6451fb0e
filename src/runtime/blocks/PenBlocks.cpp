/*
 * Runs the pen blocks: some change the pen state of the script's actor, the others draw with it. A
 * shape block first reads its numbers, then builds a Drawing, which picks the target, opens the
 * context and loads the pen's width and colours; its destructor closes the context again. Points
 * go through Drawing::at to get from block coordinates to those of the target, and cover reports
 * how far a shape reached. Colours, sizes and fonts are written to the actor's speech bubble as
 * well, so both have to be set together.
 */
#include "runtime/blocks/PenBlocks.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "runtime/blocks/StepSupport.h"
#include "runtime/scheduler/BlockUtils.h"
#include "runtime/stage/DrawContext.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "util/text/Numbers.h"

namespace runtime {

namespace {

using engine::Point;
using engine::Size;

// Hue and shade both run around a circle of this length; dividing a hue by it gives the fraction
// that hsvToRgb takes.
constexpr float kTurn = PenState::kFullTurn;
constexpr uint32_t kClearingColor = 0xFFFFFFFF;

/// A number that no vertex could hold, NaN among them, counts as 0.
double drawable(double number) {
    // Any comparison with NaN is false, so NaN takes the 0 branch without a test of its own.
    return std::abs(number) <= FLT_MAX ? number : 0;
}

// Reads Count numbers from argument `first` on and passes each through drawable, so a shape with
// one unusable number is still drawn, with 0 in its place.
template <size_t Count>
std::array<double, Count> coordinates(const Args& args, int first = 0) {
    std::array<double, Count> result = args.numbers<Count>(first);
    for (double& each : result) each = drawable(each);
    return result;
}

/// A text is read as a colour text; a number as 0xRRGGBB, made opaque.
uint32_t colorOf(const BlockValue& value) {
    if (value.isText()) return DrawContext::parseRGBA(value.textView());
    // Multiplying by 256 moves the colour up one byte and 255 fills the alpha: 0xFF8000 becomes
    // 0xFF8000FF. The cast comes first because unsigned arithmetic wraps, where a signed product
    // could overflow. Bits above the lowest 24 fall out.
    return static_cast<uint32_t>(value.getInteger()) * 256 + 255;
}

/// Into [0, 200); not finite, 0.
float aroundTheTurn(double number) {
    // fmod keeps the sign of its dividend, so -30 stays -30 here and becomes 170 on the next line.
    // 250 becomes 50.
    float result = std::isfinite(number) ? static_cast<float>(std::fmod(number, double{kTurn})) : 0;
    if (result < 0) result += kTurn;
    // Rounding to float can reach 200 exactly, for instance when a tiny negative number has 200
    // added; that is the same place as 0, and the result has to stay below the full turn.
    return result < kTurn ? result : 0;
}

// The bubble's border follows the pen's colour, so colour changes go through here rather than to
// the pen alone.
void setPenColor(Sprite& actor, uint32_t color) {
    actor.getPen().color = color;
    actor.getBubble().borderColor = color;
}

/// Shade 50 is the hue's full colour; below it darkens to 0, above it pales to 100, and from 100 to 200 it comes back.
void applyShade(Sprite& actor, double shade) {
    // Recomputes the colour from the pen's stored hue, so a caller that changes the hue has to
    // store it before the call. Shade 20 gives a value of (20 + 10) / 60 = 0.5 at full saturation;
    // shade 80 gives a saturation of (100 - 80 + 10) / 60 = 0.5 at full value; shade 150 mirrors
    // to 50, the full colour. The added 10 keeps both factors at 1/6 or more, so no shade ends in
    // pure black or white.
    PenState& pen = actor.getPen();
    pen.shade = aroundTheTurn(shade);
    const float mirrored = pen.shade > kTurn / 2 ? kTurn - pen.shade : pen.shade;
    const bool isPale = mirrored > 50;
    const float saturation = isPale ? (100 - mirrored + 10) / 60 : 1;
    const float value = isPale ? 1 : (mirrored + 10) / 60;
    setPenColor(actor, DrawContext::hsvToRgb(pen.hue / kTurn, saturation, value));
}

void setPenSize(Sprite& actor, float size) {
    // A negative size becomes 0, and so does NaN, because it fails the comparison.
    actor.getPen().size = size > 0 ? size : 0;
    actor.getBubble().borderWidth = saturatedInt(actor.getPen().size);
}

/// "24px" and "24pt" are 24.
float fontSizeOf(std::string_view text) {
    // The unit is cut off only when something stands before it. The number is then held within the
    // font size limits, so a size that is too small or too large still gives a usable font.
    if (text.size() > 2 && (text.ends_with("pt") || text.ends_with("px"))) text.remove_suffix(2);
    return static_cast<float>(
        std::clamp<double>(Utils::parseInt(text), BlockUtils::kMinFontSize, BlockUtils::kMaxFontSize));
}

DrawContext& penLayer() {
    return *theRuntime().getStage()->getDrawContext();
}

/// One shape, on the stage's pen layer, or on the actor while its draw script runs. Points are in block coordinates.
class Drawing {
public:
    // OnStage forces the pen layer even while a draw script runs; Anywhere leaves the choice to
    // the script.
    enum class Where { Anywhere, OnStage };

    // Members are initialised in the order of their declaration, and m_bOnActor reads m_actor and
    // m_pNode, so it has to stay declared after them. The actor is the target only in a draw
    // script, with a node, and when it is not the background; in other cases the pen layer is
    // used.
    explicit Drawing(const Script& script, Where where = Where::Anywhere)
        : m_actor(actorOf(script)),
          m_context(penLayer()),
          m_pNode(m_actor.getSpriteObj()),
          m_bOnActor(where == Where::Anywhere && script.isDrawEvent() && m_pNode && &m_actor != &background()) {
        if (m_bOnActor) {
            m_context.beginSpriteDraw();
        } else {
            m_context.begin();
        }
        const PenState& pen = m_actor.getPen();
        m_context.setPenWidth(pen.size);
        m_context.setPenColor(pen.color);
        m_context.setFillColor(pen.fillColor);
    }
    // Closes the same kind of drawing that the constructor opened. The choice is kept in
    // m_bOnActor, so it can't change in between.
    ~Drawing() {
        if (m_bOnActor) {
            m_context.endSpriteDraw();
        } else {
            m_context.end();
        }
    }
    // A copy would close the drawing a second time.
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    DrawContext& context() const { return m_context; }
    bool isOnActor() const { return m_bOnActor; }
    bool isFilled() const { return m_actor.getPen().fillColor != PenState::kNoFill; }

    /// On the actor, (0, 0) is the middle of its picture, and y points up.
    Point at(double x, double y) const {
        // The context's origin lies half a picture away from the middle, so half the width and
        // height are added.
        if (m_bOnActor) return Point(x + m_pNode->spriteGetWidth() / 2, y + m_pNode->spriteGetHeight() / 2);
        const Stage& stage = *theRuntime().getStage();
        // Block coordinates start at the middle of the stage, and y changes its sign. On a stage
        // of 480 by 800, the point (10, 20) becomes (250, 380).
        return Point(stage.getWidth() / 2 + x, stage.getHeight() / 2 - y);
    }

    /// Has the actor's drawn area reach as far from its middle as these points.
    void cover(std::initializer_list<Point> points) const {
        // On the pen layer there is no actor whose area would have to grow.
        if (!m_bOnActor) return;
        float width = 0;
        float height = 0;
        for (const Point point : points) {
            width = std::max(width, std::abs(point.x));
            height = std::max(height, std::abs(point.y));
        }
        // Twice the farthest distance, as the area spreads evenly to both sides of the middle:
        // points with x of -30 and 20 need a width of 60. Taking the maximum means a later,
        // smaller shape never shrinks what an earlier one needed.
        m_pNode->setDrawWidth(std::max<double>(m_pNode->getDrawWidth(), 2 * width));
        m_pNode->setDrawHeight(std::max<double>(m_pNode->getDrawHeight(), 2 * height));
    }
    // Replaces the drawn area instead of growing it as cover does; the text blocks pass the size
    // that drawText returns.
    void coverExactly(Size size) const {
        if (!m_bOnActor) return;
        m_pNode->setDrawWidth(size.width);
        m_pNode->setDrawHeight(size.height);
    }

    // The constructor loads width and colours but no font, so text blocks have to call this before
    // drawText.
    void setFont() const {
        const PenState& pen = m_actor.getPen();
        m_context.setFont(pen.fontStyle, pen.fontSize, pen.fontName);
    }

private:
    Sprite& m_actor;
    DrawContext& m_context;
    SpriteObj* m_pNode;
    bool m_bOnActor;
};

/// The clearing shapes rub out the stage's drawing, also inside a draw script.
class Clearing : public Drawing {
public:
    // The base constructor has already loaded the actor's colours, so they are replaced here on
    // the context. The actor's own pen state stays untouched, and later shapes get its colours
    // again.
    explicit Clearing(const Script& script) : Drawing(script, Where::OnStage) {
        context().setPenColor(kClearingColor);
        context().setFillColor(kClearingColor);
    }
};

Step rectangle(const Script& script, double x, double y, double width, double height) {
    const Drawing drawing(script);
    const Point corner = drawing.at(x, y);
    // The size is added after the conversion, so the sign change in at() doesn't reach it: the
    // height runs along the context's rising y.
    const Point opposite = corner + Point(width, height);
    if (drawing.isFilled()) {
        drawing.context().fillRectangle(corner, opposite);
    } else {
        drawing.context().drawRectangle(corner, opposite);
    }
    drawing.cover({corner, opposite});
    return Step::Done;
}

Step ellipse(const Script& script, double x, double y, double width, double height) {
    const Drawing drawing(script);
    const Point center = drawing.at(x, y);
    const Size size(width, height);
    if (drawing.isFilled()) {
        drawing.context().fillEllipse(center, size);
    } else {
        drawing.context().drawEllipse(center, size);
    }
    // An ellipse is given by its centre, so two opposite corners of its bounding box stand for its
    // reach.
    const Point half(width / 2, height / 2);
    drawing.cover({center - half, center + half});
    return Step::Done;
}

/// Where the actor stands, and which way it heads, in stage coordinates.
struct Heading {
    Point position;
    double cos;
    double sin;
};

Heading headingOf(const SpriteObj& node) {
    // The rotation is in degrees, the standard functions take radians.
    const double radians = node.spriteGetRotation() * std::numbers::pi / 180;
    return {Point(node.spriteGetPositionX(), node.spriteGetPositionY()), std::cos(radians), std::sin(radians)};
}

}

// The pen's state

Step blockPenDown(Script& script, const Args&) {
    // The stage has no node, so its scripts can't lower a pen.
    const SpriteObj* node = nodeOf(script);
    if (!node) return Step::Done;
    actorOf(script).getPen().down = true;
    const Drawing drawing(script, Drawing::Where::OnStage);
    // Leaves a dot at once, so that lowering the pen marks the spot even if the actor never moves.
    // The node's position is passed as it is, without at(), which would take it for block
    // coordinates.
    drawing.context().drawPoint(Point(node->spriteGetPositionX(), node->spriteGetPositionY()));
    return Step::Done;
}

Step blockPenUp(Script& script, const Args&) {
    if (nodeOf(script)) actorOf(script).getPen().down = false;
    return Step::Done;
}

Step blockPenSetColor(Script& script, const Args& args) {
    const uint32_t color = colorOf(args.value(0));
    Sprite& actor = actorOf(script);
    setPenColor(actor, color);
    // Hue and shade are taken from the new colour so that a later change of either starts from it.
    // The colour itself is kept as given and not recomputed through applyShade.
    const ColorComponents components = DrawContext::getColorComponents(color);
    actor.getPen().hue = components.hue;
    actor.getPen().shade = components.shade;
    return Step::Done;
}

Step blockPenSetHue(Script& script, const Args& args) {
    const double hue = args.number(0);
    Sprite& actor = actorOf(script);
    // Stored before applyShade, which reads the hue from the pen to mix the new colour.
    actor.getPen().hue = aroundTheTurn(hue);
    applyShade(actor, actor.getPen().shade);
    return Step::Done;
}

Step blockPenChangeHue(Script& script, const Args& args) {
    const double delta = args.number(0);
    Sprite& actor = actorOf(script);
    // The sum wraps around the turn: hue 190 changed by 30 gives 20.
    actor.getPen().hue = aroundTheTurn(actor.getPen().hue + delta);
    applyShade(actor, actor.getPen().shade);
    return Step::Done;
}

Step blockPenSetShade(Script& script, const Args& args) {
    const double shade = args.number(0);
    applyShade(actorOf(script), shade);
    return Step::Done;
}

Step blockPenChangeShade(Script& script, const Args& args) {
    const double delta = args.number(0);
    Sprite& actor = actorOf(script);
    applyShade(actor, actor.getPen().shade + delta);
    return Step::Done;
}

Step blockPenSetSize(Script& script, const Args& args) {
    const double size = drawable(args.number(0));
    setPenSize(actorOf(script), static_cast<float>(size));
    return Step::Done;
}

Step blockPenChangeSize(Script& script, const Args& args) {
    const double delta = drawable(args.number(0));
    Sprite& actor = actorOf(script);
    // Two numbers that each fit a float can have a sum that doesn't, so the sum is checked again
    // before the cast; too large a sum makes the size 0.
    setPenSize(actor, static_cast<float>(drawable(actor.getPen().size + delta)));
    return Step::Done;
}

Step blockPenSetFillColor(Script& script, const Args& args) {
    const uint32_t color = colorOf(args.value(0));
    Sprite& actor = actorOf(script);
    actor.getPen().fillColor = color;
    actor.getBubble().fillColor = color;
    return Step::Done;
}

Step blockPenSetNoFill(Script& script, const Args&) {
    Sprite& actor = actorOf(script);
    // This marker makes Drawing::isFilled false, so the following shapes are drawn as outlines.
    actor.getPen().fillColor = PenState::kNoFill;
    actor.getBubble().fillColor = PenState::kNoFill;
    return Step::Done;
}

Step blockPenSetFontColor(Script& script, const Args& args) {
    const uint32_t color = colorOf(args.value(0));
    Sprite& actor = actorOf(script);
    actor.getPen().fontColor = color;
    actor.getBubble().textColor = color;
    return Step::Done;
}

Step blockPenSetFont(Script& script, const Args& args) {
    const std::string style = args.text(0);
    const std::string size = args.text(1);
    const std::string name = args.text(2);
    Sprite& actor = actorOf(script);
    PenState& pen = actor.getPen();
    pen.fontStyle = style;
    pen.fontSize = fontSizeOf(size);
    pen.fontName = name;
    Bubble& bubble = actor.getBubble();
    bubble.fontStyle = pen.fontStyle;
    // Copied from the pen rather than from the argument, so the bubble gets the size within the
    // limits.
    bubble.fontSize = pen.fontSize;
    bubble.fontName = pen.fontName;
    return Step::Done;
}

// The whole drawing

Step blockPenClear(Script&, const Args&) {
    // Works without a Drawing, as clearing needs no pen settings, but it still has to be framed by
    // begin and end.
    DrawContext& layer = penLayer();
    layer.begin();
    layer.clear();
    layer.end();
    return Step::Done;
}

Step blockPenStamp(Script& script, const Args&) {
    SpriteObj* node = nodeOf(script);
    if (!node) return Step::Done;
    const bool wasVisible = node->spriteIsVisible();
    // A hidden actor is shown just for the stamp and hidden again afterwards; one that was visible
    // is left as it was.
    node->spriteShow();
    {
        // The inner scope ends the Drawing before the node can be hidden again.
        const Drawing drawing(script, Drawing::Where::OnStage);
        drawing.context().drawStamp(node);
    }
    if (!wasVisible) node->spriteHide();
    return Step::Done;
}

// Draw scripts

Step registerDraw(Script& script, const Args&) {
    theRuntime().addTrigger(Trigger::Draw, &script);
    // The flag is what sends the script's shapes to its actor. A script of the background gets the
    // trigger without the flag, so it draws on the pen layer.
    if (script.getSprite() != &background()) script.setDrawEvent(true);
    return Step::Done;
}

// The runtime redraws actors by itself.
Step blockPenRedraw(Script&, const Args&) {
    return Step::Done;
}

// Shapes

Step blockPenDrawPoint(Script& script, const Args& args) {
    const auto [x, y] = coordinates<2>(args);
    const Drawing drawing(script);
    const Point point = drawing.at(x, y);
    drawing.context().drawPoint(point);
    drawing.cover({point});
    return Step::Done;
}

Step blockPenDrawLine(Script& script, const Args& args) {
    const auto [x1, y1, x2, y2] = coordinates<4>(args);
    const Drawing drawing(script);
    const Point from = drawing.at(x1, y1);
    const Point to = drawing.at(x2, y2);
    drawing.context().drawLine(from, to);
    drawing.cover({from, to});
    return Step::Done;
}

Step blockPenDrawBezier(Script& script, const Args& args) {
    const auto [x1, y1, x2, y2, cx1, cy1, cx2, cy2] = coordinates<8>(args);
    const Drawing drawing(script);
    // The sockets list both end points before the control points, while drawBezier takes start,
    // first control, second control, end.
    drawing.context().drawBezier(drawing.at(x1, y1), drawing.at(cx1, cy1), drawing.at(cx2, cy2), drawing.at(x2, y2));
    return Step::Done;
}

Step blockPenDrawRectangle(Script& script, const Args& args) {
    const auto [x, y, width, height] = coordinates<4>(args);
    return rectangle(script, x, y, width, height);
}

Step blockPenDrawTriangle(Script& script, const Args& args) {
    const auto [x1, y1, x2, y2, x3, y3] = coordinates<6>(args);
    const Drawing drawing(script);
    const Point a = drawing.at(x1, y1);
    const Point b = drawing.at(x2, y2);
    const Point c = drawing.at(x3, y3);
    if (drawing.isFilled()) {
        drawing.context().fillTriangle(a, b, c);
    } else {
        drawing.context().drawTriangle(a, b, c);
    }
    drawing.cover({a, b, c});
    return Step::Done;
}

Step blockPenDrawEllipse(Script& script, const Args& args) {
    const auto [x, y, width, height] = coordinates<4>(args);
    return ellipse(script, x, y, width, height);
}

Step blockPenDrawTextAt(Script& script, const Args& args) {
    const std::string text = args.text(0);
    // The text is argument 0, so the coordinates start at 1.
    const auto [x, y] = coordinates<2>(args, 1);
    const Drawing drawing(script);
    drawing.setFont();
    drawing.coverExactly(drawing.context().drawText(drawing.at(x, y), text));
    return Step::Done;
}

Step blockPenDrawText(Script& script, const Args& args) {
    const std::string text = args.text(0);
    const SpriteObj* node = nodeOf(script);
    if (!node) return Step::Done;
    const Drawing drawing(script);
    drawing.setFont();
    // In a draw script the text stands at the middle of the actor's picture, otherwise at the
    // place of the actor on the stage.
    const Point place =
        drawing.isOnActor() ? drawing.at(0, 0) : Point(node->spriteGetPositionX(), node->spriteGetPositionY());
    drawing.coverExactly(drawing.context().drawText(place, text));
    return Step::Done;
}

Step blockPenDrawRectangleLocal(Script& script, const Args& args) {
    const auto [width, height] = coordinates<2>(args);
    const SpriteObj* node = nodeOf(script);
    if (!node) return Step::Done;
    // A draw script works in the actor's own coordinates, where position and heading are not
    // applied.
    if (script.isDrawEvent()) return rectangle(script, 0, 0, width, height);

    // The height runs along the actor's heading, the width across it; the pen layer's y points up.
    const auto [position, cos, sin] = headingOf(*node);
    const double x = position.x;
    const double y = theRuntime().getStage()->getHeight() - position.y;
    // Goes round the rectangle from the actor's position. With a heading of 0, cos is 1 and sin is
    // 0, so the corners are (x, y), (x + height, y), (x + height, y - width) and (x, y - width).
    // The order matters, since the outline joins neighbouring corners.
    const std::array corners{Point(x, y), Point(x + height * cos, y - height * sin),
                             Point(x + height * cos - width * sin, y - height * sin - width * cos),
                             Point(x - width * sin, y - width * cos)};
    const Drawing drawing(script, Drawing::Where::OnStage);
    if (drawing.isFilled()) {
        drawing.context().fillPoly(corners);
    } else {
        drawing.context().drawPoly(corners, true);
    }
    return Step::Done;
}

Step blockPenDrawEllipseLocal(Script& script, const Args& args) {
    const auto [width, height] = coordinates<2>(args);
    const SpriteObj* node = nodeOf(script);
    if (!node) return Step::Done;
    if (script.isDrawEvent()) return ellipse(script, 0, 0, width, height);

    // Half a width ahead of the actor.
    const auto [position, cos, sin] = headingOf(*node);
    // With a width of 40 and a rotation of 0 the centre lies 20 to the right of the actor, so the
    // ellipse begins at the actor instead of surrounding it.
    const Point center = position + Point(cos * width / 2, sin * width / 2);
    const Drawing drawing(script, Drawing::Where::OnStage);
    if (drawing.isFilled()) {
        drawing.context().fillEllipse(center, Size(width, height));
    } else {
        drawing.context().drawEllipse(center, Size(width, height));
    }
    return Step::Done;
}

// Rubbing out

Step blockPenClearRectangle(Script& script, const Args& args) {
    const auto [x, y, width, height] = coordinates<4>(args);
    // Built on the stage even in a draw script, so at() uses stage coordinates for the points
    // below.
    const Clearing clearing(script);
    const Point corner = clearing.at(x, y);
    clearing.context().clearRectangle(corner, corner + Point(width, height));
    return Step::Done;
}

Step blockPenClearTriangle(Script& script, const Args& args) {
    const auto [x1, y1, x2, y2, x3, y3] = coordinates<6>(args);
    const Clearing clearing(script);
    clearing.context().clearTriangle(clearing.at(x1, y1), clearing.at(x2, y2), clearing.at(x3, y3));
    return Step::Done;
}

Step blockPenClearEllipse(Script& script, const Args& args) {
    const auto [x, y, width, height] = coordinates<4>(args);
    const Clearing clearing(script);
    clearing.context().clearEllipse(clearing.at(x, y), Size(width, height));
    return Step::Done;
}

}
