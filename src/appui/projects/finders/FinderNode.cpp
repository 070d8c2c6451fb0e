/*
 * Builds a category tile from a centred picture, a name hanging under it and an optional line of
 * info. init creates the children once and setSize positions them, which is why setLabel runs
 * setSize again after changing the text. The style given to init is kept as a pointer, so it must
 * outlive the tile, as the static styles do.
 */
#include "appui/projects/finders/FinderNode.h"

#include "data/projects/ProjectItem.h"
#include "data/projects/community/ProjectCategory.h"
#include "widgets/layout/Layout.h"

namespace appui {

namespace {

enum Depth { kImage = 1, kText = 2, kSpinner = 4 };

constexpr engine::Color kInfoColour = engine::Color::grey(221);

/// Some long category names in Spanish and Swedish are shrunk to one line rather than wrapped.
bool shrinksName(const FinderTileStyle& style, std::string_view name) {
    // The Spanish check applies with every style, the Swedish one only where the style asks for
    // it, which is kBig alone.
    return VexlorI18N::resizeFinderCategoryNameForSpanish(name) ||
           (style.fitsSwedishNames && VexlorI18N::resizeFinderCategoryNameForSwedish(name));
}

}

bool FinderNode::init(data::ProjectItem* project, engine::Size size, std::string_view name, std::string_view image,
                      data::ProjectCategory* category, const FinderTileStyle& style) {
    if (!Node::init()) return false;
    m_pProject = project;
    m_pCategory = category;
    m_pStyle = &style;
    setAnchorPoint(Anchor::Center);

    m_pImage = makeSprite(image);
    addChild(m_pImage, kImage);
    m_pName = makeLabel(name, dp(style.nameFont));
    addChild(m_pName, kText);
    if (category && !category->getInfo().empty()) {
        m_pInfo = makeLabel(tr(category->getInfo()), dp(style.infoFont), {.color = kInfoColour});
        addChild(m_pInfo, kText);
    }
    // The children must exist by now: setSize uses the picture and the name unchecked, and only
    // the info may be absent.
    setSize(size);
    return true;
}

void FinderNode::setSize(engine::Size size) {
    setContentSize(size);
    const FinderTileStyle& style = *m_pStyle;
    place(m_pImage, Anchor::Center, size.center());
    shrinkToFit(m_pImage, size);

    const float nameWidth = size.width - dp(style.nameInset);
    if (shrinksName(style, m_pName->getString())) {
        m_pName->setDimensions({});
        VexlorI18N::scaleTextWidth(m_pName, {nameWidth, dp(style.nameFont)});
        place(m_pName, Anchor::Top, {size.width / 2, -dp(7)});
    } else {
        m_pName->setDimensions({nameWidth, dp(style.nameHeight)});
        m_pName->setVerticalAlignment(engine::VerticalTextAlignment::Center);
        // The name's top edge sits 5 points above the tile's lower edge, so a kBig name, 48 points
        // high, reaches 43 points below the tile.
        place(m_pName, Anchor::Top, {size.width / 2, dp(5)});
    }
    if (m_pInfo) {
        if (style.infoBoxed) {
            m_pInfo->setDimensions({size.width - dp(10), dp(style.infoHeight)});
            m_pInfo->setVerticalAlignment(engine::VerticalTextAlignment::Center);
        }
        place(m_pInfo, Anchor::Bottom, {size.width / 2, dp(style.infoBottom)});
    }
}

void FinderNode::setLabel(std::string_view text) {
    m_pName->setString(text);
    setSize(getContentSize());
}

void FinderNode::showSyncing() {
    auto* spinner = makeSprite("controls/spinner.png");
    addChild(place(spinner, Anchor::Center, getContentSize().center()), kSpinner);
    spin(spinner);
}

}
