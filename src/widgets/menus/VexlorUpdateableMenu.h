#pragma once

#include "engine/ui/Menu.h"

/// A menu whose items can all be replaced under a finger: the new item in the pressed one's place takes the press over.
class VexlorUpdateableMenu : public engine::Menu {
public:
    static VexlorUpdateableMenu* create(const Items& items = {}) { return engine::create<VexlorUpdateableMenu>(items); }
    using Menu::init;
    bool init(const Items& items) { return initWithArray(items); }

    void updateWithArray(const Items& items);
};
