// The sample projects that the app ships, each read from the built content and played on a shown stage.

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "runtime/format/Serialize.h"
#include "runtime/stage/SpriteObj.h"
#include "tests/runtime/support/StageTest.h"

namespace runtime {
namespace {

using engine::Color;
using engine::Point;

class SampleProjectsTest : public test::StageTest {
protected:
    SampleProjectsTest() : StageTest(test::Device::Tablet, {1024, 768}) {}

    /// Reads the sample as the app opens a project, and shows its stage in the whole window.
    void open(std::string_view name) {
        // As a copy is opened: in the project's own folder.
        const std::string sample =
            engine::FileUtils::sharedInstance()->getPackagePath() + "samples/" + std::string(name) + "/";
        std::filesystem::copy(sample, runtime().getProjectPath(), std::filesystem::copy_options::recursive);
        ASSERT_TRUE(Serialize::deserializeFile(runtime().getProjectPath() + "index.json", {}));
        stage().setViewportSize(winSize());
        showStage();
        frames(1);
    }

    static Sprite* actor(std::string_view label) { return runtime().getSpriteByName(label); }
    static double number(std::string_view expression, Sprite* actor) { return evaluate(expression, actor).getDouble(); }
    static Point place(Sprite* actor) {
        return {number("(motionXPosition)", actor), number("(motionYPosition)", actor)};
    }
    static BlockValue variable(std::string_view name) { return background()->getVariables().get(std::string(name)); }
    /// Where a point in block coordinates, from the middle of the canvas, is in the scene.
    static Point onScreen(Point block) { return stage().stageToScene(block + Point(512, 384)); }
    static int instanceCount() { return runtime().getSpriteCount(); }
};

TEST_F(SampleProjectsTest, ATapOnThePlatformerFrogStartsItsTouchScript) {
    open("platformer");
    Sprite* frog = actor("Frog");
    Sprite* star = actor("Star");
    ASSERT_TRUE(frog && star);
    declareList("log");
    load("spriteTrigger; listAdd frog log", frog);
    load("spriteTrigger; listAdd star log", star);
    runtime().startScripts();
    const auto tapEach = [&] {
        for (Sprite* each : {frog, star}) {
            const SpriteObj& node = *each->getSpriteObj();
            tap(stage().stageToScene({node.spriteGetPositionX(), node.spriteGetPositionY()}));
        }
    };
    seconds(2);
    tapEach();
    EXPECT_EQ(text("@log"), "frog star") << "standing";
    // Running left, and in the air.
    declareList("log");
    runtime().triggerKey("left arrow");
    frames(10);
    runtime().triggerKey("up arrow");
    frames(5);
    tapEach();
    EXPECT_EQ(text("@log"), "frog star") << "running and jumping";
}

TEST_F(SampleProjectsTest, ThePlatformerFrogLandsOnTheJungleTilesAndRunsAndJumpsWithTheArrows) {
    open("platformer");
    Sprite* frog = actor("Frog");
    ASSERT_NE(frog, nullptr);
    runtime().startScripts();
    seconds(3);
    EXPECT_EQ(variable("landed on").getString(), "jungle tiles");
    const Point landed = place(frog);
    // It stands on the ground row, which is the bottom one of the map.
    EXPECT_NEAR(landed.y, -256 + 45, 3);
    shot("landed");

    // Tilting right, then up, as the arrow keys do on a computer.
    runtime().triggerKey("right arrow");
    frames(2);
    runtime().triggerKey("up arrow");
    frames(20);
    EXPECT_GT(place(frog).y, landed.y + 40) << "up makes it jump";
    EXPECT_GT(place(frog).x, landed.x);
    seconds(3);
    EXPECT_NEAR(place(frog).y, landed.y, 100) << "and it comes down again";
}

TEST_F(SampleProjectsTest, TheCatchGameDropsApplesAsClonesAndTheBasketScores) {
    open("catch");
    const int before = instanceCount();
    runtime().startScripts();
    seconds(2);
    EXPECT_GT(instanceCount(), before + 1) << "apples keep coming";

    // Hold the finger under the lowest apple: the basket follows it and catches it.
    Sprite* lowest = nullptr;
    for (Sprite* each : runtime().getSprites()) {
        const bool isFallingApple =
            each->getLabel().starts_with("Apple") && each->getSpriteObj() && each->getSpriteObj()->spriteIsVisible();
        if (isFallingApple && (!lowest || place(each).y < place(lowest).y)) lowest = each;
    }
    ASSERT_NE(lowest, nullptr);
    const double x = place(lowest).x;
    press(onScreen({x, -300}));
    frames(3);
    EXPECT_NEAR(place(actor("Basket")).x, x, 2);
    seconds(3);
    release();
    EXPECT_GE(variable("score").getDouble(), 1);
    shot("catching");
}

TEST_F(SampleProjectsTest, ThePenSpiralDrawsInManyColoursAroundTheMiddle) {
    open("spiral");
    std::vector<Point> grid;
    for (int y = -300; y <= 300; y += 20) {
        for (int x = -300; x <= 300; x += 20) grid.emplace_back(x, y);
    }
    for (Point& point : grid) point = onScreen(point);
    const std::vector<Color> before = pixelsAt(grid);

    runtime().startScripts();
    seconds(8);
    EXPECT_EQ(number("$step", actor("Turtle")), 180);
    frames(1);
    int changed = 0;
    std::set<int> hues;
    const std::vector<Color> after = pixelsAt(grid);
    for (size_t i = 0; i < grid.size(); ++i) {
        const Color now = after[i];
        if (now == before[i]) continue;
        ++changed;
        // A coarse hue: which channel is strongest, and which is weakest.
        const int channels[] = {now.r, now.g, now.b};
        hues.insert(static_cast<int>(std::max_element(channels, channels + 3) - channels) * 3 +
                    static_cast<int>(std::min_element(channels, channels + 3) - channels));
    }
    EXPECT_GT(changed, 60) << "the spiral covers much of the middle";
    EXPECT_GE(hues.size(), 4u) << "in a rainbow";
    shot("spiral");
}

TEST_F(SampleProjectsTest, TheStoryTakesTurnsAndEndsWithAGameOfTag) {
    open("story");
    runtime().startScripts();
    seconds(1.5);
    EXPECT_EQ(actor("Cat")->getText(), "Hi! I'm Mia. Who are you?");
    EXPECT_NEAR(place(actor("Cat")).x, -160, 1);
    shot("mia");
    seconds(2);
    EXPECT_EQ(actor("Fox")->getText(), "I'm Rex the fox. Nice to meet you!");
    EXPECT_EQ(actor("Cat")->getText(), "");
    shot("rex");
    seconds(3);
    EXPECT_EQ(actor("Cat")->getText(), "Let's play tag!");
    seconds(5);
    EXPECT_EQ(finish(), 0);
    EXPECT_NEAR(place(actor("Cat")).x, -160, 1);
    EXPECT_NEAR(place(actor("Fox")).x, 380, 1);
}

TEST_F(SampleProjectsTest, TheTunePlaysEveryNoteAudiblyAndTheStarChangesColour) {
    open("tune");
    runtime().startScripts();
    frames(30);
    EXPECT_GT(loudness(), 0.01f);
    EXPECT_GE(variable("notes played").getDouble(), 1);
    // 16 beats at 120 a minute.
    seconds(9);
    EXPECT_EQ(variable("notes played").getDouble(), 14);
    EXPECT_EQ(actor("Piano")->getText(), "Tap the piano to play it again!");
    shot("tune");
}

}
}
