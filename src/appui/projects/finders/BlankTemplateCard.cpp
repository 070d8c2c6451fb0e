/*
 * Builds a tile from a picture and two labels, then places them from the tile's size and the
 * measures of its style; init makes the parts and setSize alone arranges them, so a new size needs
 * no rebuild.
 */
#include "appui/projects/finders/BlankTemplateCard.h"

#include "widgets/layout/Layout.h"

namespace appui {

namespace {

enum Depth { kImage = 1, kText = 2 };

constexpr engine::Color kInfoColour = engine::Color::grey(221);

}

bool BlankTemplateCard::init(engine::Size size, std::string_view title, std::string_view image, std::string_view info,
                             const FinderTileStyle& style) {
    if (!Node::init()) return false;
    m_pStyle = &style;
    setAnchorPoint(Anchor::Center);
    m_pImage = makeSprite(image);
    addChild(m_pImage, kImage);
    m_pTitle = makeLabel(title, dp(style.nameFont));
    addChild(m_pTitle, kText);
    // Made even when the info is empty, so setSize can place it without a null check.
    m_pInfo = makeLabel(info, dp(style.infoFont), {.color = kInfoColour});
    addChild(m_pInfo, kText);
    setSize(size);
    return true;
}

void BlankTemplateCard::setSize(engine::Size size) {
    setContentSize(size);
    const FinderTileStyle& style = *m_pStyle;
    place(m_pImage, Anchor::Center, size.center());
    shrinkToFit(m_pImage, size);
    m_pTitle->setDimensions({size.width - dp(style.nameInset), dp(style.nameHeight)});
    m_pTitle->setVerticalAlignment(engine::VerticalTextAlignment::Center);
    // The title's top edge lies 5 dp above the tile's bottom edge, so the rest of it hangs below
    // the tile.
    place(m_pTitle, Anchor::Top, {size.width / 2, dp(5)});
    m_pInfo->setDimensions({size.width - dp(10), dp(style.infoHeight)});
    m_pInfo->setVerticalAlignment(engine::VerticalTextAlignment::Center);
    place(m_pInfo, Anchor::Bottom, {size.width / 2, dp(style.infoBottom)});
}

}
