/*
 * Keeps at most one item pressed for one tracked finger. A touch that begins on an item is taken,
 * and each move passes the item now under the finger, or null, to _press(), which tells the old
 * and the new one. Lifting the finger unpresses the item before activating it. The handlers call
 * Menu::onTouchCancelled by its qualified name, so an override in a subclass is not run by them.
 */
#include "engine/ui/Menu.h"

namespace engine {

Menu* Menu::create(const Items& items) {
    const auto menu = makeRef<Menu>();
    return menu->initWithArray(items) ? autorelease(menu) : nullptr;
}

bool Menu::initWithArray(const Items& items) {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kDefaultTouchPriority);
    setTouchEnabled(true);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    for (int zOrder = 0; const auto& item : items) addChild(item, zOrder++);
    return true;
}

bool Menu::onTouchBegan(const Touch& touch) {
    if (m_trackedTouch == touch.getId()) Menu::onTouchCancelled(&touch);  // its end was never passed on
    if (m_trackedTouch || !m_bEnabled || !isVisibleInTree()) return false;

    MenuItem* item = itemForNewTouch(touch);
    if (!item) return false;
    m_trackedTouch = touch.getId();
    _press(item);
    return true;
}

void Menu::onTouchMoved(const Touch& touch) {
    if (m_trackedTouch) _press(itemForTouch(touch));
}

void Menu::onTouchEnded(const Touch& touch) {
    // Held here because the cancelling below clears m_pPressed, and because the item's handler may
    // remove it from the menu.
    const Ref<MenuItem> item = getPressedItem();
    autorelease(this);  // whoever passed the touch on may go on using the menu
    Menu::onTouchCancelled(&touch);
    if (item) item->activate();
}

void Menu::onTouchCancelled(const Touch*) {
    m_trackedTouch.reset();
    _press(nullptr);
}

void Menu::setTouchEnabled(bool enabled) {
    Layer::setTouchEnabled(enabled);
    if (!enabled) Menu::onTouchCancelled(nullptr);
}

void Menu::onExit() {
    Menu::onTouchCancelled(nullptr);
    Layer::onExit();
}

MenuItem* Menu::itemForTouch(const Touch& touch) const {
    const Point location = convertToNodeSpace(touch.getLocation());
    for (const Ref<Node>& child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child.get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // The point is brought into the item's own space, so a scaled or rotated item is hit by
        // its box as drawn.
        const Point local = item->getNodeToParentTransform().inverted().apply(location);
        if (Rect({}, item->getContentSize()).contains(local)) return item;
    }
    return nullptr;
}

MenuItem* Menu::getPressedItem() const {
    return m_pPressed && m_pPressed->isWithin(this) ? m_pPressed.get() : nullptr;
}

void Menu::_press(MenuItem* item) {
    if (item == m_pPressed) return;
    const Ref<MenuItem> next = item;
    // m_pPressed changes before either item is told, so a call back into the menu meets the new
    // state, and `next` keeps the new item alive while the old one reacts.
    if (const Ref<MenuItem> previous = std::exchange(m_pPressed, next)) previous->unselected();
    if (next) next->selected();
}

}
