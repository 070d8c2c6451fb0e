// The characters that come with the app, on the stage.

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "runtime/stage/SkeletonUtils.h"
#include "tests/runtime/support/StageTest.h"
#include "util/JsonUtils.h"

namespace runtime {
namespace {

// Every test here adds its own actors or skeletons, one for each type listed in the character
// data, so a new type is covered by the loops without further code.
class CharacterContentTest : public test::StageTest {
protected:
    CharacterContentTest() { addCat(); }
};

TEST_F(CharacterContentTest, EveryTypeStandsDressedAndCanWalk) {
    Sprite::markCharactersDirty();
    const util::JsonDocument& characters = Sprite::getCharacters();
    ASSERT_TRUE(characters.IsObject());
    const std::vector<std::string> types = util::JsonUtils::getKeysFromObject(characters);
    // The order does not matter but the set must match exactly, so a type added to or removed from
    // the content has to be changed here too.
    EXPECT_THAT(types, testing::UnorderedElementsAre("Female", "Male", "Quadruped", "Troll", "Tiny"));

    // Hidden so that it cannot account for the pixels sampled at the end.
    node().spriteHide();
    double x = 40;
    for (const std::string& type : types) {
        const util::JsonValue& description = characters[type.c_str()];
        const std::vector<std::string> presets = util::JsonUtils::getArrayOfStrings(description, "presets");
        ASSERT_FALSE(presets.empty()) << type;
        // Dresses every part in the type's first preset and adds up the slots the parts list. With
        // one image to a slot, parts of 3 and 2 slots would need 5 images, so a missing picture
        // shows up as a smaller count.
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

        // The width is unscaled, so it is multiplied by the actor's scale. Here x is the left edge
        // of the next free space: a width of 400 takes 60, puts the centre at 40 + 30 = 70 and
        // moves x on to 110.
        const double width = actor->getWidth() * 0.15;
        actor->getSpriteObj()->spriteSetPosition(x + width / 2, 150);
        x += width + 10;
        // These limits apply to the unscaled size, before the factor of 0.15.
        EXPECT_LE(actor->getWidth(), 1000) << type;
        EXPECT_LE(actor->getHeight(), 1000) << type;
        EXPECT_GT(actor->getHeight(), 100) << type;
    }
    run("looksSwitchCostume Walk", runtime().getSpriteByName("Male"));
    frames(20);
    draw();
    // The first actor's left edge is at x = 40, so this corner shows the bare stage. A character
    // that failed to draw would leave the same colour at its own position.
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
        // Using at() makes a type without presets fail with an exception instead of reading past
        // the end of the list.
        const std::string preset = util::JsonUtils::getArrayOfStrings(characters[type.c_str()], "presets").at(0);
        engine::SkeletonAnimation* card = util::SkeletonUtils::makeSkeleton(type, {{"Body", preset}});
        const engine::Texture* picture = util::SkeletonUtils::makeSkeletonImage(type, *card)->getTexture();
        ASSERT_NE(picture, nullptr) << type;
        // The skeleton's box must lie within the picture made from it, or the saved image would
        // cut the character off. The height is given one pixel of leeway.
        const engine::Rect box = card->getBoundingBox();
        EXPECT_GE(box.origin.x, 0) << type;
        EXPECT_GE(box.origin.y, 0) << type;
        EXPECT_LE(box.origin.x + box.size.width, picture->getPixelsWide()) << type;
        EXPECT_LE(box.origin.y + box.size.height, picture->getPixelsHigh() + 1) << type;

        // A second skeleton is made because the first has already been used for the picture. At a
        // scale of 0.7, a limit of 700 matches 1000 at full size.
        engine::SkeletonAnimation* whole = util::SkeletonUtils::makeSkeleton(type, {{"Body", preset}});
        whole->setScale(0.7f);
        EXPECT_LE(whole->getBoundingBox().size.width, 700) << type;
        EXPECT_LE(whole->getBoundingBox().size.height, 700) << type;
    }
}

TEST_F(CharacterContentTest, PanelsAndCostumesShowTheWholeCharacter) {
    Sprite::markCharactersDirty();
    // With the stage hidden, the pixels around each picture are plain ground to compare with.
    stage().setVisible(false);
    const util::JsonDocument& characters = Sprite::getCharacters();
    for (const std::string& type : util::JsonUtils::getKeysFromObject(characters)) {
        const std::string preset = util::JsonUtils::getArrayOfStrings(characters[type.c_str()], "presets").at(0);
        SkeletonSkins parts;
        for (const std::string& part : util::JsonUtils::getKeysFromObject(characters[type.c_str()]["parts"]))
            parts.set(part, preset);
        Sprite* actor = Sprite::addSprite({.label = type, .skeletonType = type, .skeletonParts = parts});
        // Both the picture for the panels and the preview of the first costume have to pass the
        // same checks.
        for (engine::Texture* picture : {actor->getTextureForUI(), actor->getCostume(0)->getPreviewTexture()}) {
            ASSERT_NE(picture, nullptr) << type;
            engine::Sprite* shown = show(engine::Sprite::createWithTexture(picture), winSize().center());
            // The picture must be drawn once before its pixels can be read.
            frames(1);
            const engine::Size size = shown->getContentSize();
            const engine::Color ground = pixelAt({2, 2});
            EXPECT_THAT(pixelAt(winSize().center()), testing::Not(test::IsColor(ground))) << type;
            // These are the middles of the four sides, one pixel inside: a height of 300 gives
            // offsets of 149 and -149. Seeing the ground there means that the character does not
            // touch the border and is not cut off.
            for (const engine::Point edge : {engine::Point{0, size.height / 2 - 1},
                                             {0, 1 - size.height / 2},
                                             {size.width / 2 - 1, 0},
                                             {1 - size.width / 2, 0}})
                EXPECT_THAT(pixelAt(winSize().center() + edge), test::IsColor(ground)) << type << " " << size.width;
            // The sample points below only fit a picture 300 pixels wide, so other sizes skip
            // them. Offsets count upwards, so a flipped picture would swap the two colours.
            if (type == "Female" && picture->getPixelsWide() == 300) {
                // Upright: hair at the top, shoes at the bottom.
                EXPECT_THAT(pixelAt(winSize().center() + engine::Point{0, 126}), test::IsColor({0x8A, 0x4B, 0x2A}));
                EXPECT_THAT(pixelAt(winSize().center() + engine::Point{17, -126}), test::IsColor({0xFF, 0x6B, 0x5E}));
            }
            // Removed so that it cannot show through the clear parts of the next picture.
            shown->removeFromParent();
        }
    }
}

}
}
