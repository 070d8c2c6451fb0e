/*
 * Records the stage with the shared GIF generator and checks the file that comes out. The tests
 * start a recording, let time pass, end it or let it run out, and then read the file back with
 * giflib into whole frames whose pixels can be compared with the stage. The generator and the
 * viewer layer are singletons, so the fixture resets the layer, deletes an earlier output file and
 * ends a recording that is still running. Other checks look at the stage's screenshot, whose
 * scaling explains where a stage point lands in a frame.
 */
#include "editor/gif/GifGenerator.h"

#include <gif_lib.h>

#include <filesystem>

#include "engine/actions/ActionManager.h"
#include "engine/core/FileUtils.h"
#include "platform/CppUtil.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/ViewerLayer.h"
#include "tests/engine/support/TempFolder.h"
#include "tests/runtime/support/StageTest.h"

namespace appui {
namespace {

namespace fs = std::filesystem;
using engine::Color;

/// What giflib reads of the file: its size, its looping, and each frame as it shows over the ones before.
struct Decoded {
    int width = 0;
    int height = 0;
    bool loops = false;
    // In hundredths of a second, as GIF stores them: 20 is 0.2 s.
    std::vector<int> delays;
    std::vector<std::vector<Color>> frames;
    // Rows run from the top: in a frame 560 wide, (10, 2) is element 2 × 560 + 10 = 1130. An index
    // past the end throws, but an x beyond the width reads from a later row.
    Color at(size_t frame, int x, int y) const { return frames.at(frame).at(static_cast<size_t>(y) * width + x); }
};

// A file that cannot be opened or read to its end gives an empty result, so callers check that
// there are frames before they index them.
Decoded decode(const std::string& path) {
    Decoded result;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return result;
    if (DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &error);
        return result;
    }
    result.width = gif->SWidth;
    result.height = gif->SHeight;
    // The name of the looping extension is 11 bytes long and not terminated, hence the explicit
    // length. The repeat count that follows it is not looked at.
    auto isLoop = [](const ExtensionBlock& block) {
        return block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
               std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0";
    };
    // giflib keeps extensions that precede an image with that image and those after the last one
    // with the file, so both places are searched.
    for (int e = 0; e < gif->ExtensionBlockCount; ++e) result.loops = result.loops || isLoop(gif->ExtensionBlocks[e]);
    // Kept from frame to frame: a frame may cover only part of the screen or have transparent
    // pixels, and what it leaves out shows the earlier ones.
    std::vector<Color> screen(static_cast<size_t>(gif->SWidth) * gif->SHeight, Color{0, 0, 0});
    for (int f = 0; f < gif->ImageCount; ++f) {
        const SavedImage& image = gif->SavedImages[f];
        for (int e = 0; e < image.ExtensionBlockCount; ++e)
            result.loops = result.loops || isLoop(image.ExtensionBlocks[e]);
        GraphicsControlBlock control{};
        // Without a control block giflib reports delay 0 and a transparent index of -1, which no
        // pixel has.
        DGifSavedExtensionToGCB(gif, f, &control);
        result.delays.push_back(control.DelayTime);
        // A frame's own colour table takes precedence over the file's.
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        for (int y = 0; y < image.ImageDesc.Height; ++y) {
            for (int x = 0; x < image.ImageDesc.Width; ++x) {
                const int index = image.RasterBits[y * image.ImageDesc.Width + x];
                if (index == control.TransparentColor) continue;
                const GifColorType c = map->Colors[index];
                // Pixels are stored relative to the frame's rectangle, so its offset is added to
                // find the place on the screen.
                screen[static_cast<size_t>(y + image.ImageDesc.Top) * gif->SWidth + x + image.ImageDesc.Left] = {
                    c.Red, c.Green, c.Blue};
            }
        }
        result.frames.push_back(screen);
    }
    DGifCloseFile(gif, &error);
    return result;
}

// A GIF frame has at most 256 colours, so colours may shift a little. A difference of 23 in a
// channel passes, 24 does not.
bool near(Color a, Color b) {
    return std::abs(a.r - b.r) < 24 && std::abs(a.g - b.g) < 24 && std::abs(a.b - b.b) < 24;
}

class GifGeneratorTest : public test::StageTest {
protected:
    explicit GifGeneratorTest(engine::Size canvas = {480, 360}) : StageTest(test::Device::Tablet, canvas) {
        runtime::ViewerLayer::sharedInstance()->reset();
        generator = GifGenerator::sharedInstance();
        // Otherwise decode could read the file of an earlier test when a recording wrote nothing.
        fs::remove(generator->getOutputPath());
    }
    ~GifGeneratorTest() override { generator->endCreationAndSaveGif(); }

    GifGenerator* generator = nullptr;
};

TEST_F(GifGeneratorTest, ARecordingGoesToTheDataFolderAsItIsWhenItStarts) {
    generator->runGifCreation();
    seconds(0.5);
    generator->endCreationAndSaveGif();
    const std::string first = generator->getOutputPath();
    ASSERT_FALSE(decode(first).frames.empty());

    const test::TempFolder moved;
    engine::FileUtils::sharedInstance()->setWritablePath(moved.path());
    EXPECT_EQ(generator->getOutputPath(), moved.path("_docs/vexlor-created-gif.gif"));
    generator->runGifCreation();
    seconds(0.5);
    // Two steps up drop the file name and its folder, which leads back to the data folder used at
    // first. Doing this in mid-recording also shows that the path is fixed at the start.
    engine::FileUtils::sharedInstance()->setWritablePath(fs::path(first).parent_path().parent_path().string());
    EXPECT_EQ(generator->getOutputPath(), moved.path("_docs/vexlor-created-gif.gif")) << "a recording keeps its file";
    generator->endCreationAndSaveGif();
    EXPECT_FALSE(decode(moved.path("_docs/vexlor-created-gif.gif")).frames.empty());
}

TEST_F(GifGeneratorTest, ARecordingEndedEarlyIsALoopingGifOfTheFramesTakenSoFar) {
    runtime::Sprite* box = addActor("Box", {60, 60}, Color::rgb(0x1E64DC), {300, 200});
    EXPECT_EQ(generator->getOutputPath(), data::CppUtil::getUserDataDir() + "vexlor-created-gif.gif");
    generator->runGifCreation();
    EXPECT_TRUE(generator->isRunning()) << "at once, so that a second tap starts nothing";
    generator->runGifCreation();
    frames(1);
    seconds(0.5);
    nodeOf(box).spriteSetPosition(100, 200);
    seconds(1.5);
    generator->endCreationAndSaveGif();
    EXPECT_FALSE(generator->isRunning());

    const Decoded gif = decode(generator->getOutputPath());
    EXPECT_EQ(gif.width, 560);
    EXPECT_EQ(gif.height, 400);
    EXPECT_TRUE(gif.loops);
    // Two seconds at one picture every 0.2 s make about ten frames; a second recording running
    // alongside would make more.
    ASSERT_GE(gif.frames.size(), 9u);
    ASSERT_LE(gif.frames.size(), 12u) << "one frame every 0.2 s, and one recording";
    for (const int delay : gif.delays) EXPECT_EQ(delay, 20);
    // 480 stage points are 560 pixels: the box's middle is at 7/6 of its place, top row first.
    const double scale = 560.0 / 480;
    // Stage point (300, 200) lands at about (350, 233). The box is 70 pixels wide in the frame, so
    // cutting off the fraction does not matter.
    auto pixel = [&](size_t frame, double x, double y) {
        return gif.at(frame, static_cast<int>(x * scale), static_cast<int>(y * scale));
    };
    EXPECT_TRUE(near(pixel(0, 300, 200), Color::rgb(0x1E64DC)));
    EXPECT_TRUE(near(pixel(0, 100, 200), engine::kWhite));
    // This is row 396 of 400. The scaled stage is 420 high, so a y of 343 or more would lie below
    // the frame.
    EXPECT_TRUE(near(pixel(0, 300, 340), engine::kWhite));
    const size_t last = gif.frames.size() - 1;
    EXPECT_TRUE(near(pixel(last, 100, 200), Color::rgb(0x1E64DC))) << "the box moved";
    EXPECT_TRUE(near(pixel(last, 300, 200), engine::kWhite));
    bool marked = false;
    for (int y = 0; y < 40; ++y) {
        for (int x = 40; x < 160; ++x) marked = marked || !near(gif.at(0, x, y), engine::kWhite);
    }
    EXPECT_TRUE(marked) << "the mark in the top left corner";

    const auto size = fs::file_size(generator->getOutputPath());
    generator->endCreationAndSaveGif();
    EXPECT_EQ(fs::file_size(generator->getOutputPath()), size) << "ending when idle does nothing";
}

TEST_F(GifGeneratorTest, AFullRecordingHasFortyFramesAndTheStageScreenshotCoversTheFrame) {
    // The larger of 560 / 480 and 400 / 360 is used, about 1.167, so the width fits exactly and
    // the height becomes 360 × 1.167 = 420.
    const runtime::ViewerLayer::Screenshot shot =
        runtime::ViewerLayer::sharedInstance()->saveScreenshotWithWatermark(560, 400);
    EXPECT_EQ(shot.width, 560);
    EXPECT_EQ(shot.height, 420) << "a 4:3 stage covers 560 x 400 at 560 x 420";
    generator->runGifCreation();
    // Forty frames take 8 s. The recording is not ended by hand, so it has to stop by itself
    // within the rest.
    seconds(8.6);
    EXPECT_FALSE(generator->isRunning());
    const Decoded gif = decode(generator->getOutputPath());
    EXPECT_EQ(gif.frames.size(), 40u);
}

class WideStageGifTest : public GifGeneratorTest {
protected:
    // Here the height decides: 400 / 300 is more than 560 / 800, so the stage becomes about 1066 x
    // 400, and the frame shows stage points up to x = 420.
    WideStageGifTest() : GifGeneratorTest({800, 300}) {}
};

TEST_F(WideStageGifTest, AStageWiderThanTheFrameGivesItsLeftPart) {
    addActor("Box", {40, 40}, Color::rgb(0xDC1E1E), {100, 150});
    const runtime::ViewerLayer::Screenshot shot =
        runtime::ViewerLayer::sharedInstance()->saveScreenshotWithWatermark(560, 400);
    EXPECT_EQ(shot.height, 400);
    EXPECT_GT(shot.width, 560);
    generator->runGifCreation();
    frames(1);
    seconds(0.3);
    generator->endCreationAndSaveGif();
    const Decoded gif = decode(generator->getOutputPath());
    ASSERT_FALSE(gif.frames.empty());
    const double scale = 400.0 / 300;
    EXPECT_TRUE(near(gif.at(0, static_cast<int>(100 * scale), static_cast<int>(150 * scale)), Color::rgb(0xDC1E1E)));
}

// The mark is placed on the stage's picture before that is scaled: its left edge moves with the square of the scale.
TEST_F(WideStageGifTest, TheMarkStandsFiftyTimesTheSquareOfTheScaleFromTheLeft) {
    // Goes column by column from the left through the upper third of the picture and returns the
    // first column with a pixel that is not white, or -1. It finds the mark because the stage has
    // no actors in this test.
    const auto leftOfTheMark = [](int width, int height) {
        const runtime::ViewerLayer::Screenshot shot =
            runtime::ViewerLayer::sharedInstance()->saveScreenshotWithWatermark(width, height);
        for (int x = 0; x < shot.width; ++x) {
            for (int y = 0; y < shot.height / 3; ++y) {
                const uint8_t* p = shot.pixels.get() + (static_cast<size_t>(y) * shot.width + x) * 4;
                if (!near(Color::rgb(p[0] << 16 | p[1] << 8 | p[2]), engine::kWhite)) return x;
            }
        }
        return -1;
    };
    const double scale = 400.0 / 300;
    const int once = leftOfTheMark(560, 400);
    const int twice = leftOfTheMark(1120, 800);
    // Rules out -1, with which the sum below would mean nothing.
    ASSERT_GT(once, 0);
    // 50·c² plus the mark's own margin, which grows as c: twice the scale leaves 50·(4c² − 2c²).
    EXPECT_NEAR(twice - 2 * once, 100 * scale * scale, 3);
}

}
}
