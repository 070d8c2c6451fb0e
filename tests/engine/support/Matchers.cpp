/*
 * Prints the engine's value types readably in failed checks and compares them loosely. The PrintTo
 * overloads stand in the namespace of their types, where GoogleTest finds them by
 * argument-dependent lookup. The colour, point and rectangle matchers share IsCloseTo, which
 * leaves the meaning of closeness to the overload of difference() for the type. Whole images are
 * compared exactly instead.
 */
#include "tests/engine/support/Matchers.h"

#include <fmt/core.h>

#include "engine/render/Image.h"

namespace engine {

void PrintTo(const Color& color, std::ostream* out) {
    *out << fmt::format("#{:08X}", color.toRgba());
}

void PrintTo(const Point& point, std::ostream* out) {
    *out << fmt::format("({}, {})", point.x, point.y);
}

void PrintTo(const Size& size, std::ostream* out) {
    *out << fmt::format("{} x {}", size.width, size.height);
}

void PrintTo(const Rect& rect, std::ostream* out) {
    *out << testing::PrintToString(rect.size) << " at " << testing::PrintToString(rect.origin);
}

}

namespace test {
namespace {

using namespace engine;

float difference(Color x, Color y) {
    // The channel furthest off decides, not the sum: differences of 3, 3, 3 and 0 still pass a
    // tolerance of 3.
    return std::max({std::abs(x.r - y.r), std::abs(x.g - y.g), std::abs(x.b - y.b), std::abs(x.a - y.a)});
}

float difference(Point x, Point y) {
    return x.distance(y);
}

float difference(const Rect& x, const Rect& y) {
    // Comparing both corners covers the size too: with equal origins, a width 3 too large gives 3.
    return std::max(x.origin.distance(y.origin), Point(x.maxX(), x.maxY()).distance({y.maxX(), y.maxY()}));
}

MATCHER_P2(IsCloseTo, expected, tolerance,
           fmt::format("is {}close to {}", negation ? "not " : "", testing::PrintToString(expected))) {
    return difference(arg, expected) <= tolerance;
}

}

testing::Matcher<Color> IsColor(Color expected, int tolerance) {
    return IsCloseTo(expected, tolerance);
}

testing::Matcher<Point> IsNear(Point expected, float tolerance) {
    return IsCloseTo(expected, tolerance);
}

testing::Matcher<Rect> IsNear(const Rect& expected, float tolerance) {
    return IsCloseTo(expected, tolerance);
}

void expectSamePixels(const engine::Image& seen, const engine::Image& expected, std::string_view what) {
    // Leaves only this function, before pixels outside the smaller image could be read.
    ASSERT_EQ(seen.getSize(), expected.getSize()) << what;
    int differing = 0;
    for (int y = 0; y < static_cast<int>(seen.getSize().height); ++y) {
        for (int x = 0; x < static_cast<int>(seen.getSize().width); ++x) {
            // The counter moves only for pixels that differ, so the first three are named and the
            // rest just counted for the check at the end.
            if (seen.getPixel(x, y) != expected.getPixel(x, y) && differing++ < 3)
                ADD_FAILURE() << what << ": (" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(differing, 0) << what;
}

}
