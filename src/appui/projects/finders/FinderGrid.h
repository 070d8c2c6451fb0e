#pragma once

// How the finders lay out their tiles: equal cells, three to a row, or two on a narrow window. Lengths in design units.

#include <vector>

#include "engine/scene/Node.h"

namespace appui {

struct FinderGrid {
    engine::Size cell;
    int columns = 3;

    /// The cell of a window `width` wide, for tiles of `tileWidth` that want a margin on either side.
    static FinderGrid forWidth(float width);
    /// Rows for `count` tiles.
    int rowsFor(int count) const { return (count + columns - 1) / columns; }
    /// Places `tiles` in rows from the top of a content of `height`, each centred in its cell, starting at `top`
    /// below it, and moved by `shiftY`. The rows are centred in `width`. Answers where the next row would start.
    float place(const std::vector<engine::Node*>& tiles, float width, float top, float shiftY = 0) const;
};

}
