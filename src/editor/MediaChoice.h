#pragma once

#include <functional>
#include <optional>

#include "editor/MediaTypes.h"

namespace editor {

/// What an editor asks of the media chooser: the kinds to offer and who hears the answer.
struct MediaChoiceRequest {
    MediaTypes kinds;
    /// Opens on the theme that was open last time.
    bool reopenLastTheme = true;
    /// A picture, a scene, a whole actor or a sound was chosen.
    std::function<void(const ChosenMedia&)> picked;
    /// The child chose to draw a new picture.
    std::function<void()> paint;
    /// For the chooser and its mask, when it opens over a layer that takes touches before dialogs do.
    std::optional<int> touchPriority;
};

/// Opens the media chooser over the editor. The one way in for the properties panels and the paint editor.
void chooseMedia(MediaChoiceRequest request);

}
