/*
 * Keeps one static body for each occupied map cell, with its contact name beside it in an ordered
 * map.
 */
#include "runtime/physics/TileBodies.h"

#include "runtime/physics/Physics.h"

namespace runtime {

void TileBodies::put(int column, int row, const engine::Rect& area, std::string_view contactName) {
    // Map entries keep their address as others come and go, so the data handed over with the body
    // stays in place. A new name is written into that same data.
    Tile& tile = m_tiles[{row, column}];
    tile.data.name = contactName;
    if (!tile.body) tile.body = m_physics.addStaticBox(area, tile.data);
}

void TileBodies::remove(int column, int row) {
    if (const auto tile = m_tiles.extract({row, column})) m_physics.removeBody(tile.mapped().body);
}

void TileBodies::removeOutside(int columns, int rows) {
    std::erase_if(m_tiles, [&](const auto& entry) {
        const auto [row, column] = entry.first;
        // With 2 columns and 3 rows, row 2, column 1 stays and column 2 goes.
        if (row < rows && column < columns) return false;
        m_physics.removeBody(entry.second.body);
        return true;
    });
}

BodyGroup TileBodies::group(std::string_view contactName) const {
    std::vector<b2Body*> bodies;
    for (const auto& [cell, tile] : m_tiles) {
        if (tile.data.name == contactName) bodies.push_back(tile.body);
    }
    return BodyGroup(std::move(bodies));
}

}
