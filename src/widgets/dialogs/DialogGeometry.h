#pragma once

// How large a dialog may be.

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

namespace widgets {

/// No larger than the window less the notch on both sides, and less the bottom inset above and below.
engine::Size clampToSafeArea(engine::Size size);

/// On a phone that has no bottom inset, small enough for a button on the frame's corner to stay within the window.
engine::Size clampForCornerButton(engine::Size size, const engine::Node* button);

}
