/*
 * Runs the commands that clear a user's or a service's data off the device and checks what is left
 * on disk. Each test lays out files and projects, executes one command and then looks at the
 * folders and at the static queries of UserItem, Privileges, Course and ProjectItem. Sign-out is
 * checked on personal files and packages, the asset upgrade on caches and sent projects, and the
 * change of server also on how surviving projects are marked. The checks follow execute()
 * directly, so the local clean-up has to be finished when it returns.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "command/app/SignOutCommands.h"
#include "data/account/UserItem.h"
#include "data/content/Privileges.h"
#include "data/courses/Course.h"
#include "data/messages/InAppMessageManager.h"
#include "engine/core/FileUtils.h"
#include "platform/CppUtil.h"
#include "tests/data/support/ProjectFolders.h"
#include "tests/data/support/ServiceTest.h"
#include "tests/data/support/SignIn.h"
#include "util/files/Files.h"

namespace command {
namespace {

namespace fs = std::filesystem;
using data::CppUtil;

struct SignOutTest : test::ServiceTest {};

TEST_F(SignOutTest, LeavesNothingOfTheUserButTheAppsOwnCharacters) {
    test::signIn(server, {.username = "ann"});
    ASSERT_TRUE(data::UserItem::staticIsSignedIn());
    // The shared FileUtils outlives this test, so the last line takes the path out again;
    // otherwise later tests in the same process would search this folder too.
    engine::FileUtils::sharedInstance()->addSearchPath(CppUtil::getAppSupportDir());
    data::Privileges* privileges = data::Privileges::sharedInstance();
    privileges->registerBundledPackages();
    privileges->syncPrivileges();
    // The sync is answered only once the server settles, and the two asserts below need its
    // result. Without them the checks after the logout would pass even if the logout removed
    // nothing.
    server.settle();
    const std::string support = CppUtil::getAppSupportDir();
    ASSERT_TRUE(fs::exists(support + "pkgs/getprivileges"));
    ASSERT_TRUE(data::Privileges::isLoaded());

    const std::string userData = CppUtil::getUserDataDir();
    const std::vector<std::string> personal{
        folder.write("_app/relateddata/children.json", "{}"), folder.write("_app/messages/messages.json", "[]"),
        folder.write("_docs/projects/stats.json", "{}"), folder.write("_docs/mcaddons/addon/manifest.json", "{}")};
    LogoutCommand(false).execute();

    EXPECT_FALSE(data::UserItem::staticIsSignedIn());
    for (const std::string& file : personal) EXPECT_FALSE(fs::exists(file)) << file;
    // The add-on goes but its parent folder has to exist afterwards.
    EXPECT_TRUE(fs::is_directory(userData + "mcaddons"));
    EXPECT_FALSE(fs::exists(support + "pkgs/getprivileges"));
    EXPECT_FALSE(data::Privileges::isLoaded());
    // This package lies beside getprivileges in pkgs, so the logout can't simply delete that whole
    // folder.
    EXPECT_TRUE(fs::exists(support + "pkgs/characterPreviews.v1"));
    EXPECT_TRUE(privileges->isCharacterInstalled("Tiny", "pirate")) << "its package stays installed";
    engine::FileUtils::sharedInstance()->removeSearchPath(support);
}

TEST_F(SignOutTest, TheAssetUpgradeKeepsUnsentWorkAndHasTheInstalledCoursesDownloadedAgain) {
    const std::string support = CppUtil::getAppSupportDir();
    folder.write("_app/courses/first/course.json", "{}");
    folder.write("_app/courses/second/course.json", "{}");
    // The files lie at different depths, but the checks below are on the top folders: for
    // "explore/games/a" the whole of "explore" has to go.
    for (const char* cache : {"explore/games/a", "rl/p", "cs/q", "published/r", "publishedbyuser/s"})
        folder.write(std::string("_app/") + cache + "/summary.json", "{}");
    test::makeProject("synced", "", {{"remote.txt", "1"}});
    // The two projects differ in syncing.txt: "changed" has work that was not sent and stays,
    // while "synced" has a copy at the service and goes.
    test::makeProject("changed", "", {{"remote.txt", "1"}, {"syncing.txt", "DSND"}});

    AssetsDownloadUpgradeCommand().execute();

    EXPECT_TRUE(data::Course::needsForceUpdate("first"));
    EXPECT_TRUE(data::Course::needsForceUpdate("second"));
    for (const char* cache : {"explore", "rl", "cs", "published", "publishedbyuser"})
        EXPECT_FALSE(fs::exists(support + cache)) << cache;
    EXPECT_THAT(data::ProjectItem::getProjectIdsStatic(), testing::ElementsAre("changed"));
}

TEST_F(SignOutTest, AnotherServiceKeepsWorkThatTheOldOneNeverSawAsTheDevicesOwn) {
    test::signIn(server, {.username = "ann"});
    using data::ProjectItem;
    const std::string projects = ProjectItem::getUserProjectParentDir();
    test::makeProject("synced", "", {{"auth.txt", "AUTH"}, {"remote.txt", "1"}});
    test::makeProject("edited", "Old", {{"auth.txt", "AUTH"}, {"remote.txt", "1"}, {"summary.json", "{}"}});
    // Both projects are recorded as in step before "edited" gets its new document. No syncing.txt
    // is written for that edit, so the document is what has to give it away.
    ASSERT_TRUE(ProjectItem::recordInStep(projects + "synced", 7));
    ASSERT_TRUE(ProjectItem::recordInStep(projects + "edited", 7));
    // Saved on a nearly full disk: the document and none of the marks after it.
    ASSERT_TRUE(runtime::Utils::write(projects + "edited/index.json", test::projectDocument("Edited")));
    test::makeProject("new", "New", {{"auth.txt", "AUTH"}, {"syncing.txt", "DSND"}});
    test::makeProject("mine", "Mine", {{"auth.txt", "ANON"}});
    folder.write("_app/published/p/summary.json", "{}");

    ChangeServerCommand().execute();

    EXPECT_FALSE(data::UserItem::staticIsSignedIn());
    EXPECT_FALSE(fs::exists(CppUtil::getAppSupportDir() + "published"));
    EXPECT_THAT(ProjectItem::getProjectIdsStatic(), testing::ElementsAre("edited", "mine", "new"));
    EXPECT_EQ(runtime::Utils::readFile(projects + "edited/index.json"), test::projectDocument("Edited"));
    // Nothing of the old service is left to be taken for the new one's: the work goes up there as new.
    for (const char* id : {"edited", "mine", "new"}) {
        const std::string dir = projects + id;
        EXPECT_TRUE(ProjectItem::holdsUnsentWork(dir)) << id;
        EXPECT_FALSE(ProjectItem::readRemoteState(dir).exists) << id;
        EXPECT_FALSE(fs::exists(dir + "/synced.txt")) << id;
        // Of the three, "edited" was given a summary.json above, so this line mainly tests that
        // project.
        EXPECT_FALSE(fs::exists(dir + "/summary.json")) << id;
        EXPECT_EQ(ProjectItem::readSyncState(dir), data::ProjectSyncState::NeedsPush) << id;
        // "edited" and "new" started as AUTH and have to change; "mine" was ANON from the start.
        EXPECT_EQ(ProjectItem::readAuthState(dir), data::ProjectAuthState::Anonymous) << id;
    }
}

}
}
