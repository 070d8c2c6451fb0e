/*
 * Checks the colour conversions as plain functions, then draws on a pen layer and reads the pixels
 * back. The layer is 400 by 300 with a red pen 4 wide, and every drawing test starts from that
 * state. Lines, shapes and text take effect between begin() and end() and count y from the top,
 * while polygons need no begin() and count y from the bottom.
 */
#include "runtime/stage/DrawContext.h"

#include "engine/render/Image.h"
#include "tests/engine/support/EngineTest.h"

namespace runtime {
namespace {

using engine::Color;
using engine::Point;
using test::IsColor;

TEST(DrawContextColorTest, ReadsColourTexts) {
    // Results hold red, green, blue and alpha from the high byte down. Hex texts use six digits
    // and ignore further ones, and fewer give 0. Channels wrap at 256, so 300 becomes 44 or 0x2C,
    // but alpha is limited to 0 to 1 and cut to a whole number: 0.5 * 255 gives 127 or 0x7F. A
    // plain number is read as RGB without alpha, so 16711680 is opaque red. An unknown word gives
    // opaque black, an empty text clear black.
    const std::pair<std::string_view, uint32_t> cases[] = {
        {"#ff8000", 0xFF8000FF},
        {"#FF8000", 0xFF8000FF},
        {"#ff80", 0},
        {"#12345678", 0x123456FF},
        {"#zz0000", 0x000000FF},
        {"rgb(255, 128, 0)", 0xFF8000FF},
        {"rgba(255, 0, 0, 0.5)", 0xFF00007F},
        {"rgb(300,0,0)", 0x2C0000FF},
        {"rgba(1, 2, 3, 7)", 0x010203FF},
        {"rgba(1, 2, 3, -1)", 0x01020300},
        {"rgba(9)", 0x09000000},
        {"rgb(1 2 3)", 0x010000FF},
        {"rgb(1, 2, 3", 0x000000FF},
        {"16711680", 0xFF0000FF},
        {"4294967295", 0xFFFFFFFF},
        {"7", 0},
        {"", 0},
        {"blue", 0x000000FF},
    };
    for (const auto& [text, color] : cases) EXPECT_EQ(DrawContext::parseRGBA(text), color) << text;
    EXPECT_EQ(DrawContext::parseRGBAToCc3("#aabbcc"), Color(0xAA, 0xBB, 0xCC));
    // The alpha in the text is dropped, so even a clear colour comes back opaque.
    EXPECT_EQ(DrawContext::parseRGBAToCc3("rgba(1, 2, 3, 0)").a, 255);
}

TEST(DrawContextColorTest, HuesAndShadesOnTheirScales) {
    struct Case {
        uint32_t color;
        float hue;
        float shade;
    };
    // A full circle of hue is 200 here, so green is 120 / 360 * 200 = 66.67. Shade runs from black
    // at 0 through the pure colour at 50 to white at 100: grey 0x80 gives 50 * 128 / 255 = 25.1,
    // and the pale red 50 + 50 * 128 / 255 = 75.1.
    const Case cases[] = {
        {0xFF0000FF, 0, 50}, {0x00FF00FF, 66.67f, 50}, {0x808080FF, 0, 25.1f},    {0xFFFFFFFF, 0, 100},
        {0x000000FF, 0, 0},  {0xFF8080FF, 0, 75.1f},   {0x0000FFFF, 133.33f, 50},
    };
    for (const auto& [color, hue, shade] : cases) {
        const ColorComponents components = DrawContext::getColorComponents(color);
        EXPECT_EQ(components.color, color);
        EXPECT_NEAR(components.hue, hue, 0.01) << std::hex << color;
        EXPECT_NEAR(components.shade, shade, 0.01) << std::hex << color;
    }
    // These functions measure hue from 0 to 1 instead, so 0.5 is cyan and 1 wraps round to red.
    EXPECT_EQ(DrawContext::hsvToRgb(0.5f, 1, 1), 0x00FFFFFFu);
    EXPECT_EQ(DrawContext::hsvToRgb(0, 0, 1), 0xFFFFFFFFu);
    EXPECT_EQ(DrawContext::hsvToRgb(1, 1, 1), 0xFF0000FFu);
    EXPECT_EQ(DrawContext::hsvToRgb(-0.25f, 1, 1) & 0xFF, 0xFFu);
    const Hsv hsv = DrawContext::rgbToHsv(0, 255, 255);
    EXPECT_FLOAT_EQ(hsv.hue, 0.5f);
    EXPECT_FLOAT_EQ(hsv.saturation, 1);
    EXPECT_FLOAT_EQ(hsv.value, 1);
}

class DrawContextTest : public test::EngineTest {
protected:
    DrawContextTest() : EngineTest(test::Device::Exact) {
        m_pPen = show(DrawContext::create());
        m_pPen->setContentSize({400, 300});
        m_pPen->setPenColor(0xFF0000FF);
        m_pPen->setPenWidth(4);
    }

    /// What the layer shows at a point of its own, counted from the top.
    Color at(Point point) {
        frames(1);
        // Pixels are read with y counting up, so the point is flipped and moved to the middle of
        // its pixel: y = 10 becomes 289.5.
        return pixelAt({point.x + 0.5f, 300 - point.y - 0.5f});
    }

    DrawContext* m_pPen = nullptr;
};

TEST_F(DrawContextTest, DrawsOnlyBetweenBeginAndEnd) {
    m_pPen->drawLine({0, 10}, {100, 10});
    EXPECT_THAT(at({50, 10}), IsColor(engine::kBlack));
    // Outside a pair, text is not drawn and reports an empty size.
    EXPECT_EQ(m_pPen->drawText({10, 10}, "Hi"), engine::Size());

    m_pPen->begin();
    m_pPen->drawLine({0, 10}, {100, 10});
    m_pPen->end();
    EXPECT_THAT(at({50, 10}), IsColor(Color(255, 0, 0)));
}

TEST_F(DrawContextTest, UntilAFillColourIsSetFillsAreClear) {
    EXPECT_EQ(m_pPen->getFillColor(), 0u);
    m_pPen->begin();
    m_pPen->fillRectangle({100, 100}, {300, 200});
    m_pPen->end();
    // A fill colour of 0 has no alpha, so the inside stays black while the pen still draws the
    // outline.
    EXPECT_THAT(at({200, 150}), IsColor(engine::kBlack)) << "nothing inside";
    EXPECT_THAT(at({200, 100}), IsColor(Color(255, 0, 0))) << "the pen's border";
}

TEST_F(DrawContextTest, PairsNestAndAClearLeavesThemUsable) {
    m_pPen->begin();
    m_pPen->begin();
    m_pPen->drawPoint({50, 50});
    // The inner end() must leave the outer pair open, or the point drawn after the clear would be
    // lost.
    m_pPen->end();
    m_pPen->clear();
    m_pPen->drawPoint({100, 100});
    m_pPen->end();
    m_pPen->end();
    EXPECT_THAT(at({50, 50}), IsColor(engine::kBlack));
    EXPECT_THAT(at({100, 100}), IsColor(Color(255, 0, 0)));
}

TEST_F(DrawContextTest, TheSameSizeKeepsTheDrawingAndAnotherLosesIt) {
    m_pPen->begin();
    m_pPen->drawPoint({50, 50});
    m_pPen->end();
    m_pPen->setContentSize({400, 300});
    // An empty size is ignored as well, so a layout that briefly gives zero does not lose the
    // drawing.
    m_pPen->setContentSize({0, 0});
    EXPECT_THAT(at({50, 50}), IsColor(Color(255, 0, 0)));
    m_pPen->setContentSize({200, 100});
    EXPECT_THAT(at({50, 50}), IsColor(engine::kBlack));
}

TEST_F(DrawContextTest, ClearsRubOutByTheirAlphaAndFillsKeepTheBorder) {
    m_pPen->begin();
    m_pPen->setFillColor(0x0000FFFF);
    m_pPen->fillRectangle({100, 100}, {300, 200});
    m_pPen->setPenColor(0xFFFFFFFF);
    m_pPen->setFillColor(0xFFFFFFFF);
    m_pPen->clearEllipse({200, 150}, {40, 40});
    // An alpha of 0x80 removes 128 / 255 of what is there, leaving 255 - 128 = 127 of the blue.
    // Pen and fill get the same alpha, since the shape has both an outline and an inside.
    m_pPen->setFillColor(0xFFFFFF80);
    m_pPen->setPenColor(0xFFFFFF80);
    m_pPen->clearTriangle({110, 110}, {150, 110}, {110, 150});
    m_pPen->end();
    EXPECT_THAT(at({250, 150}), IsColor(Color(0, 0, 255)));
    EXPECT_THAT(at({100, 150}), IsColor(Color(255, 0, 0)));
    EXPECT_THAT(at({200, 150}), IsColor(engine::kBlack));
    // This point is 8 pixels from two sides of the triangle and well clear of the third, so the
    // outline does not affect it.
    EXPECT_THAT(at({118, 118}), IsColor(Color(0, 0, 127), 4));
}

TEST_F(DrawContextTest, PolygonsTakeYUpAndNeedNoBegin) {
    const std::array corners{Point(10, 10), Point(60, 10), Point(60, 60), Point(10, 60)};
    m_pPen->setFillColor(0x00FF00FF);
    m_pPen->fillPoly(corners);
    // The square spans 10 to 60 from the bottom, so its middle at 35 is 300 - 35 = 265 from the
    // top.
    EXPECT_THAT(at({35, 300 - 35}), IsColor(Color(0, 255, 0)));
    m_pPen->drawPoly(std::array{Point(100, 100), Point(200, 100)}, false);
    EXPECT_THAT(at({150, 200}), IsColor(Color(255, 0, 0)));
}

TEST_F(DrawContextTest, ABezierEndsInAStraightSegmentToItsEnd) {
    m_pPen->begin();
    // All four points lie on one line, so the curve must cover it up to the far end; x = 390
    // checks the last stretch.
    m_pPen->drawBezier({0, 150}, {100, 150}, {300, 150}, {400, 150});
    // A curve with no length still leaves a dot about as wide as the pen, so 6 pixels away there
    // is nothing.
    m_pPen->drawBezier({200, 50}, {200, 50}, {200, 50}, {200, 50});
    m_pPen->end();
    for (const float x : {20.f, 200.f, 390.f}) EXPECT_THAT(at({x, 150}), IsColor(Color(255, 0, 0))) << x;
    EXPECT_THAT(at({200, 50}), IsColor(Color(255, 0, 0)));
    EXPECT_THAT(at({200, 56}), IsColor(engine::kBlack));
}

TEST_F(DrawContextTest, TheFirstOfSeveralFontsCounts) {
    m_pPen->setFont("bold", 20, "Arial, sans-serif");
    EXPECT_EQ(m_pPen->getFontName(), "Arial");
    EXPECT_EQ(m_pPen->getFontStyle(), "bold");
    // With nothing before the first comma, the whole text is kept as the name.
    m_pPen->setFont("normal", 20, ",Arial");
    EXPECT_EQ(m_pPen->getFontName(), ",Arial");

    m_pPen->setFont("normal", 40, "Exo");
    m_pPen->begin();
    const engine::Size size = m_pPen->drawText({10, 100}, "Hello");
    m_pPen->end();
    // The returned size is that of the drawn text; the bounds are loose because exact values
    // depend on the font.
    EXPECT_GT(size.width, 60);
    EXPECT_GT(size.height, 30);
}

}
}
