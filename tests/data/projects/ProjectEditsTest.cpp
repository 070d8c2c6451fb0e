// Renaming a project and tagging it, as the publish dialog does, through the files that the lists read.

#include "tests/data/projects/StoreTest.h"

namespace test {
namespace {

using namespace data;
using ProjectEditsTest = StoreTest;

TEST_F(ProjectEditsTest, ARenameAndTwoTagsChangeOnlyTheNameTheTagsAndTheSyncState) {
    ProjectItem* project = makeProject("a", "Robot",
                                       {{"index.json", projectDocument("Robot")},
                                        {"summary.json", R"({"name":"Robot","views":3,"likes":1})"},
                                        {"screenshot.png", "a picture"},
                                        {"remote.txt", "100"},
                                        {"assets/cat.png", "cat"}});
    FileTree expected = filesOf(project);

    ASSERT_TRUE(project->userRenameProject("Rocket"));
    ASSERT_TRUE(project->updateProjectInfo({"space", "fast"}, "Rocket"));

    const FileTree files = filesOf(project);
    std::string document = projectDocument("Rocket");
    document.insert(document.size() - 1, R"(,"metadata":{"tags":["space","fast"]})");
    expected["index.json"] = document;
    expected["summary.json"] = R"({"name":"Rocket","views":3,"likes":1})";
    // The change waits for an upload, as a signed-out user's.
    expected["syncing.txt"] = "DSND";
    expected["auth.txt"] = "ANON";
    ASSERT_TRUE(files.contains("local.txt"));
    expected["local.txt"] = files.at("local.txt");
    EXPECT_EQ(files, expected);
    EXPECT_EQ(project->getName(), "Rocket");
}

}
}
