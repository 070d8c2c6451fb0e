/*
 * Exercises the character store against a database in a temporary folder, with the clock held
 * still so that creation times are exact. Characters are added, read back, deleted and pushed out
 * by newer ones, and some rows are written by SQL to reach states that the store's own calls would
 * not give.
 */
#include <gmock/gmock.h>

#include "data/characters/Characters.h"
#include "data/storage/DbGuard.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "tests/engine/support/TempFolder.h"

namespace data {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class CharactersTest : public testing::Test {
protected:
    CharactersTest() {
        engine::FileUtils::sharedInstance()->setWritablePath(folder.path());
        engine::Clock::takeOver(1'700'000'000s);
    }
    // The clock is shared by the whole process, so it has to run again before other tests.
    ~CharactersTest() override { engine::Clock::followWallClock(); }

    static CharacterDef::PartToSkinMap parts(std::string_view head) {
        CharacterDef::PartToSkinMap map;
        map.set("Head", std::string(head));
        map.set("Body", "blank");
        return map;
    }
    // A character without a Head gives an empty string instead of being left out, so the length
    // still equals the number of characters.
    static std::vector<std::string> heads() {
        std::vector<std::string> result;
        for (const StoredCharacter& character : Characters::getCharacters()) {
            const std::string* head = character.parts.find("Head");
            result.push_back(head ? *head : "");
        }
        return result;
    }

    test::TempFolder folder;
};

TEST_F(CharactersTest, ANewStoreIsEmptyAndAStoredCharacterComesBackWithItsIdAndParts) {
    EXPECT_TRUE(Characters::getCharacters().empty());
    EXPECT_TRUE(DbGuard()->hasTable("characters"));

    ASSERT_TRUE(Characters::addCharacter("Troll", parts("mossy")));
    const std::vector<StoredCharacter> stored = Characters::getCharacters();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].id, "1");
    EXPECT_EQ(stored[0].type, "Troll");
    EXPECT_THAT(stored[0].parts.keys(), ElementsAre("Head", "Body"));
    EXPECT_EQ(Characters::toJson("Troll", parts("mossy")),
              R"({"type":"Troll","parts":{"Head":"mossy","Body":"blank"}})");

    const std::optional<DbRow> row = DbGuard()->exec("select created from characters");
    EXPECT_EQ(row.value_or(DbRow())["created"].getInteger(), 1'700'000'000);

    // An empty set of parts is valid and is read back, unlike the rows without a parts object that
    // a later test expects to be skipped.
    EXPECT_TRUE(Characters::addCharacter("Tiny", {}));
    EXPECT_TRUE(Characters::getCharacters().back().parts.keys().empty());
    EXPECT_TRUE(Characters::deleteCharacter("1"));
    EXPECT_EQ(Characters::getCharacters().size(), 1u);
}

TEST_F(CharactersTest, TheSeventhPushesOutTheOldestAndASharedSecondGoesTogether) {
    for (const char* head : {"a", "b", "c", "d", "e", "f", "g"}) {
        Characters::addCharacter("Male", parts(head));
        // A second between any two gives each its own creation time, so "a" alone is the oldest
        // when the seventh arrives.
        engine::Clock::advance(1s);
    }
    EXPECT_THAT(heads(), ElementsAre("b", "c", "d", "e", "f", "g"));

    // Two made within one second are the oldest together.
    DbGuard()->run("update characters set created=1 where id in (3,4)");
    // Ids 3 and 4 are "c" and "d". With "h" there would be seven again, and since both share the
    // oldest time both go, which leaves five and not six.
    Characters::addCharacter("Male", parts("h"));
    EXPECT_THAT(heads(), ElementsAre("b", "e", "f", "g", "h"));
}

TEST_F(CharactersTest, RowsThatAreNotCharactersAreSkipped) {
    Characters::addCharacter("Female", parts("sunny"));
    // The one valid row shows that a bad row is passed over without ending the reading of the
    // rest.
    for (const char* data :
         {"not json", "[1]", R"({"parts":{}})", R"({"type":3,"parts":{}})", R"({"type":"Male","parts":[]})",
          R"({"type":"Male","parts":{"Head":7}})", R"({"type":"Male"})"})
        ASSERT_TRUE(DbGuard()->run("insert into characters(created,data) values(5,?)", {data}));
    DbGuard()->run("insert into characters(created,data) values(5,NULL)");
    EXPECT_THAT(heads(), ElementsAre("sunny"));
}

}
}
