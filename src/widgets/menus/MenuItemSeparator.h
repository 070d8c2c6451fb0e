#pragma once

#include "engine/ui/MenuItem.h"

/// A line between groups of entries. It has no size and cannot be pressed.
class MenuItemSeparator : public engine::MenuItemSprite {
public:
    static MenuItemSeparator* create() { return engine::create<MenuItemSeparator>(); }
    bool init() override;

    void setSeparatorLength(float length);
};
