/*
 * Checks how a category's settings turn into a folder below the app-support folder and into the
 * values sent to the service, and how subcategories are remembered and suggested. Most checks go
 * through describe(), which puts folder, category value and limit into one string. The subcategory
 * checks feed in small JSON files, and the remembered choice is shared state in Prefs that carries
 * over from one call to the next.
 */
#include "data/projects/community/ProjectCategoryHelper.h"
#include "tests/data/projects/StoreTest.h"

namespace test {
namespace {

using namespace data;
using ProjectCategoryTest = StoreTest;

/// Its folder below the app-support folder, and what the service is asked for.
std::string describe(const ProjectCategory* category) {
    // The parts are joined by single blanks, so an empty category value shows as two blanks in a
    // row, as in "cs/ss/  12".
    return category->getDir().substr(CppUtil::getAppSupportDir().size()) + ' ' + category->getURLCategoryValue() + ' ' +
           category->getURLLimitValue();
}

TEST_F(ProjectCategoryTest, EachKindHasItsFolderAndQuery) {
    // The two ids become two folder levels, while the query joins the kind and the id with a colon
    // and adds the kidsId after a slash.
    EXPECT_EQ(describe(ProjectCategory::create({.id = "a:b", .kidsId = "k"})), "explore/a:b/k/ explore:a:b/k 12");
    EXPECT_EQ(describe(ProjectCategory::create({.published = true})), "published/ published: 48");
    EXPECT_EQ(describe(ProjectCategory::create({.id = "a", .isPrivate = true})), "private/a/ explore:a 12");

    // One object is changed step by step, and a later setting covers the earlier ones, so the
    // order of these calls matters.
    ProjectCategory* category = ProjectCategory::create();
    category->setPageSize(0);
    EXPECT_EQ(describe(category), "explore/ explore 0");
    category->setBestOfVexlor();
    EXPECT_EQ(describe(category), "bestofvexlor/ bestofvexlor 12");
    category->setIsCommunitySearch();
    EXPECT_EQ(describe(category), "cs/q/VXLR_EMPTY_QUERY/  12");
    // The query is lowercased for the folder and the characters unfit for a name become
    // underscores: "../" gives three, the blank and the question mark one each.
    category->setSearchQuery("../Big Cats?");
    EXPECT_EQ(describe(category), "cs/q/___big_cats_/  12");
    category->setIsSearchSuggestion();
    EXPECT_EQ(describe(category), "cs/ss/  12");

    category = ProjectCategory::create({.id = "published:recent:all", .published = true});
    // The id is sent as it stands, without the kind being put in front of it a second time.
    category->setIdIsComplete();
    category->setUserProjectId("p");
    EXPECT_EQ(describe(category), "publishedbyuser/p/ published:recent:all 48");
    category->setIsRemixList();
    EXPECT_EQ(describe(category), "rl/p/ published:recent:all 48");
}

TEST_F(ProjectCategoryTest, NoIdLeadsOutOfTheRoot) {
    // Dots that make up a whole path step are replaced, ".." by "__" and "." by "_", while the
    // slashes inside kidsId still separate folders.
    ProjectCategory* category = ProjectCategory::create({.id = "..", .kidsId = "./../_docs/projects"});
    EXPECT_EQ(category->getDir(), category->getParentDir() + "__/_/__/_docs/projects/");
    // The length is given because the id contains a zero byte, at which a plain literal would end.
    // That byte becomes an underscore too.
    category->setUserProjectId(std::string("..\0x", 4));
    EXPECT_EQ(category->getDir(ProjectCategory::Folder::Create), category->getParentDir() + "___x/");
    EXPECT_TRUE(runtime::Utils::dirExists(category->getDir()));
}

TEST_F(ProjectCategoryTest, TheRememberedSubcategoryIsAlwaysAListedOne) {
    // Writes a list, lets the helper choose and returns what it stored. The choice of one call is
    // the remembered value that the next call starts from.
    const auto chosenWith = [](std::string_view buckets) {
        makeProjectFolder(CppUtil::getAppSupportDir() + "bestofvexlor",
                          {{"sample_list.json", R"({"aggs":{"subcat":{"buckets":)" + std::string(buckets) + "}}}"}});
        ProjectCategoryHelper::getSubcategoriesAndInitSavedSubcat(ProjectCategoryHelper::List::BestOf);
        return Prefs::prefs()->getValue(ProjectCategoryHelper::kLastSubcategoryKey);
    };
    // The number and the entry with an empty name are passed over, so the first usable one is a.
    EXPECT_EQ(chosenWith(R"([1,{"key":"x","name":""},{"key":"a","name":"A"}])"), "a");
    // Here b comes first, but a is remembered and still listed, so it stays. The next list lacks
    // a, and the choice falls to b.
    EXPECT_EQ(chosenWith(R"([{"key":"b","name":"B"},{"key":"a","name":"A"}])"), "a");
    EXPECT_EQ(chosenWith(R"([{"key":"b","name":"B"}])"), "b");
    EXPECT_EQ(chosenWith("7"), "");
    // Reading the stored values again brings back b, so the unusable list cleared the choice in
    // memory without wiping the saved one.
    Prefs::prefs()->sync();
    EXPECT_EQ(Prefs::prefs()->getValue(ProjectCategoryHelper::kLastSubcategoryKey), "b");
}

TEST_F(ProjectCategoryTest, SuggestsAnotherAllowedCategory) {
    const std::string finder = CppUtil::getAppSupportDir() + "finder.json";
    runtime::Utils::write(finder, R"({"subcats":[{"id":"a","name":"A"},{"id":"b","name":"B"},{"id":"c","name":"C"}]})");
    // Leaves one candidate, so the random choice is fixed: a is the current one and c is not
    // allowed.
    EXPECT_EQ(ProjectCategory::getRandomCategory(finder, {"a", "b"}, "a"), "B");
    EXPECT_EQ(ProjectCategory::getRandomCategory(finder, {"a"}, "a"), "");
}

}
}
