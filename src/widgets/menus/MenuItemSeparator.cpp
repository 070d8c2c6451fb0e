/*
 * Wraps a line in a menu item that is disabled from the start, so that hit tests skip it, and lets
 * the menu around it set the line's length.
 */
#include "widgets/menus/MenuItemSeparator.h"

#include "util/Dp.h"
#include "widgets/layout/Separator.h"
#include "widgets/layout/Style.h"

bool MenuItemSeparator::init() {
    if (!initWithNormalSprite(Separator::create(dp(50), colors::kRow, false))) return false;
    setEnabled(false);
    return true;
}

void MenuItemSeparator::setSeparatorLength(float length) {
    if (auto* line = dynamic_cast<Separator*>(getNormalImage())) line->setLength(length);
}
