/*
 * Puts a caret and a translated word side by side in one node and makes that node a button.
 */
#include "editor/media/MediaButtons.h"

#include "widgets/buttons/SpriteButton.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace editor {

MenuItem* makeMediaBackButton(MenuItem::Handler handler) {
    Node* caret = makeSprite("controls/caret-left.png");
    const Size caretSize = sizeOf(caret);
    // Sized from the caret at 80% of its height, so a caret 50 high gives text of size 40.
    Label* label = makeLabel(tr("TEXT_MEDIA_BACK"), caretSize.height * 0.8f);
    Node* look = makeGroup({caretSize.width + widthOf(label), caretSize.height});
    look->setAnchorPoint({0.5f, 0.5f});
    look->addChild(place(caret, {0, 0}, {0, 0}));
    look->addChild(place(label, {0, 0.5f}, {caretSize.width, caretSize.height / 2}));
    return SpriteButton::create(look, std::move(handler));
}

}
