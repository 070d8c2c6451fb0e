/*
 * Shows a text as one textured quad. Each change of text or style fetches a new `SetText` and
 * updates the content size at once, while textures are asked for only when drawing or through
 * `getTexture`. The text is normally set in white and tinted by the vertex colour; where a tint
 * would spoil other colours, a second `SetText` in the displayed colour is used.
 */
#include "engine/render/Label.h"

#include "engine/render/Renderer.h"
#include "engine/render/SetText.h"

namespace engine {

Label* Label::create(std::string_view text, std::string_view fontName, float fontSize, Size dimensions,
                     TextAlignment alignment, VerticalTextAlignment verticalAlignment) {
    Label* label = engine::create<Label>();
    label->initWithString(text, {std::string(fontName), fontSize, dimensions, alignment, verticalAlignment});
    return label;
}

Label::Label() {
    Node::setAnchorPoint({0.5f, 0.5f});
}

bool Label::initWithString(std::string_view text, const TextStyle& style) {
    // The text is set in white and tinted when drawn, so that labels of all colours share it.
    Node::setColor(style.color);
    // The fields are filled directly, not through the setters, so that the text is laid out once.
    m_sText = text;
    m_style = style;
    m_style.color = kWhite;
    _layOut();
    return true;
}

// Setting an equal value costs no layout. `Value` is a type of its own so that a `string_view` is
// compared with a stored string without building another.
template <class T, class Value>
void Label::_change(T& field, const Value& value) {
    if (field == value) return;
    field = value;
    _layOut();
}

void Label::setString(std::string_view text) {
    _change(m_sText, text);
}

void Label::setFontName(std::string_view fontName) {
    _change(m_style.fontName, fontName);
}

void Label::setFontSize(float fontSize) {
    _change(m_style.fontSize, fontSize);
}

void Label::setDimensions(Size dimensions) {
    _change(m_style.dimensions, dimensions);
}

void Label::setHorizontalAlignment(TextAlignment alignment) {
    _change(m_style.alignment, alignment);
}

void Label::setVerticalAlignment(VerticalTextAlignment alignment) {
    _change(m_style.verticalAlignment, alignment);
}

void Label::setOutline(Color color, float width) {
    m_style.outlineColor = color;
    m_style.outlineWidth = width;
    _layOut();
}

void Label::_layOut() {
    m_pSetText = SetText::get(m_sText, m_style);
    // It was made from the old text or style; `drawSelf` gets a new one when it needs it.
    m_pPaintedText.reset();
    setContentSize(getTextSize());
    invalidateBounds();
}

Size Label::getTextSize() const {
    return m_pSetText ? m_pSetText->getSize() : Size();
}

Texture* Label::getTexture() {
    return m_pSetText ? m_pSetText->getTexture() : nullptr;
}

void Label::drawSelf() {
    if (!m_pSetText || getDisplayedOpacity() == 0) return;

    SetText* text = m_pSetText;
    Color tint = getVertexColor();
    // A tint multiplies the whole texture, so a red label would also turn its white outline red.
    // The painted text already holds the colour, which leaves only the opacity to the tint.
    if (getDisplayedColor() != kWhite && (m_style.outlineWidth > 0 || text->hasOwnColors())) {
        text = _getPaintedText();
        tint = premultiplied(kWhite.withAlpha(getDisplayedOpacity()));
    }

    Texture* texture = text ? text->getTexture() : nullptr;
    if (!texture) return;
    Renderer* renderer = Renderer::sharedInstance();
    texture->prepareForScale(renderer->getPixelsPerUnit());
    renderer->drawQuad({texture}, makeQuad({{}, getTextSize()}, kWholeTexture, tint));
}

SetText* Label::_getPaintedText() {
    // Kept between frames and replaced only when the displayed colour changes, which includes
    // changes that do not pass through `_layOut`.
    if (!m_pPaintedText || m_pPaintedText->getColor() != getDisplayedColor()) {
        TextStyle style = m_style;
        style.color = getDisplayedColor();
        m_pPaintedText = SetText::get(m_sText, style);
    }
    return m_pPaintedText;
}

}
