/*
 * Feeds made-up camera frames into the platform's image buffer and checks what the stage makes of
 * them: the picture on the canvas, the sensed motion and colours, and the calibrator that lets the
 * user pick a colour. A test turns the camera on with a block, hands over a frame and waits until
 * the stage's update time shows that it was taken; only then do pixels and reporters mean
 * anything. The frame buffer and the orientation are static platform state, so the fixture resets
 * them at the end.
 */
#include "runtime/blocks/VideoBlocks.h"

#include <cmath>
#include <functional>

#include "data/i18n/VexlorI18N.h"
#include "platform/CppUtil.h"
#include "runtime/stage/ActorsLayer.h"
#include "runtime/stage/TileLayer.h"
#include "tests/runtime/support/StageTest.h"
#include "util/files/Files.h"

namespace runtime {
namespace {

using engine::Color;
using test::IsColor;

constexpr Color kRed{255, 0, 0};
constexpr Color kBlue{0, 0, 255};
// What the canvas shows wherever no camera picture covers it.
constexpr Color kGround = engine::kWhite;
// 100 x 75 camera pixels cover the canvas at a scale of 4.
constexpr int kFrameWidth = 100;
constexpr int kFrameHeight = 75;

class VideoBlocksTest : public test::StageTest {
protected:
    VideoBlocksTest() { showOnWhite(); }
    // Without this the next test would start with the last frame and orientation of this one.
    ~VideoBlocksTest() override {
        data::CppUtil::setImgBuffer({});
        data::CppUtil::setOrientation(data::OrientationType::Landscape);
    }

    /// Hands the platform's camera a frame.
    static void feedOnly(const std::function<Color(int x, int y)>& paint) {
        // Width and height take two bytes each, followed by four bytes a pixel, row by row from
        // the top. Both sizes have to stay below 256 to fit the single byte given to them here.
        std::vector<uint8_t> frame{0, kFrameWidth, 0, kFrameHeight};
        for (int y = 0; y < kFrameHeight; ++y) {
            for (int x = 0; x < kFrameWidth; ++x) {
                const Color color = paint(x, y);
                frame.insert(frame.end(), {color.r, color.g, color.b, 255});
            }
        }
        data::CppUtil::setImgBuffer(std::move(frame));
    }
    /// That, and waits until the stage has taken it.
    void feed(const std::function<Color(int x, int y)>& paint) {
        feedOnly(paint);
        const double last = stage().getVideoUpdated();
        // A time of 0 means that no frame has been taken since the camera went on, or that it is
        // off. Waiting for a change could then last forever, so a fixed number of frames runs
        // instead.
        if (last == 0) return frames(6);
        // Motion shows in the one frame after a change.
        waitUntil([&] { return stage().getVideoUpdated() != last; }, "the next camera frame");
    }
    void feed(Color color) {
        feed([color](int, int) { return color; });
    }
};

TEST_F(VideoBlocksTest, TheCameraPictureCoversTheCanvasThroughItsMask) {
    run("looksVideo on");
    feed(kRed);
    EXPECT_GT(stage().getVideoUpdated(), 0);
    EXPECT_THAT(canvasAt({20, 20}), IsColor(kRed));
    EXPECT_EQ(text("(sensingVideoGetColor)"), "#FF0000");

    // The value is a percentage of transparency: at 50 red over white is (255, 128, 128). Negative
    // values and nan leave the picture opaque.
    const std::pair<std::string_view, Color> transparencies[] = {
        {"looksVideoTransparency 100", kGround},
        {"looksVideoTransparency 50", Color(255, 128, 128)},
        {"looksVideoTransparency (/ 0 0)", kRed},
        {"looksVideoTransparency -20", kRed},
    };
    for (const auto& [program, color] : transparencies) {
        run(program);
        EXPECT_THAT(canvasAt({200, 150}), IsColor(color, 4)) << program;
    }

    // The mask is centered on the canvas at (200, 150), so this one reaches from 150 to 250 across
    // and leaves (20, 20) uncovered.
    run("looksVideoMask rectangle 100 100");
    EXPECT_THAT(canvasAt({200, 150}), IsColor(kRed));
    EXPECT_THAT(canvasAt({20, 20}), IsColor(kGround));
    run("looksVideoMask oval 300 200");
    EXPECT_THAT(canvasAt({200, 150}), IsColor(kRed));
    // The point lies inside the oval's bounding box, which begins at (50, 50), but outside its
    // curve; a rectangular mask would show red here.
    EXPECT_THAT(canvasAt({65, 65}), IsColor(kGround));
    run("looksVideoMask none (/ 0 0) -5");
    EXPECT_THAT(canvasAt({20, 20}), IsColor(kRed));

    run("looksVideo off");
    EXPECT_EQ(stage().getVideoUpdated(), 0);
    EXPECT_THAT(canvasAt({20, 20}), IsColor(kGround));
    // A frame that arrives while the camera is off must not show.
    feed(kBlue);
    EXPECT_THAT(canvasAt({20, 20}), IsColor(kGround));
}

TEST_F(VideoBlocksTest, AFlippedPictureIsMirrored) {
    const auto halves = [](int x, int) { return x < kFrameWidth / 2 ? kRed : kBlue; };
    run("looksVideo on");
    feed(halves);
    // Which half shows on the left depends on how the device is held.
    const Color left = canvasAt({100, 150});
    const Color right = left == kRed ? kBlue : kRed;
    EXPECT_THAT(canvasAt({300, 150}), IsColor(right));

    // Three flipping options in a row must all give the mirrored picture: each sets the state,
    // none toggles it.
    for (const std::string_view option : {"on-flipped", "on (front flipped)", "on (back flipped)"}) {
        run("looksVideo \"" + std::string(option) + "\"");
        feed(halves);
        EXPECT_THAT(canvasAt({100, 150}), IsColor(right)) << option;
        EXPECT_THAT(canvasAt({300, 150}), IsColor(left)) << option;
    }
    for (const std::string_view option : {"on", "on (front)", "on (back)"}) {
        run("looksVideo \"" + std::string(option) + "\"");
        feed(halves);
        EXPECT_THAT(canvasAt({100, 150}), IsColor(left)) << option;
    }
    // An unknown option turns the camera off.
    run("looksVideo sideways");
    EXPECT_EQ(stage().getVideoUpdated(), 0);
}

TEST_F(VideoBlocksTest, MotionIsSensedUnderAnActorOrOnTheWholeStage) {
    Sprite* box = addBox("Box", {0, 0}, {200, 200}, kRed);
    run("looksVideo on");
    // A black frame followed by a white one changes every pixel, which counts as strong motion
    // under the box as well as on the whole stage.
    feed(engine::kBlack);
    feed(engine::kWhite);
    EXPECT_GT(evaluate("(sensingVideo motion self)", box).getDouble(), 50);
    EXPECT_GT(evaluate("(sensingVideo motion stage)", box).getDouble(), 50);
    EXPECT_GT(evaluate("(sensingVideo motion Box)").getDouble(), 50);
    // An empty or unknown actor and an unknown property read as 0, and so does the direction after
    // this flash over the whole picture.
    for (const std::string_view reporter : {"(sensingVideo motion \"\")", "(sensingVideo motion Nobody)",
                                            "(sensingVideo loudness self)", "(sensingVideo direction self)"}) {
        EXPECT_EQ(evaluate(reporter, box).getDouble(), 0) << reporter;
    }
}

TEST_F(VideoBlocksTest, TheDirectionOfMotionIsTheOneThatThePictureShows) {
    // Motion is compared with that of the frame before each eighth, so the 15th frame holds the first place and the
    // 16th the second. Held one way the picture shows as it comes; held the other way it is turned half round.
    struct Case {
        const char* move;
        std::function<bool(int x, int y)> first;
        std::function<bool(int x, int y)> second;
        // Directions are in degrees, with 0 to the right and -90 downwards. Turning the picture
        // half round shifts them by 180: 0 becomes 180 and -90 becomes 90.
        double asItComes;
        double turned;
    };
    const Case cases[] = {
        {"to the right", [](int x, int) { return x < 4; }, [](int x, int) { return x < 4 || x >= 96; }, 0, 180},
        {"downwards", [](int, int y) { return y < 4; }, [](int, int y) { return y < 4 || (y >= 68 && y < 72); }, -90,
         90},
    };
    // An empty function paints the whole frame black. The preview is updated by hand, so that each
    // call counts as exactly one camera frame.
    const auto frame = [](const std::function<bool(int, int)>& white) {
        feedOnly([&](int x, int y) { return white && white(x, y) ? engine::kWhite : engine::kBlack; });
        stage().updateCameraPreview();
    };
    for (const Case& each : cases) {
        // With the two frames below each case takes 16 frames, two full rounds of eight, so the
        // second case meets the comparison at the same point as the first.
        for (int count = 0; count < 14; ++count) frame({});
        frame(each.first);
        frame(each.second);
        // The orientation counts when the direction is read, so the same frames serve both checks.
        data::CppUtil::setOrientation(data::OrientationType::LandscapeFlipped);
        EXPECT_DOUBLE_EQ(evaluate("(sensingVideo direction stage)").getDouble(), each.asItComes) << each.move;
        data::CppUtil::setOrientation(data::OrientationType::Landscape);
        EXPECT_DOUBLE_EQ(evaluate("(sensingVideo direction stage)").getDouble(), each.turned) << each.move;
    }
}

TEST_F(VideoBlocksTest, AColourIsFoundOnceInEachNewFrame) {
    Sprite* box = addBox("Box", {0, 0}, {20, 20}, kRed);
    run("looksVideo on");
    feed([](int x, int y) { return x >= 60 && x < 80 && y >= 48 && y < 68 ? kRed : engine::kBlack; });
    run("sensingVideoFindColor \"#ff0000\" 10", box);
    // Only the distance is compared, not the side on which the colour lies.
    EXPECT_EQ(std::abs(evaluate("(sensingVideoLastColorCenterX)", box).getDouble()), 40);
    EXPECT_EQ(std::abs(evaluate("(sensingVideoLastColorCenterY)", box).getDouble()), 42);

    // The same frame is not searched again, and a colour that is nowhere leaves the last place.
    box->setLastVideoColorCenter({});
    run("sensingVideoFindColor \"#ff0000\" 10", box);
    EXPECT_EQ(text("(sensingVideoLastColorCenterX)", box), "-200");
    feed(engine::kBlack);
    // 16711680 is 0xFF0000, the same red as a number.
    run("sensingVideoFindColor 16711680 (/ 0 0)", box);
    EXPECT_EQ(text("(sensingVideoLastColorCenterX)", box), "-200");
}

TEST_F(VideoBlocksTest, CalibratingShowsOnlyTheCalibratorUntilItHasAColour) {
    VexlorI18N::setLanguage("en");
    Sprite* hero = addBox("Hero", {0, 0}, {20, 20}, kRed);
    declare("picked", "");
    // The line lies at a height of 100, which is row 50 of the canvas, so it would cross the point
    // (300, 50) checked below.
    run("penSetColor 255; penSetSize 20; penDrawLine -190 100 190 100", hero);
    start("start; looksVideoGetColor $picked; set done yes", hero);
    runFrames(2);

    Sprite* calibrator = Sprite::getSpriteByName("$$$.videoCalibrator");
    ASSERT_NE(calibrator, nullptr);
    EXPECT_FALSE(stage().getBackgroundLayer()->isVisible());
    EXPECT_FALSE(stage().getTileLayer()->isVisible());
    // Checked with an assertion that ends the test, because the next line reads the first child.
    ASSERT_EQ(stage().getActorsLayer()->getChildren().size(), 1u);
    EXPECT_EQ(stage().getActorsLayer()->getChildren()[0], calibrator->getSpriteObj());
    // Where the pen's line would be, clear of the calibrator's bubble.
    EXPECT_THAT(canvasAt({300, 50}), IsColor(kGround));
    EXPECT_TRUE(runtime().isRunning());

    // Setting this variable by hand stands for the user's choice; the waiting block takes the
    // colour from it and lets the program go on.
    calibrator->getVariables().set("$$$.videoColor", "#12AB34");
    finish();
    EXPECT_EQ(text("$picked"), "#12AB34");
    EXPECT_EQ(text("$done", hero), "yes");
    EXPECT_EQ(Sprite::getSpriteByName("$$$.videoCalibrator"), nullptr);
    EXPECT_TRUE(stage().getBackgroundLayer()->isVisible());
    EXPECT_TRUE(stage().getTileLayer()->isVisible());
    ASSERT_EQ(stage().getActorsLayer()->getChildren().size(), 1u);
    // The hero has to be back in the layer once the calibrator is gone.
    EXPECT_EQ(stage().getActorsLayer()->getChildren()[0], hero->getSpriteObj());

    // Without a variable there is nothing to calibrate.
    run("looksVideoGetColor \"\"", hero);
    EXPECT_EQ(Sprite::getSpriteByName("$$$.videoCalibrator"), nullptr);
}

TEST_F(VideoBlocksTest, TheCalibratorTakesTheColourWhereTheUserTaps) {
    VexlorI18N::setLanguage("en");
    Sprite* hero = addBox("Hero", {0, 0}, {20, 20}, kRed);
    declare("picked", "");
    runtime().setPlaying(true);
    start("start; looksVideoGetColor $picked", hero);
    frames(2);
    // The calibrator has turned the camera on.
    feed(Color(0x12, 0xAB, 0x34));
    ASSERT_NE(Sprite::getSpriteByName("$$$.videoCalibrator"), nullptr);
    EXPECT_EQ(text("$picked"), "");

    // The frame has one colour throughout, so the exact spot does not matter as long as the tap
    // reaches the calibrator.
    tap(stage().stageToScene({100, 100}));
    waitUntil([] { return !runtime().isRunning(); }, "the end of the calibration");
    EXPECT_EQ(text("$picked"), "#12AB34");
    EXPECT_EQ(Sprite::getSpriteByName("$$$.videoCalibrator"), nullptr);
}

TEST_F(VideoBlocksTest, AScreenshotFliesIntoTheCornerAndLeavesNoFile) {
    addBox("Hero", {0, 0}, {20, 20}, kRed);
    const size_t before = stage().getChildren().size();
    run("looksTakeScreenshot");
    EXPECT_EQ(stage().getChildren().size(), before + 1);
    // The temporary picture has to be gone as soon as the block has run, not only after the
    // animation.
    EXPECT_FALSE(Utils::fileExists(data::CppUtil::getUserDataDir() + "tmpscreenshot.png"));
    seconds(0.5);
    EXPECT_EQ(stage().getChildren().size(), before + 1);
    // The flying picture is still there after half a second and has removed itself by 1.1 seconds.
    seconds(0.6);
    EXPECT_EQ(stage().getChildren().size(), before);
}

}
}
