/*
 * Checks how a ProjectItem's state follows from the files in its folder: small text files for the
 * sync state and times, the project document, the summary, and the folders of levels and pictures.
 * Most tests lay out a folder, get an item for it and query that item. Where a test changes files
 * afterwards, it calls refreshModel() before asking again. The state writers and readers are
 * static and take the folder's path, so they are checked against the files themselves.
 */
#include "data/courses/DIYProgress.h"
#include "data/projects/ProjectActorInfo.h"
#include "tests/data/projects/StoreTest.h"

namespace test {
namespace {

using namespace data;
using testing::ElementsAre;
using ProjectItemTest = StoreTest;

TEST_F(ProjectItemTest, StateFilesHoldBareWordsAndGoWithTheEmptyState) {
    // The folder starts with no files, so the comparison below sees just what the writers made.
    const ProjectItem* project = makeProjectFolder(ProjectItem::getUserProjectParentDir() + "a", {});
    const std::string dir = project->getDirWithSingleSlash();
    ProjectItem::writeRemoteState(dir, {true, -5});
    // This time is above 4,294,967,295, so it survives the round trip only if both the writer and
    // the reader use more than 32 bits.
    ProjectItem::writeLocalState(dir, {true, 5'000'000'000});
    ProjectItem::writeSyncState(dir, ProjectSyncState::Receiving);
    ProjectItem::writeAuthState(dir, ProjectAuthState::Anonymous);
    ProjectItem::writePlaceholderState(dir, {true, std::string(70, 'x')});
    ProjectItem::writeRequiresUploadDownload(dir, true);
    ProjectItem::writeTutorialProgress(dir, {.currentStep = 3, .completed = true});
    EXPECT_EQ(filesOf(project), (FileTree{{"remote.txt", "-5"},
                                          {"local.txt", "5000000000"},
                                          {"syncing.txt", "RECV"},
                                          {"auth.txt", "ANON"},
                                          {"placeholder.txt", std::string(70, 'x')},
                                          {"uldl.txt", "ULDL"},
                                          {"diy_progress.json", R"({"currentStep":3,"completed":true})"}}));
    EXPECT_EQ(ProjectItem::readLocalState(dir).timestamp, 5'000'000'000);
    // The file holds the full 70 characters, but the reader returns the first 63. A longer name is
    // cut on reading, not refused.
    EXPECT_EQ(ProjectItem::readPlaceholderState(dir).name, std::string(63, 'x'));
    DIYProgress progress;
    ProjectItem::readTutorialProgress(dir, progress);
    EXPECT_EQ(progress.currentStep, 3);

    // Writing an empty state deletes its file instead of leaving one with no content or a default
    // word. The folder ends up as it was before the first write.
    ProjectItem::writeRemoteState(dir, {});
    ProjectItem::writeLocalState(dir, {});
    ProjectItem::writeSyncState(dir, ProjectSyncState::None);
    ProjectItem::writeAuthState(dir, ProjectAuthState::Unknown);
    ProjectItem::writePlaceholderState(dir, {});
    ProjectItem::writeRequiresUploadDownload(dir, false);
    ProjectItem::clearTutorialProgress(dir);
    EXPECT_THAT(filesOf(project), testing::IsEmpty());
}

TEST_F(ProjectItemTest, ReadsItsStateExactly) {
    const ProjectItem* project = makeProject("a", "Robot",
                                             {{"remote.txt", "1000"},
                                              {"local.txt", "900"},
                                              {"syncing.txt", "DSND\n"},
                                              {"auth.txt", "AUTH\n"},
                                              {"placeholder.txt", ""}});
    // Both times are present, and the answer is the 1000 of remote.txt, the later one, not the 900
    // of local.txt.
    EXPECT_EQ(project->getModified(), 1000);
    EXPECT_TRUE(project->isRemote());
    EXPECT_TRUE(project->isPlaceholder());
    // The words are compared whole: the line break after DSND and AUTH is enough to make them
    // unknown, which reads as no sync state and not signed in.
    EXPECT_EQ(project->getSyncState(), ProjectSyncState::None);
    EXPECT_FALSE(project->isAuthenticated());
}

TEST_F(ProjectItemTest, TakesItsNameFromTheBestSource) {
    // Within the document, projectName wins over name, and the root is used when "project" is not
    // an object. The placeholder and then the summary are asked only when the document cannot be
    // parsed: the last document is readable but has no name, and the summary's "S" is not taken.
    const std::pair<FileTree, std::string_view> cases[] = {
        {{{"index.json", R"({"project":{"name":"Level","projectName":"A"}})"}, {"placeholder.txt", "P"}}, "A"},
        {{{"index.json", R"({"project":5,"name":"B"})"}}, "B"},
        {{{"index.json", "broken"}, {"placeholder.txt", "C"}, {"summary.json", R"({"name":"S"})"}}, "C"},
        {{{"index.json", "broken"}, {"summary.json", R"({"name":"D"})"}}, "D"},
        {{{"index.json", "{}"}, {"summary.json", R"({"name":"S"})"}}, ""},
    };
    for (const auto& [files, name] : cases) {
        // The name is part of the id, so each case gets a folder of its own and no files of
        // another case.
        const ProjectItem* project = makeProject("p" + std::string(name), "", files);
        EXPECT_EQ(project->getName(), name);
        // Being ready takes no more than a document that exists; being valid also takes one that
        // parses. The broken ones are therefore ready but not valid.
        EXPECT_TRUE(project->isReady());
        EXPECT_EQ(project->isValid(), files.at("index.json") != "broken");
    }
}

TEST_F(ProjectItemTest, TheSummaryOverridesTheDocumentAndARefreshRepeatsNothing) {
    ProjectItem* project =
        makeProject("a", "",
                    {{"index.json", R"({"projectType":"mcpe"})"},
                     {"summary.json",
                      R"({"auth":"f:verify","publishState":"published+rejected","rejectionReasons":["a",1,"b"]})"}});
    // A second load on the same item. If it appended to the reasons without clearing them first,
    // the list below would be a, b, a, b.
    project->refreshModel();
    EXPECT_FALSE(project->isMinecraftMod());
    // Neither file gives a number of remixes, and that is reported as -1, which keeps "unknown"
    // apart from a real count of 0.
    EXPECT_EQ(project->getNumRemixes(), -1);
    EXPECT_EQ(project->facts().publishState, PublishState::PublishedAndRejected);
    // The 1 in the list is not a string and is skipped without losing the reasons around it.
    EXPECT_THAT(project->facts().rejection.reasons, ElementsAre("a", "b"));
    EXPECT_EQ(project->getPrivilege(), vxlrapp::data::PrivilegeType::RequiresVerification);
    EXPECT_FALSE(project->requiresSignin());
    EXPECT_FALSE(makeProject("b", "", {{"summary.json", R"({"auth":""})"}})->canAccess());
}

TEST_F(ProjectItemTest, ARefreshForgetsADocumentThatWentAwayOrBroke) {
    ProjectItem* project = makeProject("a", "Robot");
    const std::string index = project->getProjectIndexFilePath();
    ASSERT_TRUE(project->isValid());

    // The file is still there but cut off in the middle, so the item stays ready while the earlier
    // successful load must no longer count as valid.
    runtime::Utils::write(index, "{\"projectName\":");
    project->refreshModel();
    EXPECT_TRUE(project->isReady());
    EXPECT_FALSE(project->isValid());

    // With the file gone, both answers have to turn false on the same item; the last step then
    // shows that it recovers from this.
    runtime::Utils::removeFile(index);
    project->refreshModel();
    EXPECT_FALSE(project->isReady());
    EXPECT_FALSE(project->isValid());

    runtime::Utils::write(index, projectDocument("Robot 2"));
    project->refreshModel();
    EXPECT_TRUE(project->isValid());
    EXPECT_EQ(project->getName(), "Robot 2");
}

TEST_F(ProjectItemTest, KnowsWhatCanBePublished) {
    const std::string parent = ProjectItem::getUserProjectParentDir();
    // A change still to be sent does not stop publishing, but a project marked DRCV cannot be
    // published.
    EXPECT_TRUE(makeProject("a", "", {{"syncing.txt", "DSND"}})->canPublish());
    EXPECT_FALSE(makeProject("b", "", {{"syncing.txt", "DRCV"}})->canPublish());
    EXPECT_FALSE(makeProjectFolder(parent + "c", {{"placeholder.txt", "C"}})->canPublish());
    // This folder and the next have the same placeholder and remote time. The next one also has
    // the document that makeProject adds, and that decides whether it can be unpublished.
    EXPECT_FALSE(makeProjectFolder(parent + "d", {{"placeholder.txt", "D"}, {"remote.txt", "1"}})->canUnpublish());
    EXPECT_TRUE(makeProject("e", "", {{"placeholder.txt", "E"}, {"remote.txt", "1"}})->canUnpublish());
}

TEST_F(ProjectItemTest, FindsItsLevelsAndPictures) {
    const ProjectItem* project = makeProject("a", "",
                                             {{"level/10/index.json", "{}"},
                                              {"level/2/index.json", "{}"},
                                              {"level/1/index.json", "{}"},
                                              {"level/3x/index.json", "{}"},
                                              {"assets/old.png", "x"}});
    const std::string dir = project->getDirWithSingleSlash();
    EXPECT_TRUE(project->hasLevels());
    // Levels are sorted by number, so 10 comes after 2, where sorting by text would put it before.
    // The folder 3x is left out because its name is not a whole number.
    EXPECT_THAT(project->getLevelIndexFiles(),
                ElementsAre(dir + "level/1/index.json", dir + "level/2/index.json", dir + "level/10/index.json"));
    // A picture found in assets/ is taken from there, one found nowhere gets a path in commit/,
    // and a full path comes back unchanged.
    EXPECT_EQ(project->getPathForImage("old.png"), dir + "assets/old.png");
    EXPECT_EQ(project->getPathForImage("new.png"), dir + "commit/new.png");
    EXPECT_EQ(project->getPathForImage(dir + "screenshot.png"), dir + "screenshot.png");
}

TEST_F(ProjectItemTest, SaysWhyItDoesNotOpen) {
    const auto errorFor = [](std::string report) {
        return makeProject("a", "", {{"unsupported.json", report}})->getOpenError();
    };
    // The issue code picks the message, even beside a fix code. A code without a message of its
    // own, such as 7, falls back to 0, and a report with no issue code gets the general text.
    EXPECT_EQ(errorFor(R"({"issueCode":3,"fixCode":2})"), "TEXT_PROJECTS_ERRORCODE_3");
    EXPECT_EQ(errorFor(R"({"issueCode":7})"), "TEXT_PROJECTS_ERRORCODE_0");
    EXPECT_EQ(errorFor(R"({"fixCode":1})"), "TEXT_PROJECTS_ERROROPEN_FMT");
}

TEST_F(ProjectItemTest, OffersActorsByCostumeWhenTheirSkeletonCannotBeDrawn) {
    // The 7 is not an object and is skipped. Ghost and Lost have no costume to show, so they are
    // not offered, while Hero's costume stands in for its skeleton. Cat is shown by the first of
    // its two costumes.
    const ProjectItem* project = makeProject("a", "", {{"index.json", R"({"sprites":[7,
        {"label":"Cat","costumes":[{"img":"cat.png"},{"img":"cat2.png"}]},
        {"label":"Ghost"},
        {"label":"Lost","skeletonType":"none","skeletonParts":{}},
        {"label":"Hero","skeletonType":"none","skeletonParts":{},"costumes":[{"img":"hero.png"}]}]})"}});
    std::vector<std::string> offered;
    for (const auto& actor : ProjectActorInfoCreator(project->getProjectIndexFilePath()).createProjectActorInfo())
        offered.push_back(actor->getLabel() + ' ' + actor->getImg());
    EXPECT_THAT(offered, ElementsAre("Cat cat.png", "Hero hero.png"));
}

}
}
