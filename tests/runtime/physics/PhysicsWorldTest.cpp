/*
 * Checks the stage's physics on live Box2D bodies: the tests change the world or an actor through
 * the shared Physics object, then read the outcome back from the body or from the actor's node.
 * Places are given in pixels while bodies live in metres, 30 pixels to the metre by default, so x
 * 300 becomes 10. Physics is one shared instance, so what a test sets there can reach the next
 * one. Bodies start to move with runSimulation(); until then a step changes nothing.
 */
#include "runtime/physics/Physics.h"

#include <box2d/box2d.h>

#include "runtime/scheduler/Script.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/TileLayer.h"
#include "tests/runtime/support/StageTest.h"
#include "util/Utils.h"

namespace runtime {
namespace {

using engine::Color;

constexpr Color kRed = Color::rgb(0xFF0000);

class PhysicsWorldTest : public test::StageTest {
protected:
    // reset() leaves the scale as it is, so a test that set another one has to give it back here.
    ~PhysicsWorldTest() override { physics().setScale(30); }

    static Physics& physics() { return *Physics::sharedInstance(); }
    // The node must have a body, since the pointer is dereferenced unchecked. After removeBody()
    // or reset() the tests ask the node itself.
    static b2Body& bodyOf(const Sprite* actor) { return *nodeOf(actor).getPhysicsBody(); }
    // Measures the first fixture alone, in metres, and needs the body to have one. A polygon's
    // skin is part of the box.
    static b2AABB boxOf(const b2Body& body) {
        b2AABB box;
        body.GetFixtureList()->GetShape()->ComputeAABB(&box, body.GetTransform(), 0);
        return box;
    }
    // A disc 30 pixels across, so its radius is 15 / 30 = 0.5 m at the default scale.
    Sprite* addBall(std::string_view label, engine::Point place) {
        return addActor(label, {30, 30}, kRed, place, Shape::Disc);
    }
};

TEST_F(PhysicsWorldTest, AScaleThatIsNotPositiveIsTheDefaultAndBodiesKeepTheirMotion) {
    Sprite* ball = addBall("ball", {200, 100});
    bodyOf(ball).SetLinearVelocity({1, 2});
    // NaN compares false with every number, so a check for scale <= 0 would let it through; that
    // is why it is tried as well.
    for (const double scale : {0.0, -5.0, std::nan("")}) {
        // Leaving 30 first shows that the refused value itself brings the default back and sizes
        // the shape anew, from 0.25 m to 0.5 m.
        physics().setScale(60);
        physics().setScale(scale);
        EXPECT_EQ(physics().getScale(), 30) << scale;
        EXPECT_EQ(bodyOf(ball).GetLinearVelocity(), b2Vec2(1, 2)) << scale;
        EXPECT_FLOAT_EQ(bodyOf(ball).GetFixtureList()->GetShape()->m_radius, 0.5f) << scale;
    }
    physics().setScale(60);
    EXPECT_FLOAT_EQ(bodyOf(ball).GetFixtureList()->GetShape()->m_radius, 0.25f);
}

TEST_F(PhysicsWorldTest, BodiesTakeTheActorsSizeAndShape) {
    Sprite* tall = addActor("tall", {60, 90}, kRed, {200, 100});
    // The circle takes half of the longer side: 90 / 2 = 45 pixels, or 1.5 m.
    EXPECT_FLOAT_EQ(bodyOf(tall).GetFixtureList()->GetShape()->m_radius, 1.5f) << "circular by default";

    // Starting from the body's present properties means that only the geometry changes.
    PhysicsBodyOpts options = physics().getSpriteProperties(&nodeOf(tall));
    options.geometry = "polygon";
    physics().updateBody(&nodeOf(tall), options);
    // Box2D's boxes have a skin of 0.01 m.
    const auto sides = [&] {
        const b2AABB box = boxOf(bodyOf(tall));
        // Rounding to tenths hides the skin: a side of 2.02 m counts as 2.
        return b2Vec2(std::round((box.upperBound.x - box.lowerBound.x) * 10) / 10,
                      std::round((box.upperBound.y - box.lowerBound.y) * 10) / 10);
    };
    EXPECT_EQ(bodyOf(tall).GetFixtureList()->GetType(), b2Shape::e_polygon);
    EXPECT_EQ(sides(), b2Vec2(2, 3));

    // A box without area is no valid polygon for Box2D, so at scale zero the body gets sides of 1
    // m.
    nodeOf(tall).spriteSetScale(0);
    EXPECT_EQ(sides(), b2Vec2(1, 1));
}

TEST_F(PhysicsWorldTest, TheStagesSurfaceOutlivesItsEdges) {
    physics().reset();
    EXPECT_EQ(physics().getStageDensity(), 1);
    EXPECT_EQ(physics().getStageFriction(), 0.5);
    // This exact comparison holds only while 0.2 has not been narrowed to a float. The values read
    // after the edges exist are compared with a float's tolerance.
    EXPECT_EQ(physics().getStageRestitution(), 0.2);
    EXPECT_FALSE(physics().isStageActive());
    // There are no edges yet to switch off, so this call leaves no trace once updateWorld() makes
    // them.
    physics().setStageActive(false);
    physics().updateWorld();
    EXPECT_TRUE(physics().isStageActive()) << "the first edges are active";

    physics().setStageFriction(0.9);
    physics().setStageDensity(-2);
    physics().setStageRestitution(0.7);
    physics().setStageActive(false);
    // The edges have to follow the new canvas size and still keep the surface and the inactive
    // state set above.
    stage().setCanvasSize({500, 400});
    EXPECT_FLOAT_EQ(physics().getStageFriction(), 0.9f);
    EXPECT_EQ(physics().getStageDensity(), 0);
    EXPECT_FLOAT_EQ(physics().getStageRestitution(), 0.7f);
    EXPECT_FALSE(physics().isStageActive());
}

TEST_F(PhysicsWorldTest, EdgesEncloseTheMapWhenTilesAreOn) {
    // The inner sides of the bottom and right edges, which reach 3 pixels into the world.
    const auto enclosed = [] {
        float bottom = 1e9;
        float right = 1e9;
        for (b2Body* body = physics().getWorld().GetBodyList(); body; body = body->GetNext()) {
            const b2AABB box = boxOf(*body);
            const bool isWide = box.upperBound.x - box.lowerBound.x > box.upperBound.y - box.lowerBound.y;
            // A lower bound above zero leaves out the top edge here, and the left one below.
            if (isWide && box.lowerBound.y > 0) bottom = std::min(bottom, box.lowerBound.y);
            if (!isWide && box.lowerBound.x > 0) right = std::min(right, box.lowerBound.x);
        }
        // From metres back to pixels, plus the 3 that the edge reaches in: an inner side at 397
        // gives 400.
        return engine::Size(std::round(right * 30 + 3), std::round(bottom * 30 + 3));
    };
    EXPECT_EQ(enclosed(), engine::Size(400, 300));
    // 20 rows and 30 columns of 80 pixels make 30 * 80 = 2400 across and 20 * 80 = 1600 down.
    stage().getTileLayer()->initMap(20, 30);
    physics().updateWorld();
    EXPECT_EQ(enclosed(), engine::Size(2400, 1600));
    stage().getTileLayer()->initMap(0, 0);
    physics().updateWorld();
    EXPECT_EQ(enclosed(), engine::Size(400, 300));
}

TEST_F(PhysicsWorldTest, AStepLastsASixtiethOfASecondTimesTheTimeScale) {
    Sprite* ball = addBall("ball", {200, 100});
    physics().updateGravity(0, 0);
    bodyOf(ball).SetLinearVelocity({6, 0});
    runtime().setTimeScale(0.5);
    physics().runSimulation();
    physics().updateSimulation();
    // 6 m/s is 180 pixels a second, and a sixtieth at half speed is 1/120 s, so the ball goes 1.5
    // pixels, to 201.5.
    EXPECT_NEAR(nodeOf(ball).spriteGetPositionX(), 200 + 6 * 30 / 120.0, 1e-3);
}

TEST_F(PhysicsWorldTest, WhileStoppedBlocksMoveTheBodyAndTheStepChangesNothing) {
    Sprite* ball = addBall("ball", {200, 100});
    nodeOf(ball).spriteSetPosition(300, 60);
    EXPECT_EQ(bodyOf(ball).GetPosition(), b2Vec2(10, 2));
    physics().updateSimulation();
    EXPECT_EQ(nodeOf(ball).spriteGetPositionY(), 60);
}

TEST_F(PhysicsWorldTest, CollisionScriptsOfTheActorsThatMetStart) {
    Sprite* a = addBall("a", {200, 100});
    Sprite* b = addBall("b", {200, 160});
    Sprite* bystander = addBall("bystander", {50, 50});
    // If b fell too, a would never catch up with it. The discs are 60 - 15 - 15 = 30 pixels apart,
    // or 1 m, which a falls in about 0.45 s under a gravity of 10.
    bodyOf(b).SetType(b2_staticBody);
    bodyOf(bystander).SetType(b2_staticBody);
    declareList("log");
    load("spriteCollision; listAdd a log", a);
    load("spriteCollision; listAdd b log", b);
    load("spriteCollision; listAdd bystander log", bystander);
    load("spriteCollision; listAdd stage log");
    physics().runSimulation();
    runFrames(30);
    // Either script may log first, so the order is left open.
    EXPECT_THAT(Utils::split(text("@log"), " "), testing::UnorderedElementsAre("a", "b"));
    EXPECT_EQ(a->lastCollisionName(), "b");
    EXPECT_EQ(b->lastCollisionName(), "a");
    EXPECT_EQ(a->getLastCollisionNormal().x, b->getLastCollisionNormal().x);
    // Both centres are at x 200, so the discs meet along a vertical line and only y tells the two
    // sides apart.
    EXPECT_EQ(a->getLastCollisionNormal().y, -b->getLastCollisionNormal().y);
}

TEST_F(PhysicsWorldTest, RemovedBodiesLeaveNoHandleBehind) {
    Sprite* ball = addBall("ball", {200, 100});
    physics().removeBody(&nodeOf(ball));
    EXPECT_EQ(nodeOf(ball).getPhysicsBody(), nullptr);
    nodeOf(ball).spriteSetPosition(10, 10);
    nodeOf(ball).spriteSetScale(2);
    EXPECT_EQ(text("(physicsDensity)", ball), "0");

    Sprite* other = addBall("other", {100, 100});
    physics().updateGravity(1, 2);
    physics().setScale(45);
    physics().reset();
    // The world's bodies are gone after reset(), so a pointer kept by the node would dangle.
    EXPECT_EQ(nodeOf(other).getPhysicsBody(), nullptr);
    EXPECT_EQ(physics().getWorld().GetBodyCount(), 0);
    EXPECT_EQ(physics().getScale(), 45);
    EXPECT_EQ(physics().getGravity(), engine::Point(0, 10));
    // No value is compared here: turning the actor and running physics blocks only have to get by
    // without a body.
    nodeOf(other).spriteSetRotation(30);
    run("physicsApplyImpulse 5; physicsSetGeometry rectangular", other);
}

TEST_F(PhysicsWorldTest, ANegativeDensityFromAFileIsNoneAndTheBodyStillFalls) {
    Sprite* ball = addBall("ball", {200, 100});
    PhysicsBodyOpts options = physics().getSpriteProperties(&nodeOf(ball));
    options.density = -5;
    options.friction = -1;
    physics().resetBody(&nodeOf(ball), options);
    EXPECT_EQ(bodyOf(ball).GetFixtureList()->GetDensity(), 0);
    EXPECT_EQ(bodyOf(ball).GetFixtureList()->GetFriction(), 0);
    physics().runSimulation();
    runFrames(10);
    // y grows downwards, so a falling ball ends above 100 in number. Gravity has to move it
    // although its density is 0.
    EXPECT_GT(nodeOf(ball).spriteGetPositionY(), 100);
}

}
}
