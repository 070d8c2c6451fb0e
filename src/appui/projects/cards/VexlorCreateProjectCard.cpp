/*
 * Builds a list card with a framed picture and a caption, and reports a tap to its listener. The
 * caption and image come from the item, each with its own default when the item is null or the
 * text is empty. init makes the nodes and ends with setSize, which gives frame and caption their
 * final places; update clears the card and runs init again.
 */
#include "appui/projects/cards/VexlorCreateProjectCard.h"

#include "appui/projects/cards/ProjectCardLayout.h"
#include "data/projects/ProjectItem.h"
#include "widgets/layout/Layout.h"
#include "widgets/pictures/ClipToFitSprite.h"

namespace appui {

namespace {

using namespace projectCard;

constexpr engine::Color kFrameTint = engine::Color::grey(239);
enum Depth { kFrame = 1, kCaption = 2, kPicture = 3 };

}

bool VexlorCreateProjectCard::init(data::ProjectItem* item, engine::Size cellSize) {
    if (!VexlorCard::init()) return false;
    m_cardSize = frameArea(cellSize);
    layOutContent(*this, cellSize);

    const std::string caption = item && !item->getCaption().empty() ? item->getCaption() : tr(kDefaultCaptionKey);
    const std::string image = item && !item->getImage().empty() ? item->getImage() : std::string(kDefaultImage);

    m_pCaption = makeNameLabel();
    addChild(place(m_pCaption, Anchor::Bottom, {cellSize.width / 2, dp(5)}), kCaption);
    m_pFrame = makeProjectFrame(kFrameTint);
    addChild(place(m_pFrame, Anchor::Center, m_cardSize.center()), kFrame);

    // The middle of the picture, as large as the frame less its margins.
    auto* picture = ClipToFitSprite::create(image);
    if (!picture) picture = ClipToFitSprite::create("blank.png");
    picture->setContentSize({m_cardSize.width - dp(2 * kFrameMargin), m_cardSize.height - dp(2 * kFrameMargin)});
    m_pPicture = place(picture, Anchor::Center, m_cardSize.center());
    m_pFrame->addChild(m_pPicture, kPicture);

    setName(m_pCaption, caption, m_cardSize.width - dp(10));
    // Must follow setName, which clears the label's dimensions; setSize gives the caption its 48
    // point height back.
    setSize(m_cardSize);
    return true;
}

void VexlorCreateProjectCard::update(data::ProjectItem* item) {
    removeAllChildrenWithCleanup(true);
    // m_cardSize is the frame area alone, so the strip is added back to get the cell: 200 points
    // become 250, which init reduces to 200 again.
    init(item, {m_cardSize.width, m_cardSize.height + dp(kNameStrip)});
}

void VexlorCreateProjectCard::tableCellTouched() {
    if (m_pListener) m_pListener->onCreateProjectCardTouched(nullptr);
}

void VexlorCreateProjectCard::setSize(engine::Size size) {
    setContentSize({size.width, size.height + dp(kNameStrip)});
    m_pFrame->setPreferredSize(size);
    place(m_pFrame, Anchor::Center, size.center());
    m_pCaption->setDimensions({0, dp(48)});
    m_pCaption->setVerticalAlignment(engine::VerticalTextAlignment::Center);
    place(m_pCaption, Anchor::Top, {size.width / 2, dp(5)});
}

}
