/*
 * Runs pen programs on actors and checks the result in two ways: the first fixture reads the pen's
 * state and the bubble that mirrors it, the second draws on a white stage and samples pixels.
 * Block coordinates have (0, 0) in the middle with y up, while canvasAt and the node positions
 * count from the top left with y down, so block (x, y) is sampled at (200 + x, 150 - y). Actors
 * that merely hold the pen stand at x = -300, outside the canvas, so their green boxes cover no
 * sampled point.
 */
#include "runtime/blocks/PenBlocks.h"

#include <cmath>

#include "engine/render/RenderTexture.h"
#include "runtime/stage/DrawContext.h"
#include "tests/runtime/support/StageTest.h"

namespace runtime {
namespace {

using engine::Color;
using engine::Point;
using test::IsColor;

constexpr Color kRed{255, 0, 0};
constexpr Color kGreen{0, 255, 0};
// Also the colour of a pen that no program has coloured, which the tests of dots, squares and
// absurd numbers rely on.
constexpr Color kBlue{0, 0, 255};
constexpr Color kGround = engine::kWhite;

using PenStateBlocksTest = test::RuntimeTest;

TEST_F(PenStateBlocksTest, ColoursComeFromTextsNumbersHuesAndShades) {
    Sprite* cat = addBareActor("Cat");
    const PenState& pen = cat->getPen();
    struct Case {
        std::string program;
        // Packed as red, green, blue, alpha from the highest byte down; an alpha of 0.5 becomes
        // 0x7F, which is 127.5 cut down.
        uint32_t color;
        float hue;
        float shade;
    };
    // Hue and shade both run from 0 up to 200 and wrap: 250 becomes 50 and -30 becomes 170. Shade
    // 50 is the pure colour, and shades above 100 count back from 200, so 150 equals 50. Below 50
    // the colour is scaled by (10 + shade) / 60: shade 170 acts as 30, and 255 * 40 / 60 = 170,
    // which is 0xAA. Above 50 it mixes with white: shade 100 lifts green and blue to 255 * 50 / 60
    // = 212, which is 0xD4. Infinite values count as 0.
    const Case cases[] = {
        {"penSetColor 16711680", 0xFF0000FF, 0, 50},
        {"penSetColor \"#00ff00\"", 0x00FF00FF, 200.f * 2 / 6, 50},
        {"penSetColor (+ 0 255)", 0x0000FFFF, 200.f * 4 / 6, 50},
        {"penSetColor \"rgba(255, 0, 0, 0.5)\"", 0xFF00007F, 0, 50},
        {"penSetColor (/ 0 0)", 0x000000FF, 0, 0},
        {"penSetColor 0; penSetHue 0; penSetShade 50", 0xFF0000FF, 0, 50},
        {"penSetHue 0; penSetShade 250", 0xFF0000FF, 0, 50},
        {"penSetHue 0; penSetShade -30", 0xAA0000FF, 0, 170},
        {"penSetHue 0; penSetShade 150", 0xFF0000FF, 0, 150},
        {"penSetHue 0; penSetShade 0", 0x2A0000FF, 0, 0},
        {"penSetShade 50; penSetHue 0; penChangeHue 250", 0x7FFF00FF, 50, 50},
        {"penSetShade 50; penSetHue -50", 0x7F00FFFF, 150, 50},
        {"penSetHue 0; penSetShade 40; penChangeShade 180", 0x7F0000FF, 0, 20},
        {"penSetHue 0; penSetShade 100", 0xFFD4D4FF, 0, 100},
        {"penSetHue (/ 1 0); penSetShade (- 0 (/ 1 0))", 0x2A0000FF, 0, 0},
    };
    for (const auto& [program, color, hue, shade] : cases) {
        run(program, cat);
        EXPECT_EQ(pen.color, color) << program;
        EXPECT_NEAR(pen.hue, hue, 0.01) << program;
        EXPECT_NEAR(pen.shade, shade, 0.01) << program;
        EXPECT_EQ(cat->getBubble().borderColor, pen.color) << program;
    }
}

TEST_F(PenStateBlocksTest, SizesFontsAndFillsReachTheBubbleToo) {
    Sprite* cat = addBareActor("Cat");
    const PenState& pen = cat->getPen();
    const Bubble& bubble = cat->getBubble();

    const std::string huge(test::kHuge);
    // Sizes stop at 0 from below, and a value that is no usable number also gives 0. The bubble
    // takes whole widths, so 3.5 is cut to 3 there.
    const std::pair<std::string, float> sizes[] = {
        {"penSetSize -3", 0},
        {"penSetSize 4; penChangeSize -10", 0},
        {"penSetSize 2.5; penChangeSize 1", 3.5},
        {"penSetSize (/ 0 0)", 0},
        {"penSetSize " + huge, 0},
    };
    for (const auto& [program, size] : sizes) {
        run(program, cat);
        EXPECT_EQ(pen.size, size) << program;
        EXPECT_EQ(bubble.borderWidth, static_cast<int>(size)) << program;
    }

    // The leading number is read and its unit ignored, so 24px and 24pt agree. The result is kept
    // between 0 and 200, and a text without a number gives 0.
    const std::pair<std::string_view, float> fonts[] = {
        {"\"24px\"", 24}, {"\"24pt\"", 24}, {"8", 8}, {"px", 0}, {"500", 200}, {"-4", 0},
    };
    for (const auto& [size, expected] : fonts) {
        run("penSetFont bold " + std::string(size) + " Exo", cat);
        EXPECT_EQ(pen.fontSize, expected) << size;
        EXPECT_EQ(bubble.fontSize, expected) << size;
    }
    EXPECT_EQ(pen.fontStyle, "bold");
    EXPECT_EQ(bubble.fontName, "Exo");

    run("penSetFillColor \"#123456\"; penSetFontColor 255", cat);
    EXPECT_EQ(pen.fillColor, 0x123456FFu);
    EXPECT_EQ(bubble.fillColor, 0x123456FFu);
    EXPECT_EQ(pen.fontColor, 0x0000FFFFu);
    EXPECT_EQ(bubble.textColor, 0x0000FFFFu);
    run("penSetNoFill", cat);
    // Zero has no alpha either, so it cannot be mistaken for opaque black, which is 0x000000FF.
    EXPECT_EQ(pen.fillColor, 0u);
    EXPECT_EQ(bubble.fillColor, 0u);
}

TEST_F(PenStateBlocksTest, ActorsWithoutANodeNeitherPutThePenDownNorDraw) {
    Sprite* cat = addBareActor("Cat");
    run("penDown; penStamp; penDrawText hi; penDrawRectangleLocal 10 10", cat);
    EXPECT_FALSE(cat->getPen().down);
}

class PenBlocksTest : public test::StageTest {
protected:
    PenBlocksTest() { showOnWhite(); }
};

TEST_F(PenBlocksTest, ShapesLandWhereBlockCoordinatesSay) {
    Sprite* pen = addBox("Pen", {-300, 0}, {10, 10}, kGreen);
    // At y = 100 the line lies on canvas row 50; size 4 reaches 2 pixels to either side, so row 56
    // stays clear.
    run("penSetColor \"#ff0000\"; penSetSize 4; penDrawLine -150 100 150 100; penDrawPoint -190 -140", pen);
    EXPECT_THAT(canvasAt({200, 50}), IsColor(kRed));
    EXPECT_THAT(canvasAt({60, 50}), IsColor(kRed));
    EXPECT_THAT(canvasAt({200, 56}), IsColor(kGround));
    EXPECT_THAT(canvasAt({10, 290}), IsColor(kRed));

    // A rectangle hangs down from its corner; a fill colour fills it, and it keeps the pen's border.
    run("penSetFillColor \"#0000ff\"; penDrawRectangle -100 0 50 40; penSetNoFill; penDrawRectangle 50 0 50 40", pen);
    EXPECT_THAT(canvasAt({125, 170}), IsColor(kBlue));
    EXPECT_THAT(canvasAt({100, 170}), IsColor(kRed));
    EXPECT_THAT(canvasAt({275, 170}), IsColor(kGround));
    EXPECT_THAT(canvasAt({250, 170}), IsColor(kRed));

    // An ellipse is placed by its middle and takes full widths: 60 ends 30 to the right of x =
    // 200, and the border adds 2, so 236 is outside.
    run("penSetFillColor 255; penDrawEllipse 0 -100 60 30; penDrawTriangle 100 -60 180 -60 140 -120", pen);
    EXPECT_THAT(canvasAt({200, 250}), IsColor(kBlue));
    EXPECT_THAT(canvasAt({236, 250}), IsColor(kGround));
    EXPECT_THAT(canvasAt({340, 240}), IsColor(kBlue));
}

TEST_F(PenBlocksTest, ClearingRubsOutAndClearTakesAll) {
    Sprite* pen = addBox("Pen", {-300, 0}, {10, 10}, kGreen);
    run("penSetColor 16711680; penSetFillColor 16711680; penDrawRectangle -100 100 200 200", pen);
    // On the canvas the red covers (100, 50) to (300, 250). The holes lie around (200, 150), (120,
    // 220) and (275, 100); the point (110, 150) is outside them and has to stay red until
    // penClear.
    run("penClearRect -50 50 100 100; penClearEllipse -80 -70 20 20; penClearTriangle 60 60 90 60 75 30", pen);
    EXPECT_THAT(canvasAt({200, 150}), IsColor(kGround));
    EXPECT_THAT(canvasAt({120, 220}), IsColor(kGround));
    EXPECT_THAT(canvasAt({275, 110}), IsColor(kGround));
    EXPECT_THAT(canvasAt({110, 150}), IsColor(kRed));
    run("penClear", pen);
    EXPECT_THAT(canvasAt({110, 150}), IsColor(kGround));
}

TEST_F(PenBlocksTest, PenDownDotsAtOnceAndStampsKeepThePicture) {
    Sprite* box = addBox("Box", {-100, 50}, {20, 20}, kRed);
    run("penSetSize 6; penDown", box);
    EXPECT_TRUE(box->getPen().down);
    // The actor stands on its dot at first and is moved off so that the dot can be sampled.
    box->getSpriteObj()->spriteSetPosition(300, 250);
    EXPECT_THAT(canvasAt({100, 100}), IsColor(kBlue));

    box->getSpriteObj()->spriteSetPosition(200, 150);
    run("penUp; looksHide; penStamp", box);
    EXPECT_FALSE(box->getPen().down);
    EXPECT_FALSE(box->getSpriteObj()->spriteIsVisible());
    box->getSpriteObj()->spriteSetPosition(50, 250);
    EXPECT_THAT(canvasAt({195, 145}), IsColor(kRed));
    EXPECT_THAT(canvasAt({205, 155}), IsColor(kRed));
    EXPECT_THAT(canvasAt({215, 150}), IsColor(kGround));
}

TEST_F(PenBlocksTest, TheSquareOfMovesAndTurnsClosesOnItself) {
    Sprite* turtle = addBox("Turtle", {0, 0}, {4, 4}, kGreen);
    // Rotation 0 is direction 90, to the right. The moves then run right, down, left and up,
    // through (300, 150), (300, 250) and (200, 250) back to (200, 150), and four turns of 90
    // restore the direction.
    turtle->getSpriteObj()->spriteSetRotation(0);

    run("looksHide; penDown; repeat 4 { motionMove 100; motionTurnCW 90 }", turtle);
    EXPECT_THAT(Point(turtle->getSpriteObj()->spriteGetPositionX(), turtle->getSpriteObj()->spriteGetPositionY()),
                test::IsNear({200, 150}));
    EXPECT_EQ(text("(motionDirection)", turtle), "90");
    for (const Point side : {Point(250, 150), Point(300, 200), Point(250, 250), Point(200, 200)})
        EXPECT_THAT(canvasAt(side), IsColor(kBlue)) << side.x << ", " << side.y;
    EXPECT_THAT(canvasAt({250, 200}), IsColor(kGround));
    EXPECT_THAT(canvasAt({250, 152}), IsColor(kGround));
}

TEST_F(PenBlocksTest, DrawScriptsDrawOnTheirActor) {
    Sprite* box = addBox("Box", {0, 0}, {100, 40}, kGreen);
    load("draw; penSetColor 16711680; penSetSize 4; penDrawPoint 10 20; penClearRect -200 150 400 300", box);
    run("penSetColor 255; penSetSize 10; penDrawLine -150 -100 150 -100");
    const SpriteObj& node = *box->getSpriteObj();

    // The picture's middle is (0, 0), and y points up, on the screen as in the actor.
    EXPECT_THAT(canvasAt({210, 130}), IsColor(kRed));
    EXPECT_THAT(canvasAt({190, 150}), IsColor(kGreen));
    // The drawn area grows by twice the point's reach: 100 + 2 * 10 across and 40 + 2 * 20 in
    // height.
    EXPECT_GE(node.getDrawWidth(), 120);
    EXPECT_GE(node.getDrawHeight(), 80);
    // The clearing went to the stage's drawing.
    EXPECT_THAT(canvasAt({200, 250}), IsColor(kGround));
}

TEST_F(PenBlocksTest, DrawScriptsMayStampAndTakeScreenshots) {
    Sprite* box = addBox("Box", {0, 0}, {20, 20}, kRed);
    load("draw; penStamp; looksTakeScreenshot; penDrawTextAt hi 0 0", box);
    frames(2);
    box->getSpriteObj()->spriteSetPosition(50, 50);
    EXPECT_THAT(canvasAt({200, 150}), IsColor(kRed));
    EXPECT_THAT(canvasAt({50, 50}), IsColor(kRed));
}

TEST_F(PenBlocksTest, DrawScriptShapesWidenTheDrawnArea) {
    Sprite* box = addBox("Box", {0, 0}, {100, 40}, kGreen);
    const SpriteObj& node = *box->getSpriteObj();
    struct Case {
        std::string_view shape;
        double width;
        double height;
    };
    // Each size is the box's own plus twice the greatest x or y the shape reaches, with negative
    // ones adding nothing: the line gives 100 + 2 * 10 = 120 by 40 + 2 * 30 = 100. An ellipse
    // reaches half its width, so 140 gives 100 + 2 * 70 = 240. The curve is the exception, at 10
    // by 10.
    const Case cases[] = {
        {"penDrawRectangle 0 0 30 10", 160, 60},     {"penDrawLine -80 0 10 30", 120, 100},
        {"penDrawTriangle 0 0 70 0 0 -40", 240, 40}, {"penDrawEllipse 0 0 140 20", 240, 60},
        {"penDrawRectangleLocal 30 10", 160, 60},    {"penDrawBezier 0 0 300 300 300 300 300 300", 10, 10},
    };
    for (const auto& [shape, width, height] : cases) {
        // The last row's script has to go, from the runtime and from the actor, or its shape could
        // still widen the area for this one.
        runtime().unregisterScripts(box);
        box->getScripts().clear();
        load("draw; " + std::string(shape), box);
        frames(1);
        EXPECT_EQ(node.getDrawWidth(), width) << shape;
        EXPECT_EQ(node.getDrawHeight(), height) << shape;
    }
}

TEST_F(PenBlocksTest, LocalShapesFollowTheActorsHeading) {
    Sprite* box = addBox("Box", {-100, 0}, {10, 10}, kGreen);
    // Heading down the stage: the rectangle's height runs downwards, its width to the left.
    box->getSpriteObj()->spriteSetRotation(90);
    run("looksHide; penSetFillColor 16711680; penDrawRectangleLocal 40 80; penDrawEllipseLocal 40 20", box);
    EXPECT_THAT(canvasAt({80, 190}), IsColor(kRed));
    EXPECT_THAT(canvasAt({120, 190}), IsColor(kGround));
    EXPECT_THAT(canvasAt({100, 240}), IsColor(kGround));
    // This point lies on the rectangle's edge, where the border would be blue. It is red because
    // the ellipse is drawn over it with its 40 along the heading, reaching down to 170.
    EXPECT_THAT(canvasAt({100, 165}), IsColor(kRed));
}

TEST_F(PenBlocksTest, TextIsDrawnInThePensColour) {
    Sprite* box = addBox("Box", {-300, 0}, {10, 10}, kGreen);
    // The font colour is blue and the pen's red, so the scan can tell which one the text took.
    run("penSetFont normal 72 Exo; penSetFontColor 255; penSetColor 16711680; penDrawTextAt WWW -180 -40", box);
    const auto shot = engine::Ref(stage().saveScreenshot())->newImage(true);
    bool hasRed = false;
    bool hasBlue = false;
    for (int y = 150; y < 300; ++y) {
        for (int x = 0; x < 200; ++x) {
            const Color pixel = shot->getPixel(x, y);
            hasRed |= pixel.r > 200 && pixel.g < 60 && pixel.b < 60;
            hasBlue |= pixel.b > 200 && pixel.r < 60;
        }
    }
    EXPECT_TRUE(hasRed);
    EXPECT_FALSE(hasBlue);
}

TEST_F(PenBlocksTest, AbsurdNumbersDrawNothingWildAndLeaveThePenSane) {
    Sprite* pen = addBox("Pen", {-300, 0}, {10, 10}, kGreen);
    const std::string huge(test::kHuge);
    const std::string negative = "(- 0 " + huge + ")";
    run("penSetSize (/ 0 0); penDrawLine (/ 0 0) " + huge + " " + negative +
            " (/ 1 0); penSetSize 3; penDrawEllipse 0 0 " + huge + " (/ 0 0); penDrawBezier " + huge +
            " 0 0 0 0 0 0 (/ 0 0); penDrawTextAt abc " + huge + " " + huge + "; penClearRect (/ 0 0) 0 " + huge + " " +
            huge + "; penChangeHue (/ 0 0); penChangeShade " + huge,
        pen);
    // A change by something that is no number leaves the hue at 0, and a huge change of shade must
    // still end within the range from 0 up to 200.
    EXPECT_EQ(pen->getPen().hue, 0);
    EXPECT_GE(pen->getPen().shade, 0);
    EXPECT_LT(pen->getPen().shade, 200);
    // What cannot be drawn is drawn at 0.
    EXPECT_THAT(canvasAt({200, 150}), IsColor(kBlue));
    for (const Point corner : {Point(20, 20), Point(380, 280), Point(20, 280), Point(380, 20)})
        EXPECT_THAT(canvasAt(corner), IsColor(kGround));
}

TEST_F(PenBlocksTest, ARedLineSurvivesAResizeAndShowsUprightInTheScreenshot) {
    Sprite* pen = addBox("Pen", {-300, 0}, {10, 10}, kGreen);
    run("penSetColor 16711680; penSetSize 6; penDrawLine -150 100 150 100", pen);
    frames(1);
    // The stage is shrunk and restored with the line already drawn, so the drawing has to outlive
    // both changes of size.
    stage().setViewportSize({200, 150});
    stage().setViewportSize(winSize());
    stage().setCanvasSize(kCanvas);
    Sprite* box = addBox("Box", {0, 100}, {10, 10}, kGreen);
    EXPECT_THAT(canvasAt({100, 50}), IsColor(kRed));

    const BlockValue touching = evaluate("(sensingTouchingColor 16711680)", box);
    if (!touching.isNil()) {
        EXPECT_TRUE(touching.getBoolean());
    }

    const auto shot = engine::Ref(stage().saveScreenshot())->newImage(true);
    ASSERT_EQ(shot->getSize(), kCanvas);
    EXPECT_THAT(shot->getPixel(100, 50), IsColor(kRed));
    EXPECT_THAT(shot->getPixel(200, 50), IsColor(kGreen));
    // An upside-down picture would show the line here, as 300 - 50 = 250.
    EXPECT_THAT(shot->getPixel(100, 250), IsColor(kGround));
}

}
}
