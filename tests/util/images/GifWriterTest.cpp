/*
 * Writes GIF files with GifWriter and reads them back with giflib, an independent decoder, so the
 * encoder is not checked against its own assumptions. A test builds RGBA bytes with pixels(),
 * passes them through begin, writeFrame and end in that order, and then compares the frames from
 * decode() with the colours it started from. Pictures with few colours must match exactly, while
 * pictures with more colours than a palette holds only have to be close. The fixture supplies the
 * output path and removes the file afterwards.
 */
#include "util/images/GifWriter.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace util {
namespace {

/// A GIF read back with giflib, every frame composed over the ones before it as a viewer shows them.
struct Decoded {
    int width = 0;
    int height = 0;
    bool loops = false;
    // One entry per frame, in hundredths of a second, the unit the GIF format uses.
    std::vector<int> delays;
    // One entry per frame; giflib reports -1 for a frame that has no transparent colour.
    std::vector<int> transparentIndices;
    // Each frame is a full screen of width * height colours, row by row, even if the file stored
    // only a smaller rectangle.
    std::vector<std::vector<std::array<int, 3>>> frames;
};

// Reads the whole file into memory, then paints the images one after another on a single screen
// and stores a copy after each. Disposal modes are not consulted: every image is drawn over the
// previous result. If the file cannot be opened, the expectation fails and an empty result is
// returned, so callers check the frame count before indexing.
Decoded decode(const std::string& path) {
    Decoded result;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    EXPECT_NE(gif, nullptr) << GifErrorString(error);
    if (!gif) return result;
    EXPECT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    result.width = gif->SWidth;
    result.height = gif->SHeight;
    // Starts black and lives across all frames, which is what lets a transparent pixel show an
    // earlier frame.
    std::vector<std::array<int, 3>> screen(static_cast<size_t>(gif->SWidth) * gif->SHeight, {0, 0, 0});
    for (int f = 0; f < gif->ImageCount; ++f) {
        const SavedImage& image = gif->SavedImages[f];
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, f, &control);
        result.delays.push_back(control.DelayTime);
        result.transparentIndices.push_back(control.TransparentColor);
        // Looping is announced by an application extension with this 11-byte identifier. Only its
        // presence is recorded, not the repeat count.
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0") {
                result.loops = true;
            }
        }
        // A frame's own palette takes precedence over the one shared by the file.
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        for (int y = 0; y < image.ImageDesc.Height; ++y) {
            for (int x = 0; x < image.ImageDesc.Width; ++x) {
                const int index = image.RasterBits[y * image.ImageDesc.Width + x];
                // Skipping the pixel leaves the colour from the frames below in place.
                if (index == control.TransparentColor) continue;
                const GifColorType c = map->Colors[index];
                // Shifts the pixel by the image's offset on the screen. On a screen 61 wide, x 4
                // and y 1 of an image at left 3, top 2 land at (1 + 2) * 61 + 4 + 3 = 190.
                screen[(y + image.ImageDesc.Top) * gif->SWidth + x + image.ImageDesc.Left] = {c.Red, c.Green, c.Blue};
            }
        }
        result.frames.push_back(screen);
    }
    // Extensions before the first image are kept apart by giflib.
    for (int e = 0; e < gif->ExtensionBlockCount; ++e) {
        const ExtensionBlock& block = gif->ExtensionBlocks[e];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0") {
            result.loops = true;
        }
    }
    // Closing frees the images and palettes, so everything needed has been copied into the result
    // by now.
    DGifCloseFile(gif, &error);
    return result;
}

class GifWriterTest : public testing::Test {
protected:
    // The process id keeps test processes that run at the same time from writing to the same file.
    std::string path = (std::filesystem::temp_directory_path() / ("gif-writer-" + std::to_string(getpid()) + ".gif"));
    // Removing a file that was never created is not an error, which the test with the failing
    // begin relies on.
    ~GifWriterTest() override { std::filesystem::remove(path); }
};

// Produces four bytes per pixel with full opacity. colourAt is called exactly once per pixel, row
// by row from the top; the noise test depends on this, because its callback records every colour
// it returns.
std::vector<uint8_t> pixels(int width, int height, auto colourAt) {
    std::vector<uint8_t> bytes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::array<int, 3> c = colourAt(x, y);
            bytes.insert(bytes.end(),
                         {static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]), 255});
        }
    }
    return bytes;
}

TEST_F(GifWriterTest, FewColoursComeBackExactlyAndUnchangedPixelsShowTheFrameBelow) {
    constexpr int kWidth = 61;
    constexpr int kHeight = 37;
    // Gives three colours: {255,10,77} left of x 20, {0,200,77} up to x 39 and {0,10,77} from
    // there on.
    auto stripes = [](int x, int) { return std::array<int, 3>{x < 20 ? 255 : 0, x >= 20 && x < 40 ? 200 : 10, 77}; };
    // Differs from the stripes only in x 51 to 60 and y 0 to 4, which is 50 pixels. All others may
    // be stored as transparent in the second frame.
    auto moved = [&](int x, int y) { return x > 50 && y < 5 ? std::array<int, 3>{1, 2, 3} : stripes(x, y); };
    GifWriter writer;
    ASSERT_TRUE(writer.begin(path, kWidth, kHeight, 20));
    ASSERT_TRUE(writer.writeFrame(pixels(kWidth, kHeight, stripes).data(), 20));
    ASSERT_TRUE(writer.writeFrame(pixels(kWidth, kHeight, moved).data(), 20));
    ASSERT_TRUE(writer.end());
    EXPECT_FALSE(writer.isOpen());

    const Decoded gif = decode(path);
    EXPECT_EQ(gif.width, kWidth);
    EXPECT_EQ(gif.height, kHeight);
    EXPECT_TRUE(gif.loops);
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(gif.delays, (std::vector<int>{20, 20}));
    // Index 0 is the transparent one in both frames. The first frame has nothing beneath it, so a
    // pixel wrongly given that index would decode as black, a colour the stripes do not contain.
    EXPECT_EQ(gif.transparentIndices, (std::vector<int>{0, 0}));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            ASSERT_EQ(gif.frames[0][y * kWidth + x], stripes(x, y)) << x << "," << y;
            ASSERT_EQ(gif.frames[1][y * kWidth + x], moved(x, y)) << x << "," << y;
        }
    }
}

TEST_F(GifWriterTest, ManyColoursAndLongRunsOfCodesDecodeClose) {
    // Noise needs thousands of codes and several dictionary resets; a gradient needs a palette that is cut down.
    constexpr int kWidth = 300;
    constexpr int kHeight = 200;
    // The fixed seed makes this generator give the same noise on each run.
    std::mt19937 random(7);
    std::vector<std::array<int, 3>> expected;
    // Records each colour as it is handed out, since asking the generator again would give
    // different values. The upper 100 rows are the gradient: x 150, y 50 gives {127,127,128} after
    // integer division.
    auto noisy = [&](int x, int y) {
        std::array<int, 3> c =
            y < 100 ? std::array<int, 3>{x * 255 / kWidth, y * 255 / 100, 128}
                    : std::array<int, 3>{static_cast<int>(random() % 256), static_cast<int>(random() % 256),
                                         static_cast<int>(random() % 256)};
        expected.push_back(c);
        return c;
    };
    const std::vector<uint8_t> frame = pixels(kWidth, kHeight, noisy);
    GifWriter writer;
    ASSERT_TRUE(writer.begin(path, kWidth, kHeight, 5));
    ASSERT_TRUE(writer.writeFrame(frame.data(), 5));
    ASSERT_TRUE(writer.end());

    const Decoded gif = decode(path);
    ASSERT_EQ(gif.frames.size(), 1u);
    double error = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        for (int c = 0; c < 3; ++c) error += std::abs(gif.frames[0][i][c] - expected[i][c]);
    }
    // 256 colours for the gradient's 30,000 and the noise's 30,000 leave a small error on average.
    EXPECT_LT(error / (expected.size() * 3), 20);
    double gradientError = 0;
    // Rows were recorded from the top, so the first 30,000 entries are exactly the gradient. It
    // gets its own, tighter bound because in the overall average the noise could hide a badly
    // chosen palette.
    const size_t gradientPixels = expected.size() / 2;
    for (size_t i = 0; i < gradientPixels; ++i) {
        for (int c = 0; c < 3; ++c) gradientError += std::abs(gif.frames[0][i][c] - expected[i][c]);
    }
    EXPECT_LT(gradientError / static_cast<double>(gradientPixels * 3), 12);
}

TEST_F(GifWriterTest, AFileThatCannotBeMadeLeavesTheWriterClosed) {
    GifWriter writer;
    EXPECT_FALSE(writer.begin("/nonexistent-folder/x.gif", 10, 10, 20));
    EXPECT_FALSE(writer.isOpen());
    // 10 * 10 pixels of 4 bytes. The buffer has the right size, so the refusal comes from the
    // writer being closed.
    const std::vector<uint8_t> frame(400, 255);
    EXPECT_FALSE(writer.writeFrame(frame.data(), 20));
    EXPECT_FALSE(writer.end());
}

}
}
