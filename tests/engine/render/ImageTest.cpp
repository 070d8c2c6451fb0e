/*
 * Encodes, decodes, saves and loads images and compares what comes back with pixels known
 * beforehand. The input is generated in the code, so the tests need no picture files of their own,
 * and what they save goes into temporary folders. Data that cannot be decoded must give a null
 * image and a single log line, however it is broken.
 */
#include "engine/render/Image.h"

#include <atomic>
#include <filesystem>
#include <thread>

#include "tests/engine/support/LogCapture.h"
#include "tests/engine/support/Matchers.h"
#include "tests/engine/support/TempFolder.h"

namespace engine {
namespace {

using namespace std::string_literals;
using test::IsColor;

/// 2 by 1 pixels: red, and the transparent entry of the palette.
const std::string kGif =
    "GIF89a\x02\0\x01\0\x80\0\0"
    "\xFF\0\0\0\xFF\0"
    "\x21\xF9\x04\x01\0\0\x01\0"
    "\x2C\0\0\0\0\x02\0\x01\0\0"
    "\x02\x02\x44\x0A\0\x3B"s;

// The seed is fixed, so each call gives the same picture and a test may compare against a fresh
// one. Alpha is noise too, which puts colour under low alpha values. The first two bytes are 0 and
// 28.
Ref<Image> makeNoise() {
    const Ref<Image> image = makeRef<Image>(64, 64, AlphaMode::Straight);
    unsigned state = 1;
    for (uint8_t& byte : image->getPixels()) byte = static_cast<uint8_t>((state = state * 69069 + 1) >> 24);
    return image;
}

TEST(ImageTest, PngKeepsEveryByteAndIsDeterministic) {
    const std::string png = makeNoise()->encode(ImageFormat::Png).value_or("");
    const Ref<Image> decoded = Image::decode(png);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(std::ranges::equal(decoded->getPixels(), makeNoise()->getPixels()));
    EXPECT_EQ(decoded->encode(ImageFormat::Png), png);
}

TEST(ImageTest, SavesStraightAlphaInTheFormatOfTheName) {
    const test::TempFolder folder;
    // The stored colour is multiplied by alpha. Saving with alpha divides it out again: 128 * 255
    // / 128 = 255 and 64 * 255 / 128 = 127.5, rounded to 128. Saving without alpha keeps 128 and
    // 64 and makes the pixel opaque.
    const Ref<Image> image = Image::fromPixels(1, 1, {128, 64, 0, 128}, AlphaMode::Premultiplied);
    const auto savedAs = [&](std::string_view name, bool keepAlpha) {
        EXPECT_TRUE(image->saveToFile(folder.path(name), keepAlpha));
        return Image::load(folder.path(name))->getPixel(0, 0);
    };
    EXPECT_EQ(savedAs("a.png", true), (Color{255, 128, 0, 128}));
    EXPECT_EQ(savedAs("a.png", false), (Color{128, 64, 0, 255}));
    // JPEG has no alpha channel, so asking to keep alpha changes nothing here, and it is lossy,
    // hence the matcher in place of an exact comparison.
    EXPECT_THAT(savedAs("a.JPG", true), IsColor({128, 64, 0, 255}));
    EXPECT_FALSE(image->saveToFile(folder.path("no/such/folder.png")));
}

// Each writer has a draft of its own, so two that save one picture at once, in threads or processes, both succeed and
// leave a whole picture and no draft.
TEST(ImageTest, TwoWritersOfOnePictureBothSucceed) {
    test::TempFolder folder;
    const std::string path = folder.path("shared.png");
    const Ref<Image> image = makeNoise();
    std::atomic<int> failures = 0;
    const auto save = [&] {
        for (int round = 0; round < 200; ++round)
            if (!image->saveToFile(path)) ++failures;
    };
    std::thread other(save);
    save();
    other.join();
    EXPECT_EQ(failures, 0);
    const Ref<Image> saved = Image::load(path);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(std::ranges::equal(saved->getPixels(), image->getPixels()));
    // The one entry is shared.png itself; a draft left behind would be counted as well.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(ImageTest, ReadsGifTransparency) {
    const Ref<Image> image = Image::decode(kGif);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getPixel(0, 0), (Color{255, 0, 0}));
    EXPECT_EQ(image->getPixel(1, 0), kTransparent);
}

TEST(ImageTest, BadDataGivesNullAndOneLogLine) {
    const std::string png = *makeNoise()->encode(ImageFormat::Png);
    const std::string jpeg = *makeNoise()->encode(ImageFormat::Jpeg);
    const std::string hugeGif = std::string(kGif).replace(6, 4, "\xFF\xFF\xFF\xFF");
    // In a JPEG frame header the height and width follow the two marker bytes, two length bytes
    // and one precision byte, hence the offset of 5.
    const std::string hugeJpeg = std::string(jpeg).replace(jpeg.find("\xFF\xC0") + 5, 4, "\xF0\x01\xF0\x01");
    const std::string hugePng = *makeRef<Image>(Image::kMaxSide + 1, 1, AlphaMode::Straight)->encode(ImageFormat::Png);

    for (const std::string& data : {""s, "not a picture"s, png.substr(0, 20), png.substr(0, png.size() / 2),
                                    jpeg.substr(0, 20), jpeg.substr(0, jpeg.size() / 2), kGif.substr(0, 8),
                                    kGif.substr(0, kGif.size() - 4), hugeGif, hugeJpeg, hugePng}) {
        // A new capture for each input, so that the count below covers that input alone.
        const test::LogCapture log;
        EXPECT_FALSE(Image::decode(data)) << data.size();
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // Four pixels need 16 bytes, and only 4 are given.
    EXPECT_FALSE(Image::fromPixels(2, 2, {1, 2, 3, 4}, AlphaMode::Straight));
}

}
}
