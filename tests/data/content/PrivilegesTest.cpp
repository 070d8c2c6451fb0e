/*
 * Tests which characters an account is granted, how their packages are fetched and installed, and
 * how both are remembered on disk. Privileges reads the service's reply or its cached copy and has
 * PackageManager download what has no marker yet; a marker in the pkgs folder then says that a
 * package is installed, and the reply is cached in the same folder. The fixtures share the support
 * folder, a counter of skin reloads and a list of package results, and one of them lets a test
 * script the reply. Downloads take effect when server.settle() runs.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "data/RuntimeServices.h"
#include "data/account/UserItem.h"
#include "data/content/PackageManager.h"
#include "data/content/Privileges.h"
#include "data/net/HttpContexts.h"
#include "data/storage/Prefs.h"
#include "engine/core/FileUtils.h"
#include "platform/CppUtil.h"
#include "service/support/Archive.h"
#include "tests/data/support/ServiceTest.h"
#include "tests/util/support/FileFaults.h"
#include "util/Time.h"
#include "util/files/Files.h"

namespace data {
namespace {

using service::Fault;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace fs = std::filesystem;

// A package id joins type, character and version with dots; isCharacterInstalled() takes the first
// two as separate arguments, "Tiny" and "pirate".
constexpr std::string_view kPirate = "character.Tiny.pirate.v1";

/// Counts the times that the actors are told to reload their skins.
struct CountingRuntime : RuntimeServices {
    void markCharactersDirty() override { ++dirty; }
    int dirty = 0;
};

struct ContentTest : test::ServiceTest, PackageManagerListener {
    explicit ContentTest(test::TestService::Setup setup = {}) : ServiceTest(std::move(setup)) {
        support = CppUtil::getAppSupportDir();
        // Installed files are looked up through the search paths, so the support folder has to be
        // among them, and the destructor has to take it out of the shared list again.
        engine::FileUtils::sharedInstance()->addSearchPath(support);
        RuntimeServices::install(&runtime);
    }
    ~ContentTest() override {
        // The runtime is a member registered by address, so it is withdrawn before the member is
        // destroyed.
        RuntimeServices::install(nullptr);
        engine::FileUtils::sharedInstance()->removeSearchPath(support);
    }

    void onPackageReceived(engine::Object* context) override {
        auto* package = dynamic_cast<PackageHttpContext*>(context);
        ASSERT_TRUE(package);
        // Status 0 stands for an installed package in these tests, and 2 for one that failed, was
        // refused or was cancelled.
        received.emplace_back(package->getPackageId(), package->getRequestStatus());
    }

    std::vector<std::string> requestedPackages() const {
        std::vector<std::string> ids;
        // The whole query is kept, not the bare id, so the tests match on its end.
        for (const service::Request& request : server.requests("/app/getpackage")) ids.push_back(request.query);
        return ids;
    }
    // Works for the cached reply as well as for package markers, since both are files in pkgs.
    bool marked(std::string_view name) const {
        return runtime::Utils::fileExists(support + "pkgs/" + std::string(name));
    }

    std::string support;
    CountingRuntime runtime;
    std::vector<std::pair<std::string, int>> received;
};

/// The privileges endpoint answers whatever the test has put in `reply`.
struct ScriptedPrivilegesTest : ContentTest {
    ScriptedPrivilegesTest()
        : ContentTest({.overrides = {{service::Method::Get, "/app/getprivileges",
                                      [this](const service::Request&, service::Store&) {
                                          // `reply` is read at each request, so a test changes the
                                          // grant by assigning the member before it syncs.
                                          return service::Reply::bytes(reply, "application/json");
                                      }}}}) {}

    void sync(Privileges* privileges) {
        // Without this a fresh cached reply would answer and the new `reply` would never be asked
        // for.
        runtime::Utils::removeFile(support + "pkgs/getprivileges");
        privileges->syncPrivileges();
        server.settle();
    }

    std::string reply;
};

TEST_F(ContentTest, GrantedCharactersAreDownloadedOnceAndInstalledWithoutARestart) {
    Privileges* privileges = Privileges::create();
    privileges->registerBundledPackages();
    ASSERT_TRUE(marked(Privileges::kPreviewsPackage));
    EXPECT_FALSE(privileges->isCharacterInstalled("Tiny", "pirate"));

    // Registering the bundled packages may already have marked the skins dirty, so only the
    // increase counts, at least one for each of the three packages.
    const int dirtyBefore = runtime.dirty;
    privileges->syncPrivileges();
    server.settle();

    // The preview package is installed already; each granted character's package comes, its id encoded.
    EXPECT_THAT(requestedPackages(),
                UnorderedElementsAre(testing::EndsWith("pkgid=character%2ETiny%2Epirate%2Ev1"),
                                     testing::EndsWith("pkgid=character%2EFemale%2Eexplorer%2Ev1"),
                                     testing::EndsWith("pkgid=character%2EQuadruped%2Etiger%2Ev1")));
    for (const auto& [type, id] : {std::pair{"Tiny", "pirate"}, {"Female", "explorer"}, {"Quadruped", "tiger"}}) {
        EXPECT_TRUE(privileges->isCharacterInstalled(type, id)) << id;
        EXPECT_TRUE(fs::is_directory(support + "installed/skel/skins/" + type + "/" + id)) << id;
        EXPECT_TRUE(
            runtime::Utils::fileExists(PackageManager::getManifestPath(fmt::format("character.{}.{}.v1", type, id))));
    }
    // The key is type and id joined without a separator: "Tiny" + "pirate".
    EXPECT_EQ(privileges->getCharacters().at("Tinypirate").name, "Pirate");
    EXPECT_GE(runtime.dirty - dirtyBefore, 3) << "the builder must see the new skins at once";
    EXPECT_TRUE(marked("getprivileges"));

    // A fresh cache saves the request; a second instance knows the characters from it.
    Privileges* second = Privileges::create();
    second->syncPrivileges();
    server.settle();
    EXPECT_EQ(server.requests("/app/getprivileges").size(), 1u);
    // Still three: the second instance finds the markers on disk and fetches no package again.
    EXPECT_EQ(requestedPackages().size(), 3u);
    EXPECT_EQ(second->getCharacters().size(), 3u);
}

TEST_F(ContentTest, SignOutForgetsTheRepliesButKeepsTheInstalledCharacters) {
    // logout() is not told of any instance, so the test works on the shared one.
    Privileges* privileges = Privileges::sharedInstance();
    privileges->registerBundledPackages();
    privileges->syncPrivileges();
    server.settle();
    ASSERT_TRUE(Privileges::isLoaded());

    UserItem::logout();
    // Sign-out drops the grant and its cached reply but no package markers, so the character is
    // still known as installed although the list of grants is gone.
    EXPECT_FALSE(Privileges::isLoaded());
    EXPECT_FALSE(marked("getprivileges"));
    EXPECT_TRUE(privileges->isCharacterInstalled("Tiny", "pirate")) << "found through its marker";

    // Clearing the cache goes further and removes the markers too. The packages then count as not
    // installed, although their files are still on disk.
    privileges->cacheClear(nullptr);
    EXPECT_FALSE(privileges->isCharacterInstalled("Tiny", "pirate"));
    EXPECT_FALSE(privileges->getPackageManager()->packageInstalled(Privileges::kPreviewsPackage));
    EXPECT_TRUE(fs::is_directory(support + "installed/skel/skins/Tiny/pirate")) << "only markers go";
}

TEST_F(ScriptedPrivilegesTest, OnlyAWholeGrantReplacesTheCharactersKnown) {
    Privileges* privileges = Privileges::create();
    privileges->registerBundledPackages();
    reply = R"({"result":true,"characterTypes":[{"id":"Tiny","characters":[{"id":"pirate","name":"P","v":1}]}]})";
    sync(privileges);
    ASSERT_EQ(privileges->getCharacters().size(), 1u);
    // Kept so that each refused reply below is tried from the same state, with a good reply in the
    // cache.
    const std::string cached = *runtime::Utils::read(support + "pkgs/getprivileges");

    // An explicit false, valid JSON of the wrong shape, broken JSON and an empty body must all
    // leave the one known character in place.
    for (const char* refused : {R"({"result":false,"characterTypes":[]})", "[]", R"("text")", "{broken", ""}) {
        reply = refused;
        sync(privileges);
        EXPECT_EQ(privileges->getCharacters().size(), 1u) << refused;
        // sync() removes the cached reply before it asks, so the good one is put back for the next
        // round.
        runtime::Utils::write(support + "pkgs/getprivileges", cached);
    }
    server.fail({Fault::Kind::ServerError, "/app/getprivileges"});
    sync(privileges);
    EXPECT_EQ(privileges->getCharacters().size(), 1u);

    // A reply without "result" is the service's whole answer too: here it grants nothing.
    reply = R"({"characterTypes":[]})";
    sync(privileges);
    EXPECT_TRUE(privileges->getCharacters().empty());
}

TEST_F(ScriptedPrivilegesTest, CharactersWithoutAVersionOrWithHostileIdsFetchNothing) {
    Privileges* privileges = Privileges::create();
    privileges->registerBundledPackages();
    // Only the two pirate entries lead to a request. The others lack a numeric version or an id,
    // have an id with characters that matter in a path or a query, or are not objects of the
    // expected shape; they are passed over without spoiling the entries after them.
    reply = R"({"result":true,"characterTypes":[
        {"id":"Tiny","characters":[{"id":"noversion"},{"id":"textversion","v":"1"},{"v":2},5,
                                   {"id":"../../pkgs","v":1},{"id":"a&b","v":1},{"id":"x#","v":1},
                                   {"id":"pirate","name":"old","v":0},{"id":"pirate","name":"new","v":1}]},
        {"characters":[{"id":"untyped","v":1}]}, {"id":7}, "Tiny"]})";
    sync(privileges);

    // Version 0 counts as a version, so both pirate packages are requested, in the order of the
    // reply. In the map they share one key, and the later name wins.
    EXPECT_THAT(requestedPackages(), ElementsAre(testing::EndsWith("pkgid=character%2ETiny%2Epirate%2Ev0"),
                                                 testing::EndsWith("pkgid=character%2ETiny%2Epirate%2Ev1")));
    EXPECT_EQ(privileges->getCharacters().at("Tinypirate").name, "new");
    // A missing version or one given as text keeps the character out of the map as well, not just
    // out of the downloads.
    EXPECT_FALSE(privileges->getCharacters().contains("Tinynoversion"));
    EXPECT_FALSE(privileges->getCharacters().contains("Tinytextversion"));
    EXPECT_FALSE(privileges->isCharacterInstalled("Tiny", "../../pkgs"));
    EXPECT_FALSE(fs::exists(support + "pkgs/character.Tiny.a&b.v1"));
}

TEST_F(ContentTest, TheNewestMarkerOfExactlyThatCharacterCounts) {
    Privileges* privileges = Privileges::create();
    PackageManager* packages = privileges->getPackageManager();
    const std::string db = packages->getPkgDb();
    // Only cat2 is marked at first: a search by the bare prefix "character.Tiny.cat" would wrongly
    // find it for cat.
    packages->markPackageInstalled(db, "character.Tiny.cat2.v3");
    EXPECT_FALSE(privileges->isCharacterInstalled("Tiny", "cat"));
    packages->markPackageInstalled(db, "character.Tiny.cat.v1");
    EXPECT_TRUE(privileges->isCharacterInstalled("Tiny", "cat")) << "cat2 is another character";

    // Versions rank as text: "v9" above "v10".
    packages->markPackageInstalled(db, "character.Tiny.dog.v10");
    packages->markPackageInstalled(db, "character.Tiny.dog.v9");
    EXPECT_TRUE(privileges->isCharacterInstalled("Tiny", "dog"));

    // The version is what follows the last dot, so a name that ends in a dot has an empty one.
    EXPECT_EQ(Privileges::_extractVersion("character.Tiny.dog.v9"), "v9");
    EXPECT_EQ(Privileges::_extractVersion("ends."), "");
    // The key is the last part of the path. The flag decides whether the query stays in it, and
    // text with neither slash nor query is returned unchanged.
    EXPECT_EQ(Privileges::_generateCacheKey("https://h/app/getprivileges?id=a&v=2", false), "getprivileges");
    EXPECT_EQ(Privileges::_generateCacheKey("https://h/app/getprivileges?id=a", true), "getprivileges?id=a");
    EXPECT_EQ(Privileges::_generateCacheKey("plain", false), "plain");
}

TEST_F(ContentTest, TheAppsOwnCharactersAreRegisteredOnTheFirstStartAlone) {
    folder.write("_app/skel/characters.json", R"({"Tiny":{"presets":["pirate","cook"]},"Troll":{"presets":["ogre"]},
        "_uninstalledPresets":["later"],"Hidden":{"hidden":true,"presets":["ghost"]}})");
    // Presets come in the order of the file. A hidden type still counts, while the entry that
    // starts with an underscore is no type and is left out.
    EXPECT_THAT(Privileges::getPresetIdentifiers(),
                ElementsAre(std::pair<std::string, std::string>{"Tiny", "pirate"},
                            std::pair<std::string, std::string>{"Tiny", "cook"},
                            std::pair<std::string, std::string>{"Troll", "ogre"},
                            std::pair<std::string, std::string>{"Hidden", "ghost"}));
    Privileges* privileges = Privileges::create();
    privileges->registerBundledPackages();
    for (const char* name : {"character.Tiny.pirate.v1", "character.Tiny.cook.v1", "character.Troll.ogre.v1",
                             "character.Hidden.ghost.v1", "characterPreviews.v1"})
        EXPECT_TRUE(marked(name)) << name;
    EXPECT_TRUE(privileges->isCharacterInstalled("Troll", "ogre"));

    // A later start stops at the first preset that is marked.
    folder.write("_app/skel/characters.json", R"({"Tiny":{"presets":["pirate","chef"]}})");
    // Taken away so that a second registration would show: if the run went past the marked pirate,
    // this marker and one for chef would appear.
    runtime::Utils::removeFile(support + "pkgs/characterPreviews.v1");
    privileges->registerBundledPackages();
    EXPECT_FALSE(marked("character.Tiny.chef.v1"));
    EXPECT_FALSE(marked("characterPreviews.v1"));
}

TEST_F(ContentTest, ARegistrationThatWasStoppedHalfwayIsDoneInFullAtTheNextStart) {
    folder.write("_app/skel/characters.json", R"({"Tiny":{"presets":["pirate","cook","chef"]}})");
    // A kill or a power cut after the first marks that the registration wrote.
    PackageManager* packages = PackageManager::create();
    // cook is marked but pirate, the first preset, is not. Registration takes the first preset's
    // marker as the sign that all was done, so it must start over here.
    packages->markPackageInstalled(packages->getPkgDb(), "character.Tiny.cook.v1");
    Privileges::create()->registerBundledPackages();
    for (const char* name :
         {"character.Tiny.pirate.v1", "character.Tiny.cook.v1", "character.Tiny.chef.v1", "characterPreviews.v1"})
        EXPECT_TRUE(marked(name)) << name;
}

/// A disk that fills, or a folder that cannot take one more name, stops a mark in the middle: the mark that says that
/// the registration was done must not be written after it, or the next start would never make the missing one.
TEST_F(ContentTest, ARegistrationThatCouldNotMarkEveryCharacterIsDoneInFullAtTheNextStart) {
    folder.write("_app/skel/characters.json", R"({"Tiny":{"presets":["pirate","cook","chef"]}})");
    PackageManager* packages = PackageManager::create();
    {
        // The faults last only to the end of this block, so the registration after it can write
        // again.
        test::FileFaults faults;
        faults.refuseNewNamesIn({.path = packages->getPkgDb(), .times = 1});
        Privileges::create()->registerBundledPackages();
        // Makes sure that the refusal really struck; otherwise the checks below would prove
        // nothing.
        ASSERT_EQ(faults.failed(), 1);
    }
    // cook's marker was the one refused. pirate's must then be missing too, because it would tell
    // the next start that nothing is left to do.
    EXPECT_FALSE(marked("character.Tiny.cook.v1"));
    EXPECT_FALSE(marked(kPirate));
    Privileges::create()->registerBundledPackages();
    for (const char* name :
         {"character.Tiny.pirate.v1", "character.Tiny.cook.v1", "character.Tiny.chef.v1", "characterPreviews.v1"})
        EXPECT_TRUE(marked(name)) << name;

    // A package whose mark cannot be written is not installed, and says so: it is fetched again.
    packages->setListener(this);
    // With the marker gone the package counts as not installed, so it can be fetched anew.
    ASSERT_TRUE(runtime::Utils::removeFile(packages->getPkgDb() + std::string(kPirate)));
    {
        test::FileFaults faults;
        faults.refuseNewNamesIn({.path = packages->getPkgDb()});
        packages->syncPackageWithProgress(std::string(kPirate));
        server.settle();
        EXPECT_EQ(faults.failed(), 1);
    }
    // The download itself succeeds; the status is 2 because the marker could not be written.
    EXPECT_THAT(received, ElementsAre(std::pair{std::string(kPirate), 2}));
    EXPECT_FALSE(packages->packageInstalled(kPirate));
}

TEST_F(ContentTest, TheCachedReplyLastsAThousandHours) {
    const std::string cache = PackageManager::create()->getPkgDb() + "getprivileges";
    // An entry that does not exist counts as expired, so the first sync asks the service.
    EXPECT_TRUE(Privileges::_cacheEntryExpired(cache, true));
    runtime::Utils::write(cache, "{}");
    const auto stampedAgo = [&](std::int64_t seconds) {
        const auto now = fs::file_time_type::clock::now();
        // Shifts the file's own time stamp, from which the age is taken; a negative number puts it
        // in the future.
        fs::last_write_time(cache, now - std::chrono::seconds(seconds));
        return Privileges::_cacheEntryExpired(cache, true);
    };
    // A thousand hours are 3,600,000 seconds. Ten seconds to either side keep the result clear of
    // the time the test itself takes.
    EXPECT_FALSE(stampedAgo(3'599'990));
    EXPECT_TRUE(stampedAgo(3'600'010));
    EXPECT_TRUE(stampedAgo(-10)) << "a time in the future";
    // The file still carries the future stamp from the line before, so it is the false flag that
    // switches the age check off.
    EXPECT_FALSE(Privileges::_cacheEntryExpired(cache, false));
}

TEST_F(ContentTest, ThePublishingRightIsAPreference) {
    // With nothing stored the right is granted; only an explicit false takes it away.
    EXPECT_TRUE(Privileges::canPublish());
    Privileges::setCanPublish(false);
    Prefs::prefs()->sync();
    EXPECT_FALSE(Privileges::canPublish());
    EXPECT_EQ(Prefs::prefs()->getValue("app.allow_publishing"), "false");
}

TEST_F(ContentTest, ADownloadWithProgressInstallsOnlyAWholeArchive) {
    PackageManager* packages = PackageManager::create();
    packages->setListener(this);
    // Marker values: before a download neither call may change them, so 7 + 7 = 14 remains.
    std::uint64_t total = 7, done = 7;
    packages->getPackageSyncProgress(total, done);
    packages->cancelSyncPackage();
    EXPECT_EQ(total + done, 14u) << "nothing to tell before a download";

    for (const Fault::Kind broken : {Fault::Kind::BrokenBody, Fault::Kind::Cut, Fault::Kind::ServerError}) {
        // Each round sets one fault and uses it up with one download, so the request after the
        // loop gets a whole archive.
        server.fail({broken, "/app/getpackage", 1, 0, 100});
        packages->syncPackageWithProgress(std::string(kPirate));
        server.settle();
    }
    EXPECT_THAT(received, ElementsAre(std::pair{std::string(kPirate), 2}, std::pair{std::string(kPirate), 2},
                                      std::pair{std::string(kPirate), 2}));
    EXPECT_FALSE(packages->packageInstalled(kPirate));
    // Not even a partly unpacked folder may be left behind by the three failures.
    EXPECT_FALSE(fs::exists(support + "installed/skel"));

    received.clear();
    packages->syncPackageWithProgress(std::string(kPirate));
    server.settle();
    EXPECT_THAT(received, ElementsAre(std::pair{std::string(kPirate), 0}));
    EXPECT_TRUE(packages->packageInstalled(kPirate));
    EXPECT_EQ(PackageManager::getPackageUsn(kPirate), 1);
    packages->getPackageSyncProgress(total, done);
    // The progress can still be read after the download has ended.
    EXPECT_GT(done, 0u);
}

TEST_F(ContentTest, AStopAfterThePackageHasArrivedButBeforeItIsHandedOverInstallsNothing) {
    PackageManager* packages = PackageManager::create();
    packages->setListener(this);
    packages->syncPackageWithProgress(std::string(kPirate));
    // The worker takes one request at a time, so once the one behind the download arrives, the whole archive is in
    // and waits for the main thread, as on a busy device where the stop comes before the next frame does.
    packages->fetchPackageVersion(std::string(kPirate));
    // No frames run during this wait, so the archive stays with the worker until the cancel has
    // been made.
    server.waitForRequestsOutsideFrames("/app/getpackageversion");
    packages->cancelSyncPackage();
    // The waiting archive is handed over only now, and the earlier cancel turns it into status 2
    // with no marker and no files.
    server.settle();
    EXPECT_THAT(received, ElementsAre(std::pair{std::string(kPirate), 2}));
    EXPECT_FALSE(packages->packageInstalled(kPirate));
    EXPECT_FALSE(fs::exists(support + "installed/skel"));
}

TEST_F(ContentTest, BackgroundDownloadsOfManyPackagesEachKeepTheirOwnFiles) {
    PackageManager* packages = PackageManager::create();
    // The results below show where it strikes: the second request, for explorer's package, while
    // the other three succeed.
    server.fail({Fault::Kind::BrokenBody, "/app/getpackage", 1, 1});
    for (const char* id : {"character.Tiny.pirate.v1", "character.Female.explorer.v1", "character.Quadruped.tiger.v1",
                           "characterPreviews.v1"})
        packages->syncPackage(id);
    // All four downloads are started before any can finish. If they shared a temporary file, the
    // broken archive could spoil its neighbours.
    server.settle();
    EXPECT_TRUE(packages->packageInstalled("character.Tiny.pirate.v1"));
    EXPECT_FALSE(packages->packageInstalled("character.Female.explorer.v1")) << "its archive was broken";
    EXPECT_FALSE(fs::exists(support + "installed/skel/skins/Female"));
    EXPECT_TRUE(fs::is_directory(support + "installed/skel/skins/Quadruped/tiger"));
    EXPECT_TRUE(fs::exists(support + "installed/skel/previews/Tiny/pirate/index.png"));
    EXPECT_TRUE(packages->packageInstalled("characterPreviews.v1"));
}

TEST_F(ContentTest, TheServicesVersionIsKeptOnlyWhenItIsNewer) {
    PackageManager* packages = PackageManager::create();
    // Without a version from the service there is nothing to compare, so no update is asked for
    // even though the package is not installed.
    EXPECT_FALSE(PackageManager::packageRequiresUpdate(kPirate));
    packages->fetchPackageVersion(std::string(kPirate));
    server.settle();
    ASSERT_EQ(server.requests("/app/getpackageversion").size(), 1u);
    // The id stands in this query as it is, with its dots, whereas the package download encodes
    // them as %2E.
    EXPECT_THAT(server.requests("/app/getpackageversion")[0].query,
                testing::HasSubstr("pkgid=character.Tiny.pirate.v1&ts="));
    EXPECT_TRUE(PackageManager::packageRequiresUpdate(kPirate)) << "not installed, the service has 1";

    packages->syncPackage(std::string(kPirate));
    server.settle();
    EXPECT_FALSE(PackageManager::packageRequiresUpdate(kPirate));
    // Writes the stored service version by hand: 3 against the installed 1 asks for an update.
    Prefs::prefs()->setValue("arcadepkg.serverusn.character.Tiny.pirate.v1", 3);
    EXPECT_TRUE(PackageManager::packageRequiresUpdate(kPirate));

    // Ids that hold a slash or are just ".." are turned away before any request, so both counts
    // below stay at one.
    packages->fetchPackageVersion("../x");
    packages->syncPackage("a/b");
    packages->syncPackage("..");
    server.settle();
    EXPECT_EQ(server.requests("/app/getpackageversion").size(), 1u);
    EXPECT_EQ(requestedPackages().size(), 1u);
}

/// The service answers every package with an empty archive.
struct EmptyPackagesTest : ContentTest {
    // The reply counts as a success but has no bytes, so the refusal has to come from the check of
    // the archive and not from a failed request.
    EmptyPackagesTest()
        : ContentTest(
              {.overrides = {{service::Method::Get, "/app/getpackage", [](const service::Request&, service::Store&) {
                                  return service::Reply::bytes("", service::Reply::kZip);
                              }}}}) {}
};

TEST_F(EmptyPackagesTest, AnEmptyArchiveInstallsNothing) {
    PackageManager* packages = PackageManager::create();
    packages->setListener(this);
    packages->syncPackageWithProgress(std::string(kPirate));
    // The background download must refuse the empty archive too, yet it reports nothing:
    // `received` holds only the pirate entry.
    packages->syncPackage("characterPreviews.v1");
    server.settle();
    EXPECT_THAT(received, ElementsAre(std::pair{std::string(kPirate), 2}));
    EXPECT_FALSE(packages->packageInstalled(kPirate));
    EXPECT_FALSE(packages->packageInstalled("characterPreviews.v1"));
}

}
}
