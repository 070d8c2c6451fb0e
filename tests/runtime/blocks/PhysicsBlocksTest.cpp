/*
 * Runs physics blocks on actors that carry Box2D bodies and compares what the blocks report with
 * the bodies themselves. A test adds a ball, runs a program that changes its body or the world,
 * and then reads Box2D directly or asks the reporter blocks. Results that need time, such as
 * falls, collisions and the effect of forces, appear after physicsStart and some frames, while
 * velocities, densities and overlaps can be read at once. The stage has no body, so its blocks set
 * and report the values of its edges. Velocities and gravity count y downwards.
 */
#include <box2d/box2d.h>
#include <fmt/format.h>

#include <numbers>

#include "runtime/blocks/PhysicsBlocks.h"
#include "runtime/physics/Physics.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/TileLayer.h"
#include "tests/runtime/support/StageTest.h"

namespace runtime {
namespace {

using engine::Color;

constexpr Color kRed = Color::rgb(0xFF0000);

class PhysicsBlocksTest : public test::StageTest {
protected:
    // The ball is 30 wide, so its radius is 15, which the resting heights below use; the place is
    // on the canvas, with y downwards.
    Sprite* addBall(std::string_view label = "ball", engine::Point place = {200, 100}) {
        return addActor(label, {30, 30}, kRed, place, Shape::Disc);
    }
    // The actor must have a body, as the pointer is followed at once. The body is looked up anew
    // on each call, so a test may ask again after a block has rebuilt its shape.
    static b2Body& bodyOf(const Sprite* actor) { return *nodeOf(actor).getPhysicsBody(); }
    static b2Vec2 velocityOf(const Sprite* actor) { return bodyOf(actor).GetLinearVelocity(); }
    static Physics& physics() { return *Physics::sharedInstance(); }
};

TEST_F(PhysicsBlocksTest, ABallFallsOntoTheBottomEdgeAndItsCollisionScriptRuns) {
    Sprite* ball = addBall();
    declare("hits", 0);
    declare("edge", false);
    load("spriteCollision; change hits 1; set edge (physicsCollidedWithSprite edge)", ball);
    // The wait keeps the program running while the frames pass: 180 frames for 3 seconds, at 60 a
    // second.
    start("start; physicsStart; wait 3");
    runFrames(180);

    EXPECT_GE(evaluate("$hits").getInteger(), 1);
    EXPECT_EQ(text("$edge"), "true");
    EXPECT_EQ(ball->lastCollisionName(), "bottom edge");
    EXPECT_EQ(ball->lastActorCollisionName(), "");
    // It rests on the edge, which reaches 3 pixels into the canvas.
    EXPECT_NEAR(nodeOf(ball).spriteGetPositionY(), 300 - 3 - 15, 1.5);
    EXPECT_EQ(text("(physicsGetProperty \"last collided with\" self)", ball), "bottom edge");
    EXPECT_EQ(text("(physicsGetProperty \"last collision y\" self)", ball), "1") << "towards the edge";
}

TEST_F(PhysicsBlocksTest, TwoActorsThatMeetNameEachOther) {
    Sprite* top = addBall("top", {200, 100});
    Sprite* bottom = addBall("bottom", {200, 200});
    // A static body stays where it is, so the top ball lands on it after falling 100 - 30 = 70
    // pixels instead of following it down.
    bodyOf(bottom).SetType(b2_staticBody);
    run("physicsStart");
    runFrames(60);
    EXPECT_EQ(top->lastActorCollisionName(), "bottom");
    EXPECT_EQ(bottom->lastActorCollisionName(), "top");
    EXPECT_EQ(text("(physicsCollidedWithName)", top), "bottom");
    EXPECT_EQ(text("(physicsTouchingActor bottom)", top), "true");
    EXPECT_EQ(text("(physicsTouchingActor any)", top), "true");
    EXPECT_EQ(text("(physicsTouchingActor top)", top), "false");
}

TEST_F(PhysicsBlocksTest, CollidedWithComparesTheLastName) {
    Sprite* ball = addBall();
    // Asking for edge matches a name that ends in it, so hedge passes and edgeworth does not.
    // Asking for any matches a name that is not empty. Other names have to be equal, capitals
    // included, and two empty names are equal.
    const std::tuple<std::string_view, std::string_view, bool> cases[] = {
        {"bottom edge", "edge", true}, {"hedge", "edge", true},
        {"edgeworth", "edge", false},  {"", "any", false},
        {"castle tiles", "any", true}, {"castle tiles", "castle tiles", true},
        {"Cat", "cat", false},         {"", "", true},
    };
    for (const auto& [last, asked, expected] : cases) {
        ball->setLastCollisionName(last);
        EXPECT_EQ(evaluate("(physicsCollidedWithSprite \"" + std::string(asked) + "\")", ball).getBoolean(), expected)
            << last << " / " << asked;
    }
}

TEST_F(PhysicsBlocksTest, IsTouchingNeverMeansThePlatformOrTheEdge) {
    // With a radius of 15, the ball at 285 reaches down to 300 and so into the bottom edge, yet
    // asking for edge must answer false. The other ball is 10 away, less than the 30 at which the
    // two would part.
    Sprite* ball = addBall("ball", {200, 285});
    addBall("other", {210, 285});
    for (const char* name : {"platform", "edge", "nobody"})
        EXPECT_EQ(text(fmt::format("(physicsTouchingActor {})", name), ball), "false");
    EXPECT_EQ(text("(physicsTouchingActor other)", ball), "true");
    EXPECT_EQ(text("(physicsTouchingActor any)"), "false") << "the stage has no body";
}

TEST_F(PhysicsBlocksTest, ForcesMoveOnlyDynamicBodies) {
    Sprite* ball = addBall();
    bodyOf(ball).SetType(b2_staticBody);
    bodyOf(ball).SetAwake(false);
    run("physicsApplyForceXY 100 100; physicsApplyImpulseXY 5 5; physicsApplyTorque 9", ball);
    EXPECT_FALSE(bodyOf(ball).IsAwake());
    EXPECT_EQ(bodyOf(ball).GetLinearVelocity(), b2Vec2(0, 0));

    // The body becomes dynamic again, and setting a velocity has to wake it, since Box2D does not
    // move a sleeping body in a step.
    run("physicsSetStatic false", ball);
    bodyOf(ball).SetAwake(false);
    run("physicsSetLinearVelocityXY 3 -4", ball);
    EXPECT_TRUE(bodyOf(ball).IsAwake());
    EXPECT_EQ(text("(physicsXVelocity)", ball), "3");
    EXPECT_EQ(text("(physicsYVelocity)", ball), "-4");
    EXPECT_EQ(text("(physicsGetProperty \"x linear velocity\" ball)"), "3");
}

TEST_F(PhysicsBlocksTest, DirectionsOfPushes) {
    Sprite* ball = addBall();
    // Gives the direction of a push with its size taken out: the velocity is cleared, the block
    // run, and the result divided by its length and rounded, so (0, 5) becomes (0, 1). A program
    // that leaves no speed would divide 0 by 0 and match nothing.
    const auto pushed = [&](const std::string& program) {
        bodyOf(ball).SetLinearVelocity({0, 0});
        run(program, ball);
        const b2Vec2 velocity = velocityOf(ball);
        return b2Vec2(std::round(velocity.x / velocity.Length()), std::round(velocity.y / velocity.Length()));
    };
    // Turned to point down the stage, but kept upright on it.
    nodeOf(ball).spriteSetRotateLock(RotateLock::DontRotate);
    // Heading and shown rotation now differ, 90 against 0, which tells the blocks that follow the
    // heading from those that follow the picture.
    nodeOf(ball).spriteSetRotation(90);
    EXPECT_EQ(pushed("physicsApplyImpulse 5"), b2Vec2(0, 1)) << "along its heading";
    EXPECT_EQ(pushed("physicsApply impulse self 5"), b2Vec2(1, 0)) << "along its shown rotation";
    EXPECT_EQ(pushed("physicsSetLinearVelocity 5"), b2Vec2(0, 1));
    EXPECT_EQ(pushed("physicsApply \"linear velocity\" ball 5"), b2Vec2(1, 0));
    EXPECT_EQ(pushed("physicsApplyImpulseAngle 5 0"), b2Vec2(0, -1)) << "0 degrees is up";
    EXPECT_EQ(pushed("physicsApplyImpulseAngle 5 90"), b2Vec2(1, 0));
    EXPECT_EQ(pushed("physicsApplyXY impulse self -2 0"), b2Vec2(-1, 0));
    EXPECT_EQ(pushed("physicsApplyXY \"linear velocity\" self 0 7"), b2Vec2(0, 1));

    // With the lock off the picture turns too, so the same block that pushed to the right now
    // pushes down.
    nodeOf(ball).spriteSetRotateLock(RotateLock::AllAround);
    EXPECT_EQ(pushed("physicsApply impulse self 5"), b2Vec2(0, 1));
}

TEST_F(PhysicsBlocksTest, ForcesActOverAStep) {
    Sprite* ball = addBall();
    // Gravity is set to 0 so that sideways speed and spin can come from the force and the torque
    // alone. A frame has to pass, as Box2D turns forces into speed during a step.
    run("physicsSetGravity 0 0; physicsStart; physicsApplyForceAngle 100 90; physicsApplyTorque 5", ball);
    runFrames(1);
    EXPECT_GT(velocityOf(ball).x, 0);
    EXPECT_NEAR(velocityOf(ball).y, 0, 1e-6);
    EXPECT_GT(bodyOf(ball).GetAngularVelocity(), 0);
}

TEST_F(PhysicsBlocksTest, DensityFromTheBlockKeepsTheMassUntilAskedToRecomputeIt) {
    Sprite* ball = addBall();
    const float mass = bodyOf(ball).GetMass();
    run("physicsSetDensity -5", ball);
    EXPECT_EQ(text("(physicsDensity)", ball), "0");
    // Box2D keeps the old mass when a fixture's density is set, until the mass data is reset.
    EXPECT_EQ(bodyOf(ball).GetMass(), mass);

    run("physicsApply density self 4", ball);
    EXPECT_NEAR(bodyOf(ball).GetMass(), 4 * mass, 1e-4);
    EXPECT_EQ(text("(physicsGetProperty density self)", ball), "4");
}

TEST_F(PhysicsBlocksTest, SettersAndReportersOfTheBody) {
    Sprite* ball = addBall();
    run("physicsSetFriction 0.25; physicsSetRestitution 0.75; physicsSetLinearDamping 2; physicsSetAngularDamping 3; "
        "physicsSetAngularVelocity 1.5",
        ball);
    expectTexts({{"(physicsFriction)", "0.25"},
                 {"(physicsRestitution)", "0.75"},
                 {"(physicsLinearDamping)", "2"},
                 {"(physicsAngularDamping)", "3"},
                 {"(physicsAngularVelocity)", "1.5"},
                 {"(physicsIsAwake)", "true"},
                 {"(physicsIsActive)", "true"},
                 {"(physicsGetProperty restitution ball)", "0.75"},
                 {"(physicsGetProperty \"angular damping\" ball)", "3"},
                 {"(physicsGetProperty \"is active\" ball)", "true"},
                 {"(physicsGetProperty \"no such thing\" ball)", "0"}},
                ball);

    run("physicsSetActive false; physicsApply friction self 0.5; physicsApply restitution ball 0.1", ball);
    expectTexts({{"(physicsIsActive)", "false"}, {"(physicsFriction)", "0.5"}, {"(physicsRestitution)", "0.1"}}, ball);
    run("physicsSetActorActive ball true; physicsSetActorStatic ball true", ball);
    EXPECT_TRUE(bodyOf(ball).IsEnabled());
    EXPECT_EQ(bodyOf(ball).GetType(), b2_staticBody);
}

TEST_F(PhysicsBlocksTest, InertiaIsAboutTheBodysOrigin) {
    Sprite* ball = addBall();
    b2Body& body = bodyOf(ball);
    // Box2D takes it about the origin: 3 about the centre of mass, and 2 x 1 x 1 more for the distance.
    const b2MassData offCentre{.mass = 2, .center = {1, 0}, .I = 5};
    body.SetMassData(&offCentre);
    // Guards the premise: were Box2D to report inertia about the centre of mass, this difference
    // would be 3 - 2 = 1, and the 5 below would prove nothing.
    ASSERT_NEAR(body.GetInertia() - body.GetMass() * body.GetLocalCenter().LengthSquared(), 3, 1e-5);
    EXPECT_EQ(text("(physicsInertia)", ball), "5");
    EXPECT_EQ(text("(physicsGetProperty inertia self)", ball), "5");
}

TEST_F(PhysicsBlocksTest, TheShapeIsRebuiltAndTheMotionKept) {
    Sprite* ball = addBall();
    bodyOf(ball).SetLinearVelocity({2, 0});
    run("physicsSetGeometry rectangular", ball);
    EXPECT_EQ(bodyOf(ball).GetFixtureList()->GetType(), b2Shape::e_polygon);
    EXPECT_EQ(nodeOf(ball).getGeometry(), "rectangular");
    EXPECT_EQ(velocityOf(ball), b2Vec2(2, 0));
    run("physicsSetActorGeometry self circular", ball);
    EXPECT_EQ(bodyOf(ball).GetFixtureList()->GetType(), b2Shape::e_circle);
}

TEST_F(PhysicsBlocksTest, TheStageAndTileSetsAnswerForTheirEdgesAndTiles) {
    // These programs run without an actor, so the later blocks that name no target act on the
    // stage. The name lava gives density 1, untouched by the 3 set for the stage.
    run("physicsApply density stage 3; physicsApply friction stage 0.9; physicsApply restitution stage 0.4; "
        "physicsSetActorActive stage false");
    expectTexts({{"(physicsGetProperty density stage)", "3"},
                 {"(physicsGetProperty friction stage)", "0.9"},
                 {"(physicsGetProperty restitution stage)", "0.4"},
                 {"(physicsGetProperty \"is active\" stage)", "false"},
                 {"(physicsGetProperty \"is awake\" stage)", "false"},
                 {"(physicsGetProperty density lava)", "1"},
                 {"(physicsGetProperty \"angular velocity\" stage)", "0"},
                 {"(physicsDensity)", "3"},
                 {"(physicsFriction)", "0.9"},
                 {"(physicsIsActive)", "false"}});
    run("physicsSetActive true; physicsSetDensity 2; physicsSetRestitution 0.3");
    expectTexts({{"(physicsIsActive)", "true"}, {"(physicsDensity)", "2"}, {"(physicsRestitution)", "0.3"}});
}

TEST_F(PhysicsBlocksTest, GravityWhateverTheTarget) {
    // Gravity belongs to the world, so a target that names no actor is no obstacle, in setting or
    // in reading.
    run("physicsApplyXY gravity nobody 0 20");
    expectTexts(
        {{"(physicsXGravity)", "0"}, {"(physicsYGravity)", "20"}, {"(physicsGetProperty \"y gravity\" x)", "20"}});
    run("physicsSetGravity 1.5 -2");
    EXPECT_EQ(physics().getGravity(), engine::Point(1.5, -2));
    _doBlockPhysicsSetGravity(3, 4);
    EXPECT_EQ(physics().getGravity(), engine::Point(3, 4));
}

TEST_F(PhysicsBlocksTest, TheMisspeltReporterGivesTheHorizontalSpeed) {
    Sprite* ball = addBall();
    bodyOf(ball).SetLinearVelocity({6, 1});
    EXPECT_EQ(text("(physicsXVelocity)", ball), "6");
}

TEST_F(PhysicsBlocksTest, NumbersTheBodiesCannotTakeChangeNothing) {
    Sprite* ball = addBall();
    run("physicsSetLinearVelocityXY 1 2; physicsSetGravity 0 10; physicsSetDensity 2; physicsSetFriction 0.5", ball);
    // 1e300 and -1e39 are finite as doubles but beyond a float, which Box2D uses and whose limit
    // is about 3.4e38.
    const std::vector<std::string> absurd = {"(/ 0 0)", "(/ 1 0)", "1e300", "-1e39", "nonsense"};
    for (const std::string& value : absurd) {
        // The same value goes into each {0}. Where a pair holds one bad number beside a good one,
        // the whole pair must be refused: taking the good 0 of the first block would turn (1, 2)
        // into (1, 0).
        run(fmt::format("physicsSetLinearVelocityXY {0} 0; physicsSetLinearVelocity {0}; physicsApplyImpulse {0}; "
                        "physicsApplyImpulseXY 0 {0}; physicsApplyImpulseAngle 1 {0}; physicsApplyForce {0}; "
                        "physicsApplyXY impulse self {0} 1; physicsApply impulse self {0}; physicsApplyTorque {0}; "
                        "physicsSetGravity {0} 1; physicsApplyXY gravity self 1 {0}; physicsSetDensity {0}; "
                        "physicsSetFriction {0}; physicsSetAngularVelocity {0}; physicsSetLinearDamping {0}; "
                        "physicsApply density self {0}; physicsApply density stage {0}",
                        value),
            ball);
        EXPECT_EQ(velocityOf(ball), b2Vec2(1, 2)) << value;
        EXPECT_EQ(physics().getGravity(), engine::Point(0, 10)) << value;
        EXPECT_EQ(text("(physicsDensity)", ball), "2") << value;
        EXPECT_EQ(text("(physicsFriction)", ball), "0.5") << value;
        EXPECT_EQ(text("(physicsAngularVelocity)", ball), "0") << value;
        EXPECT_EQ(text("(physicsLinearDamping)", ball), "0") << value;
        EXPECT_EQ(text("(physicsGetProperty density stage)"), "1") << value;
    }
}

TEST_F(PhysicsBlocksTest, NegativeFrictionIsNoneAndTheBallStillLands) {
    Sprite* ball = addBall();
    // Box2D mixes two frictions as the square root of their product, which is no number when just
    // one of them is negative. Stopping both at 0 keeps the ball's position finite.
    run("physicsSetFriction -3; physicsApply friction stage -2", ball);
    EXPECT_EQ(text("(physicsFriction)", ball), "0");
    EXPECT_EQ(text("(physicsGetProperty friction stage)"), "0");
    start("start; physicsStart; physicsSetLinearVelocityXY 5 0; wait 2", ball);
    runFrames(120);
    EXPECT_TRUE(std::isfinite(nodeOf(ball).spriteGetPositionX()));
    EXPECT_NEAR(nodeOf(ball).spriteGetPositionY(), 300 - 3 - 15, 1.5);
}

TEST_F(PhysicsBlocksTest, ACloneStartsTurnedAsTheActorItCopies) {
    Sprite* ball = addBall();
    nodeOf(ball).spriteSetRotation(45);
    const engine::Ref<Sprite> clone = ball->clone(false);
    // 45 degrees on the node is pi / 4 radians in the body. A clone's body left at 0 would turn
    // the clone back once the world stepped, which the frame below checks.
    EXPECT_NEAR(bodyOf(clone).GetAngle(), std::numbers::pi / 4, 1e-5);
    run("physicsStart");
    runFrames(1);
    EXPECT_NEAR(nodeOf(clone).spriteGetRotation(), 45, 0.01);
}

TEST_F(PhysicsBlocksTest, ThePropertySetterReachesTheBody) {
    Sprite* ball = addBall();
    // The setter takes property names with spaces, as physicsGetProperty does, and has to change
    // the body although physicsStart has not run.
    run("varPropSet \"x linear velocity\" ball 4; varPropSet \"y linear velocity\" ball -1; "
        "varPropSet density ball 7; varPropSet \"angular damping\" ball 0.5",
        ball);
    EXPECT_EQ(velocityOf(ball), b2Vec2(4, -1));
    expectTexts({{"(physicsDensity)", "7"}, {"(physicsAngularDamping)", "0.5"}}, ball);
}

}
}
