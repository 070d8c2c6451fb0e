/*
 * Checks which picture files the screenshot code leaves behind, how large they are and what they
 * show. Each test paints files of a single colour into a folder, runs one operation and reads the
 * result back, so one pixel is enough to tell which source landed at that spot. The positions of
 * the side frames are worked out again here from a 560 by 400 picture with the same rounding down,
 * so a change to the layout has to be made in these tests too.
 */
#include "designer/ScreenshotManager.h"

#include <filesystem>

#include "designer/LevelThumbnailCreator.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/Stage.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Files.h"

namespace editor {
namespace {

namespace fs = std::filesystem;

class ScreenshotManagerTest : public test::EngineTest {
protected:
    // The path ends in a slash because the tests append file names to it directly. Missing parents
    // are made as well and an existing folder is kept, so the order of dir("t/level/1") and
    // dir("t") does not matter.
    std::string dir(std::string_view name) {
        const std::string path = folder().path(name) + "/";
        fs::create_directories(path);
        return path;
    }

    /// A picture of one colour.
    static void paint(const std::string& path, engine::Color color, int width = 560, int height = 400) {
        engine::RenderTexture* texture = engine::RenderTexture::create(width, height);
        texture->beginWithClear(color);
        texture->end();
        // A failed ASSERT leaves only paint(), so the calling test goes on and also fails where it
        // looks for the picture.
        ASSERT_TRUE(texture->saveToFile(path));
    }

    static engine::Color pixel(const std::string& path, int x, int yFromTop) {
        const engine::Ref<engine::Image> image = engine::Image::load(path);
        // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a
        // value. A picture that doesn't load is recorded as a failure and gives a default colour
        // instead of a null dereference.
        EXPECT_TRUE(image);
        return image ? image->getPixel(x, yFromTop) : engine::Color{};
    }
};

// Black and white tell the two previews apart after the move. The test does not create level/0, so
// saving has to make that folder itself.
TEST_F(ScreenshotManagerTest, SavingPromotesTheLevelsPreviewAndMovesTheFirstLevelsPreviewIntoLevelZero) {
    const std::string project = dir("p");
    paint(project + "lvls_screenshot_preview.png", engine::kBlack);
    paint(project + "screenshot_preview.png", engine::kWhite);
    ScreenshotManager(project).ensureScreenshotWhenSavingProject();
    EXPECT_FALSE(fs::exists(project + "lvls_screenshot_preview.png"));
    EXPECT_FALSE(fs::exists(project + "screenshot_preview.png"));
    EXPECT_EQ(pixel(project + "screenshot.png", 10, 10), engine::kBlack);
    EXPECT_EQ(pixel(project + "level/0/screenshot.png", 10, 10), engine::kWhite);
}

TEST_F(ScreenshotManagerTest, ANewLevelsPictureIsAsLargeAsEveryOtherScreenshot) {
    const std::string level = dir("new-level");
    ScreenshotManager pictures(level);
    pictures.updateBlankScreenshotPreview();
    ASSERT_TRUE(pictures.hasScreenshotPreview());
    const engine::Ref<engine::Image> blank = engine::Image::load(pictures.getScreenshotPreviewPath());
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->getSize(), engine::Size(560, 400));
}

TEST_F(ScreenshotManagerTest, NotSavingThrowsBothPreviewsAway) {
    const std::string project = dir("q");
    paint(project + "lvls_screenshot_preview.png", engine::kBlack);
    paint(project + "screenshot_preview.png", engine::kWhite);
    ScreenshotManager(project).ensureScreenshotWhenNotSavingProject();
    EXPECT_FALSE(fs::exists(project + "lvls_screenshot_preview.png"));
    EXPECT_FALSE(fs::exists(project + "screenshot_preview.png"));
}

// Scaled to a width of 560, a stage of 1024 by 768 is 420 high, so 20 rows have to go to reach
// 400.
TEST_F(ScreenshotManagerTest, TheStagesPictureIsCutToTheDefaultSize) {
    runtime::Runtime::sharedInstance()->getStage()->setCanvasSize({1024, 768});
    const std::string project = dir("w");
    ScreenshotManager(project).saveScreenshot();
    const engine::Ref<engine::Image> picture = engine::Image::load(project + "screenshot.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getSize(), engine::Size(560, 400)) << "a 4:3 stage, cut at the top and the bottom";
}

// The ground of the picture that a new level starts with.
constexpr engine::Color kNewLevelBackground{0xE1, 0xE6, 0xF5};

TEST_F(ScreenshotManagerTest, TheLevelsPreviewShowsTheFirstLevelLargeAndTheOthersDownTheRight) {
    const std::string project = dir("r");
    const engine::Color red{255, 0, 0};
    const engine::Color blue{0, 0, 255};
    paint(project + "screenshot_preview.png", red);
    const std::string level1 = dir("r/level/1");
    paint(level1 + "screenshot.png", blue);
    const std::string level2 = dir("r/level/2");  // no picture at all: the picture of a new level

    ScreenshotManager(project).updateLevelsScreenshotPreview({level1, level2});
    const std::string out = project + "lvls_screenshot_preview.png";
    ASSERT_TRUE(fs::exists(out));
    EXPECT_EQ(engine::Image::load(out)->getSize(), engine::Size(560, 400));
    // This point lies left of the side frames, where the large first level shows.
    EXPECT_EQ(pixel(out, 100, 200), red);
    // The side frames: the first level below the top margin, the second below it.
    const float m = 2 * 2;
    const int top = static_cast<int>(400 * 0.13 * 0.5);
    // With m = 4 and top = 26 this is (348 - 26) * 0.25 = 80.5, cut to 80. The frame is then 112
    // wide and its middle x is 560 - 4 - 56 = 500.
    const int slot = static_cast<int>((400 * 0.87 - 6.5 * m) * 0.25);
    const int slotWidth = static_cast<int>(560.0 / 400 * slot);
    const int x = 560 - static_cast<int>(m) - slotWidth / 2;
    EXPECT_EQ(pixel(out, x, top + static_cast<int>(m) + slot / 2), blue);
    // The first frame covers 30 to 110; after a gap of 6 the second starts at 116, so its middle
    // is at 156.
    const int second = top + static_cast<int>(m) + slot + static_cast<int>(1.5 * m) + slot / 2;
    // Sampled at x = 447, 3 pixels inside the frame's left edge, to meet the ground of the picture
    // and not something drawn in its middle.
    EXPECT_EQ(pixel(out, x - slotWidth / 2 + 3, second), kNewLevelBackground);
    // Only two side frames: below them the first level shows again.
    EXPECT_EQ(pixel(out, x, 395), red);
}

TEST_F(ScreenshotManagerTest, WithoutAPreviewTheFirstLevelShowsItsSavedPicture) {
    const engine::Color red{255, 0, 0};
    const engine::Color green{0, 255, 0};
    const std::string level1 = dir("t/level/1");
    const struct {
        const char* name;
        const char* saved;
        engine::Color shown;
    } cases[] = {
        {"t", "level/0/screenshot.png", green},  // saved beside the other levels
        {"u", "screenshot.png", red},            // saved before the project had levels
        {"v", nullptr, kNewLevelBackground},     // none: the picture of a new level
    };
    for (const auto& c : cases) {
        const std::string project = dir(c.name);
        if (c.saved) {
            // The folder is made for "u" too, although its picture lies elsewhere, so an empty
            // level/0 must not hide the project's own screenshot.
            fs::create_directories(project + "level/0");
            paint(project + c.saved, c.shown);
        }
        // All three projects share the one side level from "t"; only the source of the large
        // picture differs.
        ScreenshotManager(project).updateLevelsScreenshotPreview({level1});
        EXPECT_EQ(pixel(project + "lvls_screenshot_preview.png", 100, 200), c.shown) << c.name;
    }
}

// Seven levels are one large picture and four side frames with two left over, which the last frame
// has to stand for.
TEST_F(ScreenshotManagerTest, MoreThanFiveLevelsDarkenTheLastSideFrameForTheCount) {
    const std::string project = dir("s");
    std::vector<std::string> images(7, "");
    const std::string out = project + "lvls.png";
    ASSERT_TRUE(LevelThumbnailCreator::createLevelThumbnail(images, out, {560, 400}));
    const float m = 2 * 2;
    const int top = static_cast<int>(400 * 0.13 * 0.5);
    const int slot = static_cast<int>((400 * 0.87 - 6.5 * m) * 0.25);
    const int x = 560 - static_cast<int>(m) - 4;
    // A frame and its gap take 80 + 6 = 86, so the fourth starts at 30 + 258 = 288 and is read 4
    // pixels in, at 292. The third is read at 206. The corner keeps the sample away from the
    // middle of the frame.
    const int fourth = top + static_cast<int>(m) + 3 * (slot + static_cast<int>(1.5 * m)) + 4;
    const int third = top + static_cast<int>(m) + 2 * (slot + static_cast<int>(1.5 * m)) + 4;
    EXPECT_LT(pixel(out, x, fourth).r, 200);
    // The frame above has to stay bright, which shows that the darkening is limited to the last
    // one.
    EXPECT_EQ(pixel(out, x, third), engine::kWhite);
}

}
}
