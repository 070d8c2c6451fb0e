// The templates of the workshop and the sample projects, each read from the built content and played by a finger on
// a shown stage, at tablet and at phone size, as a child plays them.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/FileUtils.h"
#include "runtime/format/Serialize.h"
#include "runtime/stage/SpriteObj.h"
#include "tests/runtime/support/StageTest.h"

namespace runtime {
namespace {

using engine::Point;
namespace fs = std::filesystem;

/// Half the stage: the middle of every shown actor stays inside.
constexpr double kHalfWidth = 512;
constexpr double kHalfHeight = 384;

fs::path offers() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "service-content/projects/offers";
}

fs::path samples() {
    return fs::path(engine::FileUtils::sharedInstance()->getPackagePath()) / "samples";
}

class TemplatesPlayTest : public test::StageTest, public testing::WithParamInterface<test::Device> {
protected:
    TemplatesPlayTest() : StageTest(GetParam(), {1024, 768}) {}

    void open(const fs::path& folder) {
        fs::copy(folder, runtime().getProjectPath(), fs::copy_options::recursive);
        ASSERT_TRUE(Serialize::deserializeFile(runtime().getProjectPath() + "index.json", {}));
        stage().setViewportSize(winSize());
        if (!stage().getParent()) showStage();
        frames(1);
        // As the player runs it: touches go to the scripts, and not to the editing of actors.
        runtime().setPlaying(true);
        runtime().startScripts();
    }

    static Sprite* actor(std::string_view label) { return runtime().getSpriteByName(label); }
    static double number(std::string_view expression, Sprite* actor) { return evaluate(expression, actor).getDouble(); }
    static Point place(Sprite* actor) {
        return {number("(motionXPosition)", actor), number("(motionYPosition)", actor)};
    }
    static double variable(std::string_view name) {
        return background()->getVariables().get(std::string(name)).getDouble();
    }
    static Point onScreen(Point block) { return stage().stageToScene(block + Point(512, 384)); }
    /// The place of the actor's node among those that the stage draws, after the frame's sorting: the later in front.
    static long drawnAt(Sprite* actor) {
        const engine::Node& node = nodeOf(actor);
        const auto& drawn = node.getParent()->getChildren();
        return std::find_if(drawn.begin(), drawn.end(), [&](const auto& each) { return each.get() == &node; }) -
               drawn.begin();
    }
    /// What the stage's own bubble at the top says.
    static std::string banner() { return background()->getText(); }

    /// Every shown actor, clones too, has its middle on the stage.
    static void expectAllOnStage(std::string_view when) {
        for (Sprite* each : runtime().getSprites()) {
            if (!each->getSpriteObj() || !each->getSpriteObj()->spriteIsVisible()) continue;
            const Point at = place(each);
            EXPECT_LE(std::abs(at.x), kHalfWidth) << each->getLabel() << " " << when;
            EXPECT_LE(std::abs(at.y), kHalfHeight) << each->getLabel() << " " << when;
        }
    }

    /// Holds a finger below `falling` while it falls, or away from it, until `done` or the time is up.
    void follow(Sprite* falling, double rowY, bool away, double patience, const std::function<bool()>& done) {
        press(onScreen({0, rowY}));
        for (double waited = 0; waited < patience && !done(); waited += 0.1) {
            const double x = place(falling).x;
            moveTo(onScreen({away ? (x > 0 ? x - 450 : x + 450) : x, rowY}));
            seconds(0.1);
            expectAllOnStage("while the finger moves");
        }
        release();
    }
};

TEST_P(TemplatesPlayTest, CatchTheStarIsPlayedToItsEndByAFingerAndShowsItsScore) {
    open(offers() / "catch-the-star");
    Sprite* vex = actor("Vex");
    Sprite* star = actor("Star");
    ASSERT_TRUE(vex && star);
    seconds(0.5);
    EXPECT_EQ(banner(), "Stars: 0");
    EXPECT_GT(drawnAt(star), drawnAt(vex)) << "the star falls in front of Vex";

    // A finger on the far right: Vex slides there and stops with all of it on the stage.
    press(onScreen({500, -260}));
    seconds(2);
    release();
    EXPECT_NEAR(place(vex).x, 430, 1);

    follow(star, -260, false, 90, [] { return variable("score") >= 10; });
    seconds(0.5);
    EXPECT_EQ(variable("score"), 10);
    EXPECT_EQ(banner(), "Stars: 10");
    EXPECT_EQ(vex->getText(), "You caught 10 stars!");
    shot("won");
}

TEST_P(TemplatesPlayTest, CatchTheStarMovesWithATiltOrAKeyAndStaysOnTheStage) {
    open(offers() / "catch-the-star");
    Sprite* vex = actor("Vex");
    ASSERT_NE(vex, nullptr);
    seconds(0.5);
    // A short press moves it a little.
    const double start = place(vex).x;
    runtime().triggerKeyDown("left arrow");
    frames(3);
    runtime().triggerKeyUp("left arrow");
    frames(3);
    EXPECT_LT(place(vex).x, start);
    EXPECT_GT(place(vex).x, start - 60);
    // Held, it goes to the edge and no further.
    runtime().triggerKeyDown("left arrow");
    seconds(4);
    EXPECT_NEAR(place(vex).x, -430, 1);
    runtime().triggerKeyUp("left arrow");
    runtime().triggerKeyDown("right arrow");
    seconds(4);
    EXPECT_NEAR(place(vex).x, 430, 1);
}

TEST_P(TemplatesPlayTest, DodgeTheRocksEndsInAWinForAFingerThatKeepsAwayAndInGameOverForOneThatDoesNot) {
    open(offers() / "dodge-the-rocks");
    Sprite* rock = actor("Rock");
    ASSERT_TRUE(rock && actor("Rover"));
    seconds(0.5);
    EXPECT_EQ(banner(), "Dodged: 0   Lives: 3");
    follow(rock, -270, false, 60, [] { return variable("lives") == 0; });
    seconds(0.5);
    EXPECT_EQ(actor("Rover")->getText().rfind("Game over! You dodged ", 0), 0u) << actor("Rover")->getText();

    runtime().stopScripts();
    runtime().startScripts();
    follow(rock, -270, true, 60, [] { return variable("dodged") >= 15; });
    seconds(0.5);
    EXPECT_EQ(variable("dodged"), 15);
    EXPECT_GT(variable("lives"), 0);
    EXPECT_EQ(actor("Rover")->getText(), "You dodged 15 rocks. You win!");
    EXPECT_EQ(banner(), "Dodged: 15   Lives: " + std::to_string(static_cast<int>(variable("lives"))));
}

TEST_P(TemplatesPlayTest, AppleCatchIsPlayedToItsEndByAFingerAndShowsItsScore) {
    open(samples() / "catch");
    seconds(1);
    EXPECT_EQ(banner(), "Caught: 0");
    // The lowest apple that falls, followed by the finger.
    press(onScreen({0, -300}));
    for (double waited = 0; waited < 90 && variable("score") < 20; waited += 0.1) {
        Sprite* lowest = nullptr;
        for (Sprite* each : runtime().getSprites()) {
            const bool falling = each->getLabel().starts_with("Apple") && each->getSpriteObj() &&
                                 each->getSpriteObj()->spriteIsVisible() && place(each).y > -250;
            if (falling && (!lowest || place(each).y < place(lowest).y)) lowest = each;
        }
        if (lowest) moveTo(onScreen({place(lowest).x, -300}));
        seconds(0.1);
        expectAllOnStage("while catching");
    }
    release();
    seconds(1);
    EXPECT_GE(variable("score"), 20);
    EXPECT_EQ(actor("Basket")->getText(), "20! What a catch!");
    shot("caught");
}

TEST_P(TemplatesPlayTest, JungleJumpRunsAndJumpsByTouchAndCountsItsStars) {
    open(samples() / "platformer");
    Sprite* frog = actor("Frog");
    ASSERT_NE(frog, nullptr);
    seconds(3);
    EXPECT_EQ(frog->getText(), "Stars: 0");
    // A tap above it jumps.
    const Point landed = place(frog);
    tap(onScreen({landed.x, landed.y + 250}));
    frames(15);
    EXPECT_GT(place(frog).y, landed.y + 40);
    seconds(2);

    // A finger held to its right runs it that way.
    press(onScreen({landed.x + 300, landed.y}));
    seconds(1);
    release();
    EXPECT_GT(place(frog).x, landed.x + 100);

    // Held at the right edge, it stays on the stage.
    press(onScreen({500, landed.y}));
    seconds(5);
    release();
    expectAllOnStage("held at the right edge");
}

/// Each template and sample, tapped on each of its actors and dragged across, keeps its actors on the stage.
TEST_P(TemplatesPlayTest, EveryTemplateAndSampleKeepsItsActorsOnTheStageWhileItIsPlayedByTouch) {
    std::vector<fs::path> projects;
    for (const auto& entry : fs::directory_iterator(offers()))
        if (entry.is_directory()) projects.push_back(entry.path());
    for (const auto& entry : fs::directory_iterator(samples()))
        if (entry.is_directory()) projects.push_back(entry.path());
    ASSERT_GE(projects.size(), 17u);
    // Actors that never stop moving never come to rest: the finger goes at once, as a child's does.
    setHurried(true);
    for (const fs::path& project : projects) {
        SCOPED_TRACE(project.filename().string());
        runtime().stopScripts();
        fs::remove_all(runtime().getProjectPath());
        fs::create_directories(runtime().getProjectPath());
        open(project);
        seconds(0.5);
        const std::vector<Sprite*> actors(runtime().getSprites().begin(), runtime().getSprites().end());
        for (Sprite* each : actors) {
            if (!each->getSpriteObj() || !each->getSpriteObj()->spriteIsVisible()) continue;
            tap(onScreen(place(each)));
        }
        drag(onScreen({-400, 0}), onScreen({400, -200}));
        seconds(2);
        expectAllOnStage("after taps and a drag");
        shot(project.filename().string());
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TemplatesPlayTest, testing::Values(test::Device::Tablet, test::Device::Phone),
                         [](const auto& info) { return info.param == test::Device::Tablet ? "Tablet" : "Phone"; });

}
}
