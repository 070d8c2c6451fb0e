/*
 * Hands the toggle its two pictures, off before on, and starts with the first.
 */
#include "widgets/buttons/SpriteButtonToggle.h"

bool SpriteButtonToggle::init(std::string_view offImage, std::string_view onImage) {
    setSubItems({engine::MenuItemImage::create(offImage), engine::MenuItemImage::create(onImage)});
    setSelectedIndex(0);
    return true;
}
