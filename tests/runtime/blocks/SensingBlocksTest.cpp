/*
 * Runs sensing blocks on a small stage and compares their answers with geometry, colours, prompts
 * and clock times worked out by hand. Actors are placed from the top left corner, while blocks
 * count from the centre with y upwards, so on the 400 by 300 canvas the place 250, 100 reads as
 * 50, 50. A script belongs to an actor, or to the stage when none is given, and several blocks
 * answer differently for the two. The prompt tests swap in a message box that records its calls.
 */
#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "runtime/blocks/SensingBlocks.h"
#include "runtime/model/StepInfo.h"
#include "runtime/physics/Physics.h"
#include "runtime/scheduler/Args.h"
#include "runtime/stage/ActorsLayer.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/StageMessageBox.h"
#include "tests/runtime/support/StageTest.h"

namespace runtime {
namespace {

using engine::Color;
using testing::ElementsAre;

constexpr Color kRed = Color::rgb(0xFF0000);
constexpr Color kBlue = Color::rgb(0x0000FF);
constexpr Color kGreen = Color::rgb(0x00FF00);

class SensingBlocksTest : public test::StageTest {
protected:
    // A disc of radius 20 with clear corners, so two of them overlap when their centres are less
    // than 40 apart.
    Sprite* addDisc(std::string_view label, engine::Point place, Color color = kRed) {
        return addActor(label, {40, 40}, color, place, Shape::Disc);
    }
};

TEST_F(SensingBlocksTest, ActorsTouchWhereBothAreOpaque) {
    Sprite* a = addDisc("a", {100, 100});
    Sprite* b = addDisc("b", {133, 133});
    // Their boxes overlap in corners that the discs leave clear.
    ASSERT_TRUE(nodeOf(a).spriteGetBounds().intersects(nodeOf(b).spriteGetBounds()));
    // The centres are 33 apart each way, about 46.7 in a straight line and so beyond 40, though
    // the boxes share a 7 by 7 corner.
    EXPECT_FALSE(spriteTouching(nodeOf(a), nodeOf(b)));
    expectTexts({{"(sensingTouchingSprite b)", "false"},
                 {"(sensingTouchingSprite any)", "false"},
                 {"(sensingTouchedActorName)", ""}},
                a);

    nodeOf(b).spriteSetPosition(130, 100);
    expectTexts({{"(sensingTouchingSprite b)", "true"},
                 {"(sensingTouchingSprite any)", "true"},
                 {"(sensingTouchedActorName)", "b"},
                 {"(sensingTouchingSprite nobody)", "false"}},
                a);
    EXPECT_TRUE(spriteTouching(nodeOf(b), nodeOf(a)));

    nodeOf(b).spriteHide();
    EXPECT_EQ(text("(sensingTouchingSprite b)", a), "false");
    EXPECT_EQ(text("(sensingTouchingSprite a)"), "false") << "the stage has no node";
}

TEST_F(SensingBlocksTest, APartOffTheCanvasTouchesNothing) {
    // Both reach past the left edge; only the parts on the canvas have pixels.
    Sprite* a = addDisc("a", {-5, 100});
    Sprite* b = addDisc("b", {-5, 115});
    EXPECT_TRUE(spriteTouching(nodeOf(a), nodeOf(b)));
    nodeOf(b).spriteSetPosition(-15, 140);
    EXPECT_FALSE(spriteTouching(nodeOf(a), nodeOf(b)));
}

TEST_F(SensingBlocksTest, TheFirstActorOfTheNameDecidesWhileClonesAreAskedFor) {
    Sprite* self = addDisc("self actor", {100, 100});
    Sprite* far = addDisc("rock", {300, 200});
    const engine::Ref<Sprite> clone = far->clone(false);
    nodeOf(clone).spriteSetPosition(110, 100);
    Sprite* namesake = addDisc("rock", {120, 100});
    namesake->setLabel("rock");

    // The plain question looks at one actor, the first named rock, which stands far off, although
    // the namesake 20 away does touch. The clone question accepts the clone 10 away.
    expectTexts({{"(sensingTouchingSprite rock)", "false"},
                 {"(sensingTouchingCloneOf rock)", "true"},
                 {"(sensingTouchingCloneOf any)", "true"},
                 {"(sensingTouchingSprite any)", "true"}},
                self);
    // Quoted: in a language with a numbering format the clone's name has a space.
    EXPECT_EQ(text(fmt::format("(sensingTouchingSprite \"{}\")", clone->getLabel()), self), "true");
    nodeOf(clone).spriteSetPosition(300, 100);
    EXPECT_EQ(text("(sensingTouchingCloneOf rock)", self), "true") << "the namesake";
    nodeOf(namesake).spriteSetPosition(300, 250);
    EXPECT_EQ(text("(sensingTouchingCloneOf rock)", self), "false");
}

TEST_F(SensingBlocksTest, EdgesAreTouchedByTheBoundsOfAShownActor) {
    Sprite* ball = addDisc("ball", {200, 150});
    // Moves the ball and gives one digit for each question in the order edge, left, right, top,
    // bottom, so 11000 means that the general question and the left edge say yes.
    const auto touching = [&](engine::Point place) {
        nodeOf(ball).spriteSetPosition(place.x, place.y);
        std::string result;
        for (const char* edge : {"edge", "left edge", "right edge", "top edge", "bottom edge"})
            result += text(fmt::format("(sensingTouchingSprite \"{}\")", edge), ball) == "true" ? "1" : "0";
        return result;
    };
    EXPECT_EQ(touching({200, 150}), "00000");
    EXPECT_EQ(touching({10, 150}), "11000");
    // The bounds reach 20 further than the place, to 415 and 315, and so pass the right and bottom
    // edges at once.
    EXPECT_EQ(touching({395, 295}), "10101");
    EXPECT_EQ(touching({200, 10}), "10010");
    nodeOf(ball).spriteHide();
    EXPECT_EQ(touching({10, 10}), "00000");
}

TEST_F(SensingBlocksTest, ColoursAreSeenOnTheRenderedStage) {
    // The floor covers y 200 to 300 and the wall x 300 to 400. The ball at y 150 ends at 170,
    // clear of both; at 190 it ends at 210, inside the floor.
    addActor("floor", {400, 100}, kRed, {200, 250});
    addActor("wall", {100, 300}, kBlue, {350, 150});
    Sprite* ball = addDisc("ball", {200, 150}, kGreen);
    const auto sees = [&](std::string_view source) { return text(source, ball); };

    EXPECT_EQ(sees("(sensingTouchingColor \"#FF0000\")"), "false");
    nodeOf(ball).spriteSetPosition(200, 190);
    EXPECT_EQ(sees("(sensingTouchingColor \"#FF0000\")"), "true");
    EXPECT_EQ(sees("(sensingTouchingColor \"#FC0404\")"), "true") << "the low bits do not count";
    EXPECT_EQ(sees("(sensingTouchingColor \"#0000FF\")"), "false");
    EXPECT_EQ(sees("(sensingTouchingColor 16711680)"), "true") << "a number is 0xRRGGBB";
    // The first colour is the actor's own and the second the one under it. The ball has no red
    // pixel, so red on red is false even though it stands on red.
    EXPECT_EQ(sees("(sensingSeeColor \"#00FF00\" \"#FF0000\")"), "true");
    EXPECT_EQ(sees("(sensingSeeColor \"#FF0000\" \"#FF0000\")"), "false");

    nodeOf(ball).spriteSetPosition(290, 150);
    EXPECT_EQ(sees("(sensingTouchingColor \"#0000FF\")"), "true");
    EXPECT_EQ(sees("(sensingTouchingColor \"#FF0000\")"), "false");
    EXPECT_TRUE(nodeOf(ball).spriteIsVisible()) << "hidden only while the stage under it is read";

    nodeOf(ball).spriteSetPosition(-100, -100);
    EXPECT_EQ(sees("(sensingTouchingColor \"#0000FF\")"), "false") << "off the canvas there are no pixels";
    EXPECT_EQ(text("(sensingTouchingColor \"#0000FF\")"), "false") << "nor for the stage";
}

TEST_F(SensingBlocksTest, ColoursAtTheTopOfTheCanvas) {
    // The ball reaches from y -5 to 35, so the area read is cut at the canvas edge. Rows read
    // upside down would come from the bottom, where no red is drawn.
    addActor("roof", {400, 20}, kRed, {200, 10});
    Sprite* ball = addDisc("ball", {200, 15}, kGreen);
    EXPECT_EQ(text("(sensingTouchingColor \"#FF0000\")", ball), "true");
}

// Notes which kind of prompt was opened and with what, then hands on to the base class, so that
// the prompt state and the waiting scripts go on as usual.
class RecordingBox : public StageMessageBox {
public:
    void fullScreenPrompt(std::string_view text, int seconds, bool showHint) override {
        calls.push_back(fmt::format("tap {} {} {}", text, seconds, showHint));
        StageMessageBox::fullScreenPrompt(text, seconds, showHint);
    }
    void promptChoices(const std::vector<std::string>& choices) override {
        calls.push_back(fmt::format("choose {}", fmt::join(choices, "|")));
        StageMessageBox::promptChoices(choices);
    }
    void promptInput() override {
        calls.emplace_back("type");
        StageMessageBox::promptInput();
    }

    // Shared by all boxes, because the stage gets its box through the factory. The list outlives a
    // test and must be cleared before each use.
    inline static std::vector<std::string> calls;
};

class AskTest : public SensingBlocksTest {
protected:
    AskTest() {
        // The factory has to be in place before the reset, since the box that the stage uses
        // afterwards comes from it.
        StageMessageBox::setFactory([] { return engine::create<RecordingBox>(); });
        RecordingBox::calls.clear();
        runtime().reset(true);
        stage().setCanvasSize({400, 300});
    }
    ~AskTest() override { StageMessageBox::setFactory({}); }

    static StageMessageBox& box() { return *stage().getMessageBox(); }
};

TEST_F(AskTest, EachScriptTakesTheAnswerToItsQuestion) {
    Sprite* cat = addDisc("cat", {100, 100});
    declare("greeting", "");
    declare("other", "");
    start("start; sensingAskAndWait \"What is your \" name; set greeting (sensingAnswer)", cat);
    runFrames(3);
    EXPECT_EQ(box().getPromptState(), PromptState::Waiting);
    EXPECT_THAT(RecordingBox::calls, ElementsAre("type"));
    EXPECT_TRUE(runtime().isRunning());

    // A second question waits for the first to be answered.
    start("start; sensingAskAndWait again; set other (sensingAnswer)", addDisc("dog", {300, 100}));
    runFrames(2);
    EXPECT_THAT(RecordingBox::calls, ElementsAre("type"));

    // One frame is enough for the first script to take its answer and for the dog's waiting
    // question to be put.
    box().answerPrompt("Ada");
    runFrames(1);
    EXPECT_EQ(text("$greeting"), "Ada");
    EXPECT_EQ(text("(sensingAnswer)"), "") << "the stage asked nothing";
    EXPECT_EQ(box().getPromptState(), PromptState::Waiting) << "the dog asks now";
    box().answerPrompt("Rex");
    runFrames(2);
    EXPECT_EQ(text("$other"), "Rex");
    EXPECT_EQ(text("$greeting"), "Ada");
    EXPECT_FALSE(runtime().isRunning());
}

TEST_F(AskTest, OneChoiceIsATapThatMayGoOnByItselfAndMoreAreAList) {
    // A choice may carry seconds after a colon. Without them the box gets -1; in go:on:3 what
    // follows the first colon is no number and gives 0; a number too large for an int stops at
    // 2147483647.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"sensingAskChoices \"Ready?\" ok:5", "tap ok 5 true"},
        {"sensingAskChoices \"Ready?\" go", "tap go -1 true"},
        {"sensingAskChoices \"Ready?\" \"go:on:3\"", "tap go 0 true"},
        {"sensingAskChoices \"Ready?\" \"later:99999999999\"", "tap later 2147483647 true"},
        {"sensingAskChoices \"Ready?\" yes no maybe", "choose yes|no|maybe"},
    };
    for (const auto& [program, expected] : cases) {
        RecordingBox::calls.clear();
        runtime().reset(true);
        declare("done", false);
        start("start; " + std::string(program) + "; set done true");
        runFrames(2);
        EXPECT_THAT(RecordingBox::calls, ElementsAre(expected)) << program;
        // The same answer releases the script whichever kind of prompt is open, even where yes was
        // not among the choices.
        box().answerPrompt("yes");
        runFrames(2);
        EXPECT_EQ(text("$done"), "true") << program;
    }
}

TEST_F(SensingBlocksTest, TiltTouchAndKeys) {
    // The amount is the length of the vector, the root of 0.09 plus 0.16. No touch has happened,
    // so the mouse reads as the top left corner, -200 and 150.
    stage().getActorsLayer()->didAccelerate({.x = 0.3, .y = -0.4});
    runtime().triggerKeyDown("up arrow");
    expectTexts({
        {"(sensingTiltAmount)", "0.5"},
        {"(sensingAccelerometerX)", "0.3"},
        {"(sensingAccelerometerY)", "-0.4"},
        {"(sensingKeyPressed \"up arrow\")", "true"},
        {"(sensingKeyPressed space)", "false"},
        {"(sensingMouseDown)", "false"},
        {"(sensingMouseX)", "-200"},
        {"(sensingMouseY)", "150"},
    });
    EXPECT_NEAR(evaluate("(sensingTiltAngle)").getDouble(), -53.130102, 1e-4);
}

TEST_F(SensingBlocksTest, DistancesFromTheActorsPlace) {
    Sprite* ball = addDisc("ball", {100, 50});
    addDisc("goal", {130, 90});
    // Goal lies 30 across and 40 down, hence 50. Edges are measured from the actor's place, not
    // its bounds, so the right one is 400 less 100 away. The pointer rests at the top left corner.
    expectTexts({{"(sensingDistanceToSprite goal)", "50"},
                 {"(sensingDistanceToSprite self)", "0"},
                 {"(sensingDistanceToSprite \"top edge\")", "50"},
                 {"(sensingDistanceToSprite \"left edge\")", "100"},
                 {"(sensingDistanceToSprite \"right edge\")", "300"},
                 {"(sensingDistanceToSprite \"bottom edge\")", "250"},
                 {"(sensingDistanceToSprite \"mouse-pointer\")", "111.803399"},
                 {"(sensingDistanceToSprite nobody)", "0"}},
                ball);
    EXPECT_EQ(text("(sensingDistanceToSprite goal)"), "0");
}

TEST_F(SensingBlocksTest, TheTimerKeepsToRealTime) {
    run("sensingResetTimer");
    EXPECT_EQ(text("(sensingTimer)"), "0");
    // Thirty frames at 60 a second are half a second; a timer that followed the halved scale would
    // show 0.25.
    runtime().setTimeScale(0.5);
    runFrames(30);
    EXPECT_NEAR(evaluate("(sensingTimer)").getDouble(), 0.5, 0.001);

    // The 31-bit clock is about to wrap.
    engine::Clock::takeOver(std::chrono::milliseconds(800 * (int64_t(1) << 31) + 0x7FFFFFFF - 400));
    // The low 31 bits wrap 401 milliseconds after this reset, inside the second that is measured.
    // A plain difference of the wrapped values would be hugely negative.
    run("sensingResetTimer");
    engine::Clock::advance(std::chrono::seconds(1));
    EXPECT_NEAR(evaluate("(sensingTimer)").getDouble(), 1, 0.001);
}

TEST_F(SensingBlocksTest, PropertiesOfActorsAndTheStage) {
    Sprite* cat = addDisc("cat", {250, 100});
    nodeOf(cat).spriteSetRotation(180);
    nodeOf(cat).spriteSetScale(1.5);
    nodeOf(cat).spriteSetLabel("Tom");
    declare("lives", 3, cat);
    declare("score", 7);
    // Scale 1.5 turns the width of 40 into 60. A name that is no property is looked up as a
    // variable, the actor's or the stage's. An unknown actor is answered for by the stage, so
    // score is found there but the cat's lives is not.
    expectTexts({
        {"(sensingSpriteProperty \"x position\" cat)", "50"},
        {"(sensingSpriteProperty \"y position\" cat)", "50"},
        {"(sensingSpriteProperty direction cat)", "-90"},
        {"(sensingSpriteProperty angle cat)", "180"},
        {"(sensingSpriteProperty size cat)", "150"},
        {"(sensingSpriteProperty width cat)", "60"},
        {"(sensingSpriteProperty \"costume #\" cat)", "1"},
        {"(sensingSpriteProperty \"costume name\" cat)", "cat"},
        {"(sensingSpriteProperty label cat)", "Tom"},
        {"(sensingSpriteProperty volume cat)", "0"},
        {"(sensingSpriteProperty lives cat)", "3"},
        {"(sensingSpriteProperty score cat)", "7"},
        {"(sensingSpriteProperty unknown cat)", ""},
        {"(sensingSpriteProperty \"x position\" \"mouse-pointer\")", "-200"},
        {"(sensingSpriteProperty size \"mouse-pointer\")", "0"},
        {"(sensingSpriteProperty size self)", "100"},
        {"(sensingSpriteProperty width self)", "400"},
        {"(sensingSpriteProperty label self)", ""},
        {"(sensingSpriteProperty \"background #\" nobody)", "0"},
        {"(sensingSpriteProperty score nobody)", "7"},
        {"(sensingSpriteProperty lives nobody)", ""},
    });
    EXPECT_EQ(text("(sensingSpriteProperty \"x position\" self)", cat), "50");

    run("sensingSpriteProperty lives cat 9");
    EXPECT_EQ(text("(sensingSpriteProperty lives cat)"), "9");
}

TEST_F(SensingBlocksTest, ActorsByNumberAndCount) {
    EXPECT_EQ(text("(sensingActorNameAt 1)"), "") << "there are none";
    for (const char* label : {"a", "b", "c"}) addDisc(label, {50, 50});
    // Numbers count from 1, and one outside 1 to 3, or no number at all, gives the first actor.
    expectTexts({{"(sensingActorNameAt 0)", "a"},
                 {"(sensingActorNameAt 2)", "b"},
                 {"(sensingActorNameAt 4)", "a"},
                 {"(sensingActorNameAt -7)", "a"},
                 {"(sensingActorNameAt (/ 0 0))", "a"},
                 {"(sensingActorNameAt 1e300)", "a"},
                 {"(sensingNumActors)", "3"},
                 {"(sensingActorName)", "Stage"}});
    EXPECT_EQ(text("(sensingActorName)", runtime().getSprite(1)), "b");
}

TEST_F(SensingBlocksTest, TheStageReportsItsSizeAndTheActorsNearAndFar) {
    Sprite* hero = addDisc("hero", {100, 100});
    addDisc("friend", {110, 100})->setTags({"friend"});
    addDisc("enemy", {1100, 100})->setTags({"enemy"});
    addDisc("twin", {100, 100})->setTags({"enemy"});
    addDisc("near enemy", {300, 100})->setTags({"enemy", "big"});
    // Hero leaves itself out: twin is 0 away, friend 10, near enemy 200 and enemy 1000. A word
    // other than actor after closest or furthest is taken as a tag; with no match, or no word, the
    // answer is 0.
    expectTexts({{"(sensingStageProperty width)", "400"},
                 {"(sensingStageProperty bottom)", "-150"},
                 {"(sensingStageProperty \"design width\")", "400"},
                 {"(sensingStageProperty \"world width\")", "0"},
                 {"(sensingStageProperty \"viewport offset x\")", "0"},
                 {"(sensingStageProperty \"number of actors\")", "5"},
                 {"(sensingStageProperty \"last key pressed\")", "0"},
                 {"(sensingStageProperty \"closest actor\")", "twin"},
                 {"(sensingStageProperty \"furthest actor\")", "enemy"},
                 {"(sensingStageProperty \"closest enemy\")", "twin"},
                 {"(sensingStageProperty \"furthest enemy\")", "enemy"},
                 {"(sensingStageProperty \"closest big\")", "near enemy"},
                 {"(sensingStageProperty \"closest nobody\")", "0"},
                 {"(sensingStageProperty \"closest\")", "0"},
                 {"(sensingScreenLeft)", "-200"},
                 {"(sensingScreenTop)", "150"}},
                hero);
    // Index 2 is the actor labelled enemy. Without it, the actors tagged enemy are twin at 0 and
    // near enemy at 200.
    runtime().getSprite(2)->setTags({});
    EXPECT_EQ(text("(sensingStageProperty \"furthest enemy\")", hero), "near enemy") << "never the twin";
    EXPECT_EQ(text("(sensingStageProperty \"closest actor\")"), "0") << "the stage has no place";
}

TEST_F(SensingBlocksTest, TagsAreSplitByCommas) {
    Sprite* cat = addDisc("cat", {100, 100});
    // Only commas separate: the space stays with its tag and the closing comma leaves an empty
    // last tag, so joining the tags with commas gives back the text that was set.
    run("sensingSetTag \"pet, small,\"", cat);
    EXPECT_THAT(cat->getTags(), ElementsAre("pet", " small", ""));
    EXPECT_EQ(text("(sensingGetTag cat)"), "pet, small,");
    EXPECT_EQ(text("(sensingGetTag self)", cat), "pet, small,");
    EXPECT_EQ(text("(sensingGetTag nobody)"), "");
}

TEST_F(SensingBlocksTest, TheDateCountsMonthsFromNought) {
    // The instant is 13 and a half days into the year, which is noon on the 14th in UTC. Days
    // count from 1, and unix time is in seconds.
    engine::Clock::takeOver(std::chrono::seconds(1'894'622'400));  // the middle of January 2030
    expectTexts({{"(sensingDateTime month)", "0"},
                 {"(sensingDateTime year)", "2030"},
                 {"(sensingDateTime day)", "14"},
                 {"(sensingDateTime milliseconds)", "0"},
                 {"(sensingDateTime \"unix time\")", "1894622400"}});
    EXPECT_THAT(text("(sensingDateTime text)"), testing::StartsWith("Mon Jan 14 2030 12:00:00"));
}

TEST_F(SensingBlocksTest, TheUserAndTheDevice) {
    expectTexts({{"(sensingUserId)", ""},
                 {"(sensingUserFirstName)", "coder"},
                 {"(sensingPlatformProperty type)", "mobile"},
                 {"(sensingPlatformProperty mobileos)", "android"},
                 {"(sensingPlatformProperty other)", ""},
                 {"(sensingMagnetometer accuracy)", "-1"},
                 {"(sensingMagnetometer other)", "0"}});
}

}
}

namespace runtime {
namespace {

/// Every physics and sensing kind, with its sockets absent, empty, or absurd, in an actor's script and in the stage's.
TEST_F(SensingBlocksTest, AbsurdSocketsLeaveTheProjectRunning) {
    Sprite* ball = addDisc("ball", {200, 100});
    addDisc("other", {220, 100});
    Physics& physics = *Physics::sharedInstance();
    // The simulation runs throughout, so that a bad number left in a body or in gravity can spread
    // into the ball's place during the frame after each kind.
    physics.runSimulation();
    const std::vector<BlockValue> absurd = {BlockValue(),      BlockValue(""),     BlockValue(std::nan("")),
                                            BlockValue(1e300), BlockValue(-1e300), BlockValue("nonsense"),
                                            BlockValue(-1),    BlockValue(INT_MAX)};
    int kinds = 0;
    for (const StepInfo& info : allSteps()) {
        const bool isOurs =
            info.name.find("Physics") != std::string_view::npos ||
            (info.name.find("Sensing") != std::string_view::npos && info.name.find("Video") == std::string_view::npos);
        if (!isOurs) continue;
        ++kinds;
        for (Sprite* actor : {ball, background()}) {
            for (const BlockValue& value : absurd) {
                const auto block = engine::makeRef<Block>(info.name);
                Label* label = block->getLabel();
                for (int index = 0; label && index < label->getNumSockets(); ++index)
                    label->setSocketAt(index, Label::createLiteral(value));
                const auto script = engine::makeRef<Script>(actor, block);
                // The steps are called directly and not through the scheduler, so the script is
                // marked as running by hand.
                script->setRunning(true);
                // First Args gets no sockets at all, then the label filled above. A block may have
                // no label, and then both rounds are the same.
                for (const Label* sockets : {static_cast<const Label*>(nullptr), static_cast<const Label*>(label)}) {
                    const Args args(*script, *block, sockets);
                    if (CommandStep* command = info.function.command()) command(*script, args);
                    if (ReporterStep* reporter = info.function.reporter()) reporter(*script, args);
                }
            }
        }
        // One frame lets the physics act on what the steps left, and clearing the prompt keeps an
        // opened question from staying on for the next kind. The ball is not reset, so effects add
        // up.
        runFrames(1);
        stage().getMessageBox()->promptClear();
        const SpriteObj& node = nodeOf(ball);
        // Asserted, so the loop stops at the first kind that leaves a number not finite; later
        // kinds would only repeat the failure under the wrong names.
        ASSERT_TRUE(std::isfinite(node.spriteGetPositionX()) && std::isfinite(node.spriteGetPositionY())) << info.name;
        ASSERT_TRUE(std::isfinite(physics.getGravity().x) && std::isfinite(physics.getGravity().y)) << info.name;
    }
    EXPECT_GT(kinds, 80);
}

}
}
