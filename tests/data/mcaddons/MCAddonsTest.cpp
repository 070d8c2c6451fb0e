// The add-on records and the folders that the lists are kept in.

#include <gmock/gmock.h>

#include "data/AppFeatureFlags.h"
#include "data/mcaddons/MCAddonFiles.h"
#include "data/mcaddons/MCAddons.h"
#include "data/mcaddons/MinecraftFileManager.h"
#include "engine/core/FileUtils.h"
#include "platform/CppUtil.h"
#include "platform/MinecraftFolder.h"
#include "tests/engine/support/TempFolder.h"
#include "util/JsonUtils.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"

namespace test {
namespace {

using namespace data;

class MCAddonsTest : public testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so folders and state files written by one
    // test are not found by the next.
    MCAddonsTest() { engine::FileUtils::sharedInstance()->setWritablePath(folder.path()); }

    // Takes the same way as real data, through the parser and deserialize, so a field left out of
    // the JSON shows the record's default.
    static engine::Ref<MyMCAddon> addon(std::string_view json) {
        util::JsonDocument document;
        util::JsonUtils::readFromString(document, json);
        engine::Ref<MyMCAddon> addon = MyMCAddon::create();
        addon->deserialize(document);
        return addon;
    }

    TempFolder folder;
};

TEST_F(MCAddonsTest, OnlyPlainNamesAreAddonIds) {
    // An id becomes a folder name, so separators of both kinds and the two dot names are refused.
    // Dots within a longer name are fine, as "..a" below shows.
    for (const std::string_view id : {"", ".", "..", "a/b", "..\\x", "a\\b", "/abs"}) {
        EXPECT_FALSE(isSafeAddonId(id)) << id;
    }
    // The length is given because a plain literal would end at the zero byte and leave "a", which
    // is a valid id.
    EXPECT_FALSE(isSafeAddonId(std::string_view("a\0b", 3)));
    for (const std::string_view id : {"a", "my1-zombie", "x.y", "a b", "..a"}) EXPECT_TRUE(isSafeAddonId(id)) << id;
}

TEST_F(MCAddonsTest, EachListKeepsItsOwnFolder) {
    const std::string support = CppUtil::getAppSupportDir();
    struct Case {
        std::function<void(MCAddonCategory&)> setUp;
        bool published;
        std::string dir;
    };
    // The folder is put together from the category's settings. Published, "featured" and filter 0
    // give "m/p/", "f", "-skin" and then the category's own id; filter -1 adds no suffix. A user's
    // list and a search leave the category's id out. A user id that is no plain name is dropped,
    // so ".." ends in "mpu/" itself. Search text is lowered, with blanks and punctuation turned
    // into underscores.
    const std::vector<Case> cases{
        {[](MCAddonCategory&) {}, false, "m/explore/tutorials/"},
        {[](MCAddonCategory& c) { c.setCommunityCategory("featured"), c.setMinecraftFilterCategory({0}); }, true,
         "m/p/f-skin/tutorials/"},
        {[](MCAddonCategory& c) { c.setCommunityCategory("featured"), c.setMinecraftFilterCategory({-1}); }, true,
         "m/p/f/tutorials/"},
        {[](MCAddonCategory& c) { c.setCommunityCategory("recent"), c.setMinecraftFilterCategory({3}); }, true,
         "m/p/r-mob/tutorials/"},
        {[](MCAddonCategory&) {}, true, "m/p/tutorials/"},
        {[](MCAddonCategory& c) { c.setUserMCAddonId("abc"); }, true, "mpu/abc/"},
        {[](MCAddonCategory& c) { c.setUserMCAddonId(".."); }, true, "mpu/"},
        {[](MCAddonCategory& c) { c.setIsCommunitySearch(true); }, true, "mccs/q/VXLR_EMPTY_QUERY/"},
        {[](MCAddonCategory& c) { c.setIsCommunitySearch(true), c.setSearchQuery("Big Pigs?"); }, true,
         "mccs/q/big_pigs_/"},
        {[](MCAddonCategory& c) { c.setIsCommunitySearch(true), c.setIsSearchSuggestion(true); }, true, "mccs/ss/"},
    };
    for (const Case& each : cases) {
        const engine::Ref<MCAddonCategory> category = MCAddonCategory::create("tutorials", "Tutorials", each.published);
        each.setUp(*category);
        EXPECT_EQ(category->getDir(), support + each.dir);
        // Callers write into the folder right away, so it must exist once getDir has returned it.
        EXPECT_TRUE(runtime::Utils::dirExists(support + each.dir)) << each.dir;
    }
    // With no id of its own, the list lies directly in the root folder.
    const engine::Ref<MCAddonCategory> bare = MCAddonCategory::create("", "", false);
    EXPECT_EQ(bare->getDir(), bare->getRootDir());
    // An unknown filter changes nothing.
    const engine::Ref<MCAddonCategory> skins = MCAddonCategory::create("", "", true);
    skins->setMinecraftFilterCategory({0});
    skins->setMinecraftFilterCategory({7});
    EXPECT_EQ(skins->getResourceType(), "resource:skin");
}

TEST_F(MCAddonsTest, TheUsersAddonReadsItsKindAndSignIn) {
    // The 3 among the reasons is no string and is skipped, without losing the reasons around it.
    const auto skin = addon(R"({"id":"a","mcFileType":"skin","rejectionReasons":["rude",3,"copied"]})");
    EXPECT_EQ(skin->getFileKind(), MyMCAddon::FileKind::Skin);
    EXPECT_FALSE(skin->isAnonymous());
    EXPECT_THAT(skin->getDeclinedReasons(), testing::ElementsAre("rude", "copied"));
    // The kind is compared by exact case, so "Skin" is not a skin.
    EXPECT_EQ(addon(R"({"mcFileType":"Skin"})")->getFileKind(), MyMCAddon::FileKind::Other);
    EXPECT_EQ(addon(R"({"mcFileType":"addon"})")->getFileKind(), MyMCAddon::FileKind::Addon);
    EXPECT_TRUE(addon(R"({"authState":"anon"})")->isAnonymous());

    // What is no object leaves the record as it was.
    const auto kept = addon(R"({"id":"b","name":"Kept"})");
    util::JsonDocument array;
    util::JsonUtils::readFromString(array, "[1]");
    kept->deserialize(array);
    EXPECT_EQ(kept->getName(), "Kept");
}

TEST_F(MCAddonsTest, StateFilesSayWhatTheAddonWaitsFor) {
    // A modification time of 0 means there is nothing newer to fetch. With the folder made but no
    // state file in it, the add-on counts as being received.
    const auto fresh = addon(R"({"id":"a1","modified":0})");
    runtime::Utils::makeDirs(fresh->getDir());
    EXPECT_FALSE(fresh->requiresDownload());
    EXPECT_EQ(fresh->getSyncState(), MCAddonSyncState::Receiving);

    // The same id as above, so both records share one folder and its state files. Time 500 is
    // newer than anything recorded there, until remote.txt notes that very time.
    const auto newer = addon(R"({"id":"a1","modified":500})");
    EXPECT_TRUE(newer->requiresDownload());
    newer->writeRemoteState({true, 500});
    EXPECT_EQ(runtime::Utils::readFile(newer->getDir() + "remote.txt"), "500");
    EXPECT_EQ(newer->readRemoteState(), MCAddonRemoteState(true, 500));
    EXPECT_FALSE(newer->requiresDownload());
    // Writing the default state must read back as the default, not as the 500 from before.
    newer->writeRemoteState({});
    EXPECT_EQ(newer->readRemoteState(), MCAddonRemoteState());

    newer->writeSyncState(MCAddonSyncState::Sending);
    EXPECT_EQ(runtime::Utils::readFile(newer->getDir() + "syncing.txt"), "SEND");
    EXPECT_EQ(newer->readSyncState(), MCAddonSyncState::Sending);
    // The file's text has to match exactly; even a trailing line break makes the state None.
    runtime::Utils::write(newer->getDir() + "syncing.txt", "SEND\n");
    EXPECT_EQ(newer->readSyncState(), MCAddonSyncState::None);
    // None is stored as the absence of the file, so writing it deletes syncing.txt.
    newer->writeSyncState(MCAddonSyncState::None);
    EXPECT_FALSE(runtime::Utils::fileExists(newer->getDir() + "syncing.txt"));

    // No id that leads out of the add-ons' folder gets a state file.
    const auto escaping = addon(R"({"id":"..","modified":5})");
    EXPECT_EQ(escaping->getDir(), "");
    escaping->writeSyncState(MCAddonSyncState::Sending);
    EXPECT_FALSE(runtime::Utils::fileExists(CppUtil::getUserDataDir() + "syncing.txt"));
}

TEST_F(MCAddonsTest, TheNewestComesFirstAndEqualTimesByNameDescending) {
    std::vector<engine::Ref<MyMCAddon>> addons{
        addon(R"({"name":"a","modified":5})"), addon(R"({"name":"b","modified":5})"),
        addon(R"({"name":"ab","modified":5})"), addon(R"({"name":"z","modified":1})"),
        addon(R"({"name":"c","modified":9})")};
    // The comparison goes by time first and then by name, both descending: "c" with 9, then "b",
    // "ab" and "a" with 5, then "z" with 1. Sorting needs a strict order, so isMoreRecent may not
    // return true for two equal records.
    std::ranges::sort(addons, [](const auto& a, const auto& b) { return MyMCAddon::isMoreRecent(a, b); });
    std::vector<std::string> names;
    for (const auto& each : addons) names.push_back(each->getName());
    EXPECT_THAT(names, testing::ElementsAre("c", "b", "ab", "a", "z"));
}

TEST_F(MCAddonsTest, TemplatesFindTheirKindsPictures) {
    // The resource type chooses the picture's folder, here "mcaddons/mobs/". A type that isn't
    // known leaves the file name bare, as with "other" below. The privilege "signin" denies access
    // in this test, where nobody has signed in.
    const engine::Ref<MCAddon> mob = MCAddon::create("Zombie", "z1", "zombie.png", "resource:mob", "signin");
    EXPECT_EQ(mob->getImagePath(), "mcaddons/mobs/zombie.png");
    EXPECT_EQ(mob->getPrivilegeName(), "Zombie");
    EXPECT_FALSE(mob->canAccess());
    EXPECT_EQ(MCAddon::create("X", "x", "x.png", "other", "ok")->getImagePath(), "x.png");
    EXPECT_EQ(MCAddonInstaller::getTypeAsApiURLParam(), "share");
    EXPECT_EQ(MCAddonInstaller::getTypeAsURLParam(), "share");
}

// Stands in for the device's folder and records what reaches it. Installing reports progress and
// completion before it returns, while a request for permission is only stored, so a test decides
// when the answer comes, and can give it more than once.
class FakeMinecraftFolder : public platform::MinecraftFolder {
public:
    bool hasPermissions() const override { return granted; }
    void requestPermissions(std::function<void(Outcome)> done) override { pending = std::move(done); }
    void installContent(const std::string& path, std::function<void(const std::string&)> progress,
                        std::function<void()> done) override {
        installed.push_back(path);
        progress("copying");
        done();
    }
    void deleteVexlorContent() override { ++deletions; }

    bool granted = false;
    std::function<void(Outcome)> pending;
    std::vector<std::string> installed;
    int deletions = 0;
};

// Writes every callback into one list, so that the order of reports can be checked along with
// their content. An error code appears as its number.
struct FolderReports : MinecraftFileManagerListener {
    void onRequestPermissionsSuccess() override { heard.push_back("granted"); }
    void onRequestPermissionsCancelled() override { heard.push_back("cancelled"); }
    void onRequestPermissionsFailed(MinecraftFileManagerErrorCode code) override {
        heard.push_back("failed " + std::to_string(static_cast<int>(code)));
    }
    void onInstallContentProgress(const std::string& text) override { heard.push_back("progress " + text); }
    void onInstallContentCompleted() override { heard.push_back("installed"); }

    std::vector<std::string> heard;
};

TEST_F(MCAddonsTest, MinecraftsFolderIsReachedOnlyWhereAddonsAreFiles) {
    FakeMinecraftFolder fake;
    // The fake lives on the stack and is installed for the whole process, so it is taken out again
    // at the end of the test.
    platform::MinecraftFolder::install(&fake);
    FolderReports reports;
    {
        MinecraftFileManager files;
        files.setListener(&reports);
        // Granted on the device, and still the manager must say no: while the feature is switched
        // off, none of its calls may reach the folder.
        fake.granted = true;
        EXPECT_FALSE(files.hasPermissions());
        files.requestPermissions();
        files.installContent("/tmp/a.mcaddon");
        files.deleteVexlorContent();
        EXPECT_FALSE(fake.pending);
        EXPECT_TRUE(fake.installed.empty());
        EXPECT_EQ(MCAddonInstaller::getTypeAsApiURLParam(), "share");
    }

    ASSERT_TRUE(AppFeatureFlags::switchOn("appUsesFilesForMCAddons"));
    fake.granted = false;
    // With the feature on, the type also depends on the permission, and without it the add-ons
    // can't be installed at all.
    EXPECT_EQ(MCAddonInstaller::getType(), MCAddonInstaller::Unavailable);
    EXPECT_EQ(MCAddonInstaller::getTypeAsURLParam(), "unavailable");
    // The service hears only that the files go in directly; the permission is the device's business.
    EXPECT_EQ(MCAddonInstaller::getTypeAsApiURLParam(), "direct");
    fake.granted = true;
    EXPECT_EQ(MCAddonInstaller::getTypeAsURLParam(), "direct");
    {
        // The inner block ends the manager's life before the last report below.
        MinecraftFileManager files;
        files.setListener(&reports);
        EXPECT_TRUE(files.hasPermissions());
        files.installContent("/tmp/a.mcaddon");
        files.deleteVexlorContent();
        // Asked for last, so that the answer on the next line follows the finished installation in
        // the list of reports.
        files.requestPermissions();
        fake.pending(platform::MinecraftFolder::Outcome::WrongFolder);
    }
    // A report after the manager is gone reaches nobody.
    fake.pending(platform::MinecraftFolder::Outcome::Granted);
    // "failed 0" is the WrongFolder answer. No "granted" may follow it, since the manager was gone
    // by then. The single deletion counted below belongs to the second manager; the first one's
    // never got through.
    EXPECT_THAT(reports.heard, testing::ElementsAre("progress copying", "installed", "failed 0"));
    EXPECT_EQ(fake.deletions, 1);
    // The switch outlasts the test, and others expect "share" as the type, which holds only while
    // it is off.
    AppFeatureFlags::switchOff("appUsesFilesForMCAddons");
    platform::MinecraftFolder::install(nullptr);
}

TEST_F(MCAddonsTest, OnlyARefusalOrBrokenTextLeavesACachedListAlone) {
    // A list without a "result" is accepted, and so is a bare array. Only an explicit false or
    // text that doesn't parse, such as an empty answer, is turned down, so the cached list stays.
    EXPECT_TRUE(mcaddonFiles::isAcceptedList(R"({"list":[]})"));
    EXPECT_TRUE(mcaddonFiles::isAcceptedList(R"({"result":true,"list":[]})"));
    EXPECT_TRUE(mcaddonFiles::isAcceptedList("[]"));
    EXPECT_FALSE(mcaddonFiles::isAcceptedList(R"({"result":false,"list":[]})"));
    EXPECT_FALSE(mcaddonFiles::isAcceptedList(R"({"list":[)"));
    EXPECT_FALSE(mcaddonFiles::isAcceptedList(""));
}

}
}
