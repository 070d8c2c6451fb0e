/*
 * Picks each tile's picture by which cells around it hold the same set. _choosePicture gathers the
 * neighbours and, by the set's id, hands them to the side-view, wall or top-down chooser, where
 * tables turn neighbour bits into a picture. Choosing compares only set ids and rewrites only
 * picture bytes, so the order in which cells are handled does not matter.
 */
#include "runtime/stage/tiles/TileMap.h"

#include <algorithm>
#include <initializer_list>

namespace runtime {
namespace {

// Ids below 127 are side view, 127 to 254 are walls, and 255 and up are top-down.
constexpr int kFirstWallSet = 127;
constexpr int kFirstTopDownSet = 255;

// clang-format off
/// Pictures by the bits up, down, left, right, up left, up right.
constexpr uint8_t kSideViewPictures[64] = {
    15, 15, 15, 15, 20, 27, 20, 27,
    21, 21, 28, 28, 18, 16, 17, 30,
    19, 19, 19, 19,  4, 23,  4, 23,
     5,  5, 24, 24,  1,  8,  9, 29,
    22, 22, 22, 22, 13, 13, 13, 13,
    14, 14, 14, 14, 25, 25, 25, 25,
    26, 26, 26, 26, 11, 11, 11, 11,
    12, 12, 12, 12, 10, 10, 10, 10,
};

/// Pictures by the bits up left, up right, down left, down right, up, down, left, right.
constexpr uint8_t kTopDownPictures[256] = {
     8,  4,  5,  1,  6, 11, 12, 16,  7,  9, 10, 15,  2, 14, 13,  3,
     8,  4,  5,  1,  6, 19, 12, 32,  7,  9, 10, 15,  2, 35, 13, 44,
     8,  4,  5,  1,  6, 11, 21, 36,  7,  9, 10, 15,  2, 14, 33, 41,
     8,  4,  5,  1,  6, 19, 21, 20,  7,  9, 10, 15,  2, 35, 33, 49,
     8,  4,  5,  1,  6, 11, 12, 16,  7, 25, 10, 38,  2, 31, 13, 43,
     8,  4,  5,  1,  6, 19, 12, 32,  7, 25, 10, 38,  2, 22, 13, 52,
     8,  4,  5,  1,  6, 11, 21, 36,  7, 25, 10, 38,  2, 31, 33, 39,
     8,  4,  5,  1,  6, 19, 21, 20,  7, 25, 10, 38,  2, 22, 33, 45,
     8,  4,  5,  1,  6, 11, 12, 16,  7,  9, 27, 34,  2, 14, 37, 42,
     8,  4,  5,  1,  6, 19, 12, 32,  7,  9, 27, 34,  2, 35, 37, 40,
     8,  4,  5,  1,  6, 11, 21, 36,  7,  9, 27, 34,  2, 14, 24, 50,
     8,  4,  5,  1,  6, 19, 21, 20,  7,  9, 27, 34,  2, 35, 24, 46,
     8,  4,  5,  1,  6, 11, 12, 16,  7, 25, 27, 26,  2, 31, 37, 51,
     8,  4,  5,  1,  6, 19, 12, 32,  7, 25, 27, 26,  2, 22, 37, 48,
     8,  4,  5,  1,  6, 11, 21, 36,  7, 25, 27, 26,  2, 31, 24, 47,
     8,  4,  5,  1,  6, 19, 21, 20,  7, 25, 27, 26,  2, 22, 24, 23,
};
// clang-format on

/// The lowest tiles of a wall show its face, with a corner where the wall above runs on.
enum WallFace : uint8_t { BothCorners = 17, RightCorner = 28, LeftCorner = 29, NoCorner = 30 };

/// Which of the cells around a tile hold its set.
struct Neighbours {
    // _choosePicture fills these by position, so their order must match its list.
    bool up, down, left, right, upLeft, upRight, downLeft, downRight;
};

size_t bits(std::initializer_list<bool> highestFirst) {
    size_t number = 0;
    for (const bool bit : highestFirst) number = number << 1 | bit;
    return number;
}

uint8_t sideViewPicture(const Neighbours& n) {
    // A tile with its set only above it gives the bits 100000, so index 32 and picture 22.
    return kSideViewPictures[bits({n.up, n.down, n.left, n.right, n.upLeft, n.upRight})];
}

uint8_t topDownPicture(const Neighbours& n) {
    return kTopDownPictures[bits({n.upLeft, n.upRight, n.downLeft, n.downRight, n.up, n.down, n.left, n.right})];
}

/// `below` are the neighbours of the cell under the tile. `rowsBelow` is how many rows the map has under the tile.
uint8_t wallPicture(Neighbours n, const Neighbours& below, int rowsBelow) {
    const bool endsLeft = n.upLeft && !n.downLeft;
    const bool endsRight = n.upRight && !n.downRight;
    // A bottom tile with wall above it shows the face, except when the map has exactly one row
    // below it.
    if (n.up && !n.down && rowsBelow != 1) {
        if (n.left && endsLeft) return n.right && endsRight ? BothCorners : LeftCorner;
        return n.right && endsRight ? RightCorner : NoCorner;
    }

    // The tile right above a face is drawn as the lower edge of the wall's top, so the cell below
    // counts only if the wall goes on one cell further. In a lone column ending at the map's last
    // row, the tile above the face keeps only its upper neighbour: index 8, picture 7.
    n.down &= below.down;
    // A side cell with the set above it but not below it counts as no neighbour.
    n.left &= !endsLeft;
    n.right &= !endsRight;
    n.downLeft &= rowsBelow < 2 || below.downLeft;
    n.downRight &= rowsBelow < 2 || below.downRight;
    return topDownPicture(n);
}

}

TileMap::TileMap(Rows rows) : m_vRows(std::move(rows)) {
    // m_vRows must be filled by now, as both counts are read from it. The picture numbers that
    // came with the rows are replaced.
    resize(getColumnCount(), getRowCount());
}

bool TileMap::contains(int column, int row) const {
    return column >= 0 && column < getColumnCount() && row >= 0 && row < getRowCount();
}

void TileMap::put(int column, int row, int set) {
    m_vRows[row][column] = static_cast<uint32_t>(set) << kPictureBits;
    // A wall looks two rows down.
    for (int y = row - 2; y <= row + 1; ++y) {
        // Places off the map need no check: at() reads them as 0 and _choosePicture returns.
        for (int x = column - 1; x <= column + 1; ++x) _choosePicture(x, y);
    }
}

void TileMap::resize(int columns, int rows) {
    m_vRows.resize(std::max(rows, 0));
    // With no rows left the width is lost too, and getColumnCount gives 0.
    for (auto& row : m_vRows) row.resize(std::max(columns, 0));
    choosePictures();
}

void TileMap::choosePictures() {
    for (int row = 0; row < getRowCount(); ++row) {
        for (int column = 0; column < getColumnCount(); ++column) _choosePicture(column, row);
    }
}

void TileMap::_choosePicture(int column, int row) {
    const uint32_t tile = at(column, row);
    if (tile == 0) return;

    const int set = setOf(tile);
    const auto around = [&](int y) {
        const auto same = [&](int dx, int dy) {
            // A place outside the map never matches, so the map's border counts as an edge.
            return contains(column + dx, y + dy) && setOf(m_vRows[y + dy][column + dx]) == set;
        };
        return Neighbours{same(0, -1),  same(0, 1),  same(-1, 0), same(1, 0),
                          same(-1, -1), same(1, -1), same(-1, 1), same(1, 1)};
    };
    const uint8_t picture = set < kFirstWallSet ? sideViewPicture(around(row))
                            : set < kFirstTopDownSet
                                ? wallPicture(around(row), around(row + 1), getRowCount() - row - 1)
                                : topDownPicture(around(row));
    // The old picture is cleared first, or its bits would mix with the new: set 2 with picture 15
    // is 512 + 15 = 527.
    m_vRows[row][column] = (tile & ~kPictureMask) | picture;
}

}
