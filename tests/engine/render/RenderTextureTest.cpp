/*
 * Draws into render textures and reads them back, both directly and through the frame that shows
 * them. Much of it turns on direction: raw reads and unflipped images start at the bottom row,
 * while saved files and flipped images start at the top. Drawing happens between begin and end,
 * which may nest and may run inside a node's own draw; afterwards the outer target, transform and
 * clipping must be as before. The last tests cover lost contexts, pictures drawn into through a
 * render target, and odd sizes.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "tests/engine/render/DrawingTest.h"

namespace engine {
namespace {

using RenderTextureTest = DrawingTest;
using testing::ElementsAre;

// Visits the layer at once without adding it to a scene, so the colour lands in whichever target
// is current and in the transform that holds at that moment.
void fill(const Rect& area, Color color) {
    LayerColor* layer = LayerColor::create(color, area.size);
    layer->setPosition(area.origin);
    layer->visit();
}

/// 2 by 2, with a red pixel at the bottom left.
RenderTexture* makeMarked() {
    RenderTexture* texture = RenderTexture::create(2, 2);
    texture->beginWithClear();
    fill({0, 0, 1, 1}, kRed);
    texture->end();
    return texture;
}

TEST_F(RenderTextureTest, ReadsBottomUpAndSavesUpright) {
    RenderTexture* texture = makeMarked();
    // One column, two rows, from the bottom: red first, then the clear pixel above it.
    EXPECT_THAT(texture->readPixels(0, 0, 1, 2), ElementsAre(255, 0, 0, 255, 0, 0, 0, 0));
    // Column -1 lies outside the texture and reads as zeros, so the red pixel comes second.
    EXPECT_THAT(texture->readPixels(-1, 0, 2, 1), ElementsAre(0, 0, 0, 0, 255, 0, 0, 255));
    EXPECT_EQ(texture->newImage(false)->getPixel(0, 0), kRed);

    ASSERT_TRUE(texture->saveToFile(folder().path("saved.png")));
    const Ref<Image> saved = Image::load(folder().path("saved.png"));
    // The file has its top row first, so the bottom left pixel is now at y = 1.
    EXPECT_EQ(saved->getPixel(0, 1), kRed);
    EXPECT_EQ(saved->getPixel(0, 0), kTransparent);
}

TEST_F(RenderTextureTest, ShowsUprightWhileItsTextureIsUpsideDownAndOutlivesIt) {
    show(makeMarked(), {50, 50})->setScale(50);
    // Nothing but the sprite holds on to this texture once the render texture is gone. Shown by a
    // plain sprite, its red corner comes out at the top left, at (210, 90).
    place(Sprite::createWithTexture(makeMarked()->getTexture()), {200, 0})->setScale(50);
    frames();
    EXPECT_THAT(pixelAt({10, 10}), IsColor(kRed));
    EXPECT_THAT(pixelAt({210, 90}), IsColor(kRed));
    EXPECT_THAT(pixelAt({210, 10}), IsColor(kBlack));
}

TEST_F(RenderTextureTest, NestsInMidFrameWithoutDisturbingTransformOrClipping) {
    struct Painter : Node {
        void draw() override {
            outer->begin();
            fill({0, 0, 1, 1}, kRed);
            inner->beginWithClear(kBlue);
            inner->end();
            // The last column of a target far wider than the 400 pixel view. It arrives only if
            // ending the inner texture gives back the outer one's full area, and not that of the
            // inner texture or the view.
            fill({2729, 0, 1, 1}, kGreen);
            outer->end();
            fill({0, 0, 100, 100}, kWhite);
        }
        Ref<RenderTexture> outer = RenderTexture::create(2730, 3);
        Ref<RenderTexture> inner = RenderTexture::create(1, 1);
    };
    Painter* painter = show(create<Painter>(), {100, 100});
    painter->setContentSize({50, 50});
    // The node covers 100 to 150 in both directions, so the white square of 100 is cut there:
    // (140, 140) shows it and (160, 140) does not.
    painter->setClipsToBounds(true);

    EXPECT_THAT(pixelAt({140, 140}), IsColor(kWhite));
    EXPECT_THAT(pixelAt({160, 140}), IsColor(kBlack));
    EXPECT_THAT(pixelAt({90, 90}), IsColor(kBlack));
    EXPECT_EQ(painter->inner->newImage()->getPixel(0, 0), kBlue);
    EXPECT_EQ(painter->outer->newImage()->getPixel(0, 2), kRed);
    EXPECT_EQ(painter->outer->newImage()->getPixel(2729, 2), kGreen);
}

TEST_F(RenderTextureTest, AFrameThatNobodyWatchesDrawsIntoItButLeavesTheViewBlack) {
    struct Painter : Node {
        void draw() override {
            ++draws;
            target->begin();
            fill({0, 0, 1, 1}, kRed);
            target->end();
            fill({0, 0, 100, 100}, kWhite);
        }
        Ref<RenderTexture> target = RenderTexture::create(1, 1);
        int draws = 0;
    };
    Painter* painter = show(create<Painter>());
    // Reads the view as it stands, without drawing. pixelAt() draws a frame first and would hide
    // the difference tested here.
    const auto onView = [] { return Renderer::sharedInstance()->readPixels(10, 10, 1, 1); };

    ASSERT_TRUE(Director::sharedInstance()->areFramesUnseen()) << "nobody sees a test's frames";
    frames();
    EXPECT_EQ(painter->draws, 1);
    EXPECT_THAT(painter->target->readPixels(0, 0, 1, 1), ElementsAre(255, 0, 0, 255));
    EXPECT_THAT(onView(), ElementsAre(0, 0, 0, 255));
    EXPECT_THAT(pixelAt({10, 10}), IsColor(kWhite)) << "a look draws the frame that it reads";

    setWatching(true);
    frames();
    EXPECT_THAT(onView(), ElementsAre(255, 255, 255, 255));
    // Puts back the unwatched state that the check at the top of this test expects.
    setWatching(false);
}

TEST_F(RenderTextureTest, TransparentPixelsOfAPictureReadBackAsZero) {
    RenderTexture* texture = RenderTexture::create(2, 1);
    Sprite* sprite = Sprite::create(writePicture("a.png", {{{255, 255, 255, 0}, {255, 0, 0, 128}}}));
    sprite->setAnchorPoint({});
    texture->begin();
    sprite->visit();
    // The file holds straight alpha and the target premultiplied colour: white under alpha 0
    // becomes 0, and red under 128 becomes 255 * 128 / 255 = 128.
    EXPECT_THAT(texture->readPixels(0, 0, 2, 1), ElementsAre(0, 0, 0, 0, 128, 0, 0, 128));
    texture->end();
}

TEST_F(RenderTextureTest, KeepsItsPictureOverAContextLostInTheBackground) {
    const Ref<RenderTexture> texture = makeMarked();
    // The second round draws on a picture that has already been restored once. begin() does not
    // clear, so red must last through both rounds while the opposite corner goes from green to
    // blue.
    for (const Color color : {kGreen, kBlue}) {
        texture->begin();
        fill({1, 1, 1, 1}, color);
        texture->end();
        Director::sharedInstance()->stopAnimation();
        loseContext();
        Director::sharedInstance()->startAnimation();
        EXPECT_EQ(texture->newImage(false)->getPixel(0, 0), kRed);
        EXPECT_EQ(texture->newImage(false)->getPixel(1, 1), color);
    }
}

// A picture known to be clear, or opaque, is that no longer once something is drawn into it.
TEST_F(RenderTextureTest, DrawingIntoAPictureMakesItShowWhatWasDrawn) {
    const std::vector<uint8_t> clear(2 * 2 * 4, 0);
    Texture* picture = Texture::createWithPixels(clear, 2, 2);
    ASSERT_TRUE(picture->isClear());
    Renderer* renderer = Renderer::sharedInstance();
    const Ref<RenderTarget> target = makeRef<RenderTarget>(picture);
    renderer->pushTarget(*target);
    fill({0, 0, 2, 2}, kRed);
    renderer->popTarget();
    EXPECT_FALSE(picture->isClear());
    // Red now covers all of it, but it is still not reported as opaque.
    EXPECT_FALSE(picture->isOpaque());

    place(Sprite::createWithTexture(picture))->setScale(50);
    // A sprite with a clear picture can be left out of the frame, so a stale answer from isClear()
    // would show black here.
    EXPECT_THAT(pixelAt({50, 50}), IsColor(kRed));
}

TEST_F(RenderTextureTest, BearsOddSizesAndAStrayEnd) {
    // Sides of 0 and -3 are both raised to 1, whereas the size of 1e30 below gives null.
    RenderTexture* empty = RenderTexture::create(0, -3);
    empty->end();
    empty->clear(kRed);
    EXPECT_EQ(empty->newImage()->getSize(), Size(1, 1));
    EXPECT_FALSE(RenderTexture::create(Size(1e30f, 10)));
    // Such an area would take 40 billion bytes; the result is empty, unlike the small read past
    // the edge, which is filled with zeros.
    EXPECT_TRUE(empty->readPixels(0, 0, 100'000, 100'000).empty());
}

}
}
