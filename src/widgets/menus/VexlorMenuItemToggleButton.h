#pragma once

#include "engine/ui/MenuItem.h"

/// A toggle that only calls its handler when tapped. Its owner decides which sub-item shows.
class VexlorMenuItemToggleButton : public engine::MenuItemToggle {
public:
    static VexlorMenuItemToggleButton* create() { return engine::create<VexlorMenuItemToggleButton>(); }

    void activate() override { MenuItem::activate(); }  // NOLINT(bugprone-parent-virtual-call): the owner toggles it
};
