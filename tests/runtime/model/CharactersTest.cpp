#include "engine/core/FileUtils.h"
#include "engine/render/Texture.h"
#include "runtime/model/Costume.h"
#include "runtime/stage/SkeletonAnimationWithShader.h"
#include "runtime/stage/SpriteObj.h"
#include "tests/engine/support/LogCapture.h"
#include "tests/runtime/support/RuntimeTest.h"
#include "util/JsonUtils.h"

namespace runtime {
namespace {

using testing::ElementsAre;

constexpr std::string_view kCharacters = R"({"Male": {
    "parts": {"Head": ["head"], "Body": ["body", "body2"]},
    "macros": {"Face": ["Head"], "Nothing": []},
    "presets": ["Basic", "Cowboy"],
    "options": {"Head": ["Basic", "Cowboy", "blank"], "Body": ["Basic", "blank"]}
}})";

constexpr std::string_view kRig = R"({
    "bones": [{"name": "root"}],
    "slots": [{"name": "head", "bone": "root", "attachment": "head"},
              {"name": "body", "bone": "root", "attachment": "body"},
              {"name": "body2", "bone": "root", "attachment": "body"}],
    "skins": {"default": {"head": {"head": {"width": 40, "height": 40, "y": 60}},
                          "body": {"body": {"width": 40, "height": 80}},
                          "body2": {"body": {"width": 40, "height": 80}}}},
    "animations": {"Idle": {}, "Side Walk": {}, "Jump": {}}
})";

/// Characters of the type "Male", from the built-in document and presets installed beside it.
class CharactersTest : public test::RuntimeOnEngineTest {
protected:
    CharactersTest() {
        folder().write("skel/characters.json", kCharacters);
        folder().write("skel/rigs/Male.json", kRig);
        engine::FileUtils::sharedInstance()->addSearchPath(folder().path());
        Sprite::markCharactersDirty();
    }
    ~CharactersTest() override { Sprite::markCharactersDirty(); }

    void install(std::string_view preset, std::vector<std::string_view> parts, bool withSkins) {
        const std::string previews = "installed/skel/previews/Male/" + std::string(preset) + "/";
        folder().write(previews + "index.png", "");
        for (std::string_view part : parts) folder().write(previews + std::string(part) + ".png", "");
        if (withSkins) folder().write("installed/skel/skins/Male/" + std::string(preset) + "/skin.png", "");
    }

    static std::vector<std::string> texts(std::string_view type, std::string_view member, std::string_view part = {}) {
        const util::JsonValue* owner = util::JsonUtils::getObject(Sprite::getCharacters(), type);
        if (!part.empty()) owner = util::JsonUtils::getObject(*owner, member);
        return util::JsonUtils::getArrayOfStrings(*owner, part.empty() ? member : part);
    }

    static Sprite* addCharacter(SkeletonSkins parts, bool hasOwnSkins = false) {
        return Sprite::addSprite({.label = "Hero",
                                  .skeletonType = "Male",
                                  .skeletonParts = std::move(parts),
                                  .hasCourseOrProjectCharacterSkins = hasOwnSkins});
    }

    static SkeletonSkins skins(std::initializer_list<std::pair<std::string_view, std::string_view>> entries) {
        SkeletonSkins result;
        for (const auto& [name, skin] : entries) result.set(name, std::string(skin));
        return result;
    }
};

TEST_F(CharactersTest, InstalledPresetsJoinTheDocumentOnce) {
    install("Pirate", {"Head", "Legs"}, true);
    install("Robot", {"Body"}, false);
    folder().write("installed/skel/previews/Male/Unfinished/Head.png", "");
    folder().write("installed/skel/previews/Alien/Green/index.png", "");  // a type that the document lacks
    folder().write("installed/skel/skins/Alien/Green/skin.png", "");
    const test::LogCapture log;

    for (int load = 0; load < 2; ++load) {
        EXPECT_THAT(texts("Male", "presets"), ElementsAre("Basic", "Cowboy", "Pirate"));
        EXPECT_THAT(texts("Male", "options", "Head"), ElementsAre("Basic", "Cowboy", "Pirate", "blank"));
        EXPECT_THAT(texts("Male", "options", "Body"), ElementsAre("Basic", "blank"));
        EXPECT_THAT(texts("Male", "_uninstalledPresets"), ElementsAre("Robot"));
        Sprite::markCharactersDirty();
    }
    EXPECT_THAT(log.lines(), testing::Contains(testing::HasSubstr("Empty character dir: ")));
    EXPECT_THAT(log.lines(), testing::Contains(testing::HasSubstr("Unfinished/index.png")));
    EXPECT_FALSE(Sprite::getCharacters().HasMember("Alien"));
}

TEST_F(CharactersTest, PartsWearOnlySkinsThatPresetsOffer) {
    const Sprite* hero = addCharacter(skins({{"Head", "Stranger"}, {"Body", "Cowboy"}, {"Tail", "Basic"}}));
    const SkeletonSkins* dressed = hero->getSpriteObj()->getSkeletonImages();
    ASSERT_NE(dressed, nullptr);
    EXPECT_THAT(dressed->keys(), ElementsAre("head", "body", "body2"));
    EXPECT_EQ(*dressed->find("head"), "Basic");
    EXPECT_EQ(*dressed->find("body2"), "Cowboy");
    EXPECT_EQ(*hero->getSkeletonParts()->find("Head"), "Stranger");  // kept as given

    EXPECT_EQ(hero->getSkinNameForSkeletonPartOrMacro("Face"), "Basic");
    EXPECT_EQ(hero->getSkinNameForSkeletonPartOrMacro("Body"), "Cowboy");
    EXPECT_EQ(hero->getSkinNameForSkeletonPartOrMacro("Tail"), "Basic");
    EXPECT_EQ(hero->getSkinNameForSkeletonPartOrMacro("Wings"), "blank");
    EXPECT_EQ(hero->getSkinNameForSkeletonPartOrMacro("Nothing"), "blank");
    EXPECT_EQ(hero->getSkinNameForSkeletonPartOrMacro(""), "blank");

    const Sprite* own = addCharacter(skins({{"Head", "Stranger"}, {"Body", "blank"}}), true);
    EXPECT_EQ(*own->getSpriteObj()->getSkeletonImages()->find("head"), "Stranger");
    EXPECT_EQ(*own->getSpriteObj()->getSkeletonImages()->find("body"), "blank");
}

TEST_F(CharactersTest, WalkingUsesTheSideWalkAndDoesNotRestart) {
    Sprite* hero = addCharacter(skins({{"Head", "Basic"}}));
    EXPECT_TRUE(hero->hasSkeletonAnimation("Jump"));
    EXPECT_FALSE(hero->hasSkeletonAnimation("Walk"));
    EXPECT_FALSE(hero->setSkeletonAnimation("Dance"));

    ASSERT_TRUE(hero->setSkeletonAnimation("Walk"));
    EXPECT_EQ(hero->getCurrentAnimation(), "Walk");
    const auto* animation = hero->getSpriteObj()->getSkeletonObj();
    EXPECT_EQ(animation->getCurrentAnimation(), hero->getSkeleton()->findAnimation("Side Walk"));
    EXPECT_TRUE(hero->setSkeletonAnimation("Walk"));

    hero->setAnimationSpeed(2);
    EXPECT_EQ(hero->getAnimationSpeed(), 2);
    hero->clearSkeletonAnimation();
    EXPECT_EQ(hero->getCurrentAnimation(), "");
    EXPECT_EQ(animation->getCurrentAnimation(), nullptr);

    Sprite* plain = Sprite::addSprite({.label = "Plain"});
    EXPECT_EQ(plain->getAnimationSpeed(), 1);
    EXPECT_FALSE(plain->setSkeletonAnimation("Idle"));
}

TEST_F(CharactersTest, ACharacterHasPicturesForTheEditor) {
    Sprite* hero = addCharacter(skins({{"Head", "Basic"}}));
    ASSERT_EQ(hero->getNumCostumes(), 1);
    const engine::Texture* preview = hero->getCostume(0)->getPreviewTexture();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->getPixelsWide(), 250);

    const engine::Texture* panel = hero->getTextureForUI();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPixelsWide(), 300);
    EXPECT_EQ(hero->getSpriteObj()->getScaleY(), 1);
}

}
}
