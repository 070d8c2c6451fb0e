/*
 * Checks how a rig's JSON file becomes a skeleton, how its slots are dressed in skins, and how it
 * is turned into a picture or an image file. The rigs lie in the test folder under skel/rigs, and
 * the fixture writes the one called Test before each test. Skins are given per part, and a part
 * may cover several slots, so the tests compare the resulting slot mapping. Rendered results are
 * checked by single pixels: the test rig's head is dressed in red and its body in blue, which
 * tells top from bottom.
 */
#include "runtime/stage/SkeletonUtils.h"

#include "data/characters/CharacterDef.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/runtime/support/StageTest.h"
#include "util/JsonUtils.h"

namespace util {
namespace {

using runtime::SkeletonSkins;
using test::IsColor;

class SkeletonUtilsTest : public test::StageTest {
protected:
    SkeletonUtilsTest() {
        addCat();
        writeTestCharacter();
    }

    // Lists the mapping in its own order with a space after every entry, so expected strings end
    // in a space too.
    static std::string slots(const engine::SkeletonAnimation& skeleton) {
        std::string listed;
        for (const auto& [slot, skin] : skeleton.getPartsMapping()) listed += slot + "=" + skin + " ";
        return listed;
    }
};

TEST_F(SkeletonUtilsTest, DressesEachSlotOfAPartInItsSkin) {
    engine::SkeletonAnimation* skeleton =
        SkeletonUtils::makeSkeleton("Test", {{"head", "red"}, {"body", "blue"}, {"feet", "red"}, {"tail", "red"}});
    // The head part covers two slots, head and hat. Feet and tail leave no entry in the mapping.
    EXPECT_EQ(slots(*skeleton), "head=red hat=red body=blue ");
    EXPECT_EQ(skeleton->getCurrentAnimation()->name, "Idle");

    SkeletonUtils::setSkeletonParts(*skeleton, data::CharacterDef("Test", {{"body", "red"}}));
    // New parts replace the old ones and are not merged with them: head and hat are gone, not
    // still red.
    EXPECT_EQ(slots(*skeleton), "body=red ");
    EXPECT_EQ(SkeletonUtils::getSkeleton("Test")->getPartsMapping().size(), 0u);
}

TEST_F(SkeletonUtilsTest, ARigThatIsMissingOrOutsideItsFolderShowsNothing) {
    // This is a valid rig one folder above skel/rigs, so "../Evil" would find a real file. It has
    // to come out empty because of its name, not because nothing is there.
    folder().write("skel/Evil.json", test::kTestRig);
    for (const char* rig : {"../Evil", "rigs/../../skel/Evil", "Nobody", ""}) {
        engine::SkeletonAnimation* skeleton = SkeletonUtils::makeSkeleton(rig, {{"head", "red"}});
        // Failure is an empty skeleton, never null, for these names. Callers recognise it by the
        // missing bones.
        ASSERT_NE(skeleton, nullptr) << rig;
        EXPECT_TRUE(skeleton->getSkeletonData()->getBones().empty()) << rig;
        EXPECT_TRUE(SkeletonUtils::getSkeleton(rig)->getSkeletonData()->getBones().empty()) << rig;
    }
}

TEST_F(SkeletonUtilsTest, ReadsThePartsOfAnActor) {
    JsonDocument actor;
    JsonUtils::readFromString(actor, R"({"skeletonParts": {"head": "red", "body": "blue", "odd": 5}})");
    const SkeletonSkins parts = SkeletonUtils::getSkeletonParts(actor);
    // The entry "odd" is dropped because its value is a number, not the name of a skin.
    EXPECT_EQ(parts.keys(), (std::vector<std::string>{"head", "body"}));
    EXPECT_EQ(*parts.find("body"), "blue");
    JsonUtils::readFromString(actor, R"({"name": "Cat"})");
    EXPECT_TRUE(SkeletonUtils::getSkeletonParts(actor).empty());
    JsonUtils::readFromString(actor, "[1]");
    EXPECT_TRUE(SkeletonUtils::getSkeletonParts(actor).empty());
}

TEST_F(SkeletonUtilsTest, PicturesHaveTheSizeOfTheRigsCardsAndStandOnTheirFeet) {
    engine::SkeletonAnimation* skeleton = SkeletonUtils::makeSkeleton("Test", {{"head", "red"}, {"body", "blue"}});
    // The name given here picks the card's size, while the looks come from the skeleton passed in.
    // That skeleton is itself changed: it is left at the card's scale.
    engine::Sprite* troll = SkeletonUtils::makeSkeletonImage("Troll", *skeleton);
    ASSERT_NE(troll->getTexture(), nullptr);
    EXPECT_EQ(troll->getTexture()->getPixelsWide(), 150);
    EXPECT_EQ(troll->getTexture()->getPixelsHigh(), 120);
    EXPECT_FLOAT_EQ(skeleton->getScaleX(), 0.3f);

    // At 0.3 the rig's body (30 above its feet) and head (80 above) sit near the bottom of the 120 high card.
    stage().setVisible(false);
    // The card is 120 high and centred in the window, so its lower edge is 60 below the centre.
    const engine::Point feet = winSize().center() - engine::Point{0, 60};
    show(troll, winSize().center());
    frames(1);
    // 30 * 0.3 = 9 above the feet is the body, and 80 * 0.3 = 24 is the head.
    EXPECT_THAT(pixelAt(feet + engine::Point{0, 9}), IsColor({0, 0, 255}));
    EXPECT_THAT(pixelAt(feet + engine::Point{0, 24}), IsColor({255, 0, 0}));

    // A name without a card size still gives a sprite, but one with no texture and no size.
    const engine::Sprite* unknown = SkeletonUtils::makeSkeletonImage("Teen", *skeleton);
    EXPECT_EQ(unknown->getTexture(), nullptr);
    EXPECT_EQ(unknown->getContentSize(), engine::Size());
}

TEST_F(SkeletonUtilsTest, SavesTheCoveredPartUpright) {
    engine::SkeletonAnimation* skeleton = SkeletonUtils::makeSkeleton("Test", {{"head", "red"}, {"body", "blue"}});
    const std::string path = folder().path("character.png");
    ASSERT_TRUE(SkeletonUtils::saveSkeletonImage(*skeleton, path, {350, 100}));
    const engine::Ref<engine::Image> saved = engine::Image::load(path);
    ASSERT_NE(saved, nullptr);
    // The image is cropped to what the rig covers: 40 by 110 at a scale of 0.7 is 28 by 77, give
    // or take a pixel of rounding.
    EXPECT_NEAR(saved->getWidth(), 40 * 0.7, 1);
    EXPECT_NEAR(saved->getHeight(), 110 * 0.7, 1);
    // Row 2 is near the top of the file and has to be the head; an image saved upside down would
    // have the body's blue here.
    EXPECT_THAT(saved->getPixel(saved->getWidth() / 2, 2), IsColor({255, 0, 0}));
    EXPECT_THAT(saved->getPixel(saved->getWidth() / 2, saved->getHeight() - 3), IsColor({0, 0, 255}));

    // When there is nothing to save at the given place, the call returns false and leaves no image
    // behind.
    EXPECT_FALSE(SkeletonUtils::saveSkeletonImage(*skeleton, folder().path("none.png"), {-1000, -1000}));
    EXPECT_FALSE(engine::Image::load(folder().path("none.png")));
}

}
}
