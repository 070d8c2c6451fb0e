/*
 * Swaps all items at once while a press goes on, carrying it over by index, which must be read
 * before the old children are removed.
 */
#include "widgets/menus/VexlorUpdateableMenu.h"

#include <algorithm>

#include "widgets/menus/MenuInterfaces.h"

using namespace engine;

void VexlorUpdateableMenu::updateWithArray(const Items& items) {
    const Ref<MenuItem> pressed = getPressedItem();
    const auto place = std::ranges::find(getChildren(), pressed.get(), &Ref<Node>::get) - getChildren().begin();

    removeAllChildren();
    for (int zOrder = 0; const Ref<MenuItem>& item : items) addChild(item, zOrder++);

    // A press at index 2 passes to the new item 2; with only two new items it ends.
    MenuItem* heir = pressed && place < std::ssize(items) ? items[place].get() : nullptr;
    setPressedItem(heir);
    if (auto* card = dynamic_cast<appui::ObjectWithAnimationState*>(heir)) card->selectedWithAnimationState();
}
