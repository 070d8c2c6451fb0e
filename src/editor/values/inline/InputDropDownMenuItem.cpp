/*
 * Sizes and shades one row of the inline dropdown: the highlight is built fully transparent at the
 * size of the text, widened when the list gives the row its final size, and made visible while the
 * row is pressed.
 */
#include "editor/values/inline/InputDropDownMenuItem.h"

#include "widgets/layout/Layout.h"

namespace editor {

bool InputDropDownMenuItem::init(std::string_view text, int horizontalMargin, int verticalMargin) {
    if (!initWithString(text)) return false;
    initAux(horizontalMargin, verticalMargin);
    return true;
}

void InputDropDownMenuItem::initAux(int horizontalMargin, int verticalMargin) {
    m_iHorizontalMargin = horizontalMargin;
    m_iVerticalMargin = verticalMargin;
    m_pHighlight = makeBox(getContentSize(), colors::kBlack);
    m_pHighlight->setOpacity(0);
    m_pHighlight->setAnchorPoint(Anchor::BottomLeft);
    // The item's own width leaves out the side margins, so the highlight starts one margin to the
    // left. A row 100 wide with a margin of 20 is covered from -20 to 120.
    m_pHighlight->setPosition(engine::Point(static_cast<float>(-horizontalMargin), 0));
    addChild(m_pHighlight, 2);
}

void InputDropDownMenuItem::setContentSize(engine::Size size) {
    MenuItemFont::setContentSize(size);
    // Covers a size that is set before initAux has made the highlight.
    if (!m_pHighlight) return;
    m_pHighlight->setContentSize({size.width + 2.0f * static_cast<float>(m_iHorizontalMargin), size.height});
    // The text stands in the middle of the row.
    if (Node* label = getLabel()) label->setPosition(engine::Point(0, (size.height - heightOf(label)) / 2));
}

void InputDropDownMenuItem::selected() {
    MenuItemFont::selected();
    m_pHighlight->setOpacity(kPressedOpacity);
}

void InputDropDownMenuItem::unselected() {
    MenuItemFont::unselected();
    m_pHighlight->setOpacity(0);
}

}
