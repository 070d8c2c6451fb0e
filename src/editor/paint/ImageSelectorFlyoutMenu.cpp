/*
 * Stores the items for getItems, then builds the base menu.
 */
#include "editor/paint/ImageSelectorFlyoutMenu.h"

namespace editor {

bool ImageSelectorFlyoutMenu::init(engine::Point point, const Items& items) {
    m_vItems = items;
    return MVOFlyoutMenu::init(items, point);
}

}
