/*
 * Draws sprites, batches and nine-slices and checks their pixels, and follows textures through the
 * cache that shares them. Expected colours are worked out from small pictures written by the
 * tests, and the renderer's draw count shows whether something was batched or left out. Several
 * tests guard shortcuts: skipping clear pictures, drawing opaque ones without blending, and
 * dropping decoded pixels when a scene leaves. Each shortcut must be invisible in the frame.
 * Textures are also followed through rewritten files, cleared cache entries and lost contexts.
 */
#include <filesystem>

#include "engine/core/FileUtils.h"
#include "engine/core/MissingAssets.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "tests/engine/render/DrawingTest.h"

namespace engine {
namespace {

using SpriteTest = DrawingTest;
using NineSliceTest = DrawingTest;
using TextureCacheTest = DrawingTest;

// Has a size but no picture, so its colour comes from the program set on it. Each sprite supplies
// its own u_level, which lets two of them share one program and still differ.
class RedLevelSprite : public Sprite {
public:
    explicit RedLevelSprite(float level) : m_fLevel(level) { setContentSize({20, 20}); }

protected:
    void configureShader(ShaderProgram& program) override { program.setUniform("u_level", m_fLevel); }

private:
    float m_fLevel;
};

TEST_F(SpriteTest, ShowsItsPictureUprightCutFlippedAndTinted) {
    // The picture is 40 by 40: red and green on top, blue and white below.
    const std::string file = writeQuarters();
    Sprite* sprite = show(Sprite::create(file), {100, 100});
    EXPECT_EQ(sprite->getContentSize(), Size(40, 40));
    EXPECT_THAT(pixelAt({90, 110}), IsColor(kRed));
    EXPECT_THAT(pixelAt({110, 90}), IsColor(kWhite));

    sprite->addChild(LayerColor::create(Color::grey(99), {4, 4}));
    sprite->setFlipX(true);
    EXPECT_THAT(pixelAt({90, 110}), IsColor(kGreen));
    // The child sits at the sprite's own origin, (80, 80) on the view. Flipping mirrors only the
    // picture, so the child stays there.
    EXPECT_THAT(pixelAt({82, 82}), IsColor(Color::grey(99)));

    // The rectangle counts from the top left of the picture, so this is the white quarter at the
    // bottom right. Tint and opacity then give 255 * 128 / 255 = 128 for red and 128 * 128 / 255 =
    // 64 for green.
    Sprite* part = place(Sprite::create(file, {20, 20, 20, 20}), {200, 200});
    part->setColor({255, 128, 0});
    part->setOpacity(128);
    EXPECT_THAT(pixelAt({210, 210}), IsColor({128, 64, 0}));
}

TEST_F(SpriteTest, CoversItsSizeWhateverTheTexture) {
    Sprite* sprite = place(Sprite::create(writeQuarters()));
    sprite->setContentSize({400, 300});
    EXPECT_THAT(pixelAt({390, 290}), IsColor(kGreen));

    const uint8_t pixel[] = {0, 0, 255, 255};
    sprite->setTexture(Texture::createWithPixels(pixel, 1, 1));
    // A new texture leaves the rectangle alone, even though it is now far larger than the single
    // pixel, and the sprite still covers its whole size.
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 40, 40));
    EXPECT_THAT(pixelAt({390, 290}), IsColor(kBlue));
    EXPECT_EQ(Sprite::createWithTexture(Texture::createWithPixels(pixel, 1, 1, {400, 200}))->getContentSize(),
              Size(400, 200));
    // Four pixels need 16 bytes and the array has 4.
    EXPECT_FALSE(Texture::createWithPixels(pixel, 2, 2));
}

TEST_F(SpriteTest, OversizedRectangleClampsOrRepeats) {
    // The rectangle is ten times as wide as the picture. At x = 90 clamping repeats the last
    // column, green in the upper half, while wrapping reads column 90 - 2 * 40 = 10, which is red.
    Sprite* sprite = place(Sprite::create(writeQuarters(), {0, 0, 400, 40}));
    EXPECT_THAT(pixelAt({90, 30}), IsColor(kGreen));
    sprite->getTexture()->setWrap(TextureWrap::Repeat);
    EXPECT_THAT(pixelAt({90, 30}), IsColor(kRed));
}

TEST_F(SpriteTest, MissingOrBrokenPictureGivesNull) {
    EXPECT_FALSE(Sprite::create("no/such.png"));
    EXPECT_FALSE(Sprite::create(""));
    EXPECT_FALSE(NineSlice::create(folder().path("absent.png")));
    EXPECT_FALSE(SpriteBatch::create(folder().write("broken.png", "\x89PNG")));
    // Of the four failures only the first is recorded. The empty name, the absent file in the
    // test's folder and the file with broken data are not.
    EXPECT_THAT(MissingAssets::all(), testing::ElementsAre("no/such.png"));

    const std::string png = FileUtils::sharedInstance()->getFileData(writeQuarters()).value_or("");
    Sprite* misnamed = place(Sprite::create(folder().write("photo.jpg", png)));
    ASSERT_TRUE(misnamed) << "the format comes from the data, not the name";
    EXPECT_THAT(pixelAt({10, 30}), IsColor(kRed));
}

TEST_F(SpriteTest, StaysSmoothWhenShrunk) {
    std::vector<Color> stripes(256, kBlack);
    // One column in four is white. At a scale of 0.125 a pixel covers 8 columns, 2 of them white,
    // so a true average is 255 / 4, about 64. Sampling only the nearest columns would give a value
    // that depends on where the sample falls.
    for (size_t x = 0; x < stripes.size(); x += 4) stripes[x] = kWhite;
    place(Sprite::create(writePicture("stripes.png", {256, stripes})))->setScale(0.125f);
    EXPECT_THAT(pixelAt({16, 16}), IsColor(Color::grey(64)));
}

TEST_F(SpriteTest, NearestFilteringKeepsEveryTexelSharp) {
    // Two texels at scale 20 meet at x = 20, so the pixels at 19 and 21 lie just beside the
    // border, where smoothing would mix them.
    Sprite* sharp = place(Sprite::create(writePicture("pair.png", {{kBlack, kWhite}})));
    sharp->getTexture()->setFilter(TextureFilter::Nearest);
    sharp->setScale(20);
    Sprite* smooth = place(Sprite::createWithTexture(
                               Texture::createWithPixels(std::vector<uint8_t>{0, 0, 0, 255, 255, 255, 255, 255}, 2, 1)),
                           {0, 40});
    smooth->setScale(20);
    EXPECT_THAT(pixelAt({19, 10}), IsColor(kBlack));
    EXPECT_THAT(pixelAt({21, 10}), IsColor(kWhite));
    // The same pair with the default filter, as a contrast: here the mixing does show.
    EXPECT_THAT(pixelAt({19, 50}), testing::Not(IsColor(kBlack)));
}

TEST_F(SpriteTest, BatchGoesOutInOneDrawWithNoSeams) {
    SpriteBatch* batch = show(SpriteBatch::create(writeQuarters()));
    // Puts the tile edges at multiples of 27.4 pixels, between whole pixels, where gaps or colour
    // from the neighbouring quarters would appear.
    batch->setScale(1.37f);
    for (int i = 0; i < 100; ++i) {
        Sprite* tile = Sprite::createWithTexture(batch->getTexture(), {0, 0, 20, 20});
        tile->setPosition({i % 10 * 20, i / 10 * 20});
        batch->addChild(tile);
    }
    const Ref<Image> frame = capture();
    EXPECT_EQ(Renderer::sharedInstance()->getStatistics().draws, 1u);
    // Walks up the diagonal from the bottom left, crossing tile borders both ways. Image rows
    // count from the top, hence 299 - i, and the 250 steps stay within the 274 pixels that the
    // tiles cover.
    for (int i = 0; i < 250; ++i) ASSERT_THAT(frame->getPixel(i, 299 - i), IsColor(kRed)) << i;
}

// A clear picture is left out of the frame only where drawing it could not change a pixel.
TEST_F(SpriteTest, AClearPictureIsDrawnOnlyWhereItCanShow) {
    // Starts each case from a scene with only a red layer and the sprite. A draw count of 1 means
    // that the sprite was left out, 2 that it was drawn. Row 250 of the image is about 50 above
    // the bottom, inside even the smallest of the sprites.
    const auto drawsOverRed = [&](Texture* picture, BlendFunc blend, ShaderProgram* program = nullptr) {
        scene()->removeAllChildren();
        place(LayerColor::create(Color(kRed), {400, 300}));
        Sprite* sprite = place(Sprite::createWithTexture(picture));
        sprite->setScale(100);
        sprite->setBlendFunc(blend);
        if (program) sprite->setShaderProgram(program);
        const Ref<Image> frame = capture();
        return std::pair(Renderer::sharedInstance()->getStatistics().draws, frame->getPixel(50, 250));
    };
    const std::vector<uint8_t> clear(4 * 4, 0);
    // Colour under an alpha of 0 is no colour once premultiplied.
    const Ref<Image> colouredButClear =
        Image::fromPixels(2, 2, {9, 9, 9, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0}, AlphaMode::Straight);
    // Only the alpha of the last pixel is not 0, so the check has to look at the data to its very
    // end.
    const std::vector<uint8_t> faintAtTheEnd{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    const std::string file = writePicture("clear.png", {{Color{0, 0, 0, 0}, Color{255, 255, 255, 0}}});

    // The same emptiness arrives in three ways: raw pixels, a decoded image with straight alpha,
    // and a file loaded through the cache.
    for (Texture* picture : {Texture::createWithPixels(clear, 2, 2), Texture::createWithImage(colouredButClear.get()),
                             TextureCache::sharedInstance()->addImage(file)}) {
        ASSERT_TRUE(picture && picture->isClear());
        for (const BlendFunc blend : {kBlendNormal, kBlendAdd, kBlendErase}) {
            const auto [draws, pixel] = drawsOverRed(picture, blend);
            EXPECT_EQ(draws, 1u);
            EXPECT_THAT(pixel, IsColor(kRed));
        }
        // Replacing what lies beneath shows the clear picture as it is.
        const auto [draws, pixel] = drawsOverRed(picture, kBlendReplace);
        EXPECT_EQ(draws, 2u);
        // The transparent pixel has replaced the red one, which leaves black.
        EXPECT_THAT(pixel, IsColor(kBlack));
    }

    Texture* faint = Texture::createWithPixels(faintAtTheEnd, 2, 2);
    EXPECT_FALSE(faint->isClear());
    EXPECT_EQ(drawsOverRed(faint, kBlendNormal).first, 2u);
    // A program of its own may show what the picture does not.
    ShaderProgram* green =
        ShaderProgram::create("precision mediump float; void main() { gl_FragColor = vec4(0, 1, 0, 1); }");
    // The program ignores the picture and paints green, so a clear texture is no reason to skip
    // the draw.
    const auto [draws, pixel] = drawsOverRed(Texture::createWithPixels(clear, 2, 2), kBlendNormal, green);
    EXPECT_EQ(draws, 2u);
    EXPECT_THAT(pixel, IsColor(kGreen));
}

// Opaque pictures may be drawn without reading what lies beneath; what is not opaque still blends with it.
TEST_F(SpriteTest, WhatLiesBeneathShowsThroughAllThatIsNotOpaque) {
    const std::vector<uint8_t> blue{0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    // The last pixel, at the bottom right, lets half of what lies beneath through.
    const std::vector<uint8_t> halfBlueAtTheEnd{0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 128, 128};
    struct Case {
        std::vector<uint8_t> pixels;
        uint8_t opacity;
        Point at;
        Color seen;
    };
    // Alpha 128 in blue, whether it comes from the sprite's opacity or from the pixel, leaves 255
    // - 128 = 127 of the red beneath. Each pixel is shown 100 wide, so (150, 50) falls in the last
    // one and (50, 50) in the opaque one to its left.
    const Case cases[] = {
        {blue, 255, {50, 50}, kBlue},
        {blue, 128, {50, 50}, {127, 0, 128}},
        {halfBlueAtTheEnd, 255, {50, 50}, kBlue},
        {halfBlueAtTheEnd, 255, {150, 50}, {127, 0, 128}},
    };
    for (const Case& test : cases) {
        scene()->removeAllChildren();
        place(LayerColor::create(Color(kRed), {400, 300}));
        Texture* picture = Texture::createWithPixels(test.pixels, 2, 2);
        // Keeps the four pixels apart; smoothing would blend the half transparent one into the
        // others.
        picture->setFilter(TextureFilter::Nearest);
        Sprite* sprite = place(Sprite::createWithTexture(picture));
        sprite->setScale(100);
        sprite->setOpacity(test.opacity);
        // The answer depends on the pixels alone. It stays true for the blue picture at opacity
        // 128, so the drawing must consider the opacity separately.
        EXPECT_EQ(picture->isOpaque(), test.pixels == blue);
        EXPECT_THAT(pixelAt(test.at), IsColor(test.seen)) << int(test.opacity) << " at " << test.at.x;
    }
}

TEST_F(SpriteTest, SpritesShareAProgramButNotItsUniformsAndItSurvivesALostContext) {
    ShaderProgram* program = ShaderProgram::create(
        "precision mediump float; uniform float u_level; void main() { gl_FragColor = vec4(u_level, 0, 0, 1); }");
    place(create<RedLevelSprite>(0.25f))->setShaderProgram(program);
    place(create<RedLevelSprite>(1.f), {50, 0})->setShaderProgram(program);
    // Source that does not compile leaves the sprite drawn in plain white.
    place(create<RedLevelSprite>(1.f), {100, 0})->setShaderProgram(ShaderProgram::create("nonsense"));

    int foregrounds = 0;
    NotificationCenter::sharedInstance()->addObserver(scene(), kEventComeToForeground, [&](Object*) { ++foregrounds; });
    // The first pass checks the new programs and the second the same sprites after a lost context:
    // 0.25 * 255 is about 64. Losing it a second time then checks that the event is sent once for
    // each loss.
    for (int context = 0; context < 2; ++context) {
        EXPECT_THAT(pixelAt({10, 10}), IsColor({64, 0, 0}));
        EXPECT_THAT(pixelAt({60, 10}), IsColor(kRed));
        EXPECT_THAT(pixelAt({110, 10}), IsColor(kWhite));
        loseContext();
        EXPECT_EQ(foregrounds, context + 1);
    }
    // The observer refers to a local counter, so it has to go before the test returns.
    NotificationCenter::sharedInstance()->removeObserver(scene(), kEventComeToForeground);
}

TEST_F(NineSliceTest, StretchesAOnePixelCentreWithoutBleeding) {
    const std::string file = writePicture(
        "frame.png", {{kRed, kRed, kRed, kRed}, {kRed, kWhite, kGreen, kGreen}, {kBlue, kBlue, kBlue, kBlue}});
    // The centre is the single white pixel at (1, 1), which leaves margins of 1 on the left, top
    // and bottom and 2 on the right.
    NineSlice* frame = place(NineSlice::create(file, {}, {1, 1, 1, 1}));
    Node* badge = Node::create();
    frame->addChild(badge);
    frame->setPreferredSize({200, 100});
    frame->setColor({255, 255, 128});
    EXPECT_EQ(badge->getParent(), frame) << "children outlive a resize";
    EXPECT_EQ(frame->getContentSize(), Size(200, 100));

    const Ref<Image> image = capture();
    EXPECT_THAT(image->getPixel(100, 200), IsColor(kRed));
    // The first and, below, the last pixel of the stretched centre. Both must be pure white times
    // the tint; smoothing across the border would mix in red, green or blue.
    EXPECT_THAT(image->getPixel(1, 201), IsColor({255, 255, 128}));
    EXPECT_THAT(image->getPixel(197, 298), IsColor({255, 255, 128}));
    EXPECT_THAT(image->getPixel(198, 250), IsColor(kGreen));
    EXPECT_THAT(image->getPixel(100, 299), IsColor({0, 0, 128}));
}

TEST_F(NineSliceTest, BearsOddRectanglesAndSizes) {
    const std::string file = writePicture("plain.png", {{kRed}}, 30);
    EXPECT_EQ(NineSlice::create(file)->getCapInsets(), Rect(10, 10, 10, 10));
    // The rectangle is cut to the 30 by 30 picture. Insets starting at x = 40 lie outside it, so
    // the middle third is used across, while the height of 90 is only cut to 30.
    EXPECT_EQ(NineSlice::create(file, {0, 0, 90, 90}, {40, 0, 1, 90})->getCapInsets(), Rect(10, 0, 10, 30));

    // The two side parts alone need 10 + 10 pixels. They must shrink to fit between x = 10 and 16
    // without overlapping or spilling over.
    place(NineSlice::create(file), {10, 10})->setPreferredSize({6, 50});
    EXPECT_THAT(pixelAt({13, 30}), IsColor(kRed));
    EXPECT_THAT(pixelAt({17, 30}), IsColor(kBlack));
    EXPECT_THAT(pixelAt({8, 30}), IsColor(kBlack));
}

TEST_F(TextureCacheTest, SharesAFileUntilItIsRewritten) {
    const std::string file = writePicture("screenshot.png", {{kRed}}, 20);
    const Sprite* before = place(Sprite::create(file));
    EXPECT_EQ(Sprite::create(file)->getTexture(), before->getTexture());

    // Same path and same size, so neither tells the new picture from the old. The sprite made
    // before keeps its red texture while a new one gets green.
    writePicture("screenshot.png", {{kGreen}}, 20);
    place(Sprite::create(file), {50, 0});
    EXPECT_THAT(pixelAt({10, 10}), IsColor(kRed));
    EXPECT_THAT(pixelAt({60, 10}), IsColor(kGreen));
}

TEST_F(TextureCacheTest, LetsGoOfWhatALeftSceneShowedAfterItsLastFrame) {
    TextureCache* cache = TextureCache::sharedInstance();
    const std::string gone = writePicture("gone.png", {{kRed}}, 20);
    const std::string kept = writePicture("kept.png", {{kGreen}}, 20);
    place(Sprite::create(gone));
    // Nothing but the cache holds this texture, which makes it the first candidate for removal.
    cache->addImage(Image::load(gone), "/spare");
    frames(3);
    EXPECT_TRUE(cache->textureForKey("/spare")) << "frames that change no scene leave the cache alone";

    Scene* next = Scene::create();
    Sprite* shown = Sprite::create(kept);
    shown->setAnchorPoint({});
    next->addChild(shown);
    Director::sharedInstance()->replaceScene(next);
    frames();
    // The old scene was the last user of this picture, so its entry leaves the cache with it,
    // while the one that the new scene shows keeps its entry.
    EXPECT_FALSE(cache->textureForKey(gone));
    EXPECT_FALSE(cache->textureForKey("/spare"));
    EXPECT_EQ(cache->textureForKey(kept), shown->getTexture());
    EXPECT_THAT(pixelAt({10, 10}), IsColor(kGreen));
}

TEST_F(TextureCacheTest, APictureNotYetDrawnWhenASceneLeftIsDecodedAgainWhenItIs) {
    const std::string drawn = writePicture("drawn.png", {{kRed}}, 20);
    const std::string later = writeQuarters();
    Scene* next = Scene::create();
    next->addChild(Sprite::create(drawn));
    // Held by the test and in no scene, so its texture is alive but not drawn when the scene
    // changes.
    const Ref<Sprite> offScreen = Sprite::create(later);
    Director::sharedInstance()->replaceScene(next);
    frames();
    // The pixels decoded for the one that was not drawn are gone already.
    const long objects = Object::liveCount();
    offScreen->getTexture()->forgetPixelsNotDrawn();
    // An unchanged count of live objects means there was nothing left to forget. The count is
    // taken directly before the call so that nothing else affects it.
    EXPECT_EQ(Object::liveCount(), objects);
    place(offScreen.get(), {100, 0});
    // The pixels come from the file again, which therefore has to be there still.
    EXPECT_THAT(pixelAt({110, 30}), IsColor(kRed));
    EXPECT_THAT(pixelAt({130, 10}), IsColor(kWhite));

    // Without a change of scene a picture keeps what was decoded until it is drawn.
    Sprite* waiting = Sprite::create(writePicture("waiting.png", {{kBlue}}, 20));
    // With the file gone, the blue can only come from the pixels decoded when the sprite was
    // created.
    std::filesystem::remove(folder().path("waiting.png"));
    place(waiting, {200, 0});
    EXPECT_THAT(pixelAt({210, 10}), IsColor(kBlue));
}

TEST_F(TextureCacheTest, TexturesInUseSurviveItAndALostContext) {
    TextureCache* cache = TextureCache::sharedInstance();
    const std::string file = writeQuarters();
    place(Sprite::create(file));
    // Made from an image under a key for which no file was written, so after a lost context it
    // cannot be read back by its name.
    place(Sprite::createWithTexture(cache->addImage(Image::load(file), "/used")), {100, 0});
    cache->addImage(Image::load(file), "/unused");
    frames();

    cache->removeUnusedTextures();
    EXPECT_FALSE(cache->textureForKey("/unused"));
    EXPECT_TRUE(cache->textureForKey("/used"));
    // Clears the entry even though a sprite still shows the texture; the sprite keeps it alive.
    cache->removeTextureForKey(file);
    EXPECT_FALSE(cache->textureForKey(file));
    cache->removeAllTextures();

    loseContext();
    // Both sprites draw as before, although the cache was emptied before the context was lost.
    EXPECT_THAT(pixelAt({10, 30}), IsColor(kRed));
    EXPECT_THAT(pixelAt({110, 10}), IsColor(kBlue));
}

}
}
