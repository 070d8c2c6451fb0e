#include "engine/ui/TextLine.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EditableText.h"

namespace engine {

namespace {

constexpr size_t kMostCharactersInView = 400;
constexpr float kBlinkSeconds = 0.5f;
constexpr Color kSelectionColor = Color::rgba(0x2FA8F580);
constexpr std::string_view kMaskDot = "\u2022";

// In font sizes.
constexpr float kLineHeight = 1.15f;
constexpr float kStrokeWidth = 0.07f;

/// The first number from `first` on that fails `test`, or `end`.
/// `test` holds for the numbers up to some point and fails for all after it.
template <class Test>
size_t firstFailing(size_t first, size_t end, Test test) {
    while (first < end) {
        const size_t middle = first + (end - first) / 2;
        if (test(static_cast<int>(middle))) {
            first = middle + 1;
        } else {
            end = middle;
        }
    }
    return first;
}

Sprite* addBar(Node& parent) {
    Sprite* bar = Sprite::create();
    bar->setAnchorPoint({});
    parent.addChild(bar);
    return bar;
}

}

bool TextLine::init() {
    setClipsToBounds(true);
    setCascadeOpacityEnabled(true);
    m_pRuler = engine::create<Label>();
    m_pSelection = addBar(*this);
    m_pLabel = engine::create<Label>();
    m_pLabel->setAnchorPoint({0, 0.5f});
    addChild(m_pLabel);
    m_pUnderline = addBar(*this);
    m_pCaret = addBar(*this);
    return true;
}

void TextLine::show(Contents contents, const Style& style) {
    m_contents = std::move(contents);
    m_vStops = EditableText::caretStops(m_contents.text);
    for (Label* label : {m_pRuler.get(), m_pLabel}) {
        label->setFontName(style.fontName);
        label->setFontSize(style.fontSize);
    }
    _scrollToCaret();

    m_pLabel->setString(_shown(m_iFirstStop, m_iLastStop));
    m_pLabel->setColor(style.color);
    m_pLabel->setPosition({0, getContentSize().height / 2});

    const Rect caret = getCaretRect();
    _mark(*m_pSelection, m_contents.selection, caret.minY(), caret.size.height, kSelectionColor);
    _mark(*m_pUnderline, m_contents.composition, caret.minY(), caret.size.width, style.color);
    _showCaret(style.color);
}

size_t TextLine::placeAt(float x) const {
    if (x < 0) return m_vStops[m_iFirstStop - std::min<size_t>(m_iFirstStop, 1)];
    return m_vStops[firstFailing(m_iFirstStop, m_iLastStop, [&](size_t stop) {
        return (_width(m_iFirstStop, stop) + _width(m_iFirstStop, stop + 1)) / 2 < x;
    })];
}

Rect TextLine::getCaretRect() const {
    const Size size = Size(kStrokeWidth, kLineHeight) * m_pLabel->getFontSize();
    return {{_xOf(m_contents.caret.value_or(0)), (getContentSize().height - size.height) / 2}, size};
}

std::string TextLine::_shown(size_t firstStop, size_t lastStop) const {
    std::string shown;
    if (m_contents.masked) {
        for (size_t stop = firstStop; stop < lastStop; ++stop) shown += kMaskDot;
    } else {
        shown = m_contents.text.substr(m_vStops[firstStop], m_vStops[lastStop] - m_vStops[firstStop]);
        std::ranges::replace_if(
            shown, [](char c) { return c == '\n' || c == '\r'; }, ' ');
    }
    return shown;
}

float TextLine::_width(size_t firstStop, size_t lastStop) const {
    m_pRuler->setString(_shown(firstStop, lastStop));
    return m_pRuler->getContentSize().width;
}

size_t TextLine::_stopAt(size_t place) const {
    return std::ranges::lower_bound(m_vStops, place) - m_vStops.begin();
}

float TextLine::_xOf(size_t place) const {
    return _width(m_iFirstStop, std::clamp(_stopAt(place), m_iFirstStop, m_iLastStop));
}

void TextLine::_scrollToCaret() {
    const float room = getContentSize().width - kStrokeWidth * m_pLabel->getFontSize();
    const auto earliestThatShows = [&](size_t last) {
        return firstFailing(last - std::min(last, kMostCharactersInView), last,
                            [&](size_t first) { return _width(first, last) > room; });
    };
    const size_t caret = _stopAt(m_contents.caret.value_or(0));
    const size_t end = m_vStops.size() - 1;
    m_iFirstStop = std::min({std::max(m_iFirstStop, earliestThatShows(caret)), caret, earliestThatShows(end)});
    // The last stop whose text still fits; the one after it would be cut by the box's edge.
    const size_t limit = std::min(end, m_iFirstStop + kMostCharactersInView);
    m_iLastStop =
        firstFailing(m_iFirstStop + 1, limit + 1, [&](size_t last) { return _width(m_iFirstStop, last) <= room; }) - 1;
}

void TextLine::_mark(Sprite& mark, Span span, float bottom, float height, Color color) {
    mark.setVisible(span.start < span.end);
    if (!mark.isVisible()) return;
    const float left = _xOf(span.start);
    mark.setPosition({left, bottom});
    mark.setContentSize({_xOf(span.end) - left, height});
    mark.setColor(color);
    mark.setOpacity(color.a);
}

// The blinking starts over with every change, so that the caret shows while it moves.
void TextLine::_showCaret(Color color) {
    m_pCaret->stopAllActions();
    m_pCaret->setVisible(m_contents.caret.has_value());
    if (!m_contents.caret) return;
    const Rect rect = getCaretRect();
    m_pCaret->setPosition(rect.origin);
    m_pCaret->setContentSize(rect.size);
    m_pCaret->setColor(color);
    m_pCaret->runAction(
        act::forever(act::sequence(act::delay(kBlinkSeconds), act::hide(), act::delay(kBlinkSeconds), act::show())));
}

}
