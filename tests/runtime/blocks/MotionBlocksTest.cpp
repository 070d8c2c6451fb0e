/*
 * Drives one actor, the cat, through the motion blocks and checks where it ends and which way it
 * faces. Programs and reporters use block coordinates: the origin in the middle, y upwards,
 * direction 90 to the right and 0 up, growing clockwise. The node underneath uses stage
 * coordinates: the origin at the top left, y downwards, rotation 0 to the right. Tests that place
 * the node by hand or read pixels use the second system, so block (0, 0) is stage (200, 150).
 */
#include "runtime/blocks/MotionBlocks.h"

#include "runtime/stage/DrawContext.h"
#include "tests/runtime/support/StageTest.h"

namespace runtime {
namespace {

using engine::Point;
using test::IsColor;
using test::IsNear;

class MotionTest : public test::StageTest {
protected:
    // The fixture's helpers for position, node and numbers all refer to this cat, so it must exist
    // before a test body runs.
    MotionTest() { addCat(); }

    /// Each program runs on the actor from the middle, pointing right.
    struct Case {
        // Expected values are in block coordinates, and the direction is as the reporter gives it.
        std::string_view program;
        Point position;
        double direction;
    };

    void expectCases(std::initializer_list<Case> cases) {
        for (const auto& [program, expectedPosition, direction] : cases) {
            // Putting the node back before each program makes the rows independent of one another.
            // Stage middle and rotation 0 read as block position (0, 0) and direction 90.
            node().spriteSetPosition(kCanvas.width / 2, kCanvas.height / 2);
            node().spriteSetRotation(0);
            run(program, cat);
            EXPECT_THAT(position(), IsNear(expectedPosition, 1e-3f)) << program;
            EXPECT_NEAR(number("(motionDirection)"), direction, 1e-9) << program;
        }
    }
};

TEST_F(MotionTest, MovesAndTurnsInBlockCoordinates) {
    // Directions are brought into the range above -180 up to 180: 270 becomes -90, and 900 - 2 *
    // 360 = 180. An angle counts the other way round from the right, so angle 90 is direction 0.
    // The turns give 90 + 30 - 75 = 45. Going to an edge changes one coordinate, and an unknown
    // target changes none.
    expectCases({
        {"motionMove 10", {10, 0}, 90},
        {"motionPointDirection 0; motionMove 10", {0, 10}, 0},
        {"motionChangeYBy 10; motionChangeXBy -5", {-5, 10}, 90},
        {"motionGoTo 30 -40; motionSetX 1", {1, -40}, 90},
        {"motionGoTo 30 -40; motionSetY 7", {30, 7}, 90},
        {"motionPointDirection -90", {0, 0}, -90},
        {"motionPointDirection 270", {0, 0}, -90},
        {"motionPointDirection 180", {0, 0}, 180},
        {"motionPointDirection 900", {0, 0}, 180},
        {"motionPointAngle 90", {0, 0}, 0},
        {"motionTurnCW 30; motionTurnCCW 75", {0, 0}, 45},
        {"motionGoTowards \"right edge\"", {200, 0}, 90},
        {"motionGoTo 5 6; motionGoTowards \"top edge\"", {5, 150}, 90},
        {"motionGoTo 5 6; motionGoTowards nobody", {5, 6}, 90},
    });
    node().spriteSetRotation(0);
    run("motionPointAngle 90", cat);
    EXPECT_DOUBLE_EQ(number("(motionAngle)"), 90);
}

TEST_F(MotionTest, NumbersThatAreNoneOrHugeLeaveTheActorOnTheStage) {
    // Finite numbers are held to 100,000 either way, while NaN, infinity (1e999 overflows a
    // double) and text that is no number leave the value as it was. A glide with one such socket
    // does not move at all, even if the others are fine.
    expectCases({
        {"motionMove 1e9", {100'000, 0}, 90},
        {"motionMove -1e300", {-100'000, 0}, 90},
        {"motionGoTo 1e300 5", {100'000, 5}, 90},
        {"motionGoTo abc 5; motionSetX nan; motionSetY 1e999; motionChangeXBy \"\"", {0, 0}, 90},
        {"motionTurnCW abc; motionPointDirection nan; motionPointAngle 1e999", {0, 0}, 90},
        {"motionGlide nan 10 10; motionGlide 1 1e999 0", {0, 0}, 90},
    });
    // Adding 1e300 loses the old direction altogether, but what is reported must still be a
    // number.
    run("motionTurnCW 1e300", cat);
    EXPECT_TRUE(std::isfinite(number("(motionDirection)")));
}

TEST_F(MotionTest, PointsTowardsActorsEdgesAndNotWhereItIs) {
    // The dog stands at (0, 50), straight above the cat's starting point.
    Sprite* dog = Sprite::addSprite({.label = "Dog", .y = 50});
    // Seen from (50, 50) the dog is to the left, so -90. A target at the actor's own position has
    // no direction, so the old one stays: 45 on top of the dog, and 90 when already on the left
    // edge.
    expectCases({
        {"motionPointTowards Dog", {0, 0}, 0},
        {"motionGoTo 50 50; motionPointTowards Dog", {50, 50}, -90},
        {"motionGoTo 0 50; motionPointDirection 45; motionPointTowards Dog", {0, 50}, 45},
        {"motionPointDirection 45; motionPointTowards Nobody", {0, 0}, 45},
        {"motionPointTowards \"top edge\"", {0, 0}, 0},
        {"motionPointTowards \"left edge\"", {0, 0}, -90},
        {"motionGoTowards \"left edge\"; motionPointTowards \"left edge\"", {-200, 0}, 90},
        {"motionPointTowards \"bottom edge\"", {0, 0}, 180},
    });
    // Copying the node's position puts the dog exactly on the cat. Going there must not turn the
    // cat.
    dog->getSpriteObj()->spriteSetPosition(node().spriteGetPositionX(), node().spriteGetPositionY());
    run("motionPointDirection 45; motionGoTowards Dog", cat);
    EXPECT_NEAR(number("(motionDirection)"), 45, 1e-9);
}

TEST_F(MotionTest, PointsTowardsTheLastTouchAndGoesThere) {
    // Touches count only with interactions on, and the scene is drawn once before the first one.
    runtime().enableInteractions(true);
    draw();
    // Takes a point in stage coordinates. The finger is lifted again before a program runs, so the
    // blocks work with the last touch and not with a held one.
    const auto touch = [&](Point onStage) {
        press(stage().stageToScene(onStage));
        release();
        frames(1);
    };
    touch({200, 50});  // straight above
    run("motionPointTowards mouse-pointer", cat);
    EXPECT_NEAR(number("(motionDirection)"), 0, 1e-9);
    // The touch is on the cat's own position, so the 0 from the touch above it must remain.
    touch({200, 150});  // right on it
    run("motionPointTowards mouse-pointer", cat);
    EXPECT_NEAR(number("(motionDirection)"), 0, 1e-9);
    touch({300, 150});
    run("motionGoTowards mouse-pointer", cat);
    EXPECT_THAT(position(), IsNear({100, 0}));
}

TEST_F(MotionTest, RotationStylesMatchTheirNamesExactly) {
    // The row before "Left-Right" sets LeftRight, so AllAround shows that a name in the wrong case
    // counts as unknown and resets the style instead of keeping it.
    for (const auto& [style, lock] : {std::pair("\"don't rotate\"", RotateLock::DontRotate),
                                      {"left-right", RotateLock::LeftRight},
                                      {"Left-Right", RotateLock::AllAround},
                                      {"\"all around\"", RotateLock::AllAround}}) {
        run("motionRotationStyle " + std::string(style), cat);
        EXPECT_EQ(node().spriteGetRotateLock(), lock) << style;
    }
}

TEST_F(MotionTest, GlidesThroughThePathAndEndsOnTheTarget) {
    start("start; motionGlide 1 100 -50", cat);
    std::vector<Point> path;
    // The bound on the path ends the loop even if the glide does not finish.
    while (runtime().isRunning() && path.size() < 200) {
        runFrames(1);
        path.push_back(position());
    }
    // One second takes about 60 frames; a few more or fewer are accepted.
    ASSERT_GE(path.size(), 55u);
    ASSERT_LE(path.size(), 65u);
    EXPECT_THAT(path.front(), IsNear({0, 0}));  // the first slice only begins
    const Point middle = path[path.size() / 2];
    EXPECT_GT(middle.x, 30);
    EXPECT_LT(middle.x, 70);
    // The target is 100 right and 50 down, so each point on a straight way there has y = -x / 2.
    EXPECT_NEAR(middle.y, -middle.x / 2, 1e-3);
    EXPECT_THAT(path.back(), IsNear({100, -50}));
}

TEST_F(MotionTest, AGlideOfNoTimeGoesNowhere) {
    for (const char* seconds : {"0", "-1"}) {
        // No time means no movement, not a jump to the target.
        run("motionGlide " + std::string(seconds) + " 100 100", cat);
        EXPECT_THAT(position(), IsNear({0, 0}));
    }
}

TEST_F(MotionTest, BouncesOffTheFirstEdgeItOverlaps) {
    cat->addCostume(engine::makeRef<Costume>("box", pictureFile("box.png", 20, 10, engine::kWhite)));
    cat->setCostume(0, true);
    // The expected positions below are worked out from a picture of 20 by 10, so the test stops
    // here if the costume was not taken.
    ASSERT_DOUBLE_EQ(cat->getWidth(), 20);

    // Over the left and the bottom edge, going left and down.
    node().spriteSetPosition(5, kCanvas.height - 2);
    // On the stage 135 points left and down, since y grows downwards. Two edges are overlapped,
    // but one call treats one of them: x moves in until the picture's left side is on the edge, y
    // stays, and the rotation is mirrored to 180 - 135 = 45.
    node().spriteSetRotation(135);
    run("motionBounceOnEdge", cat);
    EXPECT_DOUBLE_EQ(node().spriteGetPositionX(), cat->getCx());
    EXPECT_DOUBLE_EQ(node().spriteGetPositionY(), kCanvas.height - 2);
    EXPECT_DOUBLE_EQ(node().spriteGetRotation(), 45);

    run("motionBounceOnEdge", cat);
    // Now the bottom edge has its turn. The picture reaches 10 - cy below the position, so this
    // puts its lower side on the edge; the tilt of the picture is not counted. The rotation
    // becomes 360 - 45 = 315, right and up.
    EXPECT_DOUBLE_EQ(node().spriteGetPositionY(), kCanvas.height + cat->getCy() - 10);
    EXPECT_DOUBLE_EQ(node().spriteGetRotation(), 315);

    // Over the right edge at twice the size, going up and right.
    node().spriteSetScale(2);
    node().spriteSetPosition(kCanvas.width, 100);
    run("motionBounceOnEdge", cat);
    // The part right of the centre, 20 - cx, counts double at scale 2. Mirroring gives 180 - 315 =
    // -135, which is 225.
    EXPECT_DOUBLE_EQ(node().spriteGetPositionX(), kCanvas.width + (cat->getCx() - 20) * 2);
    EXPECT_DOUBLE_EQ(node().spriteGetRotation(), 225);
}

TEST_F(MotionTest, APenThatIsDownDrawsASquareAndEndsWhereItBegan) {
    cat->getPen().down = true;
    // Four right turns of 90 make 360, so the cat must be back at the first corner with its first
    // direction.
    run("motionGoTo -50 50; motionPointDirection 90; repeat 4 { motionMove 100; motionTurnCW 90 }", cat);
    EXPECT_THAT(position(), IsNear({-50, 50}, 1e-3f));
    EXPECT_NEAR(number("(motionDirection)"), 90, 1e-9);

    // Hidden, the cat cannot cover the lines when their pixels are read.
    node().spriteHide();
    draw();
    const engine::Color blue = engine::Color::rgba(cat->getPen().color);
    // The square's corners in stage coordinates: (150, 100) to (250, 200).
    for (const Point onLine : {Point{200, 100}, Point{250, 150}, Point{200, 200}, Point{150, 150}})
        EXPECT_THAT(pixelOnStage(onLine), IsColor(blue)) << onLine.x << ", " << onLine.y;
    // One point is inside the square and three lie 4 outside its sides. The inner one avoids the
    // middle, where the line to the first corner begins.
    for (const Point off : {Point{220, 150}, Point{200, 96}, Point{146, 150}, Point{254, 150}})
        EXPECT_THAT(pixelOnStage(off), testing::Not(IsColor(blue))) << off.x << ", " << off.y;
    // The move from the middle to the first corner drew as well, with smooth edges.
    EXPECT_THAT(pixelOnStage({175, 125}), IsColor(blue, 64));
}

TEST_F(MotionTest, APenThatIsUpDrawsNothing) {
    run("repeat 4 { motionMove 100; motionTurnCW 90 }", cat);
    node().spriteHide();
    draw();
    // The first move goes from (200, 150) to (300, 150), so a pen that was down would have
    // coloured this point.
    EXPECT_THAT(pixelOnStage({250, 150}), testing::Not(IsColor(engine::Color::rgba(cat->getPen().color))));
}

// The blocks run for the stage's own actor, which has no position to change. The cat must not move
// in its place.
TEST_F(MotionTest, ReportersOfTheStageGiveZero) {
    run("motionMove 10; motionGoTo 5 5; motionGlide 1 10 10; motionBounceOnEdge");
    for (const char* reporter : {"(motionXPosition)", "(motionYPosition)", "(motionDirection)", "(motionAngle)"})
        EXPECT_EQ(text(reporter), "0") << reporter;
    EXPECT_THAT(position(), IsNear({0, 0}));
}

TEST_F(MotionTest, ThePropertyHelpersSetOneCoordinate) {
    // The helpers take the actor directly, without a script, and keep the rules of the blocks:
    // 1e12 is held to 100,000, NaN leaves x at 12, and a call for the stage's actor changes
    // nothing on the cat.
    _doBlockMotionSetX(*cat, 12);
    _doBlockMotionSetY(*cat, 1e12);
    _doBlockMotionPointDirection(*cat, 0);
    EXPECT_THAT(position(), IsNear({12, 100'000}));
    EXPECT_NEAR(number("(motionDirection)"), 0, 1e-9);
    _doBlockMotionSetX(*background(), 3);
    _doBlockMotionSetX(*cat, std::nan(""));
    EXPECT_THAT(position(), IsNear({12, 100'000}));
}

}
}
