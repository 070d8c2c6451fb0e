// The characters that come with the app, on the stage.

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "runtime/stage/SkeletonUtils.h"
#include "tests/runtime/blocks/ActorOnStage.h"
#include "util/JsonUtils.h"

namespace runtime {
namespace {

class CharacterContentTest : public test::ActorOnStage {};

TEST_F(CharacterContentTest, EveryTypeStandsDressedAndCanWalk) {
    Sprite::markCharactersDirty();
    const util::JsonDocument& characters = Sprite::getCharacters();
    ASSERT_TRUE(characters.IsObject());
    const std::vector<std::string> types = util::JsonUtils::getKeysFromObject(characters);
    EXPECT_THAT(types, testing::UnorderedElementsAre("Female", "Male", "Quadruped", "Troll", "Tiny"));

    node().spriteHide();
    double x = 40;
    for (const std::string& type : types) {
        const util::JsonValue& description = characters[type.c_str()];
        const std::vector<std::string> presets = util::JsonUtils::getArrayOfStrings(description, "presets");
        ASSERT_FALSE(presets.empty()) << type;
        SkeletonSkins parts;
        size_t slots = 0;
        for (const std::string& part : util::JsonUtils::getKeysFromObject(description["parts"])) {
            parts.set(part, presets.front());
            slots += util::JsonUtils::getArrayOfStrings(description["parts"], part).size();
        }
        Sprite* actor = Sprite::addSprite({.label = type, .scale = 0.15, .skeletonType = type, .skeletonParts = parts});
        for (const char* animation : {"Idle", "Walk", "Side Walk"})
            EXPECT_TRUE(actor->hasSkeletonAnimation(animation)) << type << " " << animation;
        EXPECT_EQ(actor->getSpriteObj()->getSkeletonImages()->size(), slots) << type;

        const double width = actor->getWidth() * 0.15;
        actor->getSpriteObj()->spriteSetPosition(x + width / 2, 150);
        x += width + 10;
        EXPECT_LE(actor->getWidth(), 1000) << type;
        EXPECT_LE(actor->getHeight(), 1000) << type;
        EXPECT_GT(actor->getHeight(), 100) << type;
    }
    run("looksSwitchCostume Walk", runtime().getSpriteByName("Male"));
    frames(20);
    draw();
    const engine::Color ground = pixelOnStage({5, 5});
    for (const std::string& type : types) {
        const SpriteObj& shown = *runtime().getSpriteByName(type)->getSpriteObj();
        EXPECT_THAT(pixelOnStage({shown.spriteGetPositionX(), shown.spriteGetPositionY()}),
                    testing::Not(test::IsColor(ground)))
            << type;
    }
}

TEST_F(CharacterContentTest, EveryTypeFitsItsCardAndItsSavedPicture) {
    Sprite::markCharactersDirty();
    const util::JsonDocument& characters = Sprite::getCharacters();
    for (const std::string& type : util::JsonUtils::getKeysFromObject(characters)) {
        const std::string preset = util::JsonUtils::getArrayOfStrings(characters[type.c_str()], "presets").at(0);
        engine::SkeletonAnimation* card = util::SkeletonUtils::makeSkeleton(type, {{"Body", preset}});
        const engine::Texture* picture = util::SkeletonUtils::makeSkeletonImage(type, *card)->getTexture();
        ASSERT_NE(picture, nullptr) << type;
        const engine::Rect box = card->getBoundingBox();
        EXPECT_GE(box.origin.x, 0) << type;
        EXPECT_GE(box.origin.y, 0) << type;
        EXPECT_LE(box.origin.x + box.size.width, picture->getPixelsWide()) << type;
        EXPECT_LE(box.origin.y + box.size.height, picture->getPixelsHigh() + 1) << type;

        engine::SkeletonAnimation* whole = util::SkeletonUtils::makeSkeleton(type, {{"Body", preset}});
        whole->setScale(0.7f);
        EXPECT_LE(whole->getBoundingBox().size.width, 700) << type;
        EXPECT_LE(whole->getBoundingBox().size.height, 700) << type;
    }
}

}
}
