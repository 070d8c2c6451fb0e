#pragma once

#include <string_view>

#include "widgets/buttons/PressZoom.h"

/// Switches between two pictures, off (index 0) and on (1). It zooms when pressed, silently.
class SpriteButtonToggle : public engine::MenuItemToggle {
public:
    static SpriteButtonToggle* create(std::string_view offImage, std::string_view onImage) {
        return engine::create<SpriteButtonToggle>(offImage, onImage);
    }
    using MenuItemToggle::init;
    bool init(std::string_view offImage, std::string_view onImage);

    void selected() override { m_zoom.press(*this); }
    void unselected() override { m_zoom.release(*this); }

private:
    PressZoom m_zoom{PressZoom::kPictureGrowth};
};
