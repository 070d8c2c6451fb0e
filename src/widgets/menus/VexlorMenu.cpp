/*
 * Finds the item on which a new touch begins. The base walks the visible, enabled items in child
 * order and asks two virtual checks: one gets the point in the item's own space, the other gets
 * the world point and can still refuse the hit. The subclasses change one of these checks, and one
 * also ends a running pop-in before the press starts.
 */
#include "widgets/menus/VexlorMenu.h"

#include "util/Dp.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/layout/Style.h"
#include "widgets/menus/MenuInterfaces.h"
#include "widgets/menus/VexlorMenuItem.h"

using namespace engine;

MenuItem* VexlorMenu::vexlorItemForTouch(const Touch& touch) const {
    const Point world = touch.getLocation();
    for (const Ref<Node>& child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child.get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (wasTouched(*item, item->convertToNodeSpace(world)))
            return additionalTouchCheck(*item, world) ? item : nullptr;
    }
    return nullptr;
}

bool VexlorMenu::wasTouched(const MenuItem& item, Point local) const {
    return Rect({}, item.getContentSize()).contains(local);
}

bool ExtendedTouchMenu::wasTouched(const MenuItem& item, Point local) const {
    const auto* extended = dynamic_cast<const VexlorMenuItem*>(&item);
    // The touch rectangle is in the menu's space, so the item's origin is added first: for an item
    // that starts at x 100, a local x of 5 is tested as 105.
    return extended ? extended->getTouchRect().contains(local + item.rect().origin)
                    : VexlorMenu::wasTouched(item, local);
}

MenuItem* VexlorDropdownMenu::itemForNewTouch(const Touch& touch) {
    MenuItem* item = vexlorItemForTouch(touch);
    if (item && item->getScale() < 1) {  // still popping in: the press would take this for its resting size
        item->stopAllActions();
        item->setScale(1);
    }
    return item;
}

bool VexlorDropdownMenu::wasTouched(const MenuItem& item, Point local) const {
    const auto* extended = dynamic_cast<const VexlorMenuItem*>(&item);
    return extended ? extended->getTouchRect().contains(local) : VexlorMenu::wasTouched(item, local);
}

bool VexlorActorItemMenu::wasTouched(const MenuItem& item, Point local) const {
    if (item.getTag() != tags::kCardMenu) return VexlorMenu::wasTouched(item, local);
    const Size size = item.getContentSize();
    // Grows the area unevenly. If a dp is one point, a button of 20 by 20 is hit from x -24 to 28
    // and from y -8 to 36.
    return Rect::fromEdges(-dp(24), -dp(8), size.width + dp(8), size.height + dp(16)).contains(local);
}

bool VexlorProjectMenu::isProjectCard(const MenuItem* item) {
    return dynamic_cast<const SpriteButton*>(item) && item->getUserData();
}

bool VexlorProjectMenu::additionalTouchCheck(const MenuItem& item, Point world) const {
    if (!isProjectCard(&item)) return true;
    const auto* card = dynamic_cast<const Node*>(item.getUserData());
    const auto* adjusted = dynamic_cast<const appui::ObjectWithAdjustedRect*>(card);
    // The adjusted rectangle is in the space of the card's parent, so without a parent there is
    // nothing to convert into and the whole button counts. If either cast failed, `adjusted` is
    // null and `card` is not touched.
    return !adjusted || !card->getParent() || adjusted->takesTouchAt(card->getParent()->convertToNodeSpace(world));
}
