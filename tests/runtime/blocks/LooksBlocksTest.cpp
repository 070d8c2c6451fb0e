/*
 * Checks the effect, size, visibility and layer blocks twice over: by the values they leave on the
 * actor or its node, and by the pixels that reach the canvas. Most tests run a table of programs
 * on one actor without resetting it, so a case may build on the state left by the one before and
 * the order of the rows matters. The canvas is 400 by 300, so the block position (0, 0) is the
 * pixel (200, 150), and the stage is shown on white so that uncovered ground has a known colour.
 */
#include "runtime/blocks/LooksBlocks.h"

#include "tests/runtime/support/StageTest.h"

namespace runtime {
namespace {

using engine::Color;
using test::IsColor;

constexpr Color kRed{255, 0, 0};
constexpr Color kBlue{0, 0, 255};
constexpr Color kGround = engine::kWhite;

class LooksBlocksTest : public test::StageTest {
protected:
    LooksBlocksTest() { showOnWhite(); }
    /// The name and the value of the effect on the node.
    static std::pair<std::string, float> effectOf(const Sprite* actor) {
        // The actor must have a node. An empty name with the value 0 means that no visual effect
        // is set.
        const SpriteObj& node = *actor->getSpriteObj();
        return {node.getVisualEffectName(), node.getVisualEffectValue()};
    }
};

TEST_F(LooksBlocksTest, GhostAmountsBecomeOpacityAndChangesGoRound) {
    const std::string huge(test::kHuge);
    Sprite* box = addBox("Box", {0, 0}, {40, 40}, kRed);
    // Opacity is 255 times the part not ghosted, cut to a whole number: ghost 50 gives 127.5 and
    // so 127. A set amount is held to 0 to 100, while a change goes round: 20 - 30 = -10 becomes
    // 90, and 255 * 0.1 = 25.5 gives 25. The 229 is ghost 10, which fits 150 + 60 = 210 going
    // round to 10, so it needs the row before it.
    const std::pair<std::string, int> cases[] = {
        {"looksSetEffect ghost 50", 127},
        {"looksSetEffect ghost 100", 0},
        {"looksSetEffect ghost 150", 0},
        {"looksSetEffect ghost -10", 255},
        {"looksSetEffect opacity 50", 127},
        {"looksClearEffects; looksChangeEffect ghost 150", 0},
        {"looksChangeEffect ghost 60", 229},
        {"looksSetEffect ghost 20; looksChangeEffect ghost -30", 25},
        {"looksSetEffect ghost 40; looksClearEffects", 255},
        {"looksSetEffect ghost (/ 0 0)", 255},
        {"looksSetEffect ghost " + huge + "; looksChangeEffect ghost " + huge, 15},
    };
    for (const auto& [program, opacity] : cases) {
        run(program, box);
        EXPECT_EQ(box->getSpriteObj()->getOpacity(), opacity) << program;
    }
    // The actor keeps the amount itself next to the node's opacity. 94 agrees with the last row:
    // 255 * 0.06 = 15.3, cut to 15.
    EXPECT_EQ(box->getFilter("ghost"), 94);
}

TEST_F(LooksBlocksTest, VisualEffectsTakeTheShownValueAndPushOutTheGhost) {
    const std::string huge(test::kHuge);
    Sprite* box = addBox("Box", {0, 0}, {40, 40}, kRed);
    using Effect = std::pair<std::string, float>;
    // The node has one effect with one value from 0 to 1. Setting clamps, while changing adds to
    // the value shown, even under another name, and goes round at 100: color 40 and whirl 25 make
    // whirl 0.65, then 65 + 60 = 125 gives 0.25, and 25 - 50 = -25 gives 0.75. Setting a ghost
    // removes the visual effect.
    const std::pair<std::string, Effect> cases[] = {
        {"looksSetEffect color 150", {"color", 1}},
        {"looksSetEffect color -5", {"color", 0}},
        {"looksSetEffect color 40; looksChangeEffect whirl 25", {"whirl", 0.65f}},
        {"looksChangeEffect whirl 60", {"whirl", 0.25f}},
        {"looksChangeEffect brightness -50", {"brightness", 0.75f}},
        {"looksSetEffect mosaic 30", {"mosaic", 0.3f}},
        {"looksSetEffect ghost 30; looksSetEffect pixelate 10", {"pixelate", 0.1f}},
        {"looksSetEffect ghost 30", {"", 0}},
        {"looksSetEffect fisheye " + huge, {"fisheye", 1}},
        {"looksClearEffects", {"", 0}},
    };
    for (const auto& [program, effect] : cases) {
        run(program, box);
        const auto [name, value] = effectOf(box);
        EXPECT_EQ(name, effect.first) << program;
        EXPECT_NEAR(value, effect.second, 1e-6) << program;
    }

    // The exclusion works the other way as well: a visual effect makes the node opaque again and
    // drops the stored ghost amount.
    run("looksSetEffect ghost 50; looksSetEffect color 20", box);
    EXPECT_EQ(box->getSpriteObj()->getOpacity(), 255);
    EXPECT_EQ(box->getFilter("ghost"), std::nullopt);
}

TEST_F(LooksBlocksTest, EffectsShowOnTheActorsPixels) {
    Sprite* box = addBox("Box", {0, 0}, {40, 40}, kRed);
    // Brightness is neutral at 50 and black at 0. Colour turns the hue, with 50 as a full turn: 25
    // is half a turn, from red to cyan, and 50 is red again. Grayscale is complete even at 10:
    // pure red has the luma 0.299 * 255 = 76.
    const std::pair<std::string_view, Color> cases[] = {
        {"looksSetEffect brightness 0", engine::kBlack},
        {"looksSetEffect brightness 50", kRed},
        {"looksSetEffect color 25", Color(0, 255, 255)},
        {"looksSetEffect color 50", kRed},
        {"looksSetEffect ghost 100", kGround},
        {"looksSetEffect grayscale 10", Color::grey(76)},
        {"looksClearEffects", kRed},
    };
    for (const auto& [program, color] : cases) {
        run(program, box);
        EXPECT_THAT(canvasAt({200, 150}), IsColor(color, 4)) << program;
    }
}

TEST_F(LooksBlocksTest, FullBrightnessKeepsTheHueAndFisheyeIgnoresItsValue) {
    // A dark red leaves room to grow brighter. Full brightness takes it to pure red and not to
    // white, so the hue is kept.
    Sprite* box = addBox("Box", {0, 0}, {40, 40}, Color(128, 0, 0));
    run("looksSetEffect brightness 100", box);
    EXPECT_THAT(canvasAt({200, 150}), IsColor(kRed, 4));
    run("looksSetEffect whirl 30; looksSetEffect fisheye 10", box);
    // The pixel under fisheye 10 is the reference; the one under 90 must equal it exactly, without
    // a tolerance.
    const Color tenth = canvasAt({200, 150});
    run("looksSetEffect fisheye 90", box);
    EXPECT_EQ(canvasAt({200, 150}), tenth);
}

// A program run without an actor belongs to the stage's own actor. Its visual effect sits on the
// stage, while its ghost amount is kept as a filter on the actor, and the two push each other out
// as they do on other actors. The pixel (20, 20) shows bare ground.
TEST_F(LooksBlocksTest, TheStageTakesTheEffectsOfItsOwnActor) {
    run("looksSetEffect ghost 50");
    EXPECT_EQ(background()->getFilter("ghost"), 50);
    run("looksSetEffect brightness 0");
    EXPECT_THAT(canvasAt({20, 20}), IsColor(engine::kBlack));
    run("looksSetEffect color 50");
    EXPECT_THAT(canvasAt({20, 20}), IsColor(kGround));
    EXPECT_EQ(stage().getVisualEffectName(), "color");
    EXPECT_FLOAT_EQ(stage().getVisualEffectValue(), 0.5f);
    EXPECT_EQ(background()->getFilter("ghost"), std::nullopt);
    // The colour effect had already dropped the ghost of 50, so the change counts from nothing and
    // gives 20.
    run("looksChangeEffect whirl 10; looksChangeEffect ghost 20");
    EXPECT_FALSE(stage().hasVisualEffect());
    EXPECT_EQ(background()->getFilter("ghost"), 20);
}

TEST_F(LooksBlocksTest, SizeIsTheScaleInPerCent) {
    const std::string huge(test::kHuge);
    Sprite* box = addBox("Box", {0, 0}, {40, 40}, kRed);
    const SpriteObj& node = *box->getSpriteObj();
    // A scale runs from 0 to 10,000, so huge sizes stop at either end. NaN, infinity and text that
    // is no number are ignored, which is why the third row still expects the 2.1 of the second.
    const std::pair<std::string, double> cases[] = {
        {"looksSetSize -20", 0},
        {"looksSetSize 200; looksChangeSizeBy 10", 2.1},
        {"looksSetSize (/ 0 0); looksChangeSizeBy (/ 1 0); looksSetSize nothing", 2.1},
        {"looksSetSize " + huge, 10'000},
        {"looksSetSize 50; looksChangeSizeBy (- 0 " + huge + ")", 0},
        {"looksChangeSizeBy " + huge, 10'000},
        {"looksSetSize 29", 0.29},
    };
    for (const auto& [program, scale] : cases) {
        run(program, box);
        EXPECT_NEAR(node.spriteGetScale(), scale, 1e-9) << program;
    }
    // In doubles 0.29 * 100 falls just below 29, and a plain cut would report 28. The 0.999 below
    // reports 99, so the value is not rounded to the nearest either.
    EXPECT_EQ(text("(looksSize)", box), "29");
    box->getSpriteObj()->spriteSetScale(0.999);
    EXPECT_EQ(text("(looksSize)", box), "99");

    run("looksSetSize 50", box);
    // At half size the 40 wide box covers x from 190 to 210. The pixel at 215 would still be red
    // at full size.
    EXPECT_THAT(canvasAt({205, 150}), IsColor(kRed));
    EXPECT_THAT(canvasAt({215, 150}), IsColor(kGround));

    // A bare actor takes the size blocks without effect and reports a number, 0, not an empty
    // value.
    Sprite* bare = addBareActor("Bare");
    run("looksSetSize 300; looksChangeSizeBy 10", bare);
    EXPECT_EQ(evaluate("(looksSize)", bare).getType(), BlockValue::Type::Double);
    EXPECT_EQ(text("(looksSize)", bare), "0");
}

TEST_F(LooksBlocksTest, HidingShowsTheGroundBehind) {
    Sprite* box = addBox("Box", {0, 0}, {40, 40}, kRed);
    run("looksHide", box);
    EXPECT_EQ(text("(looksIsHidden)", box), "true");
    EXPECT_THAT(canvasAt({200, 150}), IsColor(kGround));
    run("looksShow", box);
    EXPECT_EQ(text("(looksIsHidden)", box), "false");
    EXPECT_THAT(canvasAt({200, 150}), IsColor(kRed));
    EXPECT_EQ(text("(looksIsHidden)", addBareActor("Bare")), "false");
}

// Red covers x from 180 to 220 and Blue from 190 to 230, so the pixel at 205 lies in both and
// shows whichever is in front. Blue gets a fixed layer first; each later step moves Red alone.
TEST_F(LooksBlocksTest, TheFrontLayerIsSeenWhereActorsOverlap) {
    Sprite* red = addBox("Red", {0, 0}, {40, 40}, kRed);
    Sprite* blue = addBox("Blue", {10, 0}, {40, 40}, kBlue);
    run("looksLayer 1", blue);
    run("looksGoFront", red);
    EXPECT_GT(evaluate("(looksLayer)", red).getInteger(), evaluate("(looksLayer)", blue).getInteger());
    EXPECT_THAT(canvasAt({205, 150}), IsColor(kRed));
    run("looksGoBack", red);
    EXPECT_THAT(canvasAt({205, 150}), IsColor(kBlue));
    run("looksMoveFront 1", red);
    EXPECT_THAT(canvasAt({205, 150}), IsColor(kRed));
    run("looksMoveBack 1", red);
    EXPECT_THAT(canvasAt({205, 150}), IsColor(kBlue));
    run("looksLayer 5", red);
    EXPECT_EQ(text("(looksLayer)", red), "5");
    EXPECT_THAT(canvasAt({205, 150}), IsColor(kRed));
    // Moving forward from a huge layer must not overflow into a negative one, which would put Red
    // behind Blue. The NaN step back must not do so either.
    run("looksLayer " + std::string(test::kHuge) + "; looksMoveFront 2147483647; looksMoveBack (/ 0 0)", red);
    EXPECT_THAT(canvasAt({205, 150}), IsColor(kRed));

    Sprite* bare = addBareActor("Bare");
    run("looksGoFront; looksLayer 3", bare);
    // Without a layer to report, the answer is false and not a number, although a layer was just
    // set.
    EXPECT_EQ(text("(looksLayer)", bare), "false");
}

}
}
