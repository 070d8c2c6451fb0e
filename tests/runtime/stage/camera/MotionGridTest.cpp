// What the camera's frames are sensed with: areas that reach past the grid count only the cells inside it.

#include "runtime/stage/camera/MotionGrid.h"

#include <gtest/gtest.h>

#include "engine/render/Image.h"

namespace runtime {
namespace {

using engine::Color;
using engine::Point;
using engine::Rect;

/// 40 by 24 pixels, so 10 by 6 cells, black but for white blocks of cells.
engine::Ref<engine::Image> frameWithWhite(std::initializer_list<Rect> blocks) {
    const engine::Ref frame = engine::makeRef<engine::Image>(40, 24, engine::AlphaMode::Premultiplied);
    const auto pixels = frame->getPixels();
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool isWhite = std::ranges::any_of(blocks, [&](const Rect& cells) {
                const int column = x / 4;  // the cell of the pixel
                const int row = y / 4;
                return cells.contains({column + 0.5f, row + 0.5f});
            });
            const uint8_t level = isWhite ? 255 : 0;
            std::ranges::copy(std::array<uint8_t, 4>{level, level, level, 255},
                              &pixels[static_cast<size_t>(y * 40 + x) * 4]);
        }
    }
    return frame;
}

TEST(MotionGridTest, AreasPastTheGridSenseOnlyItsCells) {
    MotionGrid grid;
    grid.addFrame(*frameWithWhite({}));
    ASSERT_EQ(grid.getSize(), engine::Size(10, 6));
    // The right two columns turn white.
    grid.addFrame(*frameWithWhite({Rect({8, 0}, {2, 6})}));

    EXPECT_FLOAT_EQ(grid.getMotion({{8, 0}, {2, 6}}), 1);
    EXPECT_FLOAT_EQ(grid.getMotion({{8, 0}, {4, 6}}), 0.5f) << "what lies outside does not move";
    EXPECT_FLOAT_EQ(grid.getMotion({{-2, -3}, {20, 12}}), 12.f / 240);
    EXPECT_EQ(grid.getMotion({{12, 0}, {4, 4}}), 0) << "wholly outside";
    EXPECT_EQ(grid.getMotion({{-5, -5}, {3, 3}}), 0);
    EXPECT_EQ(grid.getMotion({{2, 2}, {0, 0}}), 0);
    EXPECT_EQ(grid.getMotion({{NAN, 0}, {5, 5}}), 0);

    for (const Rect& area : {Rect({8, 0}, {40, 40}), Rect({-100, -100}, {50, 50}), Rect({3, 3}, {0, 0})}) {
        const Point travel = grid.getTravel(area);
        EXPECT_TRUE(std::isfinite(travel.x) && std::isfinite(travel.y));
    }
    EXPECT_EQ(grid.getColorAt({9, 5}), engine::kWhite);
    EXPECT_EQ(grid.getColorAt({10, 5}), engine::kBlack) << "past the last column";
    EXPECT_EQ(grid.getColorAt({-1, 0}), engine::kBlack);
}

TEST(MotionGridTest, TheMiddleOfTheMotionTravels) {
    // Motion is compared with that of the frame before each eighth: here the left column, then the right.
    MotionGrid grid;
    for (int frame = 1; frame < 15; ++frame) grid.addFrame(*frameWithWhite({}));
    grid.addFrame(*frameWithWhite({Rect({0, 0}, {1, 6})}));
    grid.addFrame(*frameWithWhite({Rect({0, 0}, {1, 6}), Rect({9, 0}, {1, 6})}));
    EXPECT_EQ(grid.getTravel({{0, 0}, {10, 6}}).x, 9);
    EXPECT_EQ(grid.getTravel({{5, 0}, {20, 6}}).x, 4) << "from the first column of what is inside";
    EXPECT_EQ(grid.getTravel({{20, 0}, {5, 6}}), Point()) << "wholly outside";

    // A colour is found where most cells of it are; at the first column and row it counts as not found.
    grid.addFrame(*frameWithWhite({Rect({9, 0}, {1, 6})}));
    EXPECT_EQ(grid.findColor(engine::kWhite, 0.1f), Point(9, 0));
    grid.addFrame(*frameWithWhite({Rect({0, 0}, {1, 1})}));
    EXPECT_EQ(grid.findColor(engine::kWhite, 0.1f), std::nullopt);
    EXPECT_EQ(grid.findColor(Color::rgb(0x102030), 0.1f), std::nullopt);
}

}
}
