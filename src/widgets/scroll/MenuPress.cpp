/*
 * Relays one touch to a menu: the menu that accepts it is held with the touch's id until the touch
 * ends, strays or is cancelled.
 */
#include "widgets/scroll/MenuPress.h"

#include <cmath>

#include "util/Dp.h"
#include "widgets/menus/MenuInterfaces.h"

using namespace engine;

namespace appui {

bool MenuPress::isTap(const Touch& touch) {
    const Point travel = touch.getLocation() - touch.getStartLocation();
    return std::max(std::abs(travel.x), std::abs(travel.y)) <= dp(20);
}

bool MenuPress::offer(Menu* menu, const Touch& touch) {
    const Ref<Menu> held = menu;
    if (!held || !held->onTouchBegan(touch)) return false;
    m_pMenu = held;
    m_iTouchId = touch.getId();
    return true;
}

bool MenuPress::offerMenuOf(Node* node, const Touch& touch) {
    auto* owner = dynamic_cast<ObjectWithMenu*>(node);
    return owner && offer(owner->getMenu(), touch);
}

void MenuPress::cancelIfStrayed(const Touch& touch) {
    if (touch.getId() == m_iTouchId && !isTap(touch)) cancel();
}

void MenuPress::finish(const Touch& touch) {
    if (touch.getId() != m_iTouchId) return;
    // A strayed touch, say 25 points sideways, is cancelled here, which empties `m_pMenu`, so the
    // next line fires nothing.
    cancelIfStrayed(touch);
    // Emptied before the call, so an item's action finds no press in progress.
    if (const Ref<Menu> menu = std::exchange(m_pMenu, nullptr)) menu->onTouchEnded(touch);
}

void MenuPress::cancel() {
    if (const Ref<Menu> menu = std::exchange(m_pMenu, nullptr)) menu->onTouchCancelled(nullptr);
}

}
