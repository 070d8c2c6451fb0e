#pragma once

#include "widgets/controls/AnimatedSpriteButtonToggle.h"

namespace editor {

/// Shows (state 0) or hides (state 1) the paint editor's frame strip.
class ImageSelectorToggle : public AnimatedSpriteButtonToggle {
public:
    static ImageSelectorToggle* create();
    using AnimatedSpriteButtonToggle::init;
};

}
