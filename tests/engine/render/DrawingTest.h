#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "tests/engine/support/EngineTest.h"

namespace engine {

using test::IsColor;

inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kGreen{0, 255, 0};
inline constexpr Color kBlue{0, 0, 255};

/// A black screen of 400 by 300, one pixel to a unit.
class DrawingTest : public test::EngineTest {
protected:
    DrawingTest() : EngineTest(test::Device::Exact) {}

    /// Writes a PNG made of square cells, given row by row from the top, and gives its path.
    std::string writePicture(std::string_view name, const std::vector<std::vector<Color>>& cells, int cellSize = 1) {
        const int width = static_cast<int>(cells.front().size()) * cellSize;
        const int height = static_cast<int>(cells.size()) * cellSize;
        std::vector<uint8_t> pixels;
        for (int i = 0; i < width * height; ++i) {
            const Color color = cells[i / width / cellSize][i % width / cellSize];
            pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
        }
        Image::fromPixels(width, height, pixels, AlphaMode::Straight)->saveToFile(folder().path(name));
        return folder().path(name);
    }

    /// 40 by 40: red and green above, blue and white below.
    std::string writeQuarters() { return writePicture("quarters.png", {{kRed, kGreen}, {kBlue, kWhite}}, 20); }

    /// Shows `node` with its lower left corner at `corner`.
    template <class T>
    T* place(T* node, Point corner = {}) {
        node->setAnchorPoint({});
        return show(node, corner);
    }
};

}
