/*
 * Draws the card of one frame and reports taps on it by the frame's id. Each update throws the old
 * children away and builds new ones from the frame's present state, so a change to a frame shows
 * only after update is called again. The pointers to the name, button and menu refer to those
 * children, which is why they are cleared whenever the children are removed.
 */
#include "editor/paint/PaintEditorImageCard.h"

#include <algorithm>

#include "editor/paint/PaintEditorImage.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/layout/Layout.h"
#include "widgets/menus/VexlorMenu.h"
#include "widgets/text/Ellipsizer.h"

using namespace engine;

namespace editor {

namespace {

constexpr float kPictureInset = 16;
constexpr float kBorderOutset = 8;
constexpr float kNameFontSize = 16;
constexpr float kNameHeight = 20;

}

// Leaves the card empty, since the frame is not used here; update has to fill it.
PaintEditorImageCard* PaintEditorImageCard::create(PaintEditorImage* /*frame*/, Size cellSize) {
    auto* card = engine::create<PaintEditorImageCard>();
    if (!card) return nullptr;
    card->setContentSize(cellSize);
    return card;
}

void PaintEditorImageCard::update(PaintEditorImage* frame) {
    removeAllCardChildrenWithCleanup(true);
    m_pNameBar = nullptr;
    m_pNameLabel = nullptr;
    m_pMoreButton = nullptr;
    m_pMenu = nullptr;
    // A null frame leaves an empty card that still holds its former id.
    if (!frame) return;
    m_iImageId = frame->getImageId();
    const Size size = dpSize(kContentSize.width, kContentSize.height);
    layoutCardContent(size, getContentSize().center());
    addCardChild(place(makeFrame("paint/image-card-bg-9-slice.png", size), Anchor::Center, size.center()), -1);

    if (engine::Sprite* source = frame->getSprite()) {
        if (engine::Texture* texture = source->getTexture()) {
            // The card scales and places a sprite of its own, so the frame's sprite stays as it
            // is.
            Sprite* picture = Sprite::createWithTexture(texture, source->getTextureRect());
            const Size room{size.width - dp(kPictureInset), size.height - dp(kPictureInset)};
            const Size own = picture->getContentSize();
            // The smaller ratio fits the whole picture in and keeps its proportions. In a room of
            // 104 by 74, a picture of 208 by 296 gives 0.5 and 0.25, so it is drawn at 0.25 as 52
            // by 74. Small pictures are enlarged the same way, and an empty one is not divided by.
            if (own.width > 0 && own.height > 0)
                picture->setScale(std::min(room.width / own.width, room.height / own.height));
            picture->setPosition(size.center());
            addCardChild(picture, 0);
        }
    }
    if (!frame->isSelected()) return;

    // The name keeps clear of the menu button at the bar's right end.
    auto* more = ImageButton::create("ide/actor-more-vertical.png",
                                     weakCall(this, &PaintEditorImageCard::_onContextMenuSelected));
    const float room = size.width - widthOf(more) - dp(6);
    m_pNameLabel = makeLabel(frame->getName(), dp(kNameFontSize), {.color = colors::kBlack, .font = fonts::kPlain});
    // The label is centred in the room, so 4 points less leave 2 free on either side.
    Ellipsizer::ellipsize(frame->getName(), m_pNameLabel, room - dp(4));
    const float barHeight = std::max(heightOf(m_pNameLabel), dp(kNameHeight));
    auto* bar = DrawNode::create();
    bar->setContentSize({size.width, barHeight});
    bar->drawRect(Rect({}, {size.width, barHeight}), ColorF{1, 1, 1, 0.7f});
    bar->setAnchorPoint({0.5f, 0});
    bar->setPosition({size.width / 2, dp(2)});
    m_pNameLabel->setPosition({room / 2, barHeight / 2});
    bar->addChild(m_pNameLabel);
    m_pNameBar = bar;
    addCardChild(bar, 3);

    // The border reaches 8 points beyond the content on each side: 136 by 106 round 120 by 90.
    const Size border{size.width + 2 * dp(kBorderOutset), size.height + 2 * dp(kBorderOutset)};
    addCardChild(place(makeFrame("paint/selected-border-9-slice.png", border), Anchor::Center, size.center()), 5);

    more->setPosition({size.width - widthOf(more) / 2 - dp(2), dp(4) + heightOf(more) / 2});
    m_pMoreButton = more;
    m_pMenu = VexlorActorItemMenu::create({more});
    // With the menu at the origin, the button's position counts from the card's own corner.
    m_pMenu->setPosition({});
    // The strip feeds the menu its touches, so that a drag fires nothing.
    m_pMenu->setTouchEnabled(false);
    addCardChild(m_pMenu, 12);
}

// The id and the listener are kept; only what update built is dropped before the base class does
// its part.
void PaintEditorImageCard::willRecycle() {
    removeAllCardChildrenWithCleanup(true);
    m_pNameBar = nullptr;
    m_pNameLabel = nullptr;
    m_pMoreButton = nullptr;
    m_pMenu = nullptr;
    VexlorCard::willRecycle();
}

void PaintEditorImageCard::tableCellTouched() {
    if (m_pListener) m_pListener->onCardTouched(m_iImageId);
}

void PaintEditorImageCard::_onContextMenuSelected(MenuItem* /*sender*/) {
    if (m_pListener) m_pListener->onCardContextMenuSelected(m_iImageId);
}

}
