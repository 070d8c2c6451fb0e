#include "runtime/stage/bubbles/BubblePainter.h"

#include "engine/render/Label.h"
#include "runtime/model/Sprite.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/bubbles/BubbleShapes.h"
#include "util/RenderConstants.h"
#include "util/text/Text.h"

namespace runtime {
namespace {

using engine::Point;
using engine::Size;

constexpr float kRightPadding = 100;
/// Between the text and the bubble's edge, and between the actor and its bubble.
constexpr float kGap = 10;
constexpr float kMargins = 2 * kGap;
constexpr float kNarrowestText = 50;

/// A width of 0 does not wrap.
engine::Label* makeText(const Sprite& speaker, float width) {
    const Bubble& style = speaker.getBubble();
    const float fontSize = style.fontSize * editor::RenderConstants::getMultiplier() / 2;
    return engine::Label::create(speaker.getText(), Utils::mapFont(style.fontName), fontSize,
                                 {std::max(width, 0.f), 0});
}

Size boxAround(Size text) {
    return {std::max(text.width, kNarrowestText) + kMargins, text.height + kMargins};
}

/// How far the shape reaches beyond the left and the right of its box, as parts of the box's width. The round shapes
/// pass through the box's corners, and the excited one has spikes besides.
struct Reach {
    float left;
    float right;
};

Reach reachBeyond(Size box, BubbleTail tail, const Bubble& style) {
    const engine::Rect shape = bubbleShapeBounds({{}, box}, tail, style);
    return {-shape.minX() / box.width, (shape.maxX() - box.width) / box.width};
}

/// How far a shape must move to lie on the canvas. One that is larger than the canvas keeps its top left corner on it,
/// where the text begins.
Point intoCanvas(const engine::Rect& shape, Size canvas) {
    float dx = 0;
    if (shape.maxX() > canvas.width) dx = canvas.width - shape.maxX();
    if (shape.minX() + dx < 0) dx = -shape.minX();
    float dy = 0;
    if (shape.minY() < 0) dy = -shape.minY();
    if (shape.maxY() + dy > canvas.height) dy = canvas.height - shape.maxY();
    return {dx, dy};
}

void drawBubble(engine::Label& text, Point corner, BubbleTail tail, const Bubble& style) {
    drawBubbleShape({corner, boxAround(text.getContentSize())}, tail, style);

    text.setColor(engine::Color::rgba(style.textColor));
    text.setAnchorPoint({});
    text.setPosition(corner + Point(kGap, kGap));
    text.visit();
}

}

BubblePainter::BubblePainter(Size canvas, Point scroll, bool padRight)
    : m_canvas(canvas), m_scroll(scroll), m_fPadding(padRight ? kRightPadding : 0) {}

void BubblePainter::paintForStage(const Sprite& background) const {
    if (background.getText().empty()) return;
    const Bubble& style = background.getBubble();
    // The banner spans the stage, and no more: the padding only keeps its text clear of the right end. A shape that
    // reaches beyond its box narrows the banner until it fits.
    const float textWidth = m_canvas.width - m_fPadding - kMargins;
    float width = m_canvas.width;
    engine::Label* text = makeText(background, textWidth);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Reach reach = reachBeyond({width, text->getContentSize().height + kMargins}, BubbleTail::None, style);
        const float fitting = m_canvas.width / (1 + reach.left + reach.right);
        if (width <= fitting + 0.5f) break;
        width = std::max(fitting, kNarrowestText + kMargins);
        text = makeText(background, std::min(textWidth, width - kMargins));
    }
    const float height = text->getContentSize().height;
    text->setContentSize({width - kMargins, height});

    Point corner((m_canvas.width - width) / 2, m_canvas.height - height - kMargins);
    corner +=
        intoCanvas(bubbleShapeBounds({corner, boxAround(text->getContentSize())}, BubbleTail::None, style), m_canvas);
    drawBubble(*text, corner, BubbleTail::None, style);
}

void BubblePainter::paintForActor(const Sprite& actor) const {
    const SpriteObj* node = actor.getSpriteObj();
    if (actor.getText().empty() || !node || !node->isVisible()) return;

    // The room is measured where the actor is seen, which in a scrolled world is not where it stands.
    const engine::Rect bounds = node->spriteGetBounds().moved({m_scroll.x, -m_scroll.y});
    const Bubble& style = actor.getBubble();
    const float available = m_canvas.width - m_fPadding;
    const float widest =
        style.widthPercent == Bubble::kAutomaticWidth ? available - kMargins : available * style.widthPercent / 100;
    const float roomRight = available - bounds.maxX() - kMargins;
    const float roomLeft = bounds.minX() - kMargins;
    const bool toTheLeft = roomLeft > roomRight;
    // Where neither side has room for the narrowest bubble, the text takes the stage's width, over the actor; and
    // where even that leaves hardly any, it wraps to the narrowest bubble rather than not at all.
    const float beside = std::min(std::max(roomLeft, roomRight), widest);
    const float limit = beside < kNarrowestText + kMargins ? widest : beside;
    engine::Label* text = makeText(actor, 0);
    if (text->getContentSize().width > limit) text = makeText(actor, std::max(limit - kMargins, kNarrowestText));

    // A shape that reaches beyond its box wraps its text narrower, until the shape has room on its side of the actor,
    // or on the canvas, where the actor stands off it.
    const float near = std::clamp(toTheLeft ? bounds.minX() - kGap : bounds.maxX() + kGap, 0.f, m_canvas.width);
    const float room = toTheLeft ? near : m_canvas.width - near;
    const BubbleTail side = toTheLeft ? BubbleTail::Right : BubbleTail::Left;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Size box = boxAround(text->getContentSize());
        const Reach reach = reachBeyond(box, side, style);
        const float fitting = std::min(room / (1 + (toTheLeft ? reach.left : reach.right)),
                                       m_canvas.width / (1 + reach.left + reach.right));
        if (box.width <= fitting + 0.5f || fitting < kNarrowestText + kMargins) break;
        text = makeText(actor, fitting - kMargins);
    }
    const Size size = text->getContentSize();

    Point corner(toTheLeft ? bounds.minX() - kGap - size.width : bounds.maxX() + kGap,
                 std::min(m_canvas.height - bounds.minY(), m_canvas.height - size.height - kMargins));
    const BubbleTail tail = bounds.midX() < corner.x + size.width / 2 ? BubbleTail::Left : BubbleTail::Right;
    corner += intoCanvas(bubbleShapeBounds({corner, boxAround(size)}, tail, style), m_canvas);
    drawBubble(*text, corner, tail, style);
}

}
