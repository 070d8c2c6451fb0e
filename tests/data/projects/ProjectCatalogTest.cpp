/*
 * Checks how the user's projects are listed, ordered, counted and found when the folders on disk
 * are all there is to go by. The tests write small state files into project folders, such as
 * local.txt and remote.txt for times, syncing.txt for the sync state and auth.txt for the owner.
 * They then call the static queries of ProjectItem and compare the ids that come back. The folders
 * have to be complete before a query is made, since they are its input.
 */
#include <filesystem>

#include "tests/data/projects/StoreTest.h"

namespace test {
namespace {

using namespace data;
using testing::ElementsAre;
using ProjectCatalogTest = StoreTest;

// The time may come from local.txt or remote.txt, and the order goes by its value in either: b has
// 30, c has 20 and a has 10. The filters tell the two apart by which file there is, so b is the
// remote one.
TEST_F(ProjectCatalogTest, ListsTheNewestFirst) {
    makeProject("a", "", {{"local.txt", "10"}, {"index.json", R"({"originalid":"o"})"}});
    makeProject("b", "", {{"remote.txt", "30"}, {"playonly.txt", ""}});
    makeProject("c", "", {{"local.txt", "20"}, {"index.json", R"({"originalid":"o","metadata":{"derivedFrom":"t"}})"}});
    runtime::Utils::write(ProjectItem::getStatsFile(), R"({"views":5,"likes":2})");

    EXPECT_THAT(idsOf(ProjectItem::getProjectsStatic()), ElementsAre("b", "c", "a"));
    EXPECT_THAT(idsOf(ProjectItem::getProjectsStatic(ProjectFilter::LocalOnly)), ElementsAre("c", "a"));
    EXPECT_THAT(idsOf(ProjectItem::getProjectsStatic(ProjectFilter::RemoteOnly)), ElementsAre("b"));
    // playonly.txt is empty; that it exists is what counts.
    EXPECT_TRUE(ProjectItem::getProjectsStatic().front()->isPlayOnly());
    EXPECT_EQ(ProjectItem::numProjectsStatic(), 3);
    // Both a and c name the original o, and c wins because 20 is later than 10.
    EXPECT_EQ(ProjectItem::getLatestProjectStatic("o")->getId(), "c");
    // Project b names no original at all, so an empty id must not be taken to match it.
    EXPECT_FALSE(ProjectItem::getLatestProjectStatic(""));
    EXPECT_EQ(ProjectItem::findMyDerivedClassProjectFromTeacherProject("t")->getId(), "c");
    EXPECT_FALSE(ProjectItem::findMyDerivedClassProjectFromTeacherProject(""));
    // A count that the file leaves out, the third one here, reads as 0.
    EXPECT_EQ(ProjectItem::getMyStats(), (AttributionToolbarStats{5, 2, 0, false}));
    // Neither project is given a time. The tie still has one fixed outcome, d before e, although
    // d's name, B, sorts after A.
    EXPECT_TRUE(ProjectItem::isMoreRecent(makeProject("d", "B"), makeProject("e", "A")));
}

/// The fixture: a folder of the user's projects that is a link to a project elsewhere.
TEST_F(ProjectCatalogTest, AFolderThatIsALinkIsListedAsOneThatDoesNotOpenAndItsDeletionRemovesTheLink) {
    const TempFolder outside;
    // Carries the marks that would make an ordinary project remote, waiting to be sent and
    // anonymous. Through the link none of them may count, or the app would start to sync a folder
    // that is not its own.
    const ProjectItem* far = makeProjectFolder(outside.path("far"), {{"index.json", projectDocument("Far Away")},
                                                                     {"remote.txt", "7"},
                                                                     {"syncing.txt", "DSND"},
                                                                     {"auth.txt", "ANON"}});
    makeProject("mine", "Mine");
    const std::string link = ProjectItem::getUserProjectParentDir() + "far";
    std::filesystem::create_directory_symlink(far->getDirWithoutSlash(), link);

    // The store's own lists and counts go past it; the user's list shows it.
    EXPECT_THAT(idsOf(ProjectItem::getProjectsStatic()), ElementsAre("mine"));
    EXPECT_THAT(ProjectItem::getAuthorizedPushableProjectIdsStatic(), testing::IsEmpty());
    const ProjectList listed = ProjectItem::getProjectsV1Static();
    ASSERT_THAT(idsOf(listed), ElementsAre("mine", "far"));
    // Refers to an item held by listed, which therefore has to stay in scope until the deletion
    // below.
    const ProjectItem& shown = *listed.back();
    EXPECT_EQ(shown.getName(), "Far Away");
    EXPECT_TRUE(shown.isKeptElsewhere());
    // Ready but not valid: the list can show the entry with its name, and opening it gives the
    // message checked below.
    EXPECT_TRUE(shown.isReady());
    EXPECT_FALSE(shown.isValid());
    EXPECT_FALSE(shown.isRemote() || shown.requiresPush() || shown.isAnonymous());
    EXPECT_EQ(shown.getOpenError(), VexlorI18N::get("TEXT_MYPROJECTS_ELSEWHERE"));

    const FileTree before = readTree(outside.path());
    ProjectItem::deleteProjectOnDevice(&shown);
    // symlink_status() looks at the link itself. exists(link) would follow it, and would also say
    // no for a link that is still there but has lost its target.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
    // Deleting through the link would have emptied the real project, so the whole outside tree is
    // compared.
    EXPECT_EQ(readTree(outside.path()), before);
    EXPECT_THAT(idsOf(ProjectItem::getProjectsV1Static()), ElementsAre("mine"));
}

TEST_F(ProjectCatalogTest, CountsWhatIsNotSynced) {
    makeProject("anonymous", "", {{"auth.txt", "ANON"}, {"syncing.txt", "DSND"}});
    makeProject("changed", "", {{"auth.txt", "AUTH"}, {"syncing.txt", "DSND"}, {"remote.txt", "1"}});
    makeProject("failed", "", {{"auth.txt", "AUTH"}, {"syncing.txt", "SEND"}});
    makeProject("new", "", {{"auth.txt", "AUTH"}, {"syncing.txt", "DSND"}});
    makeProject("stale", "", {{"auth.txt", "AUTH"}, {"syncing.txt", "DRCV"}, {"remote.txt", "1"}});
    makeProject("unowned");

    EXPECT_THAT(ProjectItem::getUnsyncedProjectInfoStatic(), testing::FieldsAre(2, 1, 1, 1));
    // An upload that failed is still work that the service lacks.
    EXPECT_THAT(ProjectItem::getAuthorizedPushableProjectIdsStatic(), ElementsAre("changed", "failed", "new"));
    // The three that can be pushed and stale, which waits to be pulled. The anonymous project has
    // the same DSND as changed but no account to sync with, and unowned has no owner.
    EXPECT_EQ(ProjectItem::getNumProjectsNeedingSyncStatic(), 4);
    // Counts the folders with a remote.txt: changed and stale.
    EXPECT_EQ(ProjectItem::numRemoteProjectsStatic(), 2);
}

TEST_F(ProjectCatalogTest, FindsPublishedOriginals) {
    // An original is a published project whose document derives from the blank template 00. The
    // first two projects each meet one half of that: private has the document but is unpublished,
    // remix is published but is given no such document.
    const std::string fromBlank = R"({"metadata":{"derivedFrom":"00"}})";
    makeProject("private", "", {{"index.json", fromBlank}, {"summary.json", R"({"isPublished":false})"}});
    makeProject("remix", "", {{"summary.json", R"({"isPublished":true})"}});
    EXPECT_FALSE(ProjectItem::hasPublishedOriginalProjectStatic());
    makeProject("original", "", {{"index.json", fromBlank}, {"summary.json", R"({"isPublished":true})"}});
    EXPECT_THAT(idsOf(ProjectItem::getPublishedOriginalProjectsV1Static()), ElementsAre("original"));
}

TEST_F(ProjectCatalogTest, ListsTheTemplatesThatHaveADocument) {
    for (const char* path : {"templates/03", "templates/00", "templates/02"}) makeCachedProject(path);
    makeProjectFolder(CppUtil::getAppSupportDir() + "templates/04", {});
    // Made in the order 03, 00, 02 and listed sorted. The folder 04 is left out because it has no
    // document, and 00 is left out although it has one.
    EXPECT_THAT(idsOf(ProjectItem::getDeprecatedTemplates()), ElementsAre("02", "03"));
    EXPECT_TRUE(ProjectItem::getProjectTemplates().at(0)->facts().hasNotes);
}

}
}
