#pragma once

#include <map>
#include <string_view>
#include <utility>

#include "engine/core/Geometry.h"
#include "runtime/physics/BodyGroup.h"
#include "runtime/physics/BodyUserData.h"

namespace runtime {

class Physics;

/// The static bodies of the tile map, by their cells. The world keeps them, so that they end when it is reset.
class TileBodies {
public:
    explicit TileBodies(Physics& physics) : m_physics(physics) {}

    /// `area` is in stage coordinates, and `contactName` a text that lives for good. A cell that has a body keeps
    /// it, under the new name.
    void put(int column, int row, const engine::Rect& area, std::string_view contactName);
    void remove(int column, int row);
    /// Leaves only those that lie in a map of this size.
    void removeOutside(int columns, int rows);

    /// In the order of the cells.
    BodyGroup group(std::string_view contactName) const;

private:
    struct Tile {
        TileSetBodyUserData data;
        b2Body* body = nullptr;
    };

    Physics& m_physics;
    std::map<std::pair<int, int>, Tile> m_tiles;  // by row and column
};

}
