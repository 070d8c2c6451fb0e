/*
 * Fits menus of different kinds into the shared touch handling of `MenuScrollView`, by choosing
 * the menu that is created or the order in which menus are offered a touch.
 */
#include "widgets/scroll/ScrollViewWithMenu.h"

#include "widgets/menus/MenuInterfaces.h"
#include "widgets/menus/VexlorUpdateableMenu.h"

using namespace engine;

namespace appui {

void ScrollViewWithMenu::updateMenuItems(const Items& items) {
    // The cast relies on `_createScrollMenu` below, so an override of that has to return the same
    // type.
    static_cast<VexlorUpdateableMenu*>(getScrollMenu())->updateWithArray(items);
}

Menu* ScrollViewWithMenu::_createScrollMenu() {
    return VexlorUpdateableMenu::create();
}

bool ScrollViewWithMenuV1::init(const Items& items, int zOrder) {
    return ScrollView::init() && MenuScrollView::init(items, zOrder);
}

void ScrollViewWithMenuV1::onTouchCancelled(const Touch* touch) {
    if (touch) ScrollView::onTouchEnded(*touch);  // NOLINT(bugprone-parent-virtual-call): it glides, no item is chosen
    MenuScrollView::onTouchCancelled(touch);
}

VexlorScrollViewWithMenu* VexlorScrollViewWithMenu::create(Size viewSize, const Items& items, int zOrder) {
    const auto view = makeRef<VexlorScrollViewWithMenu>();
    return view->initWithViewSize(viewSize) && view->init(items, zOrder) ? autorelease(view) : nullptr;
}

void VexlorScrollViewWithCardsWithMenus::_offerTouch(const Touch& touch) {
    for (Node* child : getContainer()->getChildren()) {
        auto* card = dynamic_cast<ObjectWithAltMenu*>(child);
        // The first card whose menu takes the touch ends the search. The view's own menu gets the
        // touch when no card wants it.
        if (card && m_press.offer(card->getAltMenu(), touch)) return;
    }
    MenuScrollView::_offerTouch(touch);
}

}
