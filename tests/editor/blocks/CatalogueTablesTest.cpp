/*
 * Pins the fixed tables behind the block palette: pages and their steps, choice lists, the
 * template for translators, and the pairs of web and touch wording. Lookups are tried with known
 * names and, for pages and lists, with unknown ones, which must give an empty or default result
 * instead of failing. The sizes are exact, so adding or removing an entry in a counted table needs
 * a change here too.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "editor/blocks/Categories.h"
#include "editor/blocks/ChoicesExport.h"
#include "editor/blocks/Web2MobileMapper.h"
#include "runtime/model/Choices.h"

namespace editor {
namespace {

using Names = std::vector<std::string_view>;

// Keeps the page's order, which the front, second and back checks depend on. An unknown page has
// no entries and gives an empty list.
Names stepsOn(std::string_view page) {
    Names steps;
    for (const CategoryEntry& entry : getCategory(page)) steps.push_back(entry.step);
    return steps;
}

TEST(CatalogueTablesTest, PagesListTheirBlocksInOrderAndUnknownNamesFindNothing) {
    const Names controls = stepsOn("controls");
    ASSERT_EQ(controls.size(), 40u);
    EXPECT_EQ(controls.front(), "registerFlagTrigger");
    EXPECT_EQ(controls[1], "registerTiltTrigger");
    EXPECT_EQ(controls.back(), "blockInlineComment");
    EXPECT_EQ(stepsOn("library"), Names{"nop"});
    EXPECT_TRUE(stepsOn("nosuchpage").empty());
    EXPECT_EQ(allCategoryEntries().size(), 578u);

    EXPECT_EQ(getCategoryIndex("controls"), 1);
    EXPECT_EQ(getCategoryIndex("nosuchpage"), -1);
    EXPECT_EQ(getCategoryDetail("sensing").mask, 0x3007u);
    EXPECT_EQ(getCategoryDetail("library").mask, 0x300Fu);
    // An unknown page yields a real entry named "default", so a caller can read its fields without
    // a null check.
    const CategoryDetail& unknown = getCategoryDetail("nosuchpage");
    EXPECT_EQ(unknown.name, "default");
    EXPECT_EQ(unknown.mask, 0u) << "no palette shows it";
}

TEST(CatalogueTablesTest, ChoiceListsAreFoundByName) {
    const auto dock = getChoices("bubbledock");
    EXPECT_EQ(Names(dock.begin(), dock.end()), (Names{"default", "top", "dialog"}));
    EXPECT_TRUE(getChoices("nosuchlist").empty());
    EXPECT_EQ(getChoices("keyboardkeys").size(), 79u);
}

TEST(CatalogueTablesTest, TheTranslatorsTemplateIsJsonWithoutTheMathematics) {
    rapidjson::Document document;
    document.Parse(serializeChoicesAsJson().c_str());
    ASSERT_TRUE(document.IsObject()) << "a backslash and quotes are escaped";
    // Keys have the form list:choice. The C++ literal stands for a single backslash, which has to
    // be doubled in the JSON text to survive parsing.
    ASSERT_TRUE(document.HasMember("keyboardkeys:\\"));
    EXPECT_STREQ(document["keyboardkeys:\\"].GetString(), "\\");
    EXPECT_STREQ(document["rotatestyle:don't rotate"].GetString(), "don't rotate");
    // Signs and plain numbers read the same in any language, so they are left out.
    EXPECT_FALSE(document.HasMember("operator:+"));
    EXPECT_FALSE(document.HasMember("fontsize:12"));
}

TEST(CatalogueTablesTest, WebWordingBecomesTouchWordingOnlyForWholeTexts) {
    EXPECT_EQ(Web2MobileMapper::web2MobileSteps("mouse x"), "touch x");
    EXPECT_EQ(Web2MobileMapper::web2MobileSteps("when actor clicked"), "when actor touched");
    EXPECT_EQ(Web2MobileMapper::web2MobileSteps("mouse x position"), "mouse x position");
    EXPECT_EQ(Web2MobileMapper::web2MobileChoices("screenaction", "clicked"), "touched");
    // The list's name matters as well as the word: "clicked" changes in "screenaction" and stays
    // in "keys".
    EXPECT_EQ(Web2MobileMapper::web2MobileChoices("keys", "clicked"), "clicked");
    EXPECT_EQ(Web2MobileMapper::mobile2Web("touch location"), "mouse-pointer");
    // A text that is already web wording comes back unchanged.
    EXPECT_EQ(Web2MobileMapper::mobile2Web("mouse-pointer"), "mouse-pointer");
}

}
}
