// Actors on the stage: their copies, and the operations that need a node.

#include "engine/render/Texture.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Block.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sound.h"
#include "runtime/physics/Physics.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "tests/runtime/support/StageTest.h"
#include "util/JsonUtils.h"

namespace runtime {
namespace {

using engine::makeRef;

class ActorCopyTest : public test::StageTest {
protected:
    ActorCopyTest() : cat(addActor("Cat", {4, 6}, engine::Color::rgb(0xFF0000), {200, 150})) {}

    // The test keeps a bare pointer, so it relies on the runtime to keep the actor alive until the
    // test ends.
    Sprite* cat;
};

// A copy of an instance still names the first actor as its origin: `second` is made from `first`,
// yet reports "Cat". Only clone(false) makes an instance; clone(true) gives an actor that stands
// on its own.
TEST_F(ActorCopyTest, CopiesAreNumberedAfterTheActorThatTheLineOfCopiesStartedFrom) {
    const engine::Ref<Sprite> first = cat->clone(false);
    const engine::Ref<Sprite> second = first->clone(false);
    const engine::Ref<Sprite> copy = cat->clone(true);
    EXPECT_NE(first->getLabel(), "Cat");
    EXPECT_NE(second->getLabel(), first->getLabel());
    EXPECT_NE(copy->getLabel(), second->getLabel());
    EXPECT_EQ(first->getInstantiatedFrom(), "Cat");
    EXPECT_EQ(second->getInstantiatedFrom(), "Cat");
    EXPECT_TRUE(second->isInstantiated());
    EXPECT_FALSE(copy->isInstantiated());
    // The cat and its three copies make four, so each copy is registered at once and the
    // background is not in this list.
    EXPECT_EQ(runtime().getSprites().size(), 4u);

    // The label is made unique when an actor is added, not just when one is cloned: a second and a
    // third "Cat" each get another name.
    const Sprite* namesake = Sprite::addSprite({.label = "Cat"});
    EXPECT_NE(namesake->getLabel(), "Cat");
    EXPECT_NE(Sprite::addSprite({.label = "Cat"})->getLabel(), namesake->getLabel());
}

TEST_F(ActorCopyTest, AnInstanceSharesMediaAndBlocksWhileACopyHasItsOwn) {
    cat->addCostume(makeRef<Costume>("a", "a.png", 0, 0));
    cat->addSound(makeRef<Sound>("s", "s.mp3"));
    cat->setTags({"hero"});
    cat->getPen().fontSize = 20;
    cat->setVolume(30);
    declare("hits", 0, cat);
    load("receive go; change hits 1", cat);
    // A setting that must not carry over: both copies are expected to have a body that is not
    // static, although the cat's is.
    Physics::sharedInstance()->updateBody(cat->getSpriteObj(), {.isStatic = true});

    const engine::Ref<Sprite> instance = cat->clone(false);
    const engine::Ref<Sprite> copy = cat->clone(true);
    // Added after the cloning, this tells a shared list from a copied one. The instance sees the
    // new costume, while the copy stays one behind.
    cat->addCostume(makeRef<Costume>("b", "b.png", 0, 0));
    EXPECT_EQ(instance->getNumCostumes(), cat->getNumCostumes());
    EXPECT_EQ(copy->getNumCostumes(), cat->getNumCostumes() - 1);
    EXPECT_EQ(instance->getNumSounds(), 1);
    // These compare pointers: the instance runs the very same blocks, the copy has blocks of its
    // own.
    EXPECT_EQ(instance->getScripts().at(0), cat->getScripts().at(0));
    EXPECT_NE(copy->getScripts().at(0), cat->getScripts().at(0));
    for (const Sprite* made : {instance.get(), copy.get()}) {
        EXPECT_TRUE(made->hasTag("hero"));
        EXPECT_EQ(made->getPen().fontSize, 20);
        EXPECT_EQ(made->getVolume(), 30);
        EXPECT_FALSE(Physics::sharedInstance()->getSpriteProperties(made->getSpriteObj()).isStatic);
        EXPECT_TRUE(made->getVariables().contains("hits"));
        // The copies have the variable itself, but no default value recorded for it.
        EXPECT_TRUE(made->getVarDefaults().empty());
    }

    // Their hats listen: a broadcast reaches all three.
    start("start; broadcast go");
    finish();
    // Each actor counts in its own variable. Were `hits` shared, the three hats would bring it to
    // 3 instead of 1.
    for (Sprite* actor : {cat, instance.get(), copy.get()}) EXPECT_EQ(text("$hits", actor), "1");
}

TEST_F(ActorCopyTest, BringingIntoViewMakesItTouchableAndPutsItBackOnTheStage) {
    SpriteObj& node = *cat->getSpriteObj();
    // Only x is out of view here, so y must still be 20 afterwards.
    node.spriteSetPosition(-50, 20);
    node.spriteHide();
    cat->bringIntoView();
    EXPECT_EQ(node.spriteGetScale(), 2);  // 4 wide, so 8 now
    // This is the distance from the centre to the side of the picture, at the new scale. A centre
    // at 2 would give (4 - 2) * 2 = 4, so the picture, 8 wide, would span 0 to 8.
    EXPECT_EQ(node.spriteGetPositionX(), (4 - cat->getCx()) * 2);
    EXPECT_EQ(node.spriteGetPositionY(), 20);
    EXPECT_TRUE(cat->isVisible());

    // Now only y is out of view. The scale is already 2 and must not be doubled again by the
    // second call.
    node.spriteSetPosition(20, stage().getHeight() + 100);
    cat->bringIntoView();
    EXPECT_EQ(node.spriteGetScale(), 2);
    EXPECT_EQ(node.spriteGetPositionX(), 20);
    EXPECT_EQ(node.spriteGetPositionY(), stage().getHeight() - cat->getCy() * 2);

    // Showing the camera, which sends no pictures here, it measures nothing, and keeps its scale.
    cat->useVideoAsCostume(false);
    // The check after it means something only if the width really is 0, as no scale can be worked
    // out from such a width.
    ASSERT_EQ(cat->getWidth(), 0);
    cat->bringIntoView();
    EXPECT_EQ(node.spriteGetScale(), 2);
}

TEST_F(ActorCopyTest, AnyGhostValueGivesAnOpacityBetweenNoneAndFull) {
    // A ghost of 25 leaves 75 percent of 255, which is 191.25, cut to 191. The two extremes must
    // end at full and at none: a plain 100 - value would overflow for the smallest int.
    const struct {
        int value;
        int opacity;
    } cases[] = {{25, 191}, {std::numeric_limits<int>::min(), 255}, {std::numeric_limits<int>::max(), 0}};
    for (const auto& [value, opacity] : cases) {
        // Starts each case from no ghost, whatever the case before it left behind.
        cat->setFilter("ghost", 0);
        cat->setFilter("ghost", value);
        cat->applyFilters();
        EXPECT_EQ(cat->getSpriteObj()->getOpacity(), opacity) << value;
    }
}

TEST_F(ActorCopyTest, CleanupForgetsTheRunAndLooksForColourFromTheMiddleAgain) {
    const engine::Point centre = stage().getCanvasSize().center();
    // The background is cleaned up like any other actor. Each field first gets a value other than
    // the one expected later, so that cleanup has to change it.
    for (Sprite* actor : {cat, background()}) {
        actor->setText("hi");
        actor->setLastCollisionName("left edge");
        actor->setLastVideoColorCenter({1, 2});
        actor->setVideoUpdated(5);
        actor->cleanup();
        EXPECT_EQ(actor->getText(), "");
        EXPECT_EQ(actor->lastCollisionName(), "");
        EXPECT_EQ(actor->getVideoUpdated(), 0);
        // The search point goes back to the middle of the canvas rather than to zero, unlike the
        // time of the last video update.
        EXPECT_EQ(actor->getLastVideoColorCenter(), centre);
    }
}

TEST_F(ActorCopyTest, AProjectWithAMissingPictureAndAnUnknownBlockShowsTheGapAndKeepsRunning) {
    // Both costumes name a picture that cannot be found, and only the first gives a centre. The
    // unknown block comes last in the loop body, so each further pass has to get beyond it.
    ASSERT_TRUE(Serialize::deserialize(R"({"project": {"sprites": [{"label": "Dog", "scale": 1, "variables": {"n": 0},
        "costumes": [{"name": "a", "img": "gone.png", "cx": 3, "cy": 4}, {"name": "b", "img": "gone.png"}],
        "currentCostume": 1,
        "scripts": [{"func": "registerFlagTrigger", "next": {"func": "blockControlForever", "containers": [
            {"func": "blockVarChangeBy", "values": [{"type": "string", "value": "n"},
             {"type": "number", "value": 1.0}], "next": {"func": "blockFromTheFuture"}}]}}]}]}})",
                                       {}));
    Sprite* dog = runtime().getSpriteByName("Dog");
    ASSERT_NE(dog, nullptr);
    Costume& costume = *dog->getCostume(0);
    const engine::Size missing = engine::Image::load(Costume::kMissingUrl)->getSize();
    ASSERT_NE(costume.getTexture(), nullptr);
    EXPECT_EQ(costume.getTexture()->getContentSize(), missing);
    EXPECT_TRUE(costume.isPictureMissing());
    EXPECT_EQ(std::pair(costume.getCx(), costume.getCy()), std::pair(3.0, 4.0));
    // The centre it was given is saved; the one that was never known is not made up.
    util::JsonDocument document;
    EXPECT_THAT(util::JsonUtils::json2string(Serialize::serializeSprite(dog, document.GetAllocator())),
                testing::HasSubstr(R"("costumes":[{"cx":3.0,"cy":4.0,"name":"a","img":"gone.png"},)"
                                   R"({"name":"b","img":"gone.png"}])"));

    runtime().startScripts();
    runFrames(3);
    // One count above zero would also fit a script that stopped at the unknown block on its first
    // pass. Only the growth after one more frame shows that the loop goes on.
    const double passes = evaluate("$n", dog).getDouble();
    EXPECT_GT(passes, 0);
    runFrames(1);
    EXPECT_GT(evaluate("$n", dog).getDouble(), passes);
}

}
}
