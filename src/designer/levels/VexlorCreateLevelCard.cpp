/*
 * Builds a card from a frame, a picture inside it and a label below, and reports a tap to the
 * listener. init makes the children and ends in setSize, which places the frame and label; update
 * throws them away and runs init again at the present size. m_cardSize is the cell less the name
 * strip and must be set before the frame and picture are sized from it.
 */
#include "designer/levels/VexlorCreateLevelCard.h"

#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "widgets/layout/Layout.h"
#include "widgets/pictures/ClipToFitSprite.h"

using namespace engine;

namespace appui {

namespace {

constexpr float kNameStrip = 50;
constexpr float kFrameMargin = 12.5f;
constexpr Color kFrameTint{239, 239, 239};

}

bool VexlorCreateLevelCard::init(runtime::LevelSummary* /*level*/, Size cellSize) {
    if (!VexlorCard::init()) return false;
    m_cardSize = {cellSize.width, cellSize.height - dp(kNameStrip)};
    layoutCardContent(cellSize, {cellSize.width / 2, cellSize.height / 2});

    m_pLabel =
        makeLabel(tr("TEXT_MVO_CARD_CREATE_NEW_LEVEL"), dp(24), {.width = cellSize.width - dp(10), .height = dp(48)});
    addChild(m_pLabel, 2);
    m_pFrame = makeFrame("projects/project.png", m_cardSize);
    m_pFrame->setColor(kFrameTint);
    addChild(m_pFrame, 1);

    // The middle of the picture, as large as the frame less its margins.
    auto* picture = ClipToFitSprite::create("projects/qv-stack-create.png");
    if (!picture) picture = ClipToFitSprite::create("blank.png");
    if (picture) {
        // The margin is taken off on both sides: a card 200 dp high leaves 200 - 2 * 12.5 = 175 dp
        // for the picture.
        picture->setContentSize({m_cardSize.width - dp(2 * kFrameMargin), m_cardSize.height - dp(2 * kFrameMargin)});
        m_pPicture = place(picture, Anchor::Center, m_cardSize.center());
        m_pFrame->addChild(m_pPicture, 3);
    }
    setSize(cellSize);
    return true;
}

void VexlorCreateLevelCard::update(runtime::LevelSummary* level) {
    const Size cellSize = getContentSize();
    removeAllChildrenWithCleanup(true);
    // init sets this only when a picture loads, so without the reset it could point to a removed
    // node.
    m_pPicture = nullptr;
    init(level, cellSize);
}

void VexlorCreateLevelCard::tableCellTouched() {
    if (m_pListener) m_pListener->onCreateLevelCardTouched();
}

void VexlorCreateLevelCard::setSize(Size size) {
    setContentSize(size);
    m_pFrame->setPreferredSize(m_cardSize);
    place(m_pFrame, Anchor::BottomLeft, {0, dp(kNameStrip)});
    place(m_pLabel, Anchor::Top, {size.width / 2, dp(kNameStrip) - dp(5)});
}

}
