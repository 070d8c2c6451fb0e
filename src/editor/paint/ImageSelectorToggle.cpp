/*
 * Builds the toggle from two image pairs: state 0 has the show picture first, state 1 the hide
 * picture first.
 */
#include "editor/paint/ImageSelectorToggle.h"

namespace editor {

ImageSelectorToggle* ImageSelectorToggle::create() {
    return engine::create<ImageSelectorToggle>(Images{"paint/btn-show.png", "paint/btn-hide.png"},
                                               std::vector<Images>{{"paint/btn-show.png", "paint/btn-hide.png"},
                                                                   {"paint/btn-hide.png", "paint/btn-show.png"}});
}

}
