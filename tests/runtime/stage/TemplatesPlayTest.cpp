// The templates of the workshop and the sample projects, each read from the built content and played to its end by a
// finger on a shown stage, at tablet and at phone size, as a child plays them.

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

#include "engine/core/FileUtils.h"
#include "engine/scene/Director.h"
#include "runtime/format/Serialize.h"
#include "runtime/stage/DrawContext.h"
#include "runtime/stage/SpriteObj.h"
#include "tests/engine/support/ProcessorTime.h"
#include "tests/runtime/support/StageTest.h"

namespace runtime {
namespace {

using engine::Point;
using test::Device;
namespace fs = std::filesystem;

/// Half the stage: the middle of every shown actor stays inside.
constexpr double kHalfWidth = 512;
constexpr double kHalfHeight = 384;
/// What one project's play may cost, its shot included; the longest takes about two seconds. Each frame drawn at full
/// size would add some twenty milliseconds. The address sanitizer checks every access, which makes it several times
/// slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kMostProcessorSeconds = 40;
#else
constexpr double kMostProcessorSeconds = 8;
#endif

fs::path offers() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "service-content/projects/offers";
}

fs::path samples() {
    return fs::path(engine::FileUtils::sharedInstance()->getPackagePath()) / "samples";
}

/// A stage of 1024 by 768 that plays a project as the player does, with helpers for a child's finger.
class Player : public test::StageTest {
public:
    /// The software renderer takes some fifty times as long to draw a frame at full size as the runtime takes to run
    /// it, and the plays look at what the runtime holds: frames run as under a platform page that covers the app, and
    /// only a look draws one.
    explicit Player(Device device) : StageTest(device, {1024, 768}) {
        engine::Director::sharedInstance()->setDrawingOff(true);
    }
    ~Player() override { engine::Director::sharedInstance()->setDrawingOff(false); }

    void open(const fs::path& folder) {
        // The stage of the project before goes, as the player's viewer lets it go: left in the scene, it would still
        // be drawn, under the new one.
        stage().removeFromParent();
        fs::remove_all(runtime().getProjectPath());
        fs::copy(folder, runtime().getProjectPath(), fs::copy_options::recursive);
        ASSERT_TRUE(Serialize::deserializeFile(runtime().getProjectPath() + "index.json", {}));
        stage().setViewportSize(winSize());
        showStage();
        frames(1);
        // As the player runs it: touches go to the scripts, and not to the editing of actors.
        runtime().setPlaying(true);
        runtime().startScripts();
    }

    /// The actor that the project has by that name.
    static Sprite* actor(std::string_view label) {
        Sprite* found = runtime().getSpriteByName(label);
        if (!found) throw std::runtime_error(fmt::format("the project has no actor \"{}\"", label));
        return found;
    }
    static double number(std::string_view expression, Sprite* actor) { return evaluate(expression, actor).getDouble(); }
    static Point place(Sprite* actor) {
        return {number("(motionXPosition)", actor), number("(motionYPosition)", actor)};
    }
    static double variable(std::string_view name) {
        return background()->getVariables().get(std::string(name)).getDouble();
    }
    /// Block coordinates, from the middle with y up, on the screen.
    static Point onScreen(Point block) { return stage().stageToScene({block.x + kHalfWidth, kHalfHeight - block.y}); }
    static bool shown(Sprite* actor) { return actor->getSpriteObj() && actor->getSpriteObj()->spriteIsVisible(); }
    /// The place of the actor's node among those that the stage draws, after a frame's sorting: the later in front.
    static long drawnAt(Sprite* actor) {
        engine::Director::sharedInstance()->drawScene();
        const engine::Node& node = nodeOf(actor);
        const auto& drawn = node.getParent()->getChildren();
        return std::find_if(drawn.begin(), drawn.end(), [&](const auto& each) { return each.get() == &node; }) -
               drawn.begin();
    }
    /// How loud the sound is over the next moment of real time, from 0 to 1.
    float loudness() { return StageTest::loudness(); }
    static uint32_t penColor() { return stage().getDrawContext()->getPenColor(); }
    /// What the stage's own bubble at the top says.
    static std::string banner() { return background()->getText(); }

    /// Every shown actor, clones too, has its middle on the stage.
    static void expectAllOnStage(std::string_view when) {
        for (Sprite* each : runtime().getSprites()) {
            if (!shown(each)) continue;
            const Point at = place(each);
            EXPECT_LE(std::abs(at.x), kHalfWidth) << each->getLabel() << " " << when;
            EXPECT_LE(std::abs(at.y), kHalfHeight) << each->getLabel() << " " << when;
        }
    }

    /// Plays on for up to `duration` seconds of the app's clock, or until `done`, and says whether it came to that.
    /// The actors stay on the stage all the while.
    bool playFor(double duration, const std::function<bool()>& done = {}) {
        for (double played = 0; played < duration; played += 0.1) {
            if (done && done()) return true;
            seconds(0.1);
            expectAllOnStage("while it plays");
        }
        return done && done();
    }
    /// Plays on until `actor` says `text`.
    bool playUntilSays(Sprite* actor, std::string_view text, double duration) {
        return playFor(duration, [&] { return actor->getText() == text; });
    }
    void tapActor(Sprite* actor) { tap(onScreen(place(actor))); }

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

/// How a child plays one project, and to what end.
struct Play {
    friend void PrintTo(const Play& play, std::ostream* out) { *out << play.project; }

    std::string_view project;  ///< A template of the workshop, or "samples/" and a sample project.
    std::string_view touch;    ///< How it is played by touch.
    /// Plays it to its end, checking what it shows on the way, and gives what it says at the end.
    std::function<std::string(Player&)> play;
};

std::string catchTheStar(Player& p) {
    Sprite* vex = p.actor("Vex");
    Sprite* star = p.actor("Star");
    p.seconds(0.5);
    EXPECT_EQ(p.banner(), "Stars: 0");
    EXPECT_GT(p.drawnAt(star), p.drawnAt(vex)) << "the star falls in front of Vex";

    // A finger on the far right: Vex slides there and stops with all of it on the stage.
    p.press(p.onScreen({500, -260}));
    p.seconds(2);
    p.release();
    EXPECT_NEAR(p.place(vex).x, 430, 1);

    p.follow(star, -260, false, 90, [&] { return p.variable("score") >= 10; });
    p.seconds(0.5);
    EXPECT_EQ(p.variable("score"), 10);
    EXPECT_EQ(p.banner(), "Stars: 10");
    EXPECT_EQ(vex->getText(), "You caught 10 stars!");
    return vex->getText();
}

std::string dodgeTheRocks(Player& p) {
    Sprite* rock = p.actor("Rock");
    Sprite* rover = p.actor("Rover");
    p.seconds(0.5);
    EXPECT_EQ(p.banner(), "Dodged: 0   Lives: 3");
    p.follow(rock, -270, false, 60, [&] { return p.variable("lives") == 0; });
    p.seconds(0.5);
    EXPECT_EQ(rover->getText().rfind("Game over! You dodged ", 0), 0u) << rover->getText();

    p.runtime().stopScripts();
    p.runtime().startScripts();
    p.follow(rock, -270, true, 60, [&] { return p.variable("dodged") >= 15; });
    p.seconds(0.5);
    EXPECT_EQ(p.variable("dodged"), 15);
    EXPECT_GT(p.variable("lives"), 0);
    EXPECT_EQ(rover->getText(), "You dodged 15 rocks. You win!");
    EXPECT_EQ(p.banner(), "Dodged: 15   Lives: " + std::to_string(static_cast<int>(p.variable("lives"))));
    return rover->getText();
}

std::string appleCatch(Player& p) {
    p.seconds(1);
    EXPECT_EQ(p.banner(), "Caught: 0");
    // The lowest apple that falls, followed by the finger.
    p.press(p.onScreen({0, -300}));
    for (double waited = 0; waited < 90 && p.variable("score") < 20; waited += 0.1) {
        Sprite* lowest = nullptr;
        for (Sprite* each : p.runtime().getSprites()) {
            const bool falling = each->getLabel().starts_with("Apple") && p.shown(each) && p.place(each).y > -250;
            if (falling && (!lowest || p.place(each).y < p.place(lowest).y)) lowest = each;
        }
        if (lowest) p.moveTo(p.onScreen({p.place(lowest).x, -300}));
        p.seconds(0.1);
        p.expectAllOnStage("while catching");
    }
    p.release();
    p.seconds(1);
    EXPECT_GE(p.variable("score"), 20);
    EXPECT_EQ(p.banner(), "Caught: 20");
    EXPECT_EQ(p.actor("Basket")->getText(), "20! What a catch!");
    return p.actor("Basket")->getText();
}

std::string jungleJump(Player& p) {
    Sprite* frog = p.actor("Frog");
    Sprite* star = p.actor("Star");
    p.seconds(3);
    EXPECT_EQ(frog->getText(), "Stars: 0");
    // A tap above it jumps.
    const Point landed = p.place(frog);
    p.tap(p.onScreen({landed.x, landed.y + 250}));
    p.frames(15);
    EXPECT_GT(p.place(frog).y, landed.y + 40);
    p.seconds(2);

    // A finger held to its right runs it that way.
    p.press(p.onScreen({landed.x + 300, landed.y}));
    p.seconds(1);
    p.release();
    EXPECT_GT(p.place(frog).x, landed.x + 100);

    // Held at the right edge, it stays on the stage.
    p.press(p.onScreen({500, p.place(frog).y}));
    p.seconds(5);
    p.release();
    p.expectAllOnStage("held at the right edge");

    // Each star in turn: a finger held on the star's side of the frog, and a tap above it where the star is higher
    // or the way is blocked, as a child plays it.
    double blockedFor = 0;
    for (double played = 0; played < 120 && p.variable("stars") < 5; played += 0.1) {
        const Point from = p.place(frog);
        const Point to = p.place(star);
        const bool jumps = to.y > from.y + 40 || blockedFor >= 0.3;
        if (jumps) {
            p.tap(p.onScreen({from.x, from.y + 250}));
            blockedFor = 0;
        }
        // On the stage, off which a finger touches nothing.
        const double side = std::clamp<double>(from.x + (to.x > from.x ? 200 : -200), -500, 500);
        p.press(p.onScreen({side, from.y}));
        p.seconds(0.1);
        p.release();
        const bool stuck = std::abs(p.place(frog).x - from.x) < 2 && std::abs(to.x - from.x) > 30;
        blockedFor = stuck ? blockedFor + 0.1 : 0;
        p.expectAllOnStage("while the frog runs and jumps");
    }
    EXPECT_EQ(p.variable("stars"), 5);
    EXPECT_TRUE(p.playUntilSays(frog, "5 stars! You did it!", 2)) << frog->getText();
    EXPECT_FALSE(p.shown(star)) << "the last star is taken";
    return frog->getText();
}

/// A tap on each of its actors in turn: each says its line.
std::function<std::string(Player&)> tapToHear(std::vector<std::pair<std::string_view, std::string_view>> lines) {
    return [lines](Player& p) {
        p.playFor(2);
        std::string said;
        for (const auto& [label, line] : lines) {
            Sprite* each = p.actor(label);
            p.tapActor(each);
            EXPECT_TRUE(p.playUntilSays(each, line, 1)) << label << " says \"" << each->getText() << "\"";
            said = each->getText();
        }
        p.playFor(3);
        return said;
    };
}

std::string helloVex(Player& p) {
    Sprite* vex = p.actor("Vex");
    Sprite* cat = p.actor("Cat");
    p.seconds(0.5);
    EXPECT_EQ(vex->getText(), "Hi! I'm Vex.");
    EXPECT_TRUE(p.playUntilSays(vex, "Tap the cat!", 3));
    p.tapActor(cat);
    EXPECT_TRUE(p.playUntilSays(cat, "Meow! Nice to meet you.", 1));
    const std::string end = cat->getText();
    EXPECT_TRUE(p.playUntilSays(cat, "", 3)) << "the cat's bubble goes";
    return end;
}

std::string moonTrip(Player& p) {
    Sprite* rocket = p.actor("Rocket");
    p.seconds(0.5);
    EXPECT_EQ(rocket->getText(), "3, 2, 1...");
    EXPECT_TRUE(p.playUntilSays(rocket, "We made it to the Moon!", 7));
    EXPECT_NEAR(p.place(rocket).x, 250, 1);
    EXPECT_NEAR(p.place(rocket).y, 200, 1);
    EXPECT_TRUE(p.playUntilSays(rocket, "Tap me to fly again!", 4));
    const std::string end = rocket->getText();
    p.tapActor(rocket);
    EXPECT_TRUE(p.playUntilSays(rocket, "3, 2, 1...", 1)) << "it flies again";
    EXPECT_NEAR(p.place(rocket).x, -300, 1);
    return end;
}

std::string treasureHunt(Player& p) {
    Sprite* chest = p.actor("Chest");
    p.seconds(0.5);
    EXPECT_EQ(p.banner(), "Treasures found: 0");
    for (int found = 1; found <= 5; ++found) {
        p.tapActor(chest);
        p.seconds(0.3);
        EXPECT_EQ(p.banner(), fmt::format("Treasures found: {}", found));
        p.playFor(1.5);
    }
    EXPECT_EQ(chest->getText(), "You found all 5 treasures!");
    p.tapActor(chest);
    p.seconds(0.5);
    EXPECT_EQ(p.banner(), "Treasures found: 5") << "the hunt is over";
    return chest->getText();
}

std::string spinArt(Player& p) {
    Sprite* brush = p.actor("Brush");
    p.playFor(1);
    // Dragged, it draws its loops where the finger leaves it.
    p.drag(p.onScreen(p.place(brush)), p.onScreen({250, 150}));
    p.playFor(2);
    EXPECT_LT((p.place(brush) - Point(250, 150)).length(), 120);
    const uint32_t color = p.penColor();
    p.tap(p.onScreen({-300, -250}));
    p.playFor(3);
    EXPECT_NE(p.penColor(), color) << "a tap on the stage gives the next colour";
    return "no end: it draws its loops until it is stopped";
}

std::string spinningFlower(Player& p) {
    Sprite* flower = p.actor("Blossom");
    const std::string said = tapToHear({{"Blossom", "Spin, spin!"}})(p);
    EXPECT_NEAR(p.number("(looksSize)", flower), 101, 1.5);
    return said;
}

std::string drumPad(Player& p) {
    Sprite* drum = p.actor("Drum");
    Sprite* trumpet = p.actor("Trumpet");
    for (Sprite* each : {drum, trumpet, drum}) {
        EXPECT_LT(p.loudness(), 0.01f) << "silence before the tap";
        p.press(p.onScreen(p.place(each)));
        p.frames(2);
        EXPECT_GT(p.loudness(), 0.01f) << each->getLabel() << " is heard";
        p.release();
        p.playFor(1.5);
    }
    EXPECT_EQ(p.number("(looksSize)", drum), 100) << "the drum is its own size again after its beat";
    return "no end: each tap plays a note";
}

std::string birdSong(Player& p) {
    Sprite* bird = p.actor("Bird");
    p.playFor(1);
    EXPECT_GT(p.loudness(), 0.01f) << "it sings";
    const double perch = p.place(bird).y;
    p.tapActor(bird);
    EXPECT_TRUE(p.playUntilSays(bird, "Tweet!", 0.5));
    EXPECT_TRUE(p.playFor(1.5, [&] { return p.place(bird).y > perch + 20; })) << "it hops when it has sung";
    p.playFor(1);
    EXPECT_EQ(p.place(bird).y, perch);
    return "no end: it sings on, and says \"Tweet!\" when tapped";
}

std::string bouncingBall(Player& p) {
    Sprite* ball = p.actor("Ball");
    std::set<int> columns;
    p.playFor(10, [&] {
        columns.insert(static_cast<int>(p.place(ball).x + kHalfWidth) / 128);
        return false;
    });
    EXPECT_GE(columns.size(), 6u) << "it bounces about the stage";
    p.tapActor(ball);
    EXPECT_TRUE(p.playUntilSays(ball, "Boing!", 0.5));
    p.playFor(2);
    return "no end: it bounces on, and says \"Boing!\" when tapped";
}

std::string bouncyBasketball(Player& p) {
    Sprite* ball = p.actor("Ball");
    const auto highestIn = [&](double duration) {
        double highest = -kHalfHeight;
        p.playFor(duration, [&] {
            highest = std::max<double>(highest, p.place(ball).y);
            return false;
        });
        return highest;
    };
    p.playFor(4);
    // Its bounces die down, and a tap throws it higher than the last of them.
    const double bounce = highestIn(2);
    EXPECT_LT(bounce, 100) << "it falls and bounces lower each time";
    p.tapActor(ball);
    EXPECT_GT(highestIn(2), bounce + 100) << "a tap throws it up";
    p.playFor(4);
    return "no end: a tap throws it up again";
}

std::string danceWithVex(Player& p) {
    Sprite* vex = p.actor("Vex");
    EXPECT_TRUE(p.playUntilSays(vex, "Let's dance!", 0.5));
    p.playFor(3);
    p.tapActor(vex);
    EXPECT_EQ(p.number("(looksSize)", vex), 120);
    p.playFor(1);
    EXPECT_EQ(p.number("(looksSize)", vex), 100);
    return "no end: it dances on, and grows for a moment when tapped";
}

std::string tune(Player& p) {
    Sprite* piano = p.actor("Piano");
    EXPECT_TRUE(p.playUntilSays(piano, "Tap the piano to play it again!", 20));
    EXPECT_EQ(p.variable("notes played"), 14);
    const std::string end = piano->getText();
    p.tapActor(piano);
    p.playFor(1);
    EXPECT_LT(p.variable("notes played"), 4) << "it plays again from the start";
    return end;
}

std::string spiral(Player& p) {
    Sprite* turtle = p.actor("Turtle");
    EXPECT_TRUE(p.playUntilSays(turtle, "Ta-da! Tap me to draw it again.", 20));
    const std::string end = turtle->getText();
    EXPECT_TRUE(p.playUntilSays(turtle, "", 3));
    // It draws the whole spiral again within the frame of the tap.
    p.tapActor(turtle);
    EXPECT_TRUE(p.playUntilSays(turtle, end, 0.5)) << "it draws again";
    EXPECT_EQ(p.number("$step", turtle), 180);
    return end;
}

std::string story(Player& p) {
    Sprite* cat = p.actor("Cat");
    Sprite* fox = p.actor("Fox");
    EXPECT_TRUE(p.playUntilSays(cat, "Hi! I'm Mia. Who are you?", 2));
    EXPECT_TRUE(p.playUntilSays(fox, "I'm Rex the fox. Nice to meet you!", 3));
    EXPECT_TRUE(p.playUntilSays(cat, "Let's play tag!", 4));
    // The game of tag, three times across and back.
    p.playFor(6);
    EXPECT_NEAR(p.place(cat).x, -160, 1);
    EXPECT_NEAR(p.place(fox).x, 380, 1);
    p.tapActor(fox);
    EXPECT_TRUE(p.playUntilSays(fox, "You can't catch me!", 0.5));
    return "a game of tag, and Rex says \"You can't catch me!\" when tapped";
}

/// Nothing to touch yet: the tutorial has the child build the script that plays.
std::string tutorial(Player& p) {
    p.playFor(1);
    for (Sprite* each : std::vector<Sprite*>(p.runtime().getSprites().begin(), p.runtime().getSprites().end()))
        p.tapActor(each);
    p.playFor(2);
    return "its step tutorial builds the script that plays";
}

std::string rainbowBrush(Player& p) {
    Sprite* brush = p.actor("Brush");
    p.playFor(2);
    p.tapActor(brush);
    const Point tapped = p.place(brush);
    p.playFor(0.5);
    EXPECT_GT((p.place(brush) - tapped).length(), 50) << "it paints on";
    return "no end: it paints on until it is stopped";
}

std::string starPainter(Player& p) {
    p.playFor(3);
    const uint32_t color = p.penColor();
    p.tap(p.onScreen({300, -300}));
    p.playFor(3);
    EXPECT_NE(p.penColor(), color) << "a tap on the stage gives the next colour";
    return "no end: it draws its star over and over";
}

const std::vector<Play>& plays() {
    static const std::vector<Play> table = {
        {"catch-the-star", "a finger held below the star slides Vex under it", catchTheStar},
        {"dodge-the-rocks", "a finger held away from the rock steers the rover", dodgeTheRocks},
        {"hello-vex", "a tap on the cat", helloVex},
        {"moon-trip", "a tap on the rocket flies it again", moonTrip},
        {"spin-art", "a drag moves the brush, a tap on the stage changes its colour", spinArt},
        {"spinning-flower", "a tap on the flower", spinningFlower},
        {"drum-pad", "a tap on the drum or the trumpet plays it", drumPad},
        {"bird-song", "a tap on the bird", birdSong},
        {"dancing-vex", "a tap on Vex", tapToHear({{"Vex", "Dance with me!"}})},
        {"rainbow-brush", "a tap on the brush wipes its drawing", rainbowBrush},
        {"bouncing-ball", "a tap on the ball", bouncingBall},
        {"bouncy-basketball", "a tap on the ball throws it up", bouncyBasketball},
        {"hoc-dance-with-vex", "a tap on Vex makes it bigger for a moment", danceWithVex},
        {"hoc-pop-the-balloon", "a tap on the balloon pops it", tapToHear({{"Balloon", "Pop!"}})},
        {"hoc-star-painter", "a tap on the stage changes the pencil's colour", starPainter},
        {"robot-steps", "taps on its actors", tutorial},
        {"say-hello", "taps on its actors", tutorial},
        {"treasure-hunt", "a tap on the treasure, wherever it hides", treasureHunt},
        {"samples/platformer", "a finger held beside the frog runs it, a tap above it jumps", jungleJump},
        {"samples/catch", "a finger held below the apple slides the basket under it", appleCatch},
        {"samples/spiral", "a tap on the turtle draws the spiral again", spiral},
        {"samples/story", "a tap on the fox", story},
        {"samples/tune", "a tap on the piano plays the song again", tune},
    };
    return table;
}

fs::path folderOf(std::string_view project) {
    return project.starts_with("samples/") ? samples() / project.substr(8) : offers() / project;
}

class TemplatesPlayToItsEndTest : public Player, public testing::WithParamInterface<std::tuple<Play, Device>> {
protected:
    TemplatesPlayToItsEndTest() : Player(std::get<1>(GetParam())) {}
};

TEST_P(TemplatesPlayToItsEndTest, ByTouchWithItsActorsOnTheStage) {
    const auto& [play, device] = GetParam();
    const auto start = test::processorTime();
    open(folderOf(play.project));
    const std::string end = play.play(*this);
    expectAllOnStage("at the end");
    shot("end");
    const double cost = (test::processorTime() - start).count();
    // An emulator that runs a program built for another processor takes several instructions for each of its own.
    const double most = kMostProcessorSeconds * (std::getenv("VEXLOR_TEST_EMULATOR") ? 10 : 1);
    EXPECT_LT(cost, most) << "seconds of processor time";
    std::printf("%s at %s size: %s; %s; %.1f s of processor time\n", std::string(play.project).c_str(),
                device == Device::Tablet ? "tablet" : "phone", std::string(play.touch).c_str(), end.c_str(), cost);
}

std::string nameOf(const testing::TestParamInfo<std::tuple<Play, Device>>& info) {
    std::string name(std::get<0>(info.param).project);
    std::ranges::replace_if(
        name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name + (std::get<1>(info.param) == Device::Tablet ? "_Tablet" : "_Phone");
}

INSTANTIATE_TEST_SUITE_P(Each, TemplatesPlayToItsEndTest,
                         testing::Combine(testing::ValuesIn(plays()), test::kBothDevices), nameOf);

class TemplatesPlayTest : public test::OnBothDevices<Player> {};

/// A template or sample that the table does not know has never been played.
TEST_P(TemplatesPlayTest, TheTablePlaysEveryTemplateAndSample) {
    std::set<std::string> played;
    for (const Play& each : plays()) played.insert(std::string(each.project));
    for (const auto& [folder, prefix] : {std::pair(offers(), ""), {samples(), "samples/"}}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = prefix + entry.path().filename().string();
            if (entry.is_directory()) {
                EXPECT_TRUE(played.contains(name)) << name;
            }
        }
    }
    EXPECT_GE(played.size(), 23u);
}

TEST_P(TemplatesPlayTest, CatchTheStarMovesWithATiltOrAKeyAndStaysOnTheStage) {
    open(offers() / "catch-the-star");
    Sprite* vex = actor("Vex");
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
        open(project);
        seconds(0.5);
        const std::vector<Sprite*> actors(runtime().getSprites().begin(), runtime().getSprites().end());
        for (Sprite* each : actors) {
            if (shown(each)) tap(onScreen(place(each)));
        }
        drag(onScreen({-400, 0}), onScreen({400, -200}));
        seconds(2);
        expectAllOnStage("after taps and a drag");
        shot(project.filename().string());
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TemplatesPlayTest, test::kBothDevices, test::deviceName);

}
}
