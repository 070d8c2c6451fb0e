/*
 * Checks how JSON category files are turned into project categories, by readers that list them and
 * by lookups that find one by id. Most tests write a small file into the test folder and read it
 * back, with broken entries beside good ones. Readers and lookups follow different rules on what
 * they leave out, on names and on language, and the tests pin those differences down.
 */
#include <gmock/gmock.h>

#include "appui/courses/BulkDownloader.h"
#include "appui/projects/finders/FinderBase.h"
#include "appui/projects/finders/FinderCategoryFile.h"
#include "appui/projects/finders/QVFinder.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/community/ProjectCategory.h"
#include "tests/engine/support/EngineTest.h"

namespace appui {
namespace {

using namespace engine;

class FinderCategoryFileTest : public test::EngineTest {
protected:
    FinderCategoryFileTest() : EngineTest(test::Device::Exact) { VexlorI18N::initAppLanguage(); }
    // The language is set through a static call and outlasts the fixture, so the "de" of the last
    // test must not reach the next one.
    ~FinderCategoryFileTest() override { VexlorI18N::setLanguage("en"); }

    /// The ids and tile pictures that the tree reader lists, in order.
    std::vector<std::pair<std::string, std::string>> listed(std::string_view tree) {
        std::vector<std::pair<std::string, std::string>> tiles;
        // The callback fills a local by reference and the result is returned right after, so this
        // relies on readTree making its calls before it returns.
        FinderCategoryFile::readTree(folder().write("explore.json", tree), [&tiles](FinderCategoryFile::Tile tile) {
            tiles.emplace_back(tile.category->getCategoryId(), tile.image);
        });
        return tiles;
    }

    // Keeps order and duplicates, so a comparison also shows when an id is listed twice.
    static std::vector<std::string> ids(const std::vector<Ref<data::ProjectCategory>>& categories) {
        std::vector<std::string> out;
        for (const auto& category : categories) out.push_back(category->getCategoryId());
        return out;
    }
};

using testing::ElementsAre;
using testing::Pair;

TEST_F(FinderCategoryFileTest, TheTreeListsCategoriesInPlaceOfTheirGroupsAndSkipsWhatIsHiddenOrMalformed) {
    // Groups are walked depth first: g1 holds g2, which holds g3 and then b, so "deep" comes
    // before "b". An empty group id drops the group with its child. The other entries left out are
    // game_kit, those lacking a name or a type, the one with a number as id, the one of another
    // type and the bare string.
    const char* tree = R"({"subcats":[
        {"id":"game_kit","type":"category","name":"Kit"},
        {"id":"a","type":"category","name":"A","img":""},
        {"id":"g1","type":"subcat","subcats":[
            {"id":"g2","type":"subcat","subcats":[
                {"id":"g3","type":"subcat","subcats":[{"id":"deep","type":"category","name":"Deep","img":"d.png"}]},
                {"id":"b","type":"category","name":"B","img":"b.png"}]}]},
        {"id":"","type":"subcat","subcats":[{"id":"hidden","type":"category","name":"H"}]},
        {"id":"noname","type":"category"},
        {"id":"notype","name":"N"},
        {"id":7,"type":"category","name":"Seven"},
        {"id":"odd","type":"other","name":"O"},
        "text",
        {"id":"c","type":"category","name":"C","img":"c.png"}]})";
    // The empty picture of "a" is replaced by a default one; the others keep theirs.
    EXPECT_THAT(listed(tree), ElementsAre(Pair("a", "projects/stack-game-kit.png"), Pair("deep", "d.png"),
                                          Pair("b", "b.png"), Pair("c", "c.png")));
    // An object in place of the array, text that is not JSON and an empty file all give an empty
    // list.
    EXPECT_TRUE(listed(R"({"subcats":{"id":"a"}})").empty());
    EXPECT_TRUE(listed("not json").empty());
    EXPECT_TRUE(listed("").empty());
}

TEST_F(FinderCategoryFileTest, TheTreeLookupFindsHiddenAndNestedCategoriesWithTheirNamesAsWritten) {
    const std::string file = folder().write("explore.json", R"({"subcats":[
        {"id":"game_kit","type":"category","name":"TEXT_FINDER_TITLE"},
        {"id":"g","type":"subcat","subcats":[{"id":"x","type":"category","name":"TEXT_FINDER_TITLE","info":"i"}]}]})");
    std::vector<std::string> names;
    FinderCategoryFile::readTree(file, [&names](FinderCategoryFile::Tile tile) { names.push_back(tile.name); });
    // One name only, that of the nested x, since the reader passes over game_kit.
    EXPECT_THAT(names, ElementsAre(VexlorI18N::get("TEXT_FINDER_TITLE")));
    // If the key had no text and get() handed it back, the check above would pass without any
    // translation.
    EXPECT_NE(names[0], "TEXT_FINDER_TITLE");

    // The lookup finds what the reader leaves out, and its name is still the key.
    data::ProjectCategory* kit = FinderCategoryFile::findInTree(file, "game_kit");
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->getName(), "TEXT_FINDER_TITLE");
    data::ProjectCategory* nested = FinderCategoryFile::findInTree(file, "x");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->getInfo(), "i");
    // A group's id finds nothing, though the category inside it was found above.
    EXPECT_EQ(FinderCategoryFile::findInTree(file, "g"), nullptr);
    EXPECT_EQ(FinderCategoryFile::findInTree(file, "none"), nullptr);
}

TEST_F(FinderCategoryFileTest, AFlatEntryNeedsIdNameAndPictureAndTheLookupStopsAtTheFirstWithItsId) {
    const std::string file = folder().write("flat.json", R"({"subcats":[
        {"id":"a","name":"A","img":"a.png","zrmsg":"Nothing yet"},
        {"id":"dup","name":"First"},
        {"id":"dup","name":"Second","img":"s.png"},
        {"id":"noname","img":"n.png"},
        42,
        {"id":"b","name":"B","img":"b.png","type":"subcat","subcats":[{"id":"inner","name":"I","img":"i.png"}]}]})");
    const auto categories = FinderCategoryFile::readFlat(file);
    // The first "dup" has no picture, so the second is the one listed. The type of "b" plays no
    // part here: it is listed itself, and its child "inner" is not.
    EXPECT_THAT(ids(categories), ElementsAre("a", "dup", "b"));
    EXPECT_EQ(categories[0]->getParentJsonPath(), file);
    EXPECT_EQ(categories[1]->getName(), "Second");

    // The search ends at the first "dup", which lacks a picture, and gives null, although readFlat
    // lists the complete second one.
    EXPECT_EQ(FinderCategoryFile::findInFlat(file, "dup"), nullptr);
    EXPECT_EQ(FinderCategoryFile::findInFlat(file, "inner"), nullptr);
    data::ProjectCategory* found = FinderCategoryFile::findInFlat(file, "a");
    ASSERT_NE(found, nullptr);
    // Unlike the entries of readFlat, a category from the lookup does not carry the path of its
    // file.
    EXPECT_TRUE(found->getParentJsonPath().empty());

    // A string in place of the array and a file that does not exist both give an empty list.
    EXPECT_TRUE(FinderCategoryFile::readFlat(folder().write("bad.json", R"({"subcats":"a"})")).empty());
    EXPECT_TRUE(FinderCategoryFile::readFlat(folder().path("missing.json")).empty());
}

TEST_F(FinderCategoryFileTest, InAnotherLanguageTheListsReadItsOwnFilesWhereTheAppHasThemAndTheLookupsNever) {
    VexlorI18N::setLanguage("de");
    // The language code goes between the name and the extension.
    EXPECT_THAT(FinderCategoryFile::resolveForLanguage("explore.json"), testing::EndsWith("explore-de.json"));
    // No language has its own copy of the home edition's files.
    EXPECT_THAT(FinderCategoryFile::resolveForLanguage(QVFinder::kCategoryFile), testing::EndsWith("/QVexplore.json"));
    // "de" is still set here, and both ids must be found all the same.
    EXPECT_NE(QVFinder::createProjectCategory("animation"), nullptr);
    EXPECT_NE(FinderCategoryFile::findInFlat(FinderCategoryFile::kClassProjectsFile, "teacherprojects"), nullptr);
    // So the bulk download still knows the template categories.
    EXPECT_GT(BulkDownloader::loadTemplateCategories().size(), 1u);
}

}
}
