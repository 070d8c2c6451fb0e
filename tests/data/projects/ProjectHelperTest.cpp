/*
 * Checks the JSON edits of ProjectHelper and ProjectSummary by comparing exact text, so the order
 * of keys counts as well as their values. Most tests go through edited(), which puts the content
 * in a project's index.json, reads it, runs the edits and writes it back. The tests that query a
 * document take the same path and drop the returned text. The test of new levels works on two
 * documents in memory instead.
 */
#include "data/projects/ProjectHelper.h"

#include "data/projects/ProjectSummary.h"
#include "tests/data/projects/StoreTest.h"

namespace test {
namespace {

using namespace data;
using util::JsonUtils;

class ProjectHelperTest : public StoreTest {
protected:
    /// What is in the file after it was read, edited and written.
    template <class Editor = ProjectHelper>
    static std::string edited(const std::string& content, const auto& edit) {
        // The id is the same on each call, so a case in a loop relies on its own content replacing
        // what the case before left.
        const std::string file = makeProject("a", "", {{"index.json", content}})->getProjectIndexFilePath();
        Editor editor;
        const bool wasRead = editor.read(file);
        edit(editor);
        // The write must succeed exactly when the read did. The edits run after a failed read too,
        // so they have to cope with having no document.
        EXPECT_EQ(editor.write(file), wasRead);
        return runtime::Utils::readFile(file);
    }
};

TEST_F(ProjectHelperTest, EditsTheRightLevelAndSparesWhatItDoesNotExpect) {
    // In the first case the title goes into the project object, replacing a null, while the tags
    // are taken out and added again behind "l". Where "project" is a string, the root takes the
    // title instead. In the third case a numeric title, a null description and a metadata array
    // stay as they are.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"notes":[],"project":{"projectName":null},"metadata":{"difficulty":1,"tags":["x"],"l":"de"},"hideNotes":true,"v":2})",
         R"({"project":{"projectName":"T","description":"D"},"metadata":{"l":"de","tags":["b","a"]},"v":2})"},
        {R"({"project":"x"})", R"({"project":"x","projectName":"T","description":"D","metadata":{"tags":["b","a"]}})"},
        {R"({"projectName":1,"description":null,"metadata":[]})",
         R"({"projectName":1,"description":null,"metadata":[]})"},
        {"[1]", "[1]"},
        {R"({"cut":)", R"({"cut":)"},
        {"", ""},
    };
    const auto editAll = [](ProjectHelper& helper) {
        helper.updateProjectTitle("T");
        helper.updateDescription("D");
        helper.updateTags({"b", "a"});
        helper.removeMetadataDifficulty();
        helper.removeTutorial();
        // This must add nothing here: no expected text has a derivedFrom key, even where metadata
        // is an object.
        helper.addMetadataDerivedFrom();
    };
    for (const auto& [before, after] : cases) EXPECT_EQ(edited(before, editAll), after);
}

TEST_F(ProjectHelperTest, KeepsTheLanguageButRenewsThePublisher) {
    const std::string after =
        edited(R"({"metadata":{"l":5,"publishedUsing":"old","tags":["x"]}})", [](ProjectHelper& helper) {
            // A language of the wrong type still counts as present, so the 5 stays.
            helper.addMetadataLanguageIfMissing();
            helper.addMetatdataPublishedUsing();
            // An empty list removes the key rather than leaving an empty array.
            helper.updateTags({});
        });
    EXPECT_EQ(after, R"({"metadata":{"l":5,"publishedUsing":"mobile:android:59","devl":")" +
                         VexlorI18N::getDeviceLocale() + "\"}}");
}

TEST_F(ProjectHelperTest, CountsLevelsAndFindsActors) {
    edited(R"({"levels":3,"sprites":[1,{"label":"Cat","x":4}]})", [](const ProjectHelper& helper) {
        // "levels" is a number here, so its 3 is not taken as a count. The sprite list starts with
        // a bare 1, which the search by label has to step over.
        EXPECT_EQ(helper.numLevels(), 1u);
        EXPECT_EQ(JsonUtils::getInteger(helper.findSpriteWithLabel("Cat"), "x"), 4);
        EXPECT_TRUE(helper.findSpriteWithLabel("cat").IsNull());
    });
    edited(R"({"project":{"levels":[{},{}]}})", [](const ProjectHelper& helper) { EXPECT_EQ(helper.numLevels(), 2u); });
}

TEST_F(ProjectHelperTest, MakesLevelsOfAProject) {
    util::JsonDocument project;
    util::JsonDocument level;
    JsonUtils::readFromString(project,
                              R"({"project":{"projectName":"P","levels":[],"tiles":[[3,"x",7],1],"libs":["l"],)"
                              R"("background":{"height":2,"width":1,"scripts":[9]},"description":"D"}})");
    ProjectHelper::copyProjectDataToLevelData(project, level);
    EXPECT_EQ(JsonUtils::json2string(level),
              R"({"tiles":[[3,"x",7],1],"libs":["l"],"background":{"height":2,"width":1,"scripts":[9]}})");
    // The level still holds the copied data. The background keeps its 1 by 2 size but loses its
    // scripts, and the numbers inside each tile array become 0, so [3,"x",7] turns into [0,"x",0],
    // while the bare 1 stays.
    ProjectHelper::initEmptyLevelAndCopyAttributes(project, level);
    EXPECT_EQ(JsonUtils::json2string(level),
              R"({"name":"","background":{"width":1,"height":2,"backgrounds":[],"sounds":[],"scripts":[],)"
              R"("currentBackground":0},"sprites":[],"variables":{},"varDefaults":{},"lists":{},"libs":["l"],)"
              R"("tiles":[[0,"x",0],1]})");
}

TEST_F(ProjectHelperTest, ASummaryNeverGainsAKeyOrChangesItsType) {
    const auto editAll = [](ProjectSummary& summary) {
        summary.rename("N");
        summary.markAsUnpublished();
        summary.removeNotes();
        summary.removeDifficulty();
    };
    EXPECT_EQ(edited<ProjectSummary>(R"({"hasNotes":true,"name":"O","difficulty":1,"isPublished":true})", editAll),
              R"({"name":"N","isPublished":false})");
    // The string "true" is not a boolean, so it is not switched to false, and the rename adds no
    // name where there was none.
    for (const char* untouched : {R"({"isPublished":"true"})", "[]", "{oops"})
        EXPECT_EQ(edited<ProjectSummary>(untouched, editAll), untouched);
}

}
}
