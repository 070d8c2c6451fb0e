/*
 * Draws shapes, stencils and particles and checks single pixels near the edges where a mistake
 * would show. Shapes are half transparent where covering a pixel twice must be noticed, and sample
 * points lie within a pixel or so of a border where its width matters. Clipping is tested both on
 * the view and inside a render texture, where nested stencils have to combine and then be undone.
 * Shapes with no area, infinite sizes or NaN must leave the rest of the drawing intact.
 */
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/DrawingTest.h"

namespace engine {
namespace {

using DrawNodeTest = DrawingTest;
using ClippingNodeTest = DrawingTest;
using ParticleSystemTest = DrawingTest;

// The caller still has to use it, as a stencil here; the box is in the node's own coordinates.
DrawNode* makeBox(const Rect& rect) {
    DrawNode* node = DrawNode::create();
    node->drawRect(rect, kWhite);
    return node;
}

TEST_F(DrawNodeTest, SegmentsHaveRoundEndsAndSmoothEdgesAtAnyScale) {
    DrawNode* node = show(DrawNode::create());
    node->setScale(10);
    // At scale 10 the segment runs from (50, 50) to (150, 50) and reaches 20.5 pixels to each
    // side. The point (32, 50) is 18 from the end and inside; (32, 32) is about 25.5 away and
    // outside the round end. A pixel centred at y = 70.5 sits right on the edge and is half
    // covered.
    node->drawSegment({5, 5}, {15, 5}, 2.05f, kRed);
    node->drawDot({30, 20}, 3, Color{0, 255, 0, 128});

    EXPECT_THAT(pixelAt({32, 50}), IsColor(kRed));
    EXPECT_THAT(pixelAt({32, 32}), IsColor(kBlack));
    EXPECT_THAT(pixelAt({100, 69.5f}), IsColor(kRed));
    EXPECT_THAT(pixelAt({100, 70.5f}), IsColor({128, 0, 0}, 12));
    EXPECT_THAT(pixelAt({100, 71.5f}), IsColor(kBlack));
    EXPECT_THAT(pixelAt({300, 200}), IsColor({0, 128, 0}));

    node->clear();
    EXPECT_THAT(pixelAt({300, 200}), IsColor(kBlack));
}

TEST_F(DrawNodeTest, FillsConcavePolygonsOnceInEitherDirection) {
    // A U shape with one point given twice in a row. The notch between x = 50 and 90, above y =
    // 50, must stay empty.
    std::vector<Point> cup{{20, 120}, {20, 20}, {120, 20}, {120, 120}, {90, 120},
                           {90, 120}, {90, 50}, {50, 50},  {50, 120}};
    DrawNode* node = show(DrawNode::create());
    for (int turn = 0; turn < 2; ++turn) {
        node->clear();
        node->drawPolygon(cup, Color{255, 0, 0, 128}, 3, kBlue);
        // Alpha 128 over black gives 128 when the area is filled once; triangles that overlap
        // would give about 192.
        for (const Point inside : {Point(35, 100), Point(70, 35), Point(105, 100), Point(105, 45)})
            EXPECT_THAT(pixelAt(inside), IsColor({128, 0, 0}));
        EXPECT_THAT(pixelAt({70, 80}), IsColor(kBlack));
        // The border reaches 3 to either side of the edge at x = 20, so 17.5 and 22.5 are blue and
        // 16.5 is outside.
        EXPECT_THAT(pixelAt({17.5f, 70}), IsColor(kBlue));
        EXPECT_THAT(pixelAt({22.5f, 70}), IsColor(kBlue));
        EXPECT_THAT(pixelAt({16.5f, 70}), IsColor(kBlack));
        // The second turn gets the same outline in the opposite direction.
        std::ranges::reverse(cup);
    }
}

TEST_F(DrawNodeTest, ErasesInProportionToAlpha) {
    RenderTexture* paper = RenderTexture::create(20, 20);
    DrawNode* rubber = DrawNode::create();
    rubber->setBlendFunc(kBlendErase);
    rubber->drawRect({0, 0, 10, 20}, kWhite);
    // Erasing with alpha 128 leaves 255 - 128 = 127 of both colour and alpha. The strip covers
    // columns 10 to 14, so column 15 keeps its red.
    rubber->drawRect({10, 0, 5, 20}, kWhite.withAlpha(128));
    paper->beginWithClear(kRed);
    rubber->visit();
    paper->end();

    const Ref<Image> image = paper->newImage();
    EXPECT_EQ(image->getPixel(9, 10), kTransparent);
    EXPECT_THAT(image->getPixel(10, 10), IsColor({127, 0, 0, 127}));
    EXPECT_EQ(image->getPixel(15, 10), kRed);
}

TEST_F(DrawNodeTest, BearsDegenerateShapesAndMoreThanOneBatch) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    DrawNode* node = show(DrawNode::create());
    node->drawPolygon({}, kRed, 1, kRed);
    node->drawRect({5, 5, 0, 0}, kRed, 1, kRed);
    node->drawRect({5, 5, kInfinity, 50}, kRed, 1, kRed);
    node->drawSegment({std::nanf(""), 0}, {9, 9}, 1, kRed);
    node->drawDot({9, 9}, kInfinity, kRed);
    // The outline crosses itself, which a division into triangles has to survive.
    node->drawPolygon(std::vector<Point>{{0, 0}, {9, 9}, {9, 0}, {0, 9}}, kRed, 1, kRed);
    for (int i = 0; i < 500; ++i) node->drawDot({100, 100}, 5, kRed);
    // Drawn after 500 other dots, so it shows up only if shapes beyond the first batch are drawn
    // as well.
    node->drawDot({200, 200}, 5, kGreen);
    EXPECT_THAT(pixelAt({200, 200}), IsColor(kGreen));
    // The infinite rectangle and the infinite dot would both cover this point if they were drawn.
    EXPECT_THAT(pixelAt({30, 30}), IsColor(kBlack));
}

TEST_F(DrawNodeTest, PrimitivesDrawInTheNodesSpaceAsPremultiplied) {
    struct Sketch : Node {
        void draw() override {
            const Point corners[] = {{0, 0}, {50, 0}, {0, 50}};
            drawSolidPolygon(corners, Color::grey(100));
            drawPolyline(corners, false, 4, kGreen);
            // With alpha 0 a premultiplied colour is purely added: 0.1 * 255 = 25.5 on top of grey
            // 100 gives about 126.
            drawSolidRect({5, 5, 10, 10}, {0.1f, 0.1f, 0.1f, 0});
        }
    };
    show(create<Sketch>(), {100, 100});
    EXPECT_THAT(pixelAt({110, 110}), IsColor(Color::grey(126)));
    EXPECT_THAT(pixelAt({125, 98.5f}), IsColor(kGreen));
    // The polyline is open, so the side from (0, 50) back to (0, 0) has no line. A closed one, 4
    // wide, would make this point green.
    EXPECT_THAT(pixelAt({101.5f, 125}), IsColor(Color::grey(100)));
}

TEST_F(ClippingNodeTest, ShowsInsideOrOutsideItsStencil) {
    ClippingNode* clip = show(ClippingNode::create(makeBox({0, 0, 100, 100})));
    clip->addChild(LayerColor::create(kRed));
    const auto shown = [&] { return std::pair(pixelAt({50, 50}) == kRed, pixelAt({150, 50}) == kRed); };

    EXPECT_EQ(shown(), std::pair(true, false));
    clip->setInverted(true);
    EXPECT_EQ(shown(), std::pair(false, true));
    clip->getStencil()->setVisible(false);
    // An invisible stencil marks nothing, so inverted clipping shows everything and normal
    // clipping nothing.
    EXPECT_EQ(shown(), std::pair(true, true));
    clip->setInverted(false);
    EXPECT_EQ(shown(), std::pair(false, false));
}

TEST_F(ClippingNodeTest, NestsAndTestsAlphaInARenderTexture) {
    // Three squares of 20 pixels, the last one transparent. The alpha threshold keeps that one out
    // of the stencil, although the sprite's rectangle covers it.
    Sprite* stencil = Sprite::create(writePicture("mask.png", {{kWhite, kWhite, kTransparent}}, 20));
    stencil->setAnchorPoint({});
    ClippingNode* outer = ClippingNode::create(stencil);
    outer->setAlphaThreshold(0.5f);
    ClippingNode* inner = ClippingNode::create(makeBox({0, 0, 20, 20}));
    inner->setInverted(true);
    inner->addChild(LayerColor::create(kRed));
    outer->addChild(inner);
    // Comes after the inner node and is clipped by the outer one only. Green in the first square,
    // which the inner node hides, proves that the inner stencil has been undone.
    outer->addChild(LayerColor::create(kGreen, {60, 5}));

    RenderTexture* texture = RenderTexture::create(60, 20);
    texture->begin();
    outer->visit();
    texture->end();
    const Ref<Image> image = texture->newImage(false);
    const auto row = [&](int y) {
        return std::array{image->getPixel(10, y), image->getPixel(30, y), image->getPixel(50, y)};
    };
    EXPECT_THAT(row(10), testing::ElementsAre(kTransparent, kRed, kTransparent));
    EXPECT_THAT(row(2), testing::ElementsAre(kGreen, kGreen, kTransparent));
}

TEST_F(ParticleSystemTest, EmitsForItsDurationAndThenLeaves) {
    const WeakRef<ParticleSystem> burst = show(ParticleSystem::createFlower(), {200, 150});
    burst->setDuration(0.25f);
    burst->setEmissionRate(200);
    burst->setLife(1);
    seconds(0.25);
    // 200 particles a second for 0.25 seconds make 50, and with a life of 1 second they are still
    // there to be counted.
    EXPECT_NEAR(burst->getParticleCount(), 50, 4);
    EXPECT_NE(pixelAt({200, 150}), kBlack);
    seconds(1.5);
    // The weak reference is empty because the system took itself out of the scene, which had kept
    // it alive.
    EXPECT_FALSE(burst);
}

}
}
