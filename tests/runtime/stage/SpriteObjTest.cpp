// An actor's node on its own: rigs that are not there, pictures of no size, and a node that outlives its actor.

#include "runtime/stage/SpriteObj.h"

#include "engine/render/RenderTexture.h"
#include "runtime/stage/SkeletonAnimationWithShader.h"
#include "runtime/stage/VexlorShader.h"
#include "tests/runtime/support/StageTest.h"

namespace runtime {
namespace {

constexpr engine::Color kRed = engine::Color::rgb(0xFF0000);

using SpriteObjTest = test::StageTest;

TEST_F(SpriteObjTest, ARigThatIsNotThereLeavesTheNodeAsItIs) {
    writeTestCharacter();
    Sprite* actor = addActor("actor", {40, 40}, kRed, {200, 150});
    SpriteObj& node = nodeOf(actor);
    node.loadSkeleton("Test", {});
    const SkeletonAnimationWithShader* skeleton = node.getSkeletonObj();
    ASSERT_NE(skeleton, nullptr);
    const double width = node.spriteGetWidth();
    const double height = node.spriteGetHeight();
    ASSERT_GT(height, 100);

    for (const std::string_view type : {"Nobody", "../rigs/Test", "rigs/Test", ".."}) {
        node.loadSkeleton(type, {});
        EXPECT_EQ(node.getSkeletonObj(), skeleton) << type;
        EXPECT_EQ(node.spriteGetWidth(), width) << type;
        EXPECT_EQ(node.spriteGetHeight(), height) << type;
    }
}

TEST_F(SpriteObjTest, ASkeletonOfNoSizeIsAnchoredInTheMiddle) {
    writeTestCharacter();
    folder().write("skel/rigs/Bare.json", R"({"bones": [{"name": "root"}], "slots": [], "animations": {"Idle": {}}})");
    Sprite* actor = addActor("actor", {40, 40}, kRed, {200, 150});
    SpriteObj& node = nodeOf(actor);
    node.loadSkeleton("Bare", {});
    ASSERT_NE(node.getSkeletonObj(), nullptr);
    EXPECT_EQ(node.spriteGetWidth(), 0);
    EXPECT_EQ(node.getAnchorPoint(), engine::Point(0.5f, 0.5f));
    node.spriteSetRotation(30);
    const engine::Rect bounds = node.spriteGetBounds();
    EXPECT_EQ(bounds, engine::Rect({200, 150}, {1, 1}));
}

TEST_F(SpriteObjTest, ACloneTakesTheEffectThatItsSourceShows) {
    Sprite* actor = addActor("actor", {40, 40}, kRed, {200, 150});
    nodeOf(actor).setVisualEffect("whirl", 0.3f);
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
    load("draw; change drawn 1", painter);
    engine::Ref<SpriteObj> orphan;
    {
        const engine::AutoreleasePool pool;
        Sprite* actor = addActor("actor", {40, 40}, kRed, {200, 150});
        orphan = actor->getSpriteObj();
        runtime().removeSprite(actor);
    }
    EXPECT_EQ(orphan->getSprite(), nullptr);

    engine::RenderTexture& target = *stage().getRenderBuffer();
    target.begin();
    orphan->visit();
    target.end();
    EXPECT_EQ(text("$drawn"), "0") << "nobody's draw scripts";

    target.begin();
    painter->getSpriteObj()->visit();
    target.end();
    EXPECT_EQ(text("$drawn"), "1");
}

}
}
