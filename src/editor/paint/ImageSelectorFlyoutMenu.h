#pragma once

#include "widgets/menus/MVOFlyoutMenu.h"

namespace editor {

/// The menu of the frame being edited: move up, move down, rename, delete. It opens to the left of the strip.
class ImageSelectorFlyoutMenu : public MVOFlyoutMenu {
public:
    static ImageSelectorFlyoutMenu* create(engine::Point point, const Items& items) {
        return engine::create<ImageSelectorFlyoutMenu>(point, items);
    }
    using MVOFlyoutMenu::init;
    bool init(engine::Point point, const Items& items);
    const Items& getItems() const { return m_vItems; }

private:
    Items m_vItems;
};

}
