// An actor's node on its own: its turn, bounds and layers, rigs that are not there, pictures of no size, and a node
// that outlives its actor.

#include "runtime/stage/SpriteObj.h"

#include "engine/render/RenderTexture.h"
#include "runtime/stage/SkeletonAnimationWithShader.h"
#include "runtime/stage/VexlorShader.h"
#include "tests/runtime/support/StageTest.h"

namespace runtime {
namespace {

constexpr engine::Color kRed = engine::Color::rgb(0xFF0000);

class SpriteObjTest : public test::StageTest {
protected:
    /// A picture of 100 x 50 whose centre is (`cx`, `cy`) from its top left corner, at (200, 100).
    SpriteObj& picture(double cx = 50, double cy = 25) {
        Sprite* actor = Sprite::addSprite({.label = "box"});
        const std::string file = pictureFile("box.png", 100, 50, kRed);
        actor->addCostume(engine::makeRef<Costume>("box", file, cx, cy));
        actor->setCostume(0, true);
        nodeOf(actor).spriteSetPosition(200, 100);
        return nodeOf(actor);
    }
};

TEST_F(SpriteObjTest, TurnsAreKeptFrom0To360AndOnlyAFreeNodeTurnsItsPicture) {
    SpriteObj& node = picture(20, 25);
    node.spriteSetRotation(-90);
    // Turns wrap into one full circle: -90 + 360 = 270, and the further 100 makes 370, which is
    // kept as 10.
    EXPECT_EQ(node.spriteGetRotation(), 270);
    EXPECT_FLOAT_EQ(node.getRotation(), 270);
    node.spriteRotate(100);
    EXPECT_EQ(node.spriteGetRotation(), 10);

    node.spriteSetRotateLock(RotateLock::LeftRight);
    node.spriteSetRotation(180);
    // The actor's own turn stays 180 for its scripts; only the node's turn, the one used for
    // drawing, is held at 0.
    EXPECT_EQ(node.getRotation(), 0) << "left-right only: the picture is mirrored instead";
    EXPECT_TRUE(node.isFlipX());
    // The costume's centre is 20 of 100 pixels from the left, an anchor of 0.2. Mirroring puts it
    // 20 from the right, so the anchor has to become 1 - 0.2 = 0.8 or the picture would jump
    // sideways.
    EXPECT_FLOAT_EQ(node.getAnchorPoint().x, 0.8f);
    node.spriteSetRotation(90);
    EXPECT_FALSE(node.isFlipX());
    EXPECT_FLOAT_EQ(node.getAnchorPoint().x, 0.2f);
}

TEST_F(SpriteObjTest, BoundsAreTheScaledPictureTurnedAboutItsCentreAndOnePixelLarger) {
    SpriteObj& node = picture();
    // The centre is at (200, 100) and the picture is 100 by 50. Unturned it starts at (200 - 50,
    // 100 - 25) = (150, 75), and a quarter turn swaps the sides and gives (175, 50). At scale 2 it
    // starts at (100, 50). The extra pixel is added to the size after scaling, hence 201 and not
    // 202.
    const struct {
        double rotation;
        RotateLock lock;
        double scale;
        engine::Rect bounds;
    } cases[] = {
        {0, RotateLock::AllAround, 1, {{150, 75}, {101, 51}}},   {90, RotateLock::AllAround, 1, {{175, 50}, {51, 101}}},
        {45, RotateLock::DontRotate, 1, {{150, 75}, {101, 51}}},  // never turned
        {180, RotateLock::LeftRight, 1, {{150, 75}, {101, 51}}},  // mirrored about its centre
        {0, RotateLock::AllAround, 2, {{100, 50}, {201, 101}}},
    };
    for (const auto& c : cases) {
        // One node goes through all the cases, so lock, turn and scale are each set every time; a
        // value left out would carry over from the case before.
        node.spriteSetRotateLock(c.lock);
        node.spriteSetRotation(c.rotation);
        node.spriteSetScale(c.scale);
        const engine::Rect bounds = node.spriteGetBounds();
        EXPECT_NEAR(bounds.origin.x, c.bounds.origin.x, 0.01) << c.rotation;
        EXPECT_NEAR(bounds.origin.y, c.bounds.origin.y, 0.01) << c.rotation;
        EXPECT_NEAR(bounds.size.width, c.bounds.size.width, 0.01) << c.rotation;
        EXPECT_NEAR(bounds.size.height, c.bounds.size.height, 0.01) << c.rotation;
    }

    // Turned clockwise on the stage: what lies right of the centre goes below it.
    SpriteObj& offCentre = picture(20, 25);
    offCentre.spriteSetRotation(90);
    // The y axis points down here. The 20 pixels left of the centre now lie above it, from 100 -
    // 20 = 80, and the 80 on its right reach down to 180.
    EXPECT_NEAR(offCentre.spriteGetBounds().origin.y, 80, 0.01);
    EXPECT_NEAR(offCentre.spriteGetBounds().size.height, 101, 0.01);

    // Wholly left of the canvas: nothing of it is on it, and it has no pixels.
    node.spriteSetPosition(-300, 100);
    // The node still has scale 2 from the last case, so it spans 200 pixels about x = -300 and
    // ends near -200, well short of the canvas.
    EXPECT_EQ(node.spriteGetClippedBounds().size.width, 0);
    EXPECT_EQ(node.getBuffer(), nullptr);
    EXPECT_EQ(node.getBufferSize(), 0u);
}

TEST_F(SpriteObjTest, LayersCountFromTheBottomAndTheFrontIsTheNumberOfActors) {
    SpriteObj& first = nodeOf(addActor("a", {10, 10}, kRed, {50, 50}));
    SpriteObj& second = nodeOf(addActor("b", {10, 10}, kRed, {50, 50}));
    SpriteObj& third = nodeOf(addActor("c", {10, 10}, kRed, {50, 50}));
    EXPECT_EQ(first.spriteGetZIndex(), 0);
    first.spriteSetZIndex(5);
    // An actor's layer is stored as the node's z order with an offset of -2,000,000, so layer 5
    // becomes -1,999,995. Use the layer methods for an actor's place, not the raw z order.
    EXPECT_EQ(first.getZOrder(), -1'999'995);

    first.spriteSetZIndex(0);
    second.spriteSetZIndex(1);
    third.spriteSetZIndex(2);
    first.spriteMoveFront(1000);
    // There are three actors, so the 1000 steps stop at 3. The other two keep their layers, which
    // leaves layer 0 empty.
    EXPECT_EQ(first.spriteGetZIndex(), 3) << "no further forward than the number of actors";
    EXPECT_EQ(second.spriteGetZIndex(), 1);
    EXPECT_EQ(third.spriteGetZIndex(), 2);

    third.spriteMoveToBottom();
    // The bottom is the lowest layer in use, which is 1 now that 0 is empty. The second actor held
    // it and moves up to 2.
    EXPECT_EQ(third.spriteGetZIndex(), 1);
    EXPECT_EQ(second.spriteGetZIndex(), 2) << "the others above it make room";
    second.spriteMoveToTop();
    // The second actor takes the front layer 3 from the first, which drops to 2, so the two do not
    // end up sharing a layer.
    EXPECT_EQ(second.spriteGetZIndex(), 3);
    EXPECT_EQ(first.spriteGetZIndex(), 2);
}

TEST_F(SpriteObjTest, ARigThatIsNotThereLeavesTheNodeAsItIs) {
    writeTestCharacter();
    Sprite* actor = addActor("actor", {40, 40}, kRed, {200, 150});
    SpriteObj& node = nodeOf(actor);
    node.loadSkeleton("Test", {});
    const SkeletonAnimationWithShader* skeleton = node.getSkeletonObj();
    ASSERT_NE(skeleton, nullptr);
    const double width = node.spriteGetWidth();
    const double height = node.spriteGetHeight();
    // The costume is only 40 high, so a height above 100 shows that the rig now sets the size.
    // Without this the comparisons below could pass with no rig loaded at all.
    ASSERT_GT(height, 100);

    // From the folder skel/rigs, "../rigs/Test" leads to the rig that does exist, so it is the
    // form of the name that is turned down.
    for (const std::string_view type : {"Nobody", "../rigs/Test", "rigs/Test", ".."}) {
        node.loadSkeleton(type, {});
        // The pointer is compared, so the very same skeleton has to stay in place; an equal one
        // built anew would not do.
        EXPECT_EQ(node.getSkeletonObj(), skeleton) << type;
        EXPECT_EQ(node.spriteGetWidth(), width) << type;
        EXPECT_EQ(node.spriteGetHeight(), height) << type;
    }
}

TEST_F(SpriteObjTest, ASkeletonOfNoSizeIsAnchoredInTheMiddle) {
    writeTestCharacter();
    // One bone and no slots: the rig loads, but there is nothing to draw and so nothing to
    // measure.
    folder().write("skel/rigs/Bare.json", R"({"bones": [{"name": "root"}], "slots": [], "animations": {"Idle": {}}})");
    Sprite* actor = addActor("actor", {40, 40}, kRed, {200, 150});
    SpriteObj& node = nodeOf(actor);
    node.loadSkeleton("Bare", {});
    ASSERT_NE(node.getSkeletonObj(), nullptr);
    EXPECT_EQ(node.spriteGetWidth(), 0);
    // An anchor is a fraction of the size, and a size of zero gives no fraction, so the middle is
    // used instead.
    EXPECT_EQ(node.getAnchorPoint(), engine::Point(0.5f, 0.5f));
    node.spriteSetRotation(30);
    const engine::Rect bounds = node.spriteGetBounds();
    // With no width or height, turning changes nothing, and only the extra pixel at the actor's
    // position is left.
    EXPECT_EQ(bounds, engine::Rect({200, 150}, {1, 1}));
}

TEST_F(SpriteObjTest, ACloneTakesTheEffectThatItsSourceShows) {
    Sprite* actor = addActor("actor", {40, 40}, kRed, {200, 150});
    nodeOf(actor).setVisualEffect("whirl", 0.3f);
    // The clone takes over both the effect's name and its strength, and its node has a shader from
    // the start without a script setting the effect again.
    const engine::Ref<Sprite> whirling = actor->clone(false);
    ASSERT_NE(nodeOf(whirling).getShader(), nullptr);
    EXPECT_EQ(nodeOf(whirling).getShader()->getId(), "whirl");
    EXPECT_FLOAT_EQ(nodeOf(whirling).getVisualEffectValue(), 0.3f);

    // An effect without a shader shows nothing, and is not passed on.
    nodeOf(actor).setVisualEffect("mosaic", 0.3f);
    const engine::Ref<Sprite> plain = actor->clone(false);
    EXPECT_FALSE(nodeOf(plain).hasVisualEffect());
    EXPECT_EQ(nodeOf(plain).getShader(), nullptr);
}

TEST_F(SpriteObjTest, ANodeThatOutlivesItsActorDrawsNoScripts) {
    declare("drawn", 0);
    Sprite* painter = addActor("painter", {40, 40}, kRed, {100, 100});
    // Every time the painter's draw scripts run, the variable goes up by one, which makes it a
    // counter of draws.
    load("draw; change drawn 1", painter);
    engine::Ref<SpriteObj> orphan;
    {
        // The pool ends with this block and lets go of the references it still holds, so the actor
        // is really gone before the checks below. The node lives on through the reference declared
        // outside.
        const engine::AutoreleasePool pool;
        Sprite* actor = addActor("actor", {40, 40}, kRed, {200, 150});
        orphan = actor->getSpriteObj();
        runtime().removeSprite(actor);
    }
    // The node does not own its actor. Its link is cleared when the actor goes, so code in the
    // node has to expect null here.
    EXPECT_EQ(orphan->getSprite(), nullptr);

    engine::RenderTexture& target = *stage().getRenderBuffer();
    target.begin();
    // Drawing has to get by without an actor: the node is visited while nobody is behind it.
    orphan->visit();
    target.end();
    EXPECT_EQ(text("$drawn"), "0") << "nobody's draw scripts";

    target.begin();
    painter->getSpriteObj()->visit();
    target.end();
    // The counterpart to the check above: the painter's own node does run the script, so the
    // earlier 0 was not due to a script that never works.
    EXPECT_EQ(text("$drawn"), "1");
}

}
}
