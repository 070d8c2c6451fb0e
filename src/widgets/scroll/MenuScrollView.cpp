/*
 * Passes each touch to the scrolling base and, through `m_press`, to a menu inside the content.
 * The menu is made in `init`, which must run before items are added or touches arrive.
 */
#include "widgets/scroll/MenuScrollView.h"

using namespace engine;

namespace appui {

template <class Base>
bool MenuScrollView<Base>::init(const Items& items, int zOrder) {
    m_pMenu = _createScrollMenu();
    // Touches come through `m_press`; the menu must not also take them itself.
    m_pMenu->setTouchEnabled(false);
    for (int itemOrder = 0; MenuItem * item : items) m_pMenu->addChild(item, itemOrder++);
    this->addChild(m_pMenu, zOrder);
    if (!this->getDelegate()) this->setDelegate(this);
    return true;
}

template <class Base>
void MenuScrollView<Base>::removeChildren() {
    m_press.cancel();
    this->getContainer()->removeAllChildren();
    // The menu was removed with the container's children, but the reference keeps it alive to be
    // emptied and put back.
    m_pMenu->removeAllChildren();
    m_pMenu->setPosition({});
    this->addChild(m_pMenu);
}

template <class Base>
void MenuScrollView<Base>::setScrollingEnabled(bool enabled) {
    m_bScrollingEnabled = enabled;
    this->setWheelEnabled(enabled);
    // Calls the base version, so a drag ends but a pressed item stays pressed.
    if (!enabled) Base::onTouchCancelled(nullptr);
}

template <class Base>
bool MenuScrollView<Base>::onTouchBegan(const Touch& touch) {
    m_press.cancel();
    if (m_bScrollingEnabled && !Base::onTouchBegan(touch)) return _claimsOutsideTouches();
    _offerTouch(touch);
    return true;
}

template <class Base>
void MenuScrollView<Base>::onTouchEnded(const Touch& touch) {
    Base::onTouchEnded(touch);
    m_press.finish(touch);
}

template <class Base>
void MenuScrollView<Base>::onTouchCancelled(const Touch* touch) {
    Base::onTouchCancelled(touch);
    m_press.cancel();
}

template <class Base>
void MenuScrollView<Base>::_shiftChildren(Point distance) {
    for (const Node* parent : {this->getContainer(), static_cast<Node*>(m_pMenu)}) {
        for (Node* child : parent->getChildren()) {
            // The menu is skipped because its items move themselves; moving both would shift them
            // twice.
            if (child != m_pMenu) child->setPosition(child->getPosition() + distance);
        }
    }
}

template class MenuScrollView<ScrollView>;
template class MenuScrollView<VexlorScrollView>;

}
