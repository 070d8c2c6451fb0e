// A still picture is drawn in later frames from a copy of what it showed on the view, and the copy must show the very
// pixels that drawing the picture again would.

#include <GLES2/gl2.h>

#include <functional>

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/DrawingTest.h"

namespace engine {
namespace {

using test::expectSamePixels;

class ViewCopyTest : public DrawingTest {
protected:
    /// Texels of colours that change from each to the next, so that any filtering shows.
    static Texture* noise(int width = 60, int height = 45) {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < width * height; ++i) {
            const auto level = [i](int factor) { return static_cast<uint8_t>((i * factor) % 251); };
            pixels.insert(pixels.end(), {level(37), level(91), level(13), 255});
        }
        return Texture::createWithPixels(pixels, width, height);
    }

    /// The picture over a red ground, still or not.
    Sprite* showOverRed(Texture* picture, bool still, const std::function<void(Sprite&)>& arrange) {
        scene()->removeAllChildren();
        m_pGround = place(LayerColor::create(Color(kRed), {400, 300}));
        Sprite* sprite = show(Sprite::createWithTexture(picture));
        sprite->setStill(still);
        arrange(*sprite);
        return sprite;
    }

    size_t copies() const { return Renderer::sharedInstance()->getStatistics().copies; }

    LayerColor* m_pGround = nullptr;
};

// Stretched, shrunk, turned, tinted, flipped, at fractions of a pixel: the copy shows what drawing it shows, and what
// lies beneath where the picture's edge leaves a pixel uncovered, which changes here between the frames.
TEST_F(ViewCopyTest, AStillPictureIsCopiedInLaterFramesPixelForPixel) {
    struct Case {
        std::string_view name;
        Size picture;
        std::function<void(Sprite&)> arrange;
    };
    const Case cases[] = {
        {"stretched",
         {60, 45},
         [](Sprite& sprite) {
             sprite.setPosition({200.3f, 150.6f}), sprite.setScale(5.37f);
         }},
        {"shrunk",
         {600, 450},
         [](Sprite& sprite) {
             sprite.setPosition({190.5f, 140.25f});
             sprite.setScaleX(0.61f);
             sprite.setScaleY(0.53f);
         }},
        {"turned",
         {60, 45},
         [](Sprite& sprite) {
             sprite.setPosition({200, 150}), sprite.setScale(5.1f), sprite.setRotation(31);
         }},
        {"tinted and flipped",
         {60, 45},
         [](Sprite& sprite) {
             sprite.setPosition({201.7f, 149.1f});
             sprite.setScale(5.7f);
             sprite.setColor({200, 120, 255});
             sprite.setFlipX(true);
         }},
    };
    for (const Case& test : cases) {
        Texture* picture = noise(static_cast<int>(test.picture.width), static_cast<int>(test.picture.height));
        showOverRed(picture, false, test.arrange);
        const Ref<Image> drawn = capture();
        m_pGround->setColor(Color(kBlue));
        const Ref<Image> drawnOverBlue = capture();

        showOverRed(picture, true, test.arrange);
        const Ref<Image> first = capture();
        EXPECT_EQ(copies(), 0u) << test.name << ": the first frame draws it and reads it back";
        expectSamePixels(*first, *drawn, test.name);
        m_pGround->setColor(Color(kBlue));
        const Ref<Image> copied = capture();
        EXPECT_EQ(copies(), 1u) << test.name;
        expectSamePixels(*copied, *drawnOverBlue, test.name);
    }
}

// A picture of mostly one colour drawn first on the view is copied as that colour with the rest copied over it, where
// it stands upright; turned, it is copied whole.
TEST_F(ViewCopyTest, APictureOfMostlyOneColourIsCopiedAsThatColourAndItsSpots) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 200 * 150; ++i) {
        const bool spot = (i % 200) % 32 < 3 && (i / 200) % 27 < 4;
        pixels.insert(pixels.end(),
                      {static_cast<uint8_t>(spot ? 30 : 246), static_cast<uint8_t>(spot ? i % 256 : 247), 252, 255});
    }
    Texture* picture = Texture::createWithPixels(pixels, 200, 150);
    for (const float turn : {0.f, 12.f}) {
        const auto arrange = [turn](Sprite& sprite) {
            sprite.setPosition({200.4f, 150.3f});
            sprite.setScale(1.73f);
            sprite.setRotation(turn);
        };
        scene()->removeAllChildren();
        show(Sprite::createWithTexture(picture))->setStill(false);
        arrange(dynamic_cast<Sprite&>(*scene()->getChildren().front()));
        const Ref<Image> drawn = capture();

        scene()->removeAllChildren();
        Sprite* sprite = show(Sprite::createWithTexture(picture));
        sprite->setStill(true);
        arrange(*sprite);
        expectSamePixels(*capture(), *drawn, "read back");
        expectSamePixels(*capture(), *drawn, turn == 0 ? "upright" : "turned");
        EXPECT_EQ(copies(), 1u);
        EXPECT_EQ(Renderer::sharedInstance()->getStatistics().plainCopies, turn == 0 ? 1u : 0u) << turn;
    }
}

// Only an opaque still picture over much of the view is copied, and only on the view.
TEST_F(ViewCopyTest, WhatIsNotAnOpaqueStillGroundOfTheViewIsDrawnEachTime) {
    const auto copiedInTheSecondFrame = [&](Texture* picture, bool still, float scale) {
        showOverRed(picture, still, [scale](Sprite& sprite) {
            sprite.setPosition({200, 150}), sprite.setScale(scale);
        });
        capture();
        capture();
        return copies();
    };
    EXPECT_EQ(copiedInTheSecondFrame(noise(), true, 5), 1u);
    EXPECT_EQ(copiedInTheSecondFrame(noise(), false, 5), 0u) << "not still";
    EXPECT_EQ(copiedInTheSecondFrame(noise(), true, 2), 0u) << "a sixth of the view";
    const std::vector<uint8_t> halfClear{0, 0, 255, 255, 0, 0, 128, 128, 0, 0, 255, 255, 0, 0, 255, 255};
    EXPECT_EQ(copiedInTheSecondFrame(Texture::createWithPixels(halfClear, 2, 2), true, 150), 0u) << "not opaque";

    // Into a render texture it is drawn as it is, and the view's copy is not used there.
    showOverRed(noise(), true, [](Sprite& sprite) { sprite.setPosition({200, 150}), sprite.setScale(5); });
    capture();
    RenderTexture* target = RenderTexture::create({400, 300});
    ASSERT_TRUE(target);
    target->beginWithClear(kTransparent);
    scene()->visit();
    target->end();
    EXPECT_EQ(copies(), 0u);
}

// A picture that moves in every frame is read back once, not in every frame; once it stands it is copied again.
TEST_F(ViewCopyTest, AMovingPictureIsNotReadBackInEveryFrame) {
    Sprite* sprite = showOverRed(noise(), true, [](Sprite& shown) {
        shown.setPosition({200, 150}), shown.setScale(5.5f);
    });
    capture();
    size_t reads = Renderer::sharedInstance()->getStatistics().readBacks;
    EXPECT_EQ(reads, 1u);
    for (int frame = 1; frame <= 5; ++frame) {
        sprite->setPositionX(200.f + static_cast<float>(frame) * 0.7f);
        const Ref<Image> moved = capture();
        reads += Renderer::sharedInstance()->getStatistics().readBacks;
        EXPECT_EQ(copies(), 0u) << frame;
    }
    EXPECT_EQ(reads, 1u) << "the first frame's alone";

    const Ref<Image> standing = capture();
    EXPECT_EQ(Renderer::sharedInstance()->getStatistics().readBacks, 1u) << "drawn the same way twice running";
    expectSamePixels(*capture(), *standing, "standing");
    EXPECT_EQ(copies(), 1u);
}

// A lost context takes the copy with it: the picture is drawn and read back again.
TEST_F(ViewCopyTest, ALostContextTakesTheCopyAlong) {
    showOverRed(noise(), true, [](Sprite& sprite) { sprite.setPosition({200.5f, 150}), sprite.setScale(5.3f); });
    const Ref<Image> drawn = capture();
    capture();
    ASSERT_EQ(copies(), 1u);
    loseContext();
    expectSamePixels(*capture(), *drawn, "after the loss");
    EXPECT_EQ(copies(), 0u);
    expectSamePixels(*capture(), *drawn, "copied again");
    EXPECT_EQ(copies(), 1u);
}

// Copies pay only where the processor fills the pixels; a graphics processor draws its pictures as they are.
TEST_F(ViewCopyTest, OnlyARendererThatFillsOnTheProcessorCopies) {
    const std::pair<std::string_view, bool> cases[] = {
        {"llvmpipe (LLVM 19.1.7, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"Mali-G52", false},
        {"Adreno (TM) 610", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"", false},
    };
    for (const auto& [renderer, copies] : cases) EXPECT_EQ(Renderer::fillsOnTheProcessor(renderer), copies) << renderer;
    EXPECT_TRUE(Renderer::fillsOnTheProcessor(reinterpret_cast<const char*>(glGetString(GL_RENDERER))))
        << "the tests' renderer copies, so that the copies are tested";
}

}
}
