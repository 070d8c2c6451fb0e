#pragma once

#include <cstdint>
#include <vector>

namespace runtime {

/// A grid of tiles, row 0 at the top, that chooses each tile's picture from its neighbours.
///
/// A cell is 0 when empty, else its set's id times 256 plus the number of its picture, counted from 1.
class TileMap {
public:
    using Rows = std::vector<std::vector<uint32_t>>;

    static constexpr int setOf(uint32_t tile) { return static_cast<int>(tile >> kPictureBits); }
    static constexpr int pictureOf(uint32_t tile) { return static_cast<int>(tile & kPictureMask); }

    TileMap() = default;
    /// Cuts or pads all rows to the length of the first.
    explicit TileMap(Rows rows);

    const Rows& getRows() const { return m_vRows; }
    int getRowCount() const { return static_cast<int>(m_vRows.size()); }
    int getColumnCount() const { return m_vRows.empty() ? 0 : static_cast<int>(m_vRows.front().size()); }
    bool contains(int column, int row) const;
    /// 0 outside the map.
    uint32_t at(int column, int row) const { return contains(column, row) ? m_vRows[row][column] : 0; }

    /// Set 0 empties the cell, which must lie in the map.
    void put(int column, int row, int set);
    void resize(int columns, int rows);
    void choosePictures();

private:
    static constexpr int kPictureBits = 8;
    static constexpr uint32_t kPictureMask = 0xFF;

    void _choosePicture(int column, int row);

    Rows m_vRows;
};

}
