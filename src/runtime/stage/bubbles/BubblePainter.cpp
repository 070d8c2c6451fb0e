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

void drawBubble(engine::Label& text, Point corner, BubbleTail tail, const Bubble& style) {
    const Size size = text.getContentSize();
    const Size box(std::max(size.width, kNarrowestText) + kMargins, size.height + kMargins);
    drawBubbleShape({corner, box}, tail, style);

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
    engine::Label& text = *makeText(background, m_canvas.width - m_fPadding - kMargins);
    const float height = text.getContentSize().height;
    text.setContentSize({m_fPadding > 0 ? m_canvas.width : m_canvas.width - kMargins, height});
    drawBubble(text, {0, m_canvas.height - height - kMargins}, BubbleTail::None, background.getBubble());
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
    const float limit = std::min(std::max(roomLeft, roomRight), widest);

    engine::Label* text = makeText(actor, 0);
    if (text->getContentSize().width > limit) text = makeText(actor, limit - kMargins);
    const Size size = text->getContentSize();

    const Point corner(roomLeft > roomRight ? bounds.minX() - kGap - size.width : bounds.maxX() + kGap,
                       std::min(m_canvas.height - bounds.minY(), m_canvas.height - size.height - kMargins));
    drawBubble(*text, corner, bounds.midX() < corner.x + size.width / 2 ? BubbleTail::Left : BubbleTail::Right, style);
}

}
