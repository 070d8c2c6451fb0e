#pragma once

// The measures, fonts and colours that all block views share.

#include <string_view>

#include "engine/core/Color.h"
#include "util/RenderConstants.h"

namespace editor {

class RenderBlockConstants {
public:
    static int getMultiplier() { return RenderConstants::getMultiplier(); }
    static constexpr std::string_view getLabelFontFamily() { return "hammersmith.ttf"; }
    static constexpr std::string_view getCodeFontFamily() { return "Bitstream Vera Sans Mono"; }
};

/// Points to design units. Blocks measure in whole units, so that their slices meet exactly.
inline int units(int points) {
    return points * RenderBlockConstants::getMultiplier();
}

/// In points: the height of a tab, and so how far a block reaches into the one above it.
inline constexpr int kBlockOverlap = 12;
/// In points: the width of the arm beside a mouth, and the depth of an empty mouth.
inline constexpr int kBlockArm = 20;

/// Black for a category that has no colour.
engine::Color getBlockColor(std::string_view category);

struct BlockFont {
    std::string_view name;
    int points = 0;
};

/// The font of labels and sockets in the current look.
BlockFont getLabelFont();

}
