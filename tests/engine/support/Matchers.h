#pragma once

// Printing and loose comparison of the engine's value types: `EXPECT_THAT(pixelAt({10, 10}), IsColor(kWhite))`.

#include <gmock/gmock.h>

#include <ostream>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

class Image;

void PrintTo(const Color& color, std::ostream* out);
void PrintTo(const Point& point, std::ostream* out);
void PrintTo(const Size& size, std::ostream* out);
void PrintTo(const Rect& rect, std::ostream* out);

}

namespace test {

/// Every channel is within `tolerance`.
testing::Matcher<engine::Color> IsColor(engine::Color expected, int tolerance = 3);
testing::Matcher<engine::Point> IsNear(engine::Point expected, float tolerance = 0.01f);
testing::Matcher<engine::Rect> IsNear(const engine::Rect& expected, float tolerance = 0.01f);

/// Fails, naming `what` and the first pixels that differ, unless the two are of one size and every pixel is the same.
void expectSamePixels(const engine::Image& seen, const engine::Image& expected, std::string_view what);

}
