/*
 * Lays an icon over a background and, on each change of size, stretches only the background and
 * centres both.
 */
#include "designer/palette/PaletteCategory.h"

using namespace engine;

namespace editor {

bool PaletteCategory::init(std::string_view background, std::string_view icon) {
    m_pBackground = Sprite::create(background);
    m_pIcon = Sprite::create(icon);
    // Both pictures are required; the node's size starts as the icon's.
    if (!m_pBackground || !m_pIcon) return false;
    addChild(m_pBackground);
    addChild(m_pIcon);
    setContentSize(m_pIcon->getContentSize());
    return true;
}

void PaletteCategory::setContentSize(Size size) {
    Node::setContentSize(size);
    // The size may be set before init has made the pictures.
    if (!m_pBackground || !m_pIcon) return;
    const Size own = m_pBackground->getContentSize();
    // Guards the division: a background 50 wide on a tab 100 wide gets the scale 2.
    if (own.width > 0 && own.height > 0) {
        m_pBackground->setScaleX(size.width / own.width);
        m_pBackground->setScaleY(size.height / own.height);
    }
    m_pBackground->setPosition(size.center());
    m_pIcon->setPosition(size.center());
}

}
