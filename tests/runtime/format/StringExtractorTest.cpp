/*
 * Builds a background and two actors in the runtime and checks the flat JSON members the extractor
 * makes of their names, with positions in the keys.
 */
#include "runtime/format/StringExtractor.h"

#include "runtime/model/Costume.h"
#include "tests/runtime/support/RuntimeTest.h"
#include "util/JsonUtils.h"

namespace runtime {
namespace {

using StringExtractorTest = test::RuntimeOnEngineTest;

TEST_F(StringExtractorTest, ListsTheTitleAndTheNamesOfActorsAndCostumesButNotOfClones) {
    const auto addCostume = [](Sprite* owner, const char* name) {
        owner->addCostume(engine::makeRef<Costume>(name, std::string(Costume::kBlankUrl)));
    };
    runtime().setTitle("Maze");
    addCostume(background(), "sky");
    Sprite* cat = Sprite::addSprite({.label = "Cat"});
    addCostume(cat, "cat1");
    addCostume(cat, "cat2");
    Sprite::addSprite({.label = "Dog"});
    // The clone raises the sprite count to three but must add no entry, so Dog keeps number 1.
    cat->clone(false);
    ASSERT_EQ(runtime().getSpriteCount(), 3);

    util::JsonDocument document;
    // The extractor adds to the document it is given, so this member has to survive, in front.
    document.Parse(R"({"kept": 1})");
    util::StringExtractor::extractProjectStrings(document);
    EXPECT_EQ(util::JsonUtils::json2string(document),
              R"({"kept":1,"project:projectName":"Maze","bg:costume:0:sky":"sky","sprite:0:label":"Cat",)"
              R"("sprite:0:costume:0:":"cat1","sprite:0:costume:1:":"cat2","sprite:1:label":"Dog"})");
}

}
}
