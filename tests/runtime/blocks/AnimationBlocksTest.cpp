/*
 * Runs animation blocks as script text, steps the frames and compares the actor's node, costume or
 * effects with values worked out by hand. Many tests look halfway, where the easing shows, and
 * then step 0.6 s more, so that an animation of one second is over and its end value can be
 * checked. Scripts within a test go on from where the earlier ones left the actor, so their order
 * matters. Where run() is compared with a number, that number is the frames the script took.
 */
#include "runtime/model/Costume.h"
#include "runtime/model/StepInfo.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "tests/runtime/support/RuntimeTest.h"

namespace runtime {
namespace {

// position() subtracts half of this, 240 and 180, and does not ask the stage. A test that sets
// another canvas size cannot use position() or expectAt().
constexpr engine::Size kCanvas{480, 360};

class AnimationBlocksTest : public test::RuntimeOnEngineTest {
protected:
    // The canvas size is set before the cat is made, and the tests count on the cat starting in
    // the middle, at block position 0, 0.
    AnimationBlocksTest() : RuntimeOnEngineTest(test::Device::Exact) {
        runtime().getStage()->setCanvasSize(kCanvas);
        cat = Sprite::addSprite({.label = "Cat"});
        node = cat->getSpriteObj();
    }

    /// In block coordinates: from the middle of the stage, y up.
    engine::Point position() const {
        // A node at 340, 130 is at 340 - 240 = 100 and 180 - 130 = 50 in block coordinates.
        return {node->spriteGetPositionX() - kCanvas.width / 2, kCanvas.height / 2 - node->spriteGetPositionY()};
    }
    // At 60 frames a second 0.25 s is 15 frames. Rounding keeps a product that falls just short of
    // a whole number from losing a frame.
    void seconds(double duration) { runFrames(static_cast<int>(std::lround(duration * 60))); }
    // The pictures are blank because the tests look at names alone. The cat ends on the first
    // costume, whichever was added last.
    void addCostumes(std::initializer_list<const char*> names) {
        for (const char* name : names) cat->addCostume(engine::makeRef<Costume>(name, std::string(Costume::kBlankUrl)));
        cat->setCostume(0, true);
    }
    void expectAt(float x, float y) const {
        EXPECT_NEAR(position().x, x, 1e-3);
        EXPECT_NEAR(position().y, y, 1e-3);
    }
    std::string costumeName() const { return cat->getCostume(cat->getCurrentCostume())->getName(); }

    Sprite* cat;
    SpriteObj* node;
};

TEST_F(AnimationBlocksTest, MovesAddUpAndEachAxisGoesItsOwnWay) {
    run("animationMoveBy 1 100 0 easeLinear a; animationMoveBy 1 100 0 easeInQuad b", cat);
    seconds(0.5);
    // Two animations with different names add up: halfway the linear one has gone 50, and the
    // quadratic one 0.5 * 0.5 * 100 = 25.
    EXPECT_NEAR(position().x, 50 + 25, 2);
    seconds(0.6);
    expectAt(200, 0);
    EXPECT_EQ(cat->getNumAnimations(), 0);

    run("animationMoveBy 1 0 50 easeOutElastic c", cat);
    // Five quarters of a second outlast the animation. The elastic easing overshoots in y, while x
    // must stay at 200 throughout.
    for (int step = 0; step < 5; ++step) {
        seconds(0.25);
        EXPECT_NEAR(position().x, 200, 1e-3);
    }
    expectAt(200, 50);
}

TEST_F(AnimationBlocksTest, MovesToAPointAndAlongACurve) {
    run("animationMoveTo 1 -100 50 easeLinear m", cat);
    seconds(0.5);
    EXPECT_NEAR(position().x, -50, 2);
    EXPECT_NEAR(position().y, 25, 1);
    seconds(0.6);
    expectAt(-100, 50);

    // A curve whose controls lie on the line from start to end stays on that line.
    run("animationBezierBy 1 100 0 25 0 75 0 easeLinear b", cat);
    seconds(0.5);
    // The numbers after the seconds are the end and then two controls, relative to the start.
    // Halfway along the curve x has gone 0.375 * 25 + 0.375 * 75 + 0.125 * 100 = 50, from -100 to
    // -50.
    EXPECT_NEAR(position().x, -50, 3);
    EXPECT_EQ(position().y, 50);
    seconds(0.6);
    expectAt(0, 50);

    run("animationBezierTo 1 10 20 0 100 0 100 easeLinear b", cat);
    seconds(0.5);
    // The end lies below the start, so a straight line would be at 35 by now. Being above 50 shows
    // the pull of the controls.
    EXPECT_GT(position().y, 50);
    seconds(0.6);
    expectAt(10, 20);
}

TEST_F(AnimationBlocksTest, ScalesAndTurns) {
    run("animationScaleBy 1 -200 easeLinear s", cat);
    seconds(1.1);
    // 1 less 200 percent would be -1; the scale stops at 0.
    EXPECT_EQ(node->spriteGetScale(), 0);
    run("animationScaleTo 1 250 easeLinear s", cat);
    seconds(0.5);
    // The change is measured from the scale at the start, which is 0 here, so half of 2.5 is
    // reached.
    EXPECT_NEAR(node->spriteGetScale(), 1.25, 0.05);
    seconds(0.6);
    EXPECT_EQ(node->spriteGetScale(), 2.5);

    // To 0 from 350 turns all the way back, the long way round.
    node->spriteSetRotation(350);
    run("animationRotateTo 1 0 easeLinear r", cat);
    seconds(0.5);
    EXPECT_NEAR(node->spriteGetRotation(), 175, 4);
    seconds(0.6);
    EXPECT_EQ(node->spriteGetRotation(), 0);

    run("animationRotateBy 1 -90 easeLinear r", cat);
    seconds(1.1);
    // From 0 by -90 is reported as 270, since the rotation is wrapped into a full turn.
    EXPECT_EQ(node->spriteGetRotation(), 270);
}

TEST_F(AnimationBlocksTest, ShortFormsTakeTheDefaultEasingAndTheirOwnOrder) {
    // The short form puts the seconds after the numbers and names no easing. The quadratic one set
    // just before gives 0.25 * 100 = 25 halfway.
    run("animationEasing easeInQuad; animationSimpleMoveBy 100 -40 1 m", cat);
    seconds(0.5);
    EXPECT_NEAR(position().x, 25, 2);
    seconds(0.6);
    expectAt(100, -40);

    run("animationEasing nonsense; animationSimpleScaleTo 300 1 s; animationSimpleRotateBy 45 1 r", cat);
    seconds(0.5);
    // An unknown easing name ends up linear and does not keep the quadratic one: halfway from 1 to
    // 3 is 2, and half of 45 is 22.5.
    EXPECT_NEAR(node->spriteGetScale(), 2, 0.05);
    EXPECT_NEAR(node->spriteGetRotation(), 22.5, 1);
    seconds(0.6);

    run("animationSimpleBezierTo 0 0 0 0 0 0 1 b; animationSimpleEffectTo ghost 100 1 g", cat);
    seconds(0.5);
    // The fallback of -1 lets a missing effect fail the comparison.
    EXPECT_NEAR(cat->getFilter("ghost").value_or(-1), 50, 3);
    seconds(0.6);
    expectAt(0, 0);
    EXPECT_EQ(cat->getFilter("ghost"), 100);
}

TEST_F(AnimationBlocksTest, EffectsChangeByAndToAndShadersDropTheGhost) {
    run("animationEffectBy 1 ghost 40 easeLinear g", cat);
    seconds(1.1);
    EXPECT_EQ(cat->getFilter("ghost"), 40);
    run("animationEffectBy 1 ghost 40 easeLinear g", cat);
    seconds(1.1);
    EXPECT_EQ(cat->getFilter("ghost"), 80);
    run("animationEffectTo 1 color 30 easeLinear c", cat);
    seconds(1.1);
    // Animating the colour removes the ghost effect altogether; it is not merely set to 0.
    EXPECT_EQ(cat->getFilter("ghost"), std::nullopt);
}

TEST_F(AnimationBlocksTest, NothingStartsWithoutFiniteSecondsAndNumbers) {
    // The first three have seconds that are zero, negative or no number, the next three a target
    // that is not finite. In the short form the last number is the seconds, so 0 there starts
    // nothing either.
    for (const std::string_view source :
         {"animationMoveBy 0 10 0", "animationMoveBy -1 10 0", "animationMoveBy nope 10 0", "animationMoveTo 1 NaN 0",
          "animationScaleTo 1 Infinity", "animationSwitchCostume 1 NaN", "animationSimpleMoveBy 10 10 0"}) {
        run(source, cat);
        EXPECT_EQ(cat->getNumAnimations(), 0) << source;
    }
    // The stage has no node to animate.
    run("animationMoveBy 1 10 0");
    EXPECT_EQ(background()->getNumAnimations(), 0);
}

TEST_F(AnimationBlocksTest, HugeTargetsAreHeldWhereAFloatCanFollowThem) {
    run("animationMoveTo 0.1 1e300 -1e300 easeLinear m; animationRotateBy 0.1 1e300 easeLinear r", cat);
    seconds(0.2);
    // Both axes stop at 100,000 with the sign kept. Whole numbers of that size are exact in a
    // float, so the small tolerance of expectAt still holds.
    expectAt(100'000, -100'000);
    EXPECT_TRUE(std::isfinite(node->spriteGetRotation()));
    run("animationScaleBy 0.1 1e300 easeLinear s", cat);
    seconds(0.2);
    EXPECT_EQ(node->spriteGetScale(), SpriteObj::kMaxScale);
}

TEST_F(AnimationBlocksTest, AbsurdSocketsLeaveTheActorWhole) {
    addCostumes({"walk1", "walk2"});
    cat->setAnimationEasing("easeInElastic");
    // The names come from the step table, so an animation step added there is tried here without a
    // change to this test.
    for (const StepInfo& step : allSteps()) {
        const std::string kind(step.name);
        if (!kind.starts_with("blockAnimation") && !kind.starts_with("valueAnimation")) continue;
        for (const std::string_view absurd : {"NaN", "1e300", "-1e300", "\"\"", "-2147483649"}) {
            std::string source = "inlineComment\n" + kind;
            // Nine values are as many as the longest form used in these tests takes,
            // animationBezierBy with its easing and name.
            for (int socket = 0; socket < 9; ++socket) source += " " + std::string(absurd);
            runtime().scheduleToRun(engine::makeRef<Script>(cat, load(source, cat)));
            runFrames(3);
            runtime().stopScripts(nullptr);
            for (const double each : {node->spriteGetPositionX(), node->spriteGetPositionY(), node->spriteGetScale(),
                                      node->spriteGetRotation()})
                ASSERT_TRUE(std::isfinite(each)) << source;
        }
    }
}

TEST_F(AnimationBlocksTest, WaitsForTestsAndStopsAnimationsByName) {
    declare("done", 0, cat);
    // The variable counts how often the hat for "hop" has run.
    load("animationDone hop; change done 1", cat);
    // Half a second is 30 frames, and the waiting script goes on in the one after.
    EXPECT_NEAR(run("animationSimpleMoveBy 10 0 0.5 hop; animationWaitFor hop", cat), 31, 1);
    EXPECT_EQ(text("$done", cat), "1");

    run("animationSimpleMoveBy 10 0 5 hop; animationSimpleMoveBy 10 0 5 skip", cat);
    // Names are matched with their case, so "Hop" is not running, while "any" and "all" stand for
    // whatever runs.
    for (const auto& [name, running] : {std::pair{"hop", "true"}, {"any", "true"}, {"all", "true"}, {"Hop", "false"}})
        EXPECT_EQ(text(std::string("(animationIsRunning ") + name + ")", cat), running) << name;
    run("animationStop hop", cat);
    finish();
    EXPECT_EQ(text("$done", cat), "2");
    // Stopping "hop" ran its hat but left "skip" going.
    EXPECT_EQ(cat->getNumAnimations(), 1);

    // Stopping a name under which nothing runs still tells its scripts.
    run("animationStop hop", cat);
    finish();
    EXPECT_EQ(text("$done", cat), "3");
    run("animationStop all", cat);
    EXPECT_EQ(text("(animationIsRunning any)", cat), "false");
    // With nothing running the wait is over within its first frame.
    EXPECT_EQ(run("animationWaitFor all", cat), 1);
}

TEST_F(AnimationBlocksTest, CyclesCostumesOfAGroupUntilStopped) {
    addCostumes({"walk1", "jump", "walk2", "walk3"});
    run("animationSwitchCostume -1 10 walk easeLinear cycle", cat);
    std::vector<std::string> shown;
    for (int tenth = 0; tenth < 5; ++tenth) {
        seconds(0.1);
        shown.push_back(costumeName());
    }
    // At 10 costumes a second one tenth shows one costume. "walk" is matched as a prefix, so
    // "jump" is passed over, and after walk3 the cycle returns to walk1.
    EXPECT_THAT(shown, testing::ElementsAre("walk2", "walk3", "walk1", "walk2", "walk3"));
    // A count of -1 has no last round, so the animation is still there after two more seconds.
    seconds(2);
    EXPECT_EQ(cat->getNumAnimations("cycle"), 1);
    run("animationStop cycle", cat);
    EXPECT_EQ(cat->getNumAnimations(), 0);
}

TEST_F(AnimationBlocksTest, AnimatePlaysTheGroupOnceAndTheWaitingFormWaitsForIt) {
    addCostumes({"walk1", "walk2", "walk3", "jump"});
    run("animationSimpleSwitchCostume walk", cat);
    seconds(0.2);
    EXPECT_EQ(costumeName(), "walk3");
    EXPECT_EQ(cat->getNumAnimations(), 0);

    cat->setCostume(0);
    // Three costumes at 30 a second take a tenth of a second.
    EXPECT_NEAR(run("animationSimpleSwitchCostumeAndWait walk", cat), 7, 1);
    EXPECT_EQ(costumeName(), "walk3");

    runtime().setTimeScale(1.5);
    // The time scale stretches the six frames to nine, and one more lets the script go on.
    EXPECT_NEAR(run("animationSimpleSwitchCostumeAndWait walk", cat), 10, 1);
    // A name without costumes starts nothing, so there is nothing to wait for.
    EXPECT_EQ(run("animationSimpleSwitchCostumeAndWait nothing", cat), 1);
}

TEST_F(AnimationBlocksTest, WithThePenDownACurveDrawsItsPath) {
    Stage* stage = runtime().getStage();
    stage->setViewportSize({400, 300});
    stage->setCanvasSize({400, 300});
    stage->stageSetBackgroundColor("#FFFFFF");
    show(stage);
    // The cat is put in place before its pen goes down, so this move leaves no line.
    node->spriteSetPosition(200, 150);
    cat->getPen() = {.down = true, .color = 0x0000FFFF, .size = 6};
    // From the middle, up and to the right and back down: halfway it is 75 above and 50 to the right.
    run("animationBezierBy 1 100 0 0 100 100 100 easeLinear b", cat);
    seconds(1.2);
    const auto onStage = [&](float x, float y) { return pixelAt(stage->stageToScene({200 + x, 150 - y})); };
    EXPECT_EQ(onStage(50, 75), engine::Color(0, 0, 255));
    // This point is on the straight line from start to end, and the next one is inside the arch.
    // Both stay white, so the path is neither cut short nor filled.
    EXPECT_EQ(onStage(50, 0), engine::Color(255, 255, 255));
    EXPECT_EQ(onStage(50, 40), engine::Color(255, 255, 255));
}

TEST_F(AnimationBlocksTest, ACharacterPlaysItsSkeletonAnimationOnce) {
    Sprite* hero = Sprite::addSprite({.label = "Hero", .skeletonType = "Female", .skeletonParts = SkeletonSkins{}});
    // The side walk lasts 0.8 s, and ends a little early.
    EXPECT_NEAR(run("animationSimpleSwitchCostumeAndWait Walk", hero), 47, 1);
    EXPECT_EQ(hero->getCurrentAnimation(), "Walk");
    // The reporter counts 30 to the second, so an animation of 1.6 s gives 48.
    EXPECT_NEAR(evaluate("(animationTime Idle)", hero).getDouble(), 1.6 * 30, 1e-4);

    run("animationSimpleSwitchCostume Idle", hero);
    runFrames(1);
    EXPECT_EQ(hero->getCurrentAnimation(), "Idle");
    // Idle lasts 1.6 s, or 96 frames. After 91 it still runs, and the next five bring it to its
    // end.
    runFrames(90);
    EXPECT_EQ(hero->getNumAnimations(), 1);
    runFrames(5);
    EXPECT_EQ(hero->getNumAnimations(), 0);

    // The lookup is exact: "walk" is no animation of the skeleton, nor a costume.
    run("animationSimpleSwitchCostume walk", hero);
    runFrames(2);
    EXPECT_EQ(hero->getCurrentAnimation(), "Idle");
    EXPECT_EQ(hero->getNumAnimations(), 0);

    run("animationSetSpeed 200", hero);
    // At speed 200 the walk takes half of its 48 frames.
    EXPECT_NEAR(run("animationSimpleSwitchCostumeAndWait Walk", hero), 24, 1);
}

TEST_F(AnimationBlocksTest, TimeForAnAnimationCountsCostumesOfThatName) {
    addCostumes({"walk", "walk2"});
    EXPECT_EQ(evaluate("(animationTime walk)", cat).getDouble(), 0);
    EXPECT_EQ(evaluate("(animationTime walk)").getDouble(), 0);
}

}
}
