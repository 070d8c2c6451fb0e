// The app's community requests against the real service with the projects that it starts with.

#include <gmock/gmock.h>

#include "data/net/HttpContexts.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/CommunityCache.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/projects/sync/ProjectCallbacks.h"
#include "tests/data/support/LocalService.h"
#include "tests/data/support/ProjectFolders.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"

namespace test {
namespace {

using namespace data;

class CommunityServiceTest : public EngineTest {
protected:
    CommunityServiceTest() {
        ProjectCallbacks::setSampleListReceivedTarget([this](ProjectItem* item) { told.push_back(item); });
    }
    ~CommunityServiceTest() override { ProjectCallbacks::setSampleListReceivedTarget({}); }

    LocalService server;
    std::vector<ProjectItem*> told;
};

TEST_F(CommunityServiceTest, TheRecentListArrivesWithEveryScreenshot) {
    const engine::Ref<ProjectCategory> category = ProjectCategory::create({.id = "recent", .published = true});
    const engine::Ref<ProjectItem> handle = ProjectItem::create();
    handle->syncSampleList(category);
    server.settle();
    frames(2);

    ASSERT_THAT(told, testing::ElementsAre(handle.get()));
    const std::string dir = category->getDir(ProjectCategory::Folder::Create);
    const std::vector<std::string> folders = runtime::Utils::getSubDirs(dir);
    EXPECT_EQ(folders.size(), 12u);
    for (const std::string& id : folders) {
        EXPECT_THAT(runtime::Utils::readFile(dir + id + "/screenshot.png"), testing::StartsWith("\x89PNG")) << id;
        EXPECT_THAT(runtime::Utils::readFile(dir + id + "/summary.json"), testing::HasSubstr("\"publisherName\""));
    }
    EXPECT_EQ(CommunityCache::getSortedSamplesStatic(category).size(), 12u);
}
TEST_F(CommunityServiceTest, AnUploadedProjectComesBackWithItsMediaAndItsVersion) {
    std::vector<std::string> sent;
    ProjectCallbacks::setSendProjectTarget(
        [&](SendProjectHttpContext* context) { sent.push_back(context ? context->getProjectId() : ""); });
    ProjectItem* project = makeProject("abc123", "Robot", {{"commit/paint.png", "painted"}});
    const std::string dir = project->getDirWithoutSlash() + '/';
    engine::Ref<ProjectItem>(project)->sendProject("abc123");
    server.settle();
    frames(2);
    ProjectCallbacks::setSendProjectTarget({});
    ASSERT_THAT(sent, testing::ElementsAre("abc123"));
    const ProjectRemoteState remote = ProjectItem::readRemoteState(dir);
    ASSERT_TRUE(remote.exists);

    // Another device with the same account has only the listing.
    runtime::Utils::removeDir(dir);
    runtime::Utils::makeDirs(dir);
    std::vector<ProjectHttpContext*> received;
    ProjectCallbacks::setProjectReceivedTarget([&](ProjectHttpContext* context) { received.push_back(context); });
    engine::Ref<ProjectItem>(ProjectItem::create())->getProject("abc123");
    server.settle();
    frames(2);
    ProjectCallbacks::setProjectReceivedTarget({});
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]->getRequestStatus(), kRequestOk);
    EXPECT_EQ(runtime::Utils::readFile(dir + "assets/paint.png"), "painted");
    EXPECT_EQ(ProjectItem::readRemoteState(dir).timestamp, remote.timestamp);
    EXPECT_TRUE(runtime::Utils::fileExists(dir + "index.json"));
}

}
}
