#pragma once

// The frames of dialogs, and how large they may be.

#include <string_view>

#include "engine/core/Geometry.h"

namespace engine {
class NineSlice;
class Node;
}

namespace widgets {

/// From a picture of 40 by 40 points with corners of 18.
engine::NineSlice* makeDialogFrame(std::string_view file);

/// No larger than the window less the notch on both sides, and less the bottom inset above and below.
engine::Size clampToSafeArea(engine::Size size);

/// On a phone that has no bottom inset, small enough for a button on the frame's corner to stay within the window.
engine::Size clampForCornerButton(engine::Size size, const engine::Node* button);

}
