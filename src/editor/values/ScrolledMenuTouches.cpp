/*
 * Hands each touch to the scroll view first and lets the menu wait on it: the menu hears the
 * start, is told of no moves, and at the end gets either an activation or a cancel.
 */
#include "editor/values/ScrolledMenuTouches.h"

#include <cmath>
#include <utility>

#include "engine/input/Touch.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "util/Dp.h"
#include "widgets/scroll/TapSlop.h"

using namespace engine;

namespace editor {

bool ScrolledMenuTouches::began(ScrollView& view, Menu& menu, const Touch& touch) {
    // A touch whose end never came must not leave an item pressed.
    if (const Ref<Menu> earlier = std::exchange(m_pTrackingMenu, nullptr)) earlier->onTouchCancelled(nullptr);
    if (!view.getViewRect().contains(touch.getLocation())) return false;
    if (!view.onTouchBegan(touch)) return false;
    // A touch that the menu refuses still scrolls, since the view has already taken it.
    if (menu.onTouchBegan(touch)) {
        m_touchStart = touch.getLocationInView();
        m_pTrackingMenu = &menu;
    }
    return true;
}

void ScrolledMenuTouches::moved(ScrollView& view, const Touch& touch) {
    view.onTouchMoved(touch);
}

void ScrolledMenuTouches::ended(ScrollView& view, const Touch& touch) {
    view.onTouchEnded(touch);
    // The member is emptied before the menu is called, so an item that closes the dialog leaves
    // nothing tracked, and the local reference keeps the menu alive through the call.
    const Ref<Menu> menu = std::exchange(m_pTrackingMenu, nullptr);
    if (!menu) return;
    if (appui::staysATap(m_touchStart, touch.getLocationInView())) {
        menu->onTouchEnded(touch);
    } else {
        menu->onTouchCancelled(&touch);
    }
}

void ScrolledMenuTouches::cancelled(ScrollView& view, const Touch* touch) {
    view.onTouchCancelled(touch);
    if (const Ref<Menu> menu = std::exchange(m_pTrackingMenu, nullptr)) menu->onTouchCancelled(touch);
}

}
