/*
 * Splits 90% of a width into two or three equal columns and sets tiles into them row by row,
 * downwards from a given top.
 */
#include "appui/projects/finders/FinderGrid.h"

#include "util/Dp.h"

namespace appui {

namespace {

constexpr float kShare = 0.9F;
constexpr float kTileWidth = 280;
constexpr float kTileMargin = 10;
constexpr float kCellHeight = 300;

}

FinderGrid FinderGrid::forWidth(float width) {
    FinderGrid grid{{kShare * width / 3, dp(kCellHeight)}, 3};
    // At 1200 dp a cell is 360 wide and three columns stay; at 800 dp it would be 240, less than
    // 280 + 20, so two are used.
    if (dp(kTileWidth) + 2 * dp(kTileMargin) > grid.cell.width) grid = {{kShare * width / 2, dp(kCellHeight)}, 2};
    return grid;
}

float FinderGrid::place(const std::vector<engine::Node*>& tiles, float width, float top, float shiftY) const {
    const float start = (width - static_cast<float>(columns) * cell.width) / 2;
    float x = start;
    float y = top;
    for (engine::Node* tile : tiles) {
        tile->setPosition({x + cell.width / 2, y - cell.height / 2 + shiftY});
        x += cell.width;
        if (x + cell.width / 2 >= width) {
            y -= cell.height;
            x = start;
        }
    }
    // After a full last row y has already moved down; after a part-filled one that step is still
    // due.
    return x == start ? y : y - cell.height;
}

}
