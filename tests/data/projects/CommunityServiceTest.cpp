// The app's community requests against the real service with the projects that it starts with.

#include <gmock/gmock.h>

#include "data/net/HttpContexts.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/AddonProjectSource.h"
#include "data/projects/community/CommunityCache.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/projects/community/SearchData.h"
#include "data/projects/sync/ProjectCallbacks.h"
#include "platform/CppUtil.h"
#include "tests/data/support/LocalService.h"
#include "tests/data/support/ProjectFolders.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"

namespace test {
namespace {

using namespace data;

// Records in told which ProjectItem is reported each time a sample list arrives, so a test can
// check both who was told and how often. The tests hold their handle in a Ref and compare told
// with it by address.
class CommunityServiceTest : public EngineTest {
protected:
    CommunityServiceTest() {
        ProjectCallbacks::setSampleListReceivedTarget([this](ProjectItem* item) { told.push_back(item); });
    }
    // The target set in the constructor captures this, so it is replaced by an empty one before
    // the members it writes to are destroyed.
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
    // Folder::Create also makes the folder if it is not there; the plain getDir() used elsewhere
    // gives the path.
    const std::string dir = category->getDir(ProjectCategory::Folder::Create);
    const std::vector<std::string> folders = runtime::Utils::getSubDirs(dir);
    EXPECT_EQ(folders.size(), 13u);
    for (const std::string& id : folders) {
        // P is not a hex digit, so the escape ends after 89 and the prefix is four bytes, the
        // start of the PNG signature. An error reply saved under the picture's name would not
        // match.
        EXPECT_THAT(runtime::Utils::readFile(dir + id + "/screenshot.png"), testing::StartsWith("\x89PNG")) << id;
        EXPECT_THAT(runtime::Utils::readFile(dir + id + "/summary.json"), testing::HasSubstr("\"publisherName\""));
    }
    // The cache has to list as many projects as there are folders on disk. Both counts depend on
    // the projects that the service starts with, so they change together with those.
    EXPECT_EQ(CommunityCache::getSortedSamplesStatic(category).size(), 13u);
}
TEST_F(CommunityServiceTest, AnUploadedProjectComesBackWithItsMediaAndItsVersion) {
    std::vector<std::string> sent;
    // A null context is recorded as an empty id, so it shows up as a mismatch in sent instead of
    // crashing the callback.
    ProjectCallbacks::setSendProjectTarget(
        [&](SendProjectHttpContext* context) { sent.push_back(context ? context->getProjectId() : ""); });
    ProjectItem* project = makeProject("abc123", "Robot", {{"commit/paint.png", "painted"}});
    // Copied out before the upload, since the rest of the test works from the path and no longer
    // touches project.
    const std::string dir = project->getDirWithoutSlash() + '/';
    engine::Ref<ProjectItem>(project)->sendProject("abc123");
    server.settle();
    frames(2);
    // Taken off before the asserts: a failed ASSERT returns from the test at once, and the lambda
    // refers to sent, which is a local.
    ProjectCallbacks::setSendProjectTarget({});
    ASSERT_THAT(sent, testing::ElementsAre("abc123"));
    const ProjectRemoteState remote = ProjectItem::readRemoteState(dir);
    ASSERT_TRUE(remote.exists);

    // Another device with the same account has only the listing.
    runtime::Utils::removeDir(dir);
    // The folder starts empty, so whatever is found in it below came with the download.
    runtime::Utils::makeDirs(dir);
    // Held, since a context lives only to the end of its frame.
    std::vector<engine::Ref<ProjectHttpContext>> received;
    // emplace_back builds a Ref from whatever pointer comes, null included, so the closing null is
    // kept as an element of its own and counted.
    ProjectCallbacks::setProjectReceivedTarget([&](ProjectHttpContext* context) { received.emplace_back(context); });
    engine::Ref<ProjectItem>(ProjectItem::create())->getProject("abc123");
    server.settle();
    frames(2);
    ProjectCallbacks::setProjectReceivedTarget({});
    // The last download is followed by a null that says that all are done.
    ASSERT_EQ(received.size(), 2u);
    // An ASSERT and not an EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(received[0].get(), nullptr);
    EXPECT_EQ(received[0]->getRequestStatus(), kRequestOk);
    EXPECT_EQ(received[1].get(), nullptr);
    // The picture was put into commit/ before the upload and comes back under assets/, with the
    // same bytes.
    EXPECT_EQ(runtime::Utils::readFile(dir + "assets/paint.png"), "painted");
    // The downloaded folder has to carry the timestamp that the upload left behind. With another
    // one, the two devices would disagree about which version they hold.
    EXPECT_EQ(ProjectItem::readRemoteState(dir).timestamp, remote.timestamp);
    EXPECT_TRUE(runtime::Utils::fileExists(dir + "index.json"));
}

// One handle serves two requests that overlap. The replies must be filed by the category each was
// asked for, not by the one the handle points to when they arrive.
TEST_F(CommunityServiceTest, AListLandsInTheCategoryItWasAskedFor) {
    const engine::Ref<ProjectCategory> recent = ProjectCategory::create({.id = "recent", .published = true});
    const engine::Ref<ProjectCategory> featured = ProjectCategory::create({.id = "featured", .published = true});
    const engine::Ref<ProjectItem> handle = ProjectItem::create();
    // The second request takes the handle before the first reply is in.
    handle->syncSampleList(recent);
    handle->syncSampleList(featured);
    server.settle();
    frames(2);

    // Both replies are reported, though the second request took over the handle that the first was
    // made with.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(CommunityCache::getSortedSamplesStatic(recent).size(), 13u);
    // The screenshots of the first list are looked for in the folder of recent, although the
    // handle has belonged to featured since before they were fetched.
    for (const std::string& id : runtime::Utils::getSubDirs(recent->getDir())) {
        EXPECT_THAT(runtime::Utils::readFile(recent->getDir() + id + "/screenshot.png"),
                    testing::StartsWith("\x89PNG"));
    }
    EXPECT_TRUE(CommunityCache::hasServerData(featured));
    // The handle's user data is the category of the last request, here featured.
    EXPECT_EQ(handle->getUserData(), featured.get());
}

TEST_F(CommunityServiceTest, TheOriginalsOfTheLastTwoRemixesAreKept) {
    const engine::Ref<ProjectCategory> recent = ProjectCategory::create({.id = "recent", .published = true});
    const engine::Ref<ProjectItem> handle = ProjectItem::create();
    handle->syncSampleList(recent);
    server.settle();
    const std::vector<std::string> ids = runtime::Utils::getSubDirs(recent->getDir());
    // The loop below reads ids[0] to ids[2], so fewer than three folders must end the test here.
    ASSERT_GE(ids.size(), 3u);

    std::vector<SampleHttpContext*> samples;
    // The contexts may be gone by the time they are checked, so these raw pointers are just
    // counted and compared with null.
    ProjectCallbacks::setSampleReceivedTarget([&](SampleHttpContext* context) { samples.push_back(context); });
    // Settled one at a time, so that the order of the requests is the order of arrival. That makes
    // ids[0] the oldest original, and so the one dropped when the third comes in.
    for (size_t i = 0; i < 3; ++i) {
        handle->getOriginalCommunityProject(ids[i]);
        server.settle();
        frames(2);
    }
    // As a folder name, this id would lead to the parent of op/. It is answered with a null, and
    // two frames are enough for that without settling the server first.
    handle->getOriginalCommunityProject("..");
    frames(2);
    ProjectCallbacks::setSampleReceivedTarget({});

    ASSERT_EQ(samples.size(), 4u);
    EXPECT_EQ(samples[3], nullptr);
    const std::string originals = CppUtil::getAppSupportDir() + "op/";
    // Two folders remain, and neither the refused id nor the dropped ids[0] has left one.
    EXPECT_THAT(runtime::Utils::getSubDirs(originals), testing::UnorderedElementsAre(ids[1], ids[2]));
    EXPECT_TRUE(runtime::Utils::fileExists(originals + ids[2] + "/index.json"));
    EXPECT_THAT(runtime::Utils::readFile(originals + ids[2] + "/summary.json"), testing::HasSubstr(ids[2]));
}

// A source with a fixed cache folder of its own, so the test can fill getProjectsDir() before the
// list is fetched.
struct Addon : AddonProjectSource {
    std::string getCacheDir() const override { return CppUtil::getAppSupportDir() + "addons/a1/"; }
    std::string getUserMCAddonId() const override { return {}; }
};

TEST_F(CommunityServiceTest, AnAddonsListKeepsItsProjectsInItsOwnFolder) {
    const engine::Ref<Addon> addon = engine::create<Addon>();
    // A folder that is not in the service's list. The sync has to remove it: with it still there,
    // the count below would be fourteen and its missing screenshot would fail the loop.
    ASSERT_TRUE(runtime::Utils::makeDirs(addon->getProjectsDir() + "gone"));
    const engine::Ref<ProjectItem> handle = ProjectItem::create();
    handle->syncSampleListFromMCAddon(addon);
    server.settle();
    frames(2);

    ASSERT_THAT(told, testing::ElementsAre(handle.get()));
    const std::vector<std::string> folders = runtime::Utils::getSubDirs(addon->getProjectsDir());
    EXPECT_EQ(folders.size(), 13u);
    for (const std::string& id : folders) {
        EXPECT_THAT(runtime::Utils::readFile(addon->getProjectsDir() + id + "/screenshot.png"),
                    testing::StartsWith("\x89PNG"));
    }
    EXPECT_EQ(CommunityCache::getSortedSamplesFromMcAddon(addon).size(), 13u);
    // The list comes from the ordinary search request, which here asks for the published recent
    // projects.
    EXPECT_EQ(server.requests("/app/searchprojects")[0].text("category"), "published:recent");
}

TEST_F(CommunityServiceTest, ASearchGivesItsProjectsAndTermsToSearchForNext) {
    // Made without an id; setIsCommunitySearch() and the query turn it into a search.
    const engine::Ref<ProjectCategory> search = ProjectCategory::create();
    search->setIsCommunitySearch();
    search->setSearchQuery("catch");
    const engine::Ref<ProjectItem> handle = ProjectItem::create();
    handle->syncSampleList(search);
    server.settle();
    frames(2);

    ASSERT_THAT(told, testing::ElementsAre(handle.get()));
    const engine::Ref<SearchData> data(CommunityCache::getSearchData(search));
    std::vector<std::string> names;
    for (const engine::Ref<ProjectItem>& project : data->getSearchResults()) names.push_back(project->getName());
    // A superset is enough, so further matches for the query do not matter.
    EXPECT_THAT(names, testing::IsSupersetOf({"Apple Catch", "Banana Catch"}));
    // Terms to search for next, none of them a word that the query has already.
    EXPECT_THAT(data->getRefinements(),
                testing::AllOf(testing::Not(testing::IsEmpty()), testing::Not(testing::Contains("catch"))));
    EXPECT_THAT(data->getTopSearches(), testing::Not(testing::IsEmpty()));
    // The totals are a publisher's; a search has none.
    EXPECT_FALSE(CommunityCache::getSearchStats(search).valid);
}

}
}
