#pragma once

#include "widgets/menus/MVOFlyoutMenu.h"

namespace vxlrapp::editor {

/// The level menu that drops from the project editor's levels button: add a level, edit levels, and the first levels
/// to jump to.
class LevelsFlyoutMenu : public MVOVertFlyoutMenu {
public:
    static LevelsFlyoutMenu* create(engine::Point anchor, const Items& items) {
        return engine::create<LevelsFlyoutMenu>(anchor, items);
    }
    using MVOVertFlyoutMenu::init;
    bool init(engine::Point anchor, const Items& items) { return MVOVertFlyoutMenu::init(items, anchor); }
};

}
