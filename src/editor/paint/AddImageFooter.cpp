/*
 * Centres a plus button in a node of the given size and reports its taps to the listener, if one
 * is set.
 */
#include "editor/paint/AddImageFooter.h"

#include "engine/ui/Menu.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace editor {

bool AddImageFooter::init(Size size) {
    if (!Node::init()) return false;
    setContentSize(size);
    Sprite* plus = makeSprite("paint/btn-add.png");
    m_pButton = SpriteButton::create(plus, weakCall(this, &AddImageFooter::_onAddButtonSelected));
    m_pButton->setPosition(size.center());
    m_pMenu = addMenu(this, {m_pButton}, -139);
    // Puts the menu's origin on the footer's, so that `size.center()` is the middle of the footer.
    m_pMenu->setPosition({});
    // The strip feeds the menu its touches, so that a drag fires nothing.
    m_pMenu->setTouchEnabled(false);
    return true;
}

void AddImageFooter::_onAddButtonSelected(MenuItem* /*sender*/) {
    if (m_pListener) m_pListener->onFooterSelected();
}

}
