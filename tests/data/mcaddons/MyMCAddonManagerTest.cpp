// The add-on manager against the real service with the add-ons that it starts with.

#include <gmock/gmock.h>

#include "data/i18n/VexlorI18N.h"
#include "data/mcaddons/MCWorlds.h"
#include "data/mcaddons/MyMCAddonManager.h"
#include "data/net/HttpContexts.h"
#include "data/net/HttpRequest.h"
#include "data/net/Query.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/storage/Prefs.h"
#include "engine/java/StaticMethods.h"
#include "platform/CppUtil.h"
#include "platform/VexlorJavaBridge.h"
#include "tests/data/support/ServiceTest.h"
#include "tests/data/support/SignIn.h"
#include "util/JsonUtils.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"

namespace test {
namespace {

using namespace data;
using runtime::Utils::fileExists;
using runtime::Utils::readFile;

// Writes what each callback reports into one list of strings, so a test can compare both the
// events and their order in a single assertion. The argument is appended as it comes, so an empty
// path or world leaves a bare prefix such as "package ", which is how the tests recognise a
// failure.
struct Heard : MyMCAddonManagerListener,
               DownloadMCAddonManagerListener,
               SearchCommunityMCAddonManagerListener,
               DownloadMCWorldManagerListener,
               MCModManagerListener {
    void onMyMCAddonsReceived(bool viewMore) override { events.push_back(viewMore ? "list+more" : "list"); }
    void onMCAddonScreenshotReceived(const std::string& id) override { events.push_back("shot " + id); }
    void onMCAddonDeleted(const std::string& id) override { events.push_back("deleted " + id); }
    void onMCAddonPublished(const std::string& id) override { events.push_back("published " + id); }
    void onMCAddonUnpublished(const std::string& id) override { events.push_back("unpublished " + id); }
    void onMCAddonClaimed(const std::string& id) override { events.push_back("claimed " + id); }
    void onMCAddonDownloaded(const std::string& path) override { events.push_back("package " + path); }
    void onSearchCommunityMCAddonsReceived() override { events.push_back("community"); }
    void onMCWorldDownloaded(const std::string& path) override { events.push_back("world " + path); }
    void onMCModDeployed(const std::string& world) override { events.push_back("mod " + world); }

    std::vector<std::string> events;
};

// Builds the owner name under which the service files this installation's rows. It skips the first
// three characters of the client query and stops before the first '&': "ab=77&c=1" has its '&' at
// 5, so substr(3, 2) gives "77" and the result is "install:77". Without an '&' the count is huge
// and substr simply runs to the end.
std::string installOwner() {
    const std::string query = Query::client().str();
    const size_t end = query.find('&');
    return "install:" + query.substr(3, end - 3);
}

class MyMCAddonManagerTest : public ServiceTest {
protected:
    // Registers the same recorder for list events and for downloads, so both kinds land in one
    // sequence. A derived fixture passes its own setup to replace endpoints; the default one
    // leaves the service as it is.
    explicit MyMCAddonManagerTest(TestService::Setup setup = {}) : ServiceTest(std::move(setup)) {
        manager->setListener(&heard);
        manager->setDownloadListener(&heard);
    }
    // The screenshot queue is static, shared by all managers in the process. Entries left by one
    // test would still be queued in the next, so it is emptied while the manager and the recorder
    // still exist.
    ~MyMCAddonManagerTest() override { MyMCAddonManager::m_MCAddonScreenshotDownloads.removeAllObjects(); }

    /// Gives the installation an add-on made from a catalogue entry.
    void give(const std::string& id, const std::string& source, std::int64_t modified) {
        // Writes straight into the service's store, with no request that a test would later count.
        // The owner must be installOwner(), or the signed-out list would not contain the row. The
        // source also serves as the name.
        server.withStore([&](service::Store& store) {
            store.db.run("INSERT INTO user_mcaddons(id, owner, source, name, kind, modified) VALUES(?, ?, ?, ?, ?, ?)",
                         id, installOwner(), source, source, "addon", modified);
        });
    }
    // Ends in a slash, so callers append a file name directly.
    std::string dir(const std::string& id) const { return MyMCAddonManager::getDataDir() + id + '/'; }

    engine::Ref<MyMCAddonManager> manager{MyMCAddonManager::create()};
    Heard heard;
};

// Follows one list from the request to the disk: the cache file, the folders, the screenshots, and
// then a second list that has nothing left to download.
TEST_F(MyMCAddonManagerTest, TheListIsCachedAndItsFoldersAndScreenshotsFollowIt) {
    give("mine-a", "zombie-dance", 100);
    give("mine-b", "space-suit", 200);
    // No add-on with this id exists on the service, so the sync has to delete the folder.
    runtime::Utils::makeDirs(dir("gone"));
    manager->fetchMyMCAddonsList(true);
    LocalService::settle();

    // The list is announced before its pictures, and the add-on with the higher modified value
    // comes first: 200 for mine-b, then 100 for mine-a. The "+more" shows that the flag given to
    // the fetch reaches the listener.
    EXPECT_THAT(heard.events, testing::ElementsAre("list+more", "shot mine-b", "shot mine-a"));
    const std::vector<service::Request> lists = server.requests("/app/getmcaddonlist");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_THAT(lists[0].query, testing::HasSubstr("&offset=0&limit=200"));
    EXPECT_THAT(readFile(MyMCAddonManager::getDataDir() + "mymcaddon_list.json"), testing::HasSubstr("\"mine-a\""));
    EXPECT_FALSE(fileExists(dir("gone")));
    for (const std::string id : {"mine-a", "mine-b"}) {
        // The hex escape ends after 89 because 'P' is not a hex digit, so the text is that one
        // byte followed by "PNG", the start of every PNG file.
        EXPECT_THAT(readFile(dir(id) + "screenshot.png"), testing::StartsWith("\x89PNG")) << id;
    }
    // The service tells which copy the screenshot belongs to, so a second list asks for none again.
    EXPECT_EQ(readFile(dir("mine-b") + "remote.txt"), "200");
    EXPECT_FALSE(manager->isAppSyncInProgress());
    manager->fetchMyMCAddonsList(false);
    LocalService::settle();
    // Both requests date from the first list. A higher number would mean that the stored "200" was
    // not compared with the add-on's modified value.
    EXPECT_EQ(server.requests("/app/getmcaddonscreenshot").size(), 2u);

    // Reads the cached list back as objects, in the same newest-first order as the events.
    const MyMCAddonList addons = manager->getMyMCAddons();
    ASSERT_EQ(addons.size(), 2u);
    EXPECT_EQ(addons[0]->getId(), "mine-b");
    // Likes and views are counted for an account, so a signed-out list comes without them.
    EXPECT_FALSE(manager->getMyMCAddonsStats().valid);
}

// The listener hears the end of each operation, even one that the service refused, so an event
// alone does not prove success. The checks on the folder and the store tell the outcomes apart.
TEST_F(MyMCAddonManagerTest, PublishRemoveAndClaimTellTheListenerHoweverTheyWent) {
    give("mine-a", "zombie-dance", 100);
    manager->fetchMyMCAddonsList(false);
    LocalService::settle();
    // Drops the list and screenshot events, so that the exact match below covers just the three
    // calls that follow.
    heard.events.clear();

    manager->publishMCAddon("mine-a");
    // No row has this id, so the service refuses, yet "deleted nobodys" is still expected among
    // the events.
    manager->removeMCAddon("nobodys");
    runtime::Utils::makeDirs(dir("nobodys"));
    manager->claimMCAddon("mine-a");
    LocalService::settle();
    EXPECT_THAT(heard.events, testing::ElementsAre("published mine-a", "deleted nobodys", "claimed mine-a"));
    const std::vector<service::Request> published = server.requests("/app/publishmcaddon");
    ASSERT_EQ(published.size(), 1u);
    // The id and the new state travel in the query, and the body of the request stays empty.
    EXPECT_THAT(published[0].query, testing::EndsWith("&mcaddonid=mine-a&publish=true"));
    EXPECT_EQ(published[0].body, "");
    // The service refused to remove what is not the user's, so it stays on the device.
    EXPECT_TRUE(fileExists(dir("nobodys")));
    EXPECT_EQ(server.number("SELECT published FROM user_mcaddons WHERE id = 'mine-a'"), 1);

    // The same call for an add-on that the installation owns. This time the folder, which the list
    // fetch had created, goes together with the row in the store.
    manager->removeMCAddon("mine-a");
    LocalService::settle();
    EXPECT_FALSE(fileExists(dir("mine-a")));
    EXPECT_EQ(server.number("SELECT COUNT(*) FROM user_mcaddons"), 0);
}

// Two ways of handling an awkward id: where it becomes a folder name it is refused before a
// request is made, and where it is just a parameter it is encoded.
TEST_F(MyMCAddonManagerTest, IdsThatCouldChangeAPathOrAQueryAreRefusedOrEncoded) {
    // Appended to the data directory, "" and "." would name that directory itself and ".." its
    // parent, while either kind of slash would reach into another folder. Removing by such an id
    // could delete far more than one add-on.
    for (const std::string id : {"", ".", "..", "a/b", "a\\b"}) {
        manager->removeMCAddon(id);
        manager->fetchMCAddonScreenshot(id);
    }
    LocalService::settle();
    EXPECT_TRUE(server.requests("/app/rmmcaddon").empty());
    // Nothing is in the queue after settling, and the data directory checked next is still there,
    // so neither call acted on these ids.
    EXPECT_EQ(MyMCAddonManager::queuedScreenshotCount(), 0u);
    EXPECT_TRUE(fileExists(MyMCAddonManager::getDataDir()));

    // Taken literally, this id would add a second parameter to the query. Encoded, '&' becomes %26
    // and '=' becomes %3D, while '~' needs no encoding and stays.
    manager->likeMCAddon("x&publish=true~", false);
    manager->reportMCAddon("zombie-dance");
    LocalService::settle();
    const std::vector<service::Request> likes = server.requests("/app/likemcaddon");
    ASSERT_EQ(likes.size(), 1u);
    EXPECT_THAT(likes[0].query, testing::EndsWith("&mcaddonid=x%26publish%3Dtrue~&like=false"));
    // A like sends its parameters twice, in the query and again in the body behind a '?'. A
    // report, checked below, puts them in the body and leaves the query empty.
    EXPECT_EQ(likes[0].body, '?' + likes[0].query);
    const std::vector<service::Request> reports = server.requests("/app/reportmcaddon");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].query, "");
    EXPECT_THAT(reports[0].body, testing::EndsWith("&mcaddonid=zombie-dance"));
}

// A download answers with the path of a file in the temporary directory, and a failed one with an
// empty path.
TEST_F(MyMCAddonManagerTest, ThePackageArrivesForInstallingAndAMissingOneIsAFailure) {
    manager->fetchMCAddon("zombie-dance");
    LocalService::settle();
    // The file name is the same whichever add-on is asked for, so a later package takes the place
    // of an earlier one.
    const std::string package = CppUtil::getTempDir() + "getmcaddonasset.mcaddon";
    EXPECT_THAT(heard.events, testing::ElementsAre("package " + package));
    // Compares the whole content with the built package, so a truncated or altered download would
    // show.
    EXPECT_EQ(readFile(package),
              readFile((service::builtContentDir() / "mcaddons/zombie-dance/package.mcaddon").string()));
    EXPECT_THAT(server.requests("/app/getmcaddonasset")[0].query, testing::EndsWith("&installer=share"));

    manager->fetchMCAddon("no-such-addon");
    LocalService::settle();
    // The second event ends after the space: the path is empty even though the first package was
    // delivered under the usual name.
    EXPECT_THAT(heard.events, testing::ElementsAre("package " + package, "package "));
}

// Managers share one queue, but each keeps its own number of pending requests and hears about its
// own screenshots.
TEST_F(MyMCAddonManagerTest, ScreenshotsGoOneAtATimeAndEachManagerCountsItsOwn) {
    const engine::Ref<MyMCAddonManager> other = MyMCAddonManager::create();
    Heard otherHeard;
    other->setListener(&otherHeard);
    const std::string list = CppUtil::getAppSupportDir() + "list/";
    manager->fetchUserProfileMCAddonScreenshot("zombie-dance", list);
    // Repeats the request that is already queued. It adds neither an entry nor a count: three
    // calls leave two entries, and this manager's number is 1 rather than 2.
    manager->fetchUserProfileMCAddonScreenshot("zombie-dance", list);
    other->fetchUserProfileMCAddonScreenshot("space-suit", list);
    EXPECT_EQ(MyMCAddonManager::queuedScreenshotCount(), 2u);
    EXPECT_EQ(manager->getPendingRequests(), 1);
    EXPECT_EQ(other->getPendingRequests(), 1);
    LocalService::settle();

    EXPECT_THAT(heard.events, testing::ElementsAre("shot zombie-dance"));
    EXPECT_THAT(otherHeard.events, testing::ElementsAre("shot space-suit"));
    EXPECT_EQ(manager->getPendingRequests(), 0);
    EXPECT_EQ(other->getPendingRequests(), 0);
    // The caller chooses the parent directory; the queue adds a folder named after the id and the
    // file name.
    EXPECT_TRUE(fileExists(list + "space-suit/screenshot.png"));
    EXPECT_EQ(server.requests("/app/getmcaddonscreenshot").size(), 2u);
}

// The cancel goes through the shared HttpRequest and not through the manager, so the queue has to
// notice it without being told by its own class.
TEST_F(MyMCAddonManagerTest, AnyoneCancellingEmptiesTheScreenshotQueueAndGivesBackTheCounts) {
    const std::string list = CppUtil::getAppSupportDir() + "list/";
    // With the endpoint stalled, the first download stays in flight and the second waits behind
    // it, so the cancel meets one entry of each kind.
    server.fail({service::Fault::Kind::Stall, "/app/getmcaddonscreenshot"});
    manager->fetchUserProfileMCAddonScreenshot("zombie-dance", list);
    manager->fetchUserProfileMCAddonScreenshot("space-suit", list);
    // Without this wait the cancel could run before the first request has reached the service, and
    // the test would not cover a transfer under way.
    server.waitForRequests("/app/getmcaddonscreenshot");
    HttpRequest::sharedHttpRequest()->cancelPendingRequests(false);
    server.stopFailing();
    // Both entries are gone and both counts are given back. A count left behind would keep
    // isAppSyncInProgress() true with nothing running.
    EXPECT_EQ(MyMCAddonManager::queuedScreenshotCount(), 0u);
    EXPECT_FALSE(manager->isAppSyncInProgress());

    // The queue starts again with the next one.
    manager->fetchUserProfileMCAddonScreenshot("space-suit", list);
    LocalService::settle();
    // One event, from the new request. The two cancelled downloads told the listener nothing.
    EXPECT_THAT(heard.events, testing::ElementsAre("shot space-suit"));
}

// Checks how a category turns into the query of a community search, and that the answer can be
// read back from the cache by the same category.
TEST_F(MyMCAddonManagerTest, CommunityListsAreCachedAndARefusalKeepsThem) {
    manager->setListener(nullptr);
    manager->setSearchCommunityListener(&heard);
    const engine::Ref<MCAddonCategory> featured = MCAddonCategory::create("featured", "Featured", true);
    featured->setCommunityCategory("featured");
    // The filter adds its own parameter, seen below as resourcesubcat=resource:mob, next to the
    // category.
    featured->setMinecraftFilterCategory({MinecraftFilterCategory::kMob});
    manager->searchMCAddonsCommunity(featured);
    LocalService::settle();
    EXPECT_THAT(server.requests("/app/searchmcaddons")[0].query,
                testing::EndsWith("&category=published:featured&resourcesubcat=resource:mob&limit=24"));
    MCCommunityAddonList addons = manager->getSearchCommunityMCAddons(featured);
    ASSERT_EQ(addons.size(), 1u);
    EXPECT_EQ(addons[0]->getId(), "zombie-dance");
    EXPECT_TRUE(addons[0]->hasScreenshot());
    EXPECT_THAT(heard.events, testing::Contains("community"));

    // A typed search has no category name and is sent as published:recent with the text in q. In
    // the text a space becomes %20 and '&' becomes %26, so the rest of the words cannot turn into
    // a new parameter.
    const engine::Ref<MCAddonCategory> search = MCAddonCategory::create("", "", true);
    search->setIsCommunitySearch(true);
    search->setSearchQuery("Rocket & Pigs");
    manager->searchMCAddonsCommunity(search);
    LocalService::settle();
    EXPECT_THAT(server.requests("/app/searchmcaddons")[1].query,
                testing::EndsWith("&category=published:recent&q=Rocket%20%26%20Pigs&limit=24"));
}

// Replaces two endpoints with fixed replies, one that refuses a search and one that lists ids
// unfit to be folder names. The rest of the service answers as usual.
class RefusingServiceTest : public MyMCAddonManagerTest {
protected:
    // The reply is well-formed and its list is empty. Code that looked at the list without looking
    // at the result first would clear a good cache.
    static service::Reply refusal(const service::Request&, service::Store&) {
        return service::Reply::bytes(R"({"result":false,"list":[]})", "application/json");
    }
    // Two entries that would lead out of an add-on's own folder come before a good one, so the
    // test also shows that a bad entry does not end the reading of the list.
    static service::Reply escaping(const service::Request&, service::Store&) {
        return service::Reply::bytes(R"({"result":true,"list":[{"id":".."},{"id":""},{"id":"ok-1"}]})",
                                     "application/json");
    }
    RefusingServiceTest()
        : MyMCAddonManagerTest({.overrides = {{service::Method::Get, "/app/searchmcaddons", refusal},
                                              {service::Method::Get, "/app/getmcaddonlist", escaping}}}) {}
};

TEST_F(RefusingServiceTest, ARefusedSearchKeepsTheCachedList) {
    const engine::Ref<MCAddonCategory> recent = MCAddonCategory::create("recent", "Recent", true);
    const std::string cache = recent->getDir() + "searchcommunitymcaddons_list.json";
    // Puts a cached list and its folder in place by hand, so whatever is there afterwards must
    // have survived the refused search.
    runtime::Utils::write(cache, R"({"list":[{"id":"kept"}]})");
    runtime::Utils::makeDirs(recent->getDir() + "kept");
    manager->setSearchCommunityListener(&heard);
    manager->searchMCAddonsCommunity(recent);
    LocalService::settle();
    EXPECT_EQ(readFile(cache), R"({"list":[{"id":"kept"}]})");
    EXPECT_TRUE(fileExists(recent->getDir() + "kept"));
    // The listener hears about the refusal too, which lets a screen stop waiting and show what is
    // cached.
    EXPECT_THAT(heard.events, testing::Contains("community"));
}

// Of the three entries in the reply just ok-1 becomes an add-on with a folder, and the list as a
// whole is still accepted and cached.
TEST_F(RefusingServiceTest, AListEntryThatIsNoFolderNameIsSkipped) {
    // A marker in the user data directory. Had ".." or "" been used as a folder name, the work on
    // folders could have reached beyond a single add-on.
    runtime::Utils::write(CppUtil::getUserDataDir() + "keep.txt", "mine");
    manager->fetchMyMCAddonsList(false);
    LocalService::settle();
    const MyMCAddonList addons = manager->getMyMCAddons();
    ASSERT_EQ(addons.size(), 1u);
    EXPECT_EQ(addons[0]->getId(), "ok-1");
    EXPECT_TRUE(fileExists(dir("ok-1")));
    EXPECT_TRUE(fileExists(CppUtil::getUserDataDir() + "keep.txt"));
    EXPECT_TRUE(fileExists(MyMCAddonManager::getDataDir() + "mymcaddon_list.json"));
}

// Worlds come through their own manager, but a failure is told in the same way as for packages,
// with an empty path.
TEST_F(MyMCAddonManagerTest, AWorldArrivesUnderItsOwnNameAndAFailureSaysSo) {
    const engine::Ref<MyMCWorldManager> worlds = MyMCWorldManager::create();
    worlds->setDownloadListener(&heard);
    // The target has a fixed name: neither blocky-town nor the query of the address appears in it.
    const std::string target = CppUtil::getTempDir() + "downloaded.mcworld";
    worlds->fetchMCWorld(server.url("/minecraft/worlds/blocky-town.mcworld?lesson=2"));
    LocalService::settle();
    EXPECT_THAT(heard.events, testing::ElementsAre("world " + target));
    EXPECT_EQ(readFile(target),
              readFile((service::builtContentDir() / "mcaddons/worlds/blocky-town.mcworld").string()));

    worlds->fetchMCWorld(server.url("/minecraft/worlds/nowhere.mcworld"));
    LocalService::settle();
    EXPECT_THAT(heard.events, testing::ElementsAre("world " + target, "world "));
}

// The service is sent the project's id as pid, while the listener hears the name of the world:
// mod1 is announced as vexlor-mod1.
TEST_F(MyMCAddonManagerTest, ADeployedModNamesItsWorld) {
    const std::string project = CppUtil::getUserDataDir() + "projects/mod1";
    runtime::Utils::makeDirs(project);
    // An index file with an empty project is enough for the deploy to go through.
    runtime::Utils::write(project + "/index.json", R"({"project":{}})");
    const engine::Ref<ProjectItem> item = ProjectItem::create({.id = "mod1", .path = project});
    const engine::Ref<MCModManager> mods = MCModManager::create();
    mods->setListener(&heard);
    mods->deployMod(item);
    LocalService::settle();
    EXPECT_THAT(heard.events, testing::ElementsAre("mod vexlor-mod1"));
    EXPECT_THAT(server.requests("/app/deploymc")[0].query, testing::EndsWith("&pid=mod1"));
}

// When the connection fails, the state before the fetch stays as it was: no event, no cache file
// and no folder removed.
TEST_F(MyMCAddonManagerTest, AFailedListChangesNothingAndTellsNobody) {
    give("mine-a", "zombie-dance", 100);
    // A list that arrived would delete this folder, because no add-on has its id. It must survive,
    // since a failed list says nothing about what exists.
    runtime::Utils::makeDirs(dir("old"));
    server.fail({service::Fault::Kind::Cut, "/app/getmcaddonlist"});
    manager->fetchMyMCAddonsList(false);
    // The request is counted during the call, before any answer is handled, and the count has to
    // drop on failure as well, as the check after settling shows.
    EXPECT_TRUE(manager->isAppSyncInProgress());
    LocalService::settle();
    EXPECT_TRUE(heard.events.empty());
    EXPECT_FALSE(manager->isAppSyncInProgress());
    EXPECT_TRUE(fileExists(dir("old")));
    EXPECT_FALSE(fileExists(MyMCAddonManager::getDataDir() + "mymcaddon_list.json"));
}

// Contrasts the paged list with the one for another language, which carries no limit.
TEST_F(MyMCAddonManagerTest, OtherLanguagesAskForTheWholeListAtOnce) {
    // Starting from 950, asking for more gives limit=1000, whereas the first test, which sets no
    // number, gets limit=200.
    Prefs::prefs()->setNumMyMCAddonsRequested(950);
    manager->fetchMyMCAddonsList(true);
    LocalService::settle();
    EXPECT_THAT(server.requests("/app/getmcaddonlist").back().query, testing::HasSubstr("&offset=0&limit=1000"));

    give("mine-a", "zombie-dance", 100);
    Prefs::prefs()->setNumMyMCAddonsOnServer(0);
    // From here on the query has no limit. Nothing can follow a whole list, so the listener gets
    // viewMore as false although true was passed, which is the plain "list" below.
    VexlorI18N::setLanguageHack("fr");
    manager->fetchMyMCAddonsList(true);
    LocalService::settle();
    EXPECT_THAT(server.requests("/app/getmcaddonlist").back().query, testing::Not(testing::HasSubstr("limit")));
    EXPECT_THAT(heard.events, testing::ElementsAre("list+more", "list", "shot mine-a"));
    // The unlimited list leaves the stored number at the 0 set above, although the service holds
    // one add-on by now.
    EXPECT_EQ(Prefs::prefs()->getNumMyMCAddonsOnServer(-1), 0);
}

// Separates the two forms of cancelling: false stops requests and lets their owners give back what
// they counted, true also sets the number to zero.
TEST_F(MyMCAddonManagerTest, ACancelWithResetLetsTheScreensActAgain) {
    server.fail({service::Fault::Kind::Stall, "/app/getmcaddonscreenshot"});
    manager->fetchUserProfileMCAddonScreenshot("zombie-dance", CppUtil::getAppSupportDir() + "list/");
    server.waitForRequests("/app/getmcaddonscreenshot");
    // Adds a count with no request behind it. Together with the queued screenshot the number is 2;
    // the first cancel takes off the queue's 1, and the second clears the rest.
    manager->incPendingRequests();
    manager->cancelAllPendingRequests(false);
    EXPECT_EQ(manager->getPendingRequests(), 1) << "the queue gives back its own count";
    manager->cancelAllPendingRequests(true);
    EXPECT_FALSE(manager->isAppSyncInProgress());
    server.stopFailing();
    LocalService::settle();
    // The cancelled download stays silent even after the service answers again.
    EXPECT_TRUE(heard.events.empty());
}

// Screenshots of remix sources have a folder of their own that holds two, so fetching a third
// drops the one fetched first, zombie-dance.
TEST_F(MyMCAddonManagerTest, TheSourceOfARemixKeepsItsScreenshotAmongTheLastTwo) {
    const engine::Ref<MyMCAddonManager> other = MyMCAddonManager::create();
    for (const std::string id : {"zombie-dance", "space-suit", "jelly-block"}) {
        other->fetchOriginalMCAddonScreenshot(id);
        // Settling inside the loop makes the pictures arrive one by one, which fixes which of them
        // is the oldest.
        LocalService::settle();
    }
    const std::string parent = CppUtil::getAppSupportDir() + "omc/";
    EXPECT_THAT(runtime::Utils::getSubDirs(parent), testing::UnorderedElementsAre("space-suit", "jelly-block"));
    // This object knows just the id from the JSON and has no link to the manager that fetched the
    // picture, so it must find the file by the id alone.
    const engine::Ref<MCCommunityAddon> addon = MCCommunityAddon::create("");
    util::JsonDocument document;
    util::JsonUtils::readFromString(document, R"({"id":"jelly-block"})");
    addon->deserialize(document);
    EXPECT_TRUE(addon->hasOriginalScreenshot());
}

// Runs several kinds of search through one manager and checks that each has its own listener, its
// own query and its own cached result.
TEST_F(MyMCAddonManagerTest, TutorialsLikesProfilesAndSuggestionsAreCached) {
    Heard searches;
    // Counts the calls, so that a list announced twice would show. Screenshot events are ignored
    // because they are not part of either number.
    struct Tutorials : SearchMCAddonManagerListener, MCAddonsSearchSuggestionsListener {
        void onSearchMCAddonsReceived() override { ++lists; }
        void onMCAddonScreenshotReceived(const std::string&) override {}
        void onSearchSuggestionsReceived() override { ++suggestions; }
        int lists = 0;
        int suggestions = 0;
    } tutorials;
    manager->setSearchListener(&tutorials);
    manager->setMCAddonsSearchSuggestionsListener(&tutorials);
    const engine::Ref<MCAddonCategory> explore = MCAddonCategory::create("tutorials", "Tutorials", false);
    manager->searchMCAddons(explore);
    // The like is sent before the list of likes is asked for, since that list is expected to
    // contain space-suit.
    manager->likeMCAddon("space-suit", true);
    const engine::Ref<MCAddonCategory> likes = MCAddonCategory::create("mylikes", "", true);
    // The answer is no until a list has been received; the same question after settling gives yes.
    EXPECT_FALSE(manager->hasMyLikesServerData(likes));
    manager->searchMCAddonsMyLikes(likes);
    const engine::Ref<MCAddonCategory> suggest = MCAddonCategory::create("", "", true);
    suggest->setIsCommunitySearch(true);
    suggest->setIsSearchSuggestion(true);
    suggest->setSearchQuery("Ro");
    manager->searchMCAddonsSearchSuggestions(suggest);
    LocalService::settle();

    const SearchMCAddonList found = manager->getSearchMCAddons(explore);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->getId(), "pig-rocket");
    EXPECT_TRUE(found[0]->hasScreenshot());
    EXPECT_EQ(tutorials.lists, 1);
    // The category was created with false and goes out as explore:tutorials, where those created
    // with true in this test use published:.
    EXPECT_THAT(server.requests("/app/searchmcaddons")[0].query,
                testing::EndsWith("&category=explore:tutorials&limit=24"));
    EXPECT_TRUE(manager->hasMyLikesServerData(likes));
    const MCCommunityAddonList liked = manager->getSearchMyLikesMCAddons(likes);
    ASSERT_EQ(liked.size(), 1u);
    EXPECT_TRUE(liked[0]->isLiked());
    EXPECT_EQ(tutorials.suggestions, 1);
    EXPECT_THAT(manager->getSearchSuggestions(suggest), testing::ElementsAre("rocket", "rocket pigs"));
    EXPECT_THAT(server.requests("/app/searchsuggestions")[0].query, testing::EndsWith("&q=Ro&limit=4&type=mcaddon"));

    // A publisher whose id could name no folder is not asked for, so the other publishers' folders stay.
    const engine::Ref<MCAddonCategory> escaping = MCAddonCategory::create("", "", true);
    escaping->setUserMCAddonId("..");
    runtime::Utils::makeDirs(escaping->getRootDir() + "someone");
    // Earlier searches have already used this endpoint, so the number is noted first and compared
    // afterwards instead of expecting zero.
    const size_t asked = server.requests("/app/searchmcaddons").size();
    manager->searchMCAddonsUserProfile(nullptr, escaping);
    LocalService::settle();
    EXPECT_EQ(server.requests("/app/searchmcaddons").size(), asked);
    EXPECT_TRUE(fileExists(escaping->getRootDir() + "someone"));

    // A publisher's add-ons beside their projects, which the list leaves alone.
    const engine::Ref<MCAddonCategory> publisher = MCAddonCategory::create("", "", true);
    // The publisher is named by the id of one of their add-ons, sent as usermcaddonid.
    publisher->setUserMCAddonId("zombie-dance");
    runtime::Utils::makeDirs(publisher->getDir() + "_vxlrprojects");
    manager->searchMCAddonsUserProfile(nullptr, publisher);
    LocalService::settle();
    EXPECT_TRUE(fileExists(publisher->getDir() + "_vxlrprojects"));
    EXPECT_TRUE(manager->hasUserProfileServerData(nullptr, publisher));
    EXPECT_EQ(manager->getSearchUserProfileMCAddons(nullptr, publisher).size(), 3u);
    // Statistics are valid for a publisher, unlike for the signed-out user's own list in the first
    // test.
    EXPECT_TRUE(manager->getSearchUserMCAddonsStats(nullptr, publisher).valid);
    EXPECT_THAT(server.requests("/app/searchmcaddons").back().query,
                testing::EndsWith("&category=published:recent&usermcaddonid=zombie-dance&limit=48"));
}

// The publisher is reached through a project instead of an add-on: the project category is given
// and the add-on category is null. The add-ons then go into a subfolder of the publisher's project
// folder.
TEST_F(MyMCAddonManagerTest, AProjectPublishersAddonsLiveBesideTheirProjects) {
    server.withStore([](service::Store& store) {
        store.db.run(
            "INSERT INTO user_projects(id, owner, modified, blob, listed, publisher_name)"
            " VALUES('p-block', 'maker:b', 1, '', 1, 'Blockbuilder')");
    });
    manager->setSearchCommunityListener(&heard);
    const engine::Ref<ProjectCategory> profile = ProjectCategory::create({.published = true});
    profile->setUserProjectId("p-block");
    const std::string projects = profile->getDir(ProjectCategory::Folder::Create);
    // Stands for a project cached earlier. Reading the add-on list must not treat it as an add-on
    // that is no longer listed.
    runtime::Utils::makeDirs(projects + "p-block");
    EXPECT_FALSE(manager->hasUserProfileServerData(profile, nullptr));
    manager->searchMCAddonsUserProfile(profile, nullptr);
    LocalService::settle();

    EXPECT_THAT(server.requests("/app/searchmcaddons").back().query,
                testing::EndsWith("&category=published:recent&userpid=p-block&limit=48"));
    EXPECT_TRUE(fileExists(projects + "_vxlrmcaddons/searchuserprofilemcaddons_list.json"));
    EXPECT_TRUE(fileExists(projects + "p-block")) << "the publisher's projects stay";
    EXPECT_TRUE(manager->hasUserProfileServerData(profile, nullptr));
    const MCCommunityAddonList addons = manager->getSearchUserProfileMCAddons(profile, nullptr);
    // Stops here on an empty list, because the loop below would then check nothing and pass.
    ASSERT_FALSE(addons.empty());
    for (const engine::Ref<MCCommunityAddon>& addon : addons) {
        EXPECT_EQ(addon->getPublisherName(), "Blockbuilder");
        EXPECT_EQ(addon->getScreenshotFile(), projects + "_vxlrmcaddons/" + addon->getId() + "/screenshot.png");
        EXPECT_TRUE(addon->hasScreenshot()) << addon->getId();
    }
    EXPECT_THAT(heard.events, testing::Contains("community"));
}

// Each query has a folder, and a ninth pushes out an old one.
TEST_F(MyMCAddonManagerTest, SearchesKeepTheirEightLatestQueries) {
    const std::string root = CppUtil::getAppSupportDir() + "mccs/q/";
    // Seven folders and "Zombie" make eight, so the first search removes nothing. "Sword" makes
    // nine, and one of the old folders has to go, since both searches are still there at the end.
    for (int index = 0; index < 7; ++index) runtime::Utils::makeDirs(root + "old" + std::to_string(index));
    const auto search = [&](std::string text) {
        const engine::Ref<MCAddonCategory> category = MCAddonCategory::create("", "", true);
        category->setIsCommunitySearch(true);
        category->setSearchQuery(std::move(text));
        manager->searchMCAddonsCommunity(category);
        // Each search is finished before the next begins, so their folders are written in a known
        // order.
        LocalService::settle();
    };
    search("Zombie");
    EXPECT_EQ(runtime::Utils::getSubDirs(root).size(), 8u);
    // The folder carries the query in lower case: "Zombie" is stored under zombie.
    EXPECT_TRUE(fileExists(root + "zombie/searchcommunitymcaddons_list.json"));
    search("Sword");
    EXPECT_EQ(runtime::Utils::getSubDirs(root).size(), 8u);
    EXPECT_TRUE(fileExists(root + "zombie"));
    EXPECT_TRUE(fileExists(root + "sword"));
}

// The project's path does not exist. The listener is still told, with an empty world name.
TEST_F(MyMCAddonManagerTest, AFailedOrRefusedDeployNamesNoWorld) {
    const engine::Ref<MCModManager> mods = MCModManager::create();
    mods->setListener(&heard);
    const engine::Ref<ProjectItem> missing = ProjectItem::create({.id = "nothing", .path = "/nonexistent/x"});
    mods->deployMod(missing);
    LocalService::settle();
    EXPECT_THAT(heard.events, testing::ElementsAre("mod "));
}

// Fetches from a second host directly and by way of a redirect, and checks that neither request
// carries the user's credentials.
TEST_F(MyMCAddonManagerTest, AWorldFromAnotherHostNeverGetsTheUsersToken) {
    signIn(server, {.username = "miner"});
    TestService elsewhere;
    // Each test service has its own certificate. With both in one file the client accepts both
    // hosts; otherwise the connection to the second would fail and its headers could not be
    // checked.
    const std::string bundle = folder.write("both.pem", readFile(server.get().certificateFile().string()) +
                                                            readFile(elsewhere.get().certificateFile().string()));
    // The path is captured by value because the replacement is called later, when a connection
    // needs the certificates.
    engine::java::defineStatic(cppVexlorHelper.classPath(), "getCertsPath", [bundle] { return bundle; });
    elsewhere.serve("/test/world.mcworld", "a world");
    // The first request of this pair goes to the user's own service, which may get the token; the
    // one that follows the redirect goes to the other host and may not.
    server.serve("/test/away.mcworld", [url = elsewhere.url("/test/world.mcworld")](const auto&, auto&) {
        return service::Reply::redirect(url);
    });
    const engine::Ref<MyMCWorldManager> worlds = MyMCWorldManager::create();
    worlds->setDownloadListener(&heard);
    worlds->fetchMCWorld(elsewhere.url("/test/world.mcworld"));
    worlds->fetchMCWorld(server.url("/test/away.mcworld"));
    worlds->fetchMCWorld(server.url("/minecraft/worlds/blocky-town.mcworld"));
    LocalService::settle();
    ASSERT_EQ(heard.events.size(), 3u);
    // All three downloads share one target, so the file holds the last one asked for and not the
    // text served by the other host.
    EXPECT_EQ(readFile(CppUtil::getTempDir() + "downloaded.mcworld"),
              readFile((service::builtContentDir() / "mcaddons/worlds/blocky-town.mcworld").string()));
    const std::vector<service::Request> stranger = elsewhere.requests("/test/world.mcworld");
    ASSERT_EQ(stranger.size(), 2u);
    for (const service::Request& request : stranger) {
        // Joining the two headers checks both at once: the result is empty just when neither has a
        // value.
        EXPECT_EQ(request.header("x-vexlor-authorization") + request.header("authorization"), "");
    }
    // The counterpart to the loop above. If the token were sent to nobody, the loop would pass
    // without proving anything.
    EXPECT_NE(server.requests("/minecraft/worlds/blocky-town.mcworld").at(0).header("x-vexlor-authorization"), "");
}

TEST_F(MyMCAddonManagerTest, APackageThatCannotTakeItsPlaceIsAFailure) {
    // Something in the way of the package's name, which an older package could have been.
    const std::string blocked = CppUtil::getTempDir() + "getmcaddonasset.mcaddon";
    // A file cannot be moved over a directory that has something in it, so the download can
    // succeed and still be impossible to put in place.
    runtime::Utils::makeDirs(blocked + "/in-the-way");
    manager->fetchMCAddon("zombie-dance");
    const engine::Ref<MyMCWorldManager> worlds = MyMCWorldManager::create();
    worlds->setDownloadListener(&heard);
    runtime::Utils::makeDirs(CppUtil::getTempDir() + "downloaded.mcworld/in-the-way");
    worlds->fetchMCWorld(server.url("/minecraft/worlds/blocky-town.mcworld"));
    LocalService::settle();
    // Both failures are told with an empty path, so no one is sent to the directory that sits
    // under the expected name.
    EXPECT_THAT(heard.events, testing::ElementsAre("package ", "world "));
}

}
}
