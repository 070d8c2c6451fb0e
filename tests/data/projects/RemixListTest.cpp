// The remix history of a project and the suggestions of a community search, against the real service.

#include <gmock/gmock.h>

#include "data/projects/ProjectWithCallback.h"
#include "data/projects/community/CommunityCache.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/projects/sync/ProjectCallbacks.h"
#include "data/projects/sync/ProjectRequests.h"
#include "data/storage/Prefs.h"
#include "service/http/Reply.h"
#include "tests/data/support/LocalService.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"

namespace test {
namespace {

using namespace data;
using testing::ElementsAre;

// The seeded "Apple Catch" and its remix "Banana Catch".
constexpr std::string_view kOriginal = "a61c33c9cd012db16281d453";
// The seeded history of kOriginal holds this one remix, and its own history is empty. The tests
// count on both: one list with a single entry and one with none.
constexpr std::string_view kRemix = "af2456975a34c46973916421";

// The id given here does two jobs: it is sent as "pid" and it names the folder the list is cached
// in, so two ids never share a cached list.
engine::Ref<ProjectCategory> remixesOf(std::string_view id) {
    engine::Ref<ProjectCategory> category = ProjectCategory::create();
    category->setIsRemixList();
    category->setUserProjectId(std::string(id));
    return category;
}

// The id "project" becomes both the "type" of the request and the last part of the cache folder.
// The query is not part of that folder, so a later query on the same category replaces the cached
// suggestions of the one before.
engine::Ref<ProjectCategory> suggestionsFor(std::string query) {
    engine::Ref<ProjectCategory> category = ProjectCategory::create({.id = "project"});
    category->setIsCommunitySearch();
    category->setIsSearchSuggestion();
    category->setSearchQuery(std::move(query));
    return category;
}

// Keeps the order of the list, so a comparison with ElementsAre checks the sorting as well as the
// members.
std::vector<std::string> idsOf(const ProjectList& projects) {
    std::vector<std::string> ids;
    for (const engine::Ref<ProjectItem>& project : projects) ids.push_back(project->getId());
    return ids;
}

// Runs the local service and records what the two shared listeners are told. A success is recorded
// as the item that made the request, a failure as a null pointer.
class RemixListTest : public EngineTest {
protected:
    explicit RemixListTest(LocalService::Setup setup = {}) : server(std::move(setup)) {
        // The preferences of this test's own folder, with no user that an earlier test signed in.
        Prefs::prefs()->sync();
        // Both listeners are set on the class, not on an item, so they hear from whichever handle
        // a test creates. They capture this fixture and therefore must not outlive it.
        ProjectCallbacks::setSampleListReceivedTarget([this](ProjectItem* item) { told.push_back(item); });
        ProjectCallbacks::setSearchSuggestionsTarget([this](ProjectItem* item) { suggested.push_back(item); });
    }
    // The listeners write into this fixture's vectors. Left in place, they would point at a
    // destroyed object once the next test runs.
    ~RemixListTest() override {
        ProjectCallbacks::setSampleListReceivedTarget({});
        ProjectCallbacks::setSearchSuggestionsTarget({});
    }

    // Belongs between starting a request and looking at its results. The frames come after the
    // service has settled, so that the engine's side can act on what arrived.
    void settle() {
        server.settle();
        frames(2);
    }

    LocalService server;
    // Plain pointers that own nothing. The test holds the handle in a Ref, which keeps a recorded
    // pointer valid for comparison.
    std::vector<ProjectItem*> told;
    std::vector<ProjectItem*> suggested;
};

TEST_F(RemixListTest, TheHistoryOfAProjectIsCachedWithEveryRemixAndShowsAgainOffline) {
    const engine::Ref<ProjectCategory> category = remixesOf(kOriginal);
    // This item only carries the request and is what the listener gets back. It is neither the
    // original project nor one of the remixes.
    const engine::Ref<ProjectItem> handle = ProjectItem::create();
    handle->syncRemixList(category);
    settle();

    ASSERT_THAT(told, ElementsAre(handle.get()));
    // The count has to return to zero after a failure as well as after a success, which is why it
    // is checked again at the end of the offline part.
    EXPECT_EQ(ProjectRequests::numPendingRequests(), 0);
    const std::vector<service::Request> asked = server.requests("/app/getremixlist");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text("pid"), kOriginal);
    EXPECT_EQ(asked[0].text("limit"), "12");

    const std::string dir = category->getDir();
    EXPECT_THAT(dir, testing::EndsWith("rl/" + std::string(kOriginal) + "/"));
    const std::string cached = runtime::Utils::readFile(dir + "remix_list.json");
    EXPECT_THAT(cached, testing::HasSubstr(std::string(kRemix)));
    EXPECT_THAT(cached, testing::HasSubstr("\"projectInfo\""));
    // Each listed remix gets a folder of its own below the list's folder, named by its id, with
    // the summary and the screenshot in it.
    EXPECT_THAT(runtime::Utils::readFile(dir + std::string(kRemix) + "/summary.json"),
                testing::HasSubstr("\"Banana Catch\""));
    EXPECT_THAT(runtime::Utils::readFile(dir + std::string(kRemix) + "/screenshot.png"),
                testing::StartsWith("\x89PNG"));
    // One remix means one screenshot request. The project itself is not downloaded: the summary is
    // made from the entry in the list.
    EXPECT_EQ(server.requests("/app/getprojectscreenshot").size(), 1u);
    EXPECT_TRUE(server.requests("/app/getproject").empty());
    EXPECT_THAT(idsOf(CommunityCache::getSortedRemixes(category)), ElementsAre(kRemix));

    // The original's facts come from the cached reply.
    const engine::Ref<ProjectItem> original = ProjectItem::create();
    // A new item, so that nothing the handle may have picked up during the sync can supply these
    // values.
    original->deserializeRemixList(kOriginal);
    EXPECT_EQ(original->getName(), "Apple Catch");
    EXPECT_EQ(original->facts().publisherName, "Captain Comet");
    EXPECT_TRUE(original->facts().isPublished);

    // Offline the list stays as it was, and the screen is told of the failure.
    server.setOnline(false);
    // Without this the earlier success would still be in the vector, and the comparison with a
    // single null would fail.
    told.clear();
    handle->syncRemixList(category);
    settle();
    EXPECT_THAT(told, ElementsAre(nullptr));
    EXPECT_EQ(ProjectRequests::numPendingRequests(), 0);
    EXPECT_EQ(runtime::Utils::readFile(dir + "remix_list.json"), cached);
    EXPECT_THAT(idsOf(CommunityCache::getSortedRemixes(category)), ElementsAre(kRemix));
}

// Both requests start from one handle before either is answered, so the category has to travel
// with its request. The handle is reported twice and cannot tell the replies apart; the files in
// the two folders do.
TEST_F(RemixListTest, EachReplyLandsInTheCategoryItWasAskedFor) {
    const engine::Ref<ProjectCategory> first = remixesOf(kOriginal);
    const engine::Ref<ProjectCategory> second = remixesOf(kRemix);
    const engine::Ref<ProjectWithCallback> handle = ProjectWithCallback::create();
    std::vector<engine::Object*> results;
    handle->setCallback([&](engine::Object* result) { results.push_back(result); });
    handle->syncRemixList(first);
    handle->syncRemixList(second);
    settle();

    // The handle's own callback is told, not the shared listener.
    EXPECT_THAT(results, ElementsAre(handle.get(), handle.get()));
    EXPECT_TRUE(told.empty());
    EXPECT_THAT(runtime::Utils::readFile(first->getDir() + "remix_list.json"), testing::HasSubstr(std::string(kRemix)));
    EXPECT_THAT(runtime::Utils::getSubDirs(first->getDir()), ElementsAre(kRemix));
    EXPECT_TRUE(runtime::Utils::getSubDirs(second->getDir()).empty());
    // An empty history is still written to disk, so a cached empty list can be told from one that
    // was never fetched.
    EXPECT_THAT(runtime::Utils::readFile(second->getDir() + "remix_list.json"), testing::HasSubstr("\"remixList\":[]"));
}

TEST_F(RemixListTest, SuggestionsAreAskedForWithTheEncodedQueryAndKeptWhenTheServiceIsGone) {
    const engine::Ref<ProjectCategory> category = suggestionsFor("ga & s#");
    const engine::Ref<ProjectItem> handle = ProjectItem::create();
    handle->fetchSearchSuggestions(category);
    settle();
    ASSERT_THAT(suggested, ElementsAre(handle.get()));
    std::vector<service::Request> asked = server.requests("/app/searchsuggestions");
    ASSERT_EQ(asked.size(), 1u);
    // Checked on the raw query string: the space becomes %20, "&" becomes %26 and "#" becomes %23.
    // Unencoded, the "&" would end the parameter after "ga " and the "#" would cut off the rest of
    // the address.
    EXPECT_THAT(asked[0].query, testing::HasSubstr("&q=ga%20%26%20s%23&limit=4&type=project"));
    EXPECT_EQ(asked[0].text("q"), "ga & s#");

    // "games" is the seeded term that "ga" begins.
    suggested.clear();
    category->setSearchQuery("ga");
    handle->fetchSearchSuggestions(category);
    settle();
    ASSERT_THAT(suggested, ElementsAre(handle.get()));
    const std::string dir = category->getDir();
    EXPECT_THAT(dir, testing::EndsWith("cs/ss/project/"));
    const std::string cached = runtime::Utils::readFile(dir + "searchsuggestions.json");
    EXPECT_THAT(CommunityCache::getSearchSuggestions(category), testing::Contains("games"));
    EXPECT_EQ(CommunityCache::getSearchSuggestions(category).front(), "games");

    server.setRunning(false);
    suggested.clear();
    // A different query with the same folder: the failed request must leave the suggestions for
    // "ga" in place, not clear them for "sp".
    category->setSearchQuery("sp");
    handle->fetchSearchSuggestions(category);
    settle();
    EXPECT_THAT(suggested, ElementsAre(nullptr));
    EXPECT_EQ(runtime::Utils::readFile(dir + "searchsuggestions.json"), cached);
    EXPECT_EQ(ProjectRequests::numPendingRequests(), 0);
}

// A reply of the service's, exactly as it is sent: odd spacing, entries that can have no folder, and a changed remix.
constexpr std::string_view kHostileReply =
    R"({"result": true,  "remixList": [{"id": "r2", "modified": 9999999999, "name": "Two"},)"
    R"( {"id": "../escape", "modified": 1}, {"id": ""}, {"id": "a/b"}, {"id": "."}, 7, "r9",)"
    R"( {"id": "r1", "modified": 1, "name": "One"}, {"id": "r2", "modified": 1}],)"
    R"( "projectInfo": {"name": "Origin", "views": 5, "remixes": "many", "publishState": "odd", "slocs": 40},)"
    R"( "rejectionTitle": "Not yet"})";

// Answers the remix list route with the fixed reply above, or with a refusal. Other routes, such
// as the screenshots, are still served by the local service.
class RemixReplyTest : public RemixListTest {
protected:
    // The handler is built before succeed is initialised, which works because it captures this and
    // reads the flag when a request arrives, not while the fixture is being constructed.
    RemixReplyTest()
        : RemixListTest(
              {.overrides = {
                   {service::Method::Get, "/app/getremixlist", [this](const service::Request&, service::Store&) {
                        // The refusal is a well-formed reply whose body says false, so the client
                        // has to read the body to notice it.
                        if (!succeed) return service::Reply::bytes(R"({"result": false})", "application/json");
                        return service::Reply::bytes(std::string(kHostileReply), "application/json");
                    }}}}) {}

    bool succeed = true;
};

// Of the nine entries, "../escape", "", "a/b" and "." cannot name a folder, 7 and "r9" are not
// objects, and the second "r2" is a duplicate. That leaves r2 and r1.
TEST_F(RemixReplyTest, OnlyEntriesWithAFolderNameAreStoredAndTheReplyIsKeptByteForByte) {
    const engine::Ref<ProjectCategory> category = remixesOf("p&q#1");
    // The folder has to exist before the first sync, because the test puts files into it that the
    // sync must then keep or remove.
    const std::string dir = category->getDir(ProjectCategory::Folder::Create);
    // Cached before: one remix that the reply drops, and one whose document is older than its entry.
    for (const char* folder : {"gone", "r2", "_vxlrmcaddons"}) ASSERT_TRUE(runtime::Utils::makeDir(dir + folder));
    ASSERT_TRUE(runtime::Utils::write(dir + "gone/summary.json", "{}"));
    ASSERT_TRUE(runtime::Utils::write(dir + "r2/index.json", "{}"));
    ASSERT_TRUE(runtime::Utils::write(dir + "r2/screenshot.png", "shot"));
    ASSERT_TRUE(runtime::Utils::write(dir + "_vxlrmcaddons/keep.txt", "kept"));

    const engine::Ref<ProjectItem> handle = ProjectItem::create();
    handle->syncRemixList(category);
    settle();

    ASSERT_THAT(told, ElementsAre(handle.get()));
    EXPECT_THAT(server.requests("/app/getremixlist").at(0).query, testing::HasSubstr("&pid=p%26q%231&limit=12"));
    EXPECT_EQ(runtime::Utils::readFile(dir + "remix_list.json"), kHostileReply);
    EXPECT_THAT(runtime::Utils::getSubDirs(dir), testing::UnorderedElementsAre("_vxlrmcaddons", "r1", "r2"));
    // Joined to the list's folder, the id "../escape" would land one level up, so that is where
    // this looks.
    EXPECT_FALSE(runtime::Utils::fileExists(category->getParentDir() + "escape"));
    // The first "r2" entry has a far larger modified value than the duplicate at the end. The
    // duplicate's 1 does not save the outdated document, while the screenshot beside it is kept.
    EXPECT_FALSE(runtime::Utils::fileExists(dir + "r2/index.json"));
    EXPECT_EQ(runtime::Utils::readFile(dir + "r2/screenshot.png"), "shot");
    // A remix's summary holds what the lists read of its entry, and nothing else of it.
    const std::string summary = runtime::Utils::readFile(dir + "r1/summary.json");
    EXPECT_THAT(summary, testing::HasSubstr("\"name\":\"One\""));
    EXPECT_THAT(summary, testing::Not(testing::HasSubstr("modified")));
    // The list's order, not the folders'.
    EXPECT_THAT(idsOf(CommunityCache::getSortedRemixes(category)), ElementsAre("r2", "r1"));

    const engine::Ref<ProjectItem> original = ProjectItem::create();
    original->deserializeRemixList("p&q#1");
    EXPECT_EQ(original->getName(), "Origin");
    EXPECT_EQ(original->facts().views, 5);
    // A value of the wrong kind costs that one fact: "many" is no count and "odd" no known state,
    // yet views and slocs from the same object are still read.
    EXPECT_EQ(original->facts().remixes, ProjectFacts::kUnknownCount);
    EXPECT_EQ(original->facts().slocs, 40);
    EXPECT_EQ(original->facts().publishState, PublishState::Unknown);
    EXPECT_EQ(original->facts().rejection.title, "Not yet");
    EXPECT_EQ(original->facts().auth, "ok");

    // A refusal changes no file.
    succeed = false;
    told.clear();
    handle->syncRemixList(category);
    settle();
    EXPECT_THAT(told, ElementsAre(nullptr));
    EXPECT_EQ(runtime::Utils::readFile(dir + "remix_list.json"), kHostileReply);
    EXPECT_THAT(runtime::Utils::getSubDirs(dir), testing::UnorderedElementsAre("_vxlrmcaddons", "r1", "r2"));
}

TEST_F(RemixReplyTest, CachedListsReadBackInTheirOrderOrNotAtAll) {
    EXPECT_TRUE(CommunityCache::getSortedRemixes(nullptr).empty());
    EXPECT_TRUE(CommunityCache::getSearchSuggestions(nullptr).empty());

    const engine::Ref<ProjectCategory> category = remixesOf("p1");
    const std::string dir = category->getDir(ProjectCategory::Folder::Create);
    for (const char* id : {"a", "b", "c", "z"}) ASSERT_TRUE(runtime::Utils::makeDir(dir + id));
    ASSERT_TRUE(runtime::Utils::write(dir + "z/playonly.txt", "play only"));
    // Writes the list directly, without a request. The repeated "c" keeps its first place, ahead
    // of "b", and "../a" does not count as a mention of the folder "a".
    ASSERT_TRUE(ProjectItem::_writeRemixList(
        dir, R"({"result":true,"remixList":[{"id":"c"},{"id":"b"},{"id":"c"},{"id":"../a"},{"id":"z"}]})"));
    // "a" is not listed and goes with the first.
    const ProjectList sorted = CommunityCache::getSortedRemixes(category);
    EXPECT_THAT(idsOf(sorted), ElementsAre("a", "c", "b", "z"));
    EXPECT_TRUE(sorted.back()->isPlayOnly());
    EXPECT_FALSE(sorted.front()->isPlayOnly());

    // A local category ignores the cached list, so the remixes come back in the order a, b, c, z
    // although the file still puts "c" before "b".
    category->setLocal();
    EXPECT_THAT(idsOf(CommunityCache::getSortedRemixes(category)), ElementsAre("a", "b", "c", "z"));
    category->setLocal(false);
    // An empty file, a root that is not an object, a refused result and a text cut short each lose
    // the order but not the remixes, which are still found by their folders.
    for (const char* broken : {"", "[1]", R"({"result":false,"remixList":[{"id":"c"}]})", "{\"result\":tr"}) {
        ASSERT_TRUE(runtime::Utils::write(dir + "remix_list.json", broken));
        EXPECT_THAT(idsOf(CommunityCache::getSortedRemixes(category)), ElementsAre("a", "b", "c", "z")) << broken;
    }

    const engine::Ref<ProjectCategory> suggestions = suggestionsFor("x");
    ASSERT_TRUE(runtime::Utils::write(suggestions->getDir(ProjectCategory::Folder::Create) + "searchsuggestions.json",
                                      R"({"result":true,"suggestions":["bare",{"term":"one"},{},{"term":"two"}]})"));
    // The bare string is skipped, while an object without a term stays as an empty string and
    // keeps its place between the other two.
    EXPECT_THAT(CommunityCache::getSearchSuggestions(suggestions), ElementsAre("one", "", "two"));

    // The facts of a project whose list was never fetched, or whose id is not a folder name, stay as they are.
    const engine::Ref<ProjectItem> handle = ProjectItem::create();
    handle->deserializeRemixList("..");
    handle->deserializeRemixList("never");
    EXPECT_EQ(handle->facts().remixes, ProjectFacts::kUnknownCount);
    EXPECT_TRUE(handle->getName().empty());
}

// The remix folder exists but has no files, which is what marks it for fetching. The handle is new
// and has never synced a list, so the category passed in is the one that decides where the
// screenshot goes.
TEST_F(RemixReplyTest, AHandleWithoutACurrentCategoryFetchesIntoTheGivenOne) {
    const engine::Ref<ProjectCategory> category = remixesOf(kOriginal);
    ASSERT_TRUE(runtime::Utils::makeDir(category->getDir(ProjectCategory::Folder::Create) + std::string(kRemix)));
    const engine::Ref<ProjectItem> handle = ProjectItem::create();
    handle->fetchEmptyRemixes(category);
    settle();
    EXPECT_EQ(server.requests("/app/getprojectscreenshot").size(), 1u);
    EXPECT_THAT(runtime::Utils::readFile(category->getDir() + std::string(kRemix) + "/screenshot.png"),
                testing::StartsWith("\x89PNG"));
}

}
}
