// Project folders of an older layout, which have no state files, meet the service's first project list.

#include <gmock/gmock.h>

#include "data/account/UserItem.h"
#include "data/net/HttpContexts.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/store/ProjectMigrator.h"
#include "data/projects/sync/ProjectCallbacks.h"
#include "data/storage/Prefs.h"
#include "tests/data/support/LocalService.h"
#include "tests/data/support/ProjectFolders.h"
#include "tests/data/support/SignIn.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Files.h"

namespace test {
namespace {

using namespace data;

// Removing these four from a folder turns it into one of the older layout. The test does that
// after the upload has written them.
constexpr const char* kStateFiles[] = {"auth.txt", "local.txt", "remote.txt", "syncing.txt"};

class ProjectMigrationServiceTest : public EngineTest {
protected:
    ProjectMigrationServiceTest() {
        // A null context is recorded as -1, so one expected status in the list proves both that a
        // single reply came and that it carried a context.
        ProjectCallbacks::setProjectListReceivedTarget(
            [this](ProjectListHttpContext* context) { lists.push_back(context ? context->getRequestStatus() : -1); });
    }
    ~ProjectMigrationServiceTest() override {
        // Both callbacks outlive a test unless they are cleared: one holds this fixture, the other
        // a local vector of the test body. Clearing them here also covers a test that an ASSERT
        // ends early.
        ProjectCallbacks::setProjectListReceivedTarget({});
        ProjectCallbacks::setSendProjectTarget({});
    }

    void settle() {
        server.settle();
        frames(2);
    }

    LocalService server;
    std::vector<int> lists;
};

TEST_F(ProjectMigrationServiceTest, ASignInAfterAStartSignedOutAdoptsOnlyWhatTheServiceLists) {
    // The app starts signed out, with folders made by an earlier version.
    UserItem::logout();
    ProjectMigrator::debugSetProjectFileVersion(0);
    // The start is remembered while nobody is signed in, so this has to come before signIn. After
    // it, the start would count as signed in and the case would be a different one.
    ProjectMigrator::rememberAuthStateOnAppStart(Prefs::prefs());
    signIn(server, {.username = "ada"});

    // One of them the service already has, from an upload made before the folders lost their state files.
    ProjectItem* listed = makeProject("abc123", "Listed");
    const std::string listedDir = listed->getDirWithoutSlash() + '/';
    std::vector<std::string> sent;
    ProjectCallbacks::setSendProjectTarget([&](SendProjectHttpContext* context) {
        sent.push_back(context ? context->getProjectId() + ' ' + std::to_string(context->getRequestStatus()) : "");
    });
    engine::Ref<ProjectItem>(listed)->sendProject("abc123");
    settle();
    ASSERT_THAT(sent, testing::ElementsAre("abc123 0"));
    // The time is read before the loop below deletes remote.txt. The migration must later write
    // the same number back, taken from the service's list.
    const int64_t onService = ProjectItem::readRemoteState(listedDir).timestamp;
    for (const char* file : kStateFiles) std::filesystem::remove(listedDir + file);
    const ProjectItem* local = makeProject("def456", "Local");
    const std::string localDir = local->getDirWithoutSlash() + '/';
    ASSERT_FALSE(ProjectMigrator::projectsMigrated());

    // The list request is what sets off the migration: the version goes from 0 to 1 only once the
    // reply has been handled.
    engine::Ref<ProjectItem>(ProjectItem::create())->syncProjectList();
    settle();

    ASSERT_THAT(lists, testing::ElementsAre(kRequestOk));
    EXPECT_TRUE(ProjectMigrator::projectsMigrated());
    EXPECT_EQ(Prefs::prefs()->getIntValue(ProjectMigrator::kFileVersionKey), 1);
    EXPECT_EQ(runtime::Utils::readFile(listedDir + "auth.txt"), "AUTH");
    EXPECT_EQ(runtime::Utils::readFile(listedDir + "remote.txt"), std::to_string(onService));
    // The user is signed in by now, yet a folder that the service does not list stays anonymous.
    // It gets a local.txt and no remote.txt, as nothing of it is known to be on the service.
    EXPECT_EQ(runtime::Utils::readFile(localDir + "auth.txt"), "ANON");
    EXPECT_EQ(runtime::Utils::readFile(localDir + "syncing.txt"), "DSND");
    EXPECT_TRUE(runtime::Utils::fileExists(localDir + "local.txt"));
    EXPECT_FALSE(runtime::Utils::fileExists(localDir + "remote.txt"));
}

}
}
