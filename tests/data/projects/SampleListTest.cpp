/*
 * Drives the sync of a category's sample list against a local server with a scripted reply, then
 * checks the folders on disk, the items told to the callback and the query that was sent. A test
 * fills the reply and any cached folders first, because the route reads the reply only when a
 * request arrives. The fixture's sync step then starts the request and waits for it to end, so the
 * checks see a finished state.
 */
#include <gmock/gmock.h>

#include "data/i18n/VexlorI18N.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/projects/sync/ProjectCallbacks.h"
#include "tests/data/support/LocalService.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"

namespace test {
namespace {

using namespace data;
using runtime::Utils::fileExists;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

constexpr const char* kEndpoint = "/app/searchprojects";

class SampleListTest : public EngineTest {
protected:
    // The id given here comes back in the query as "userpid=p7". The directory is taken once, so a
    // test that changes the category's search has to ask for it again.
    SampleListTest() {
        ProjectCallbacks::setSampleListReceivedTarget([this](ProjectItem* item) { told.push_back(item); });
        category->setUserProjectId("p7");
        dir = category->getDir(ProjectCategory::Folder::Create);
    }
    // The target is static and its lambda holds this fixture, so it is emptied before the fixture
    // goes; a later call would otherwise write to a destroyed vector.
    ~SampleListTest() override { ProjectCallbacks::setSampleListReceivedTarget({}); }

    void sync() {
        handle->syncSampleList(category);
        server.settle();
        frames(2);
        EXPECT_EQ(ProjectItem::numPendingRequests(), 0);
    }

    void makeFolder(const std::string& name) {
        ASSERT_TRUE(runtime::Utils::makeDirs(dir + name));
        ASSERT_TRUE(runtime::Utils::write(dir + name + "/index.json", "{}"));
    }

    // The lambda reads the reply through the fixture at each request, so a test may change it
    // between two syncs.
    service::Route scriptedEndpoint() {
        return {service::Method::Get, kEndpoint,
                [this](const auto&, auto&) { return service::Reply::bytes(reply, "application/json"); }};
    }

    std::string reply;
    LocalService server{{.overrides = {scriptedEndpoint()}}};
    engine::Ref<ProjectCategory> category = ProjectCategory::create({.id = "recent", .published = true});
    engine::Ref<ProjectItem> handle = ProjectItem::create();
    std::string dir;
    std::vector<ProjectItem*> told;
};

TEST_F(SampleListTest, TheListReplacesTheCachedOneFolderByFolder) {
    makeFolder("stale");
    makeFolder("changed");
    makeFolder("same");
    makeFolder("_vxlrmcaddons");
    // "stale" is not listed and loses its folder. "changed" has a time far ahead of the file just
    // written, "same" one far behind it. "../escape" and the empty id must not become folders,
    // while "_vxlrmcaddons" stays although no record names it.
    reply = R"({"result":true,"list":[
        {"id":"changed","name":"Changed","modified":99999999999},
        {"id":"same","name":"Same","modified":1},
        {"id":"new","name":"New"},
        {"id":"../escape","name":"Away"},
        {"id":"","name":"Nobody"}]})";
    sync();

    EXPECT_THAT(told, ElementsAre(handle.get()));
    EXPECT_EQ(handle->getUserData(), category.get());
    EXPECT_THAT(runtime::Utils::getSubDirs(dir), UnorderedElementsAre("changed", "same", "new", "_vxlrmcaddons"));
    // An outdated project keeps its folder and loses only its document.
    EXPECT_FALSE(fileExists(dir + "changed/index.json"));
    EXPECT_TRUE(fileExists(dir + "same/index.json"));
    // Each summary holds what the store reads of its record, and no more.
    EXPECT_EQ(runtime::Utils::readFile(dir + "new/summary.json"),
              R"({"name":"New","id":"new","hasNotes":false,"isPublished":false})");
    EXPECT_FALSE(fileExists(category->getParentDir() + "escape"));
    // The reply is stored byte for byte, with the records that got no folder.
    EXPECT_EQ(runtime::Utils::readFile(dir + std::string(ProjectCategory::kSampleListFile)), reply);

    const service::Request request = server.requests(kEndpoint).at(0);
    EXPECT_THAT(request.query, testing::HasSubstr("&category=published:recent&limit=48&userpid=p7"));
    EXPECT_THAT(request.query, testing::Not(testing::HasSubstr("&q=")));
}

TEST_F(SampleListTest, AListedProjectIsFetchedWithTheLibraryMediaThatItUses) {
    VexlorI18N::setLanguageHack("en");
    category->setFetchScreenshotsForLists(false);
    reply = R"({"result":true,"list":[{"id":"new","name":"New","modified":5}]})";
    sync();

    const std::vector<service::Request> asked = server.requests("/app/getproject");
    // Asserted rather than expected, since the lines below index the first request.
    ASSERT_THAT(asked, testing::SizeIs(1));
    EXPECT_EQ(asked[0].text("p"), "new");
    EXPECT_EQ(asked[0].text("standalone"), "true");
}

TEST_F(SampleListTest, ARefusalOrAFailureKeepsTheCacheAndTellsNull) {
    makeFolder("kept");
    reply = R"({"result":false,"list":[]})";
    sync();
    server.fail({.path = kEndpoint});
    sync();

    EXPECT_THAT(told, ElementsAre(nullptr, nullptr));
    EXPECT_TRUE(fileExists(dir + "kept/index.json"));
    // A refused reply is not stored, and its empty list does not clear the cache.
    EXPECT_FALSE(fileExists(dir + std::string(ProjectCategory::kSampleListFile)));
}

TEST_F(SampleListTest, ASearchSendsItsQueryAndTheSubcategoriesKeepTheirFolders) {
    category->setSearchQuery("red cars");
    category->setAggs("subcat");
    category->setResponseHasSubCategories();
    // Read again because the constructor took it before the search was set.
    dir = category->getDir(ProjectCategory::Folder::Create);
    makeFolder("games");
    makeFolder("art");
    // The project list is empty, so the bucket alone keeps "games": its key "published:games"
    // matches the folder by the part after the colon. "art" has no bucket and goes.
    reply = R"({"result":true,"list":[],"aggs":{"subcat":{"buckets":[
        {"key":"published:games","name":"Games","img":"g.png"}]}}})";
    sync();

    EXPECT_THAT(told, ElementsAre(handle.get()));
    EXPECT_THAT(runtime::Utils::getSubDirs(dir), ElementsAre("games"));
    EXPECT_THAT(server.requests(kEndpoint).at(0).query, testing::HasSubstr("&aggs=subcat&q=red%20cars"));
}

}
}
