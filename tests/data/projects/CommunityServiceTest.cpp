// The app's community requests against the real service with the projects that it starts with.

#include <gmock/gmock.h>

#include "data/projects/ProjectItem.h"
#include "data/projects/community/CommunityCache.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/projects/sync/ProjectCallbacks.h"
#include "tests/data/support/LocalService.h"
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

}
}
