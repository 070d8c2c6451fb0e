#pragma once

// What a user could read or see on the screen, for the driver and the tests.

#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

namespace desktop {

/// A label with its text, or a sprite or nine-slice with its picture's file name. Boxes are in world space.
struct ShownNode {
    engine::Node* node = nullptr;  ///< good until the next frame
    std::string text;
    std::string picture;
    engine::Rect box;
    engine::Rect visiblePart;  ///< what the window and any clipping leave of the box
};

/// Those of the scene on display, in drawing order. Hidden, transparent, clipped and off-screen nodes are left out, and
/// so are those that a plane of one colour drawn later hides whole, such as the ground of a layer that opened over the
/// screen. What a dialog's see-through mask or a picture covers still counts.
std::vector<ShownNode> listShownNodes();

}
