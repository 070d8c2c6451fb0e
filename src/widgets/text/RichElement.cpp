/*
 * Builds the nodes that stand for rich text elements: a text run comes back already painted, while
 * a picture comes back without the element's colour and opacity.
 */
#include "widgets/text/RichElement.h"

#include "util/text/Utf8.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace appui {

void RichElement::paint(Node* node) const {
    node->setColor(m_color);
    node->setOpacity(m_iOpacity);
}

// The text is repaired once here, so that later cuts by character work on valid UTF-8.
RichElementText::RichElementText(int tag, Color color, uint8_t opacity, std::string_view text, std::string_view font,
                                 float fontSize)
    : RichElement(tag, color, opacity), m_sText(util::utf8::repair(text)), m_sFont(font), m_fFontSize(fontSize) {}

Label* RichElementText::makeRun(std::string_view run) const {
    Label* label = makeLabel(run, m_fFontSize, {.font = m_sFont, .align = TextAlignment::Left});
    paint(label);
    return label;
}

Node* RichElementImage::makeNode() const {
    return Sprite::create(m_sFile);
}

}
