// The characters document, with the presets that are installed on the device.

#include "tests/runtime/support/StageTest.h"
#include "util/JsonUtils.h"

namespace runtime {
namespace {

class CharactersTest : public test::StageTest {
protected:
    // The fixture writes empty files, so the presets and parts that the tests expect follow from
    // which paths exist, not from picture contents.
    CharactersTest() {
        addCat();
        writeTestCharacter();
        // "gold" has its skins; "silver" only shows a preview; "empty" lacks even that.
        for (const char* file : {"gold/index.png", "gold/head.png", "gold/feet.png", "silver/index.png",
                                 "silver/head.png", "empty/head.png"})
            folder().write(std::string("installed/skel/previews/Test/") + file, "");
        // This is gold's only skin file, for the head. Its preview for the feet has no skin beside
        // it.
        folder().write("installed/skel/skins/Test/gold/head.png", "");
        // A preview folder for a type that the characters document lacks must not create an entry
        // for that type.
        folder().write("installed/skel/previews/Unknown/gold/index.png", "");
    }

    // With one argument this reads an array that lies directly in Test; with two, the first names
    // an object in Test and the second an array inside it. Each text is followed by a space, so a
    // result such as "red blue gold " ends in one.
    static std::string listed(std::string_view member, std::string_view key = {}) {
        const util::JsonValue& type = *util::JsonUtils::getObject(Sprite::getCharacters(), "Test");
        const util::JsonValue& table = key.empty() ? type : *util::JsonUtils::getObject(type, member);
        std::string texts;
        for (const std::string& text : util::JsonUtils::getArrayOfStrings(table, key.empty() ? member : key))
            texts += text + " ";
        return texts;
    }
};

TEST_F(CharactersTest, InstalledPresetsJoinTheirPartsOnceAtEachLoad) {
    // The second round loads the document again. If the installed names were added to a list kept
    // from the first round, gold would be listed twice.
    for (int load = 0; load < 2; ++load) {
        Sprite::markCharactersDirty();
        EXPECT_EQ(listed("presets"), "red blue gold ");
        EXPECT_EQ(listed("_uninstalledPresets"), "silver ");
        EXPECT_EQ(listed("options", "head"), "red blue gold blank ");
        EXPECT_EQ(listed("options", "body"), "red blue blank ");
    }
    EXPECT_FALSE(util::JsonUtils::find(Sprite::getCharacters(), "Unknown"));
}

TEST_F(CharactersTest, ACategoryIsFoundByNameOrByAnythingThatIsNoText) {
    util::JsonDocument arrays;
    // The third array holds a number, and it matches any name asked for: "c" is found in ["a", 7]
    // but not in ["a", "b"].
    util::JsonUtils::readFromString(arrays, R"([[], ["a", "b"], ["a", 7]])");
    EXPECT_FALSE(Sprite::containsCategory(arrays[0], "a"));
    EXPECT_TRUE(Sprite::containsCategory(arrays[1], "b"));
    EXPECT_FALSE(Sprite::containsCategory(arrays[1], "c"));
    EXPECT_TRUE(Sprite::containsCategory(arrays[2], "c"));
}

TEST_F(CharactersTest, PartsAndMacrosGiveTheSkinThatIsShown) {
    Sprite* hero = Sprite::addSprite({.label = "Hero", .skeletonType = "Test", .skeletonParts = SkeletonSkins{}});
    hero->loadSkeleton("Test", {{"head", "gold"}, {"body", "blue"}});
    // "face" is not among the parts loaded above, yet it resolves to the skin of the head. The
    // feet were given no skin and fall back to "blank", as do an empty name and "empty".
    EXPECT_EQ(hero->getSkinNameForSkeletonPartOrMacro("face"), "gold");
    EXPECT_EQ(hero->getSkinNameForSkeletonPartOrMacro("body"), "blue");
    EXPECT_EQ(hero->getSkinNameForSkeletonPartOrMacro("feet"), "blank");
    EXPECT_EQ(hero->getSkinNameForSkeletonPartOrMacro(""), "blank");
    EXPECT_EQ(hero->getSkinNameForSkeletonPartOrMacro("empty"), "blank");
    EXPECT_NE(hero->getCostume(0)->getPreviewTexture(), hero->getCostume(0)->getTexture());
}

}
}
