/*
 * Checks the app's first scene, from the work its worker does up to the moment home shows.
 * SeedingTest fills a Job and calls SeedScreen::seed directly, then looks at the files and at the
 * result fields of the job. StartUpTest shows the scene through the router and waits in real time
 * for home, with fixed answers for the connection and the region. EarlierStartTest first lays out
 * projects and preferences and damages the database. Whatever a start is to find has to be set
 * before start() is called.
 */
#include <unistd.h>

#include <filesystem>

#include "appui/home/HomeScreen.h"
#include "appui/shell/SeedScreen.h"
#include "appui/shell/UIController.h"
#include "data/content/Privileges.h"
#include "data/i18n/VexlorI18N.h"
#include "data/storage/DbGuard.h"
#include "data/storage/Prefs.h"
#include "engine/core/FileUtils.h"
#include "engine/java/StaticMethods.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionCrossFade.h"
#include "platform/CppUtil.h"
#include "platform/VexlorJavaBridge.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/util/support/FileFaults.h"
#include "util/Time.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Listing.h"

namespace appui {
namespace {

using namespace engine;
using data::Prefs;
using runtime::Utils::fileExists;

void setConnected(bool connected) {
    java::defineStatic(data::cppVexlorHelper.classPath(), "isConnected", [connected] { return connected; });
}

// Each call of the Java method gives the region held by the lambda, so a test can change it
// halfway with another call.
void setRegion(std::string region) {
    java::defineStatic(data::cppVexlorHelper.classPath(), "getDeviceRegion", [region] { return region; });
}

TEST(SeedScreen, OnlyDataOlderThanVersion13IsMigrated) {
    struct Case {
        std::string_view version;
        bool due;
    };
    // 12 and 13 are the two sides of the limit. An empty version and the word "twelve" are no
    // numbers and count as old, so data of unknown age is migrated.
    for (const Case& c : {Case{"", true}, Case{"1", true}, Case{"12", true}, Case{"twelve", true}, Case{"13", false},
                          Case{"14", false}, Case{"15", false}}) {
        // The quotes make the empty version visible in a failure message.
        EXPECT_EQ(SeedScreen::isMigrationDue(c.version), c.due) << '"' << c.version << '"';
    }
}

class SeedingTest : public test::EngineTest {
protected:
    // A job as on a first start, with the migration due; tests change single fields before they
    // seed. The archives are optional values, empty if the file is not found.
    SeedingTest() {
        job.supportDir = data::CppUtil::getAppSupportDir();
        job.seedArchive = FileUtils::sharedInstance()->find("seed.zip");
        job.templatesArchive = FileUtils::sharedInstance()->find("templates.zip");
        job.migrationDue = true;
    }

    // supportDir has to end in a slash, since the path is appended as it is.
    std::string support(std::string_view path) const { return job.supportDir + std::string(path); }

    SeedScreen::Job job;
};

TEST_F(SeedingTest, AFirstStartUnpacksTheActivitiesAndTheTemplates) {
    // Without the archives each check below would fail for the same reason, so the test stops
    // here.
    ASSERT_TRUE(job.seedArchive && job.templatesArchive);
    // Runs on the test's own thread and without the scene, so the job's fields can be read as soon
    // as it returns.
    SeedScreen::seed(job);

    EXPECT_TRUE(job.done);
    EXPECT_TRUE(job.migrated);
    EXPECT_EQ(job.progress, 30);
    EXPECT_TRUE(fileExists(support("activities/system/puzzlescreen.json")));
    EXPECT_TRUE(fileExists(support("templates/00/index.json")));
    EXPECT_TRUE(fileExists(support("template/blank/index.json")));

    // The media library, and a marker for each of the app's own characters and their previews.
    EXPECT_TRUE(fileExists(support("medialib/Ocean/index.png")));
    EXPECT_TRUE(fileExists(support("medialib/strings.json")));
    const auto presets = data::Privileges::getPresetIdentifiers();
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(presets.empty());
    for (const auto& [type, preset] : presets) {
        const std::string marker = support("pkgs/" + data::Privileges::_generatePackageName(type, preset, "v1"));
        EXPECT_TRUE(fileExists(marker)) << marker;
        // The name alone carries the information: type, preset and "v1". The file itself is empty.
        EXPECT_EQ(runtime::Utils::readFile(marker), "") << marker;
    }
    // Spelled out once, because the loop above builds its names with _generatePackageName and
    // would follow any change to them.
    EXPECT_TRUE(fileExists(support("pkgs/character.Tiny.sunny.v1")));
    EXPECT_TRUE(fileExists(support("pkgs/characterPreviews.v1")));
    EXPECT_EQ(runtime::Utils::readFile(support("pkgs/characterPreviews.v1")), "");
    EXPECT_TRUE(job.privilegesCleared) << "the granted characters are fetched again";
}

TEST_F(SeedingTest, TheTemplatesAreThoseOfTheBuildButADamagedArchiveLeavesTheOldOnes) {
    // A template that the archive does not contain. It must vanish, which shows that the folder is
    // replaced as a whole and not merged.
    ASSERT_TRUE(runtime::Utils::makeDirs(support("templates/99")));
    ASSERT_TRUE(runtime::Utils::write(support("templates/99/index.json"), "{}"));
    // The templates are renewed even when no migration is due.
    job.migrationDue = false;
    SeedScreen::seed(job);
    EXPECT_FALSE(fileExists(support("templates/99")));
    EXPECT_TRUE(fileExists(support("templates/00/index.json")));

    // A later start with an archive that breaks off keeps the templates that are there, and migrates nothing.
    const std::string damaged = folder().path("damaged.zip");
    const std::string whole = runtime::Utils::readFile(job.templatesArchive.value_or(""));
    // A zip file keeps its directory at the end, so the first half alone has lost it.
    ASSERT_TRUE(runtime::Utils::write(damaged, whole.substr(0, whole.size() / 2)));
    job.templatesArchive = damaged;
    job.migrationDue = true;
    SeedScreen::seed(job);
    // done says that the work has ended, migrated that it succeeded. A damaged archive therefore
    // does not hold up the start, but the migration stays due.
    EXPECT_TRUE(job.done);
    EXPECT_FALSE(job.migrated);
    EXPECT_TRUE(fileExists(support("templates/00/index.json")));
}

TEST_F(SeedingTest, WhatAProcessEndedInTheMiddleOfItsWorkLeftIsSweptAway) {
    // A process id above any the kernel gives, and the test's own, which is alive.
    const std::string projects = data::CppUtil::getUserDataDir() + "projects/";
    // The names have the form .unfinished-<process id>-<number>, and the process id decides
    // whether the owner is still at work.
    const std::string dead = projects + ".unfinished-99999999-1/";
    // This one is a file several folders down, so the sweep has to descend and to remove files as
    // well as folders.
    const std::string deep = projects + "a1a1a1a1a1a1a1a1a1a1a1a1/level/1/.unfinished-99999999-2";
    const std::string alive = projects + ".unfinished-" + std::to_string(getpid()) + "-1/";
    for (const std::string& dir : {dead + "a1a1a1a1a1a1a1a1a1a1a1a1/", util::parentDir(deep), alive})
        ASSERT_TRUE(runtime::Utils::makeDirs(dir));
    ASSERT_TRUE(runtime::Utils::write(dead + "a1a1a1a1a1a1a1a1a1a1a1a1/index.json", "{}"));
    ASSERT_TRUE(runtime::Utils::write(deep, "half a document"));
    // Beyond a link lies nothing of the app's.
    const test::TempFolder elsewhere;
    ASSERT_TRUE(runtime::Utils::write(elsewhere.path(".unfinished-99999999-3"), "not ours"));
    // The file behind the link has a name that would be swept anywhere below projects, so it
    // survives only if the sweep does not follow links.
    std::filesystem::create_symlink(elsewhere.path(), projects + "elsewhere");

    // The folders to sweep are part of the job; projects lies below the first of them.
    job.workDirs = {data::CppUtil::getUserDataDir(), job.supportDir};
    job.migrationDue = false;
    SeedScreen::seed(job);
    EXPECT_FALSE(runtime::Utils::dirExists(dead));
    EXPECT_FALSE(fileExists(deep));
    // Its process is the test itself, which is running and might still need the folder.
    EXPECT_TRUE(runtime::Utils::dirExists(alive));
    EXPECT_TRUE(fileExists(elsewhere.path(".unfinished-99999999-3")));
}

TEST_F(SeedingTest, TheActivitiesAreUnpackedOnceUnlessTheDataIsMigrated) {
    job.migrationDue = false;
    SeedScreen::seed(job);
    // A file that is not in the archive serves as a probe: it stays as long as the folder is left
    // alone and goes when the activities are unpacked afresh.
    ASSERT_TRUE(runtime::Utils::write(support("activities/system/mine.json"), "{}"));

    SeedScreen::seed(job);
    EXPECT_TRUE(fileExists(support("activities/system/mine.json")));

    job.migrationDue = true;
    SeedScreen::seed(job);
    EXPECT_FALSE(fileExists(support("activities/system/mine.json")));
    EXPECT_TRUE(fileExists(support("activities/system/puzzlescreen.json")));
}

/// The migration takes away the marks of the characters of another make. Once the data's version says that it ran, it
/// never runs again: so the marks must be gone for good first, or a power cut could bring them back for ever.
TEST_F(SeedingTest, TheMigrationCountsAsDoneOnlyOnceWhatItRemovedIsGoneForGood) {
    // First a run without migration, so that there is a mark for the migration to remove.
    job.migrationDue = false;
    SeedScreen::seed(job);
    const std::string old = support("pkgs/character.Tiny.sunny.v1");
    ASSERT_TRUE(fileExists(old));

    job.migrationDue = true;
    {
        test::FileFaults faults;
        // Syncs of the pkgs folder fail from here to the end of the block, where `faults` is
        // destroyed.
        faults.failSyncsOf({.path = support("pkgs")});
        SeedScreen::seed(job);
        // Shows that the seeding did try to sync that folder; otherwise the checks below would say
        // nothing about the failure.
        EXPECT_GT(faults.failed(), 0);
    }
    EXPECT_TRUE(job.done);
    EXPECT_FALSE(job.migrated) << "the next start migrates again";

    // The same job again, now with syncs that work.
    SeedScreen::seed(job);
    EXPECT_TRUE(job.migrated);
    EXPECT_FALSE(fileExists(old));
}

/// The app from its first scene, offline, with nobody signed in.
class StartUpTest : public test::OnBothDevices<> {
protected:
    // Set before a test calls start(), as the answers are needed while the app starts. A test that
    // wants another region sets it again in its body.
    StartUpTest() {
        setConnected(false);
        setRegion("US");
    }

    /// Until home shows. The worker takes real time, which the test's frames do not.
    void start() {
        // Taken before the scene is shown, so the time measured includes showing it.
        start_ = Clock::now();
        UIController::sharedInstance()->showSeed();
        frames();
        waitUntil(
            [this] {
                const auto* seeding = dynamic_cast<SeedScreen*>(Director::sharedInstance()->getRunningScene());
                // Only the first sighting counts. The scene is polled, so the time can be a little
                // late but not early.
                if (seeding && seeding->isSeeded() && !seeded_) seeded_ = Clock::now();
                if (!home()) return false;
                // Else it was done within the last frame, in which the splash moved on.
                if (!seeded_) seeded_ = Clock::now();
                return true;
            },
            "the home screen");
    }

    HomeScreen* home() const {
        // Home counts as shown from the moment it begins to fade in, so a running fade is
        // unwrapped to its incoming scene.
        Scene* running = Director::sharedInstance()->getRunningScene();
        if (auto* fade = dynamic_cast<TransitionCrossFade*>(running)) running = fade->getIncomingScene();
        return running ? dynamic_cast<HomeScreen*>(running->getChildByTag(tags::kScreenLayer)) : nullptr;
    }

    Clock::Duration start_{};
    /// When the worker was seen to be done.
    std::optional<Clock::Duration> seeded_;
};

TEST_P(StartUpTest, TheSplashStaysTwoAndAHalfSecondsAndThenHomeFollows) {
    start();
    EXPECT_GT(Clock::now() - start_, std::chrono::milliseconds(2500));
    // Home is due at the later of two moments: 2.5 seconds after the start, or when the worker is
    // done. With a worker done after 1 second it must show before 3 seconds, and with one done
    // after 4 seconds before 4.5.
    EXPECT_LT(Clock::now() - std::max(start_ + std::chrono::milliseconds(2500), seeded_.value_or(start_)),
              std::chrono::milliseconds(500));

    Prefs* prefs = Prefs::prefs();
    // Data without a version counts as old, so this start migrates it and then records 14.
    EXPECT_EQ(prefs->getValue("app.version"), "14");
    EXPECT_EQ(prefs->getAppId(), "h");
    EXPECT_TRUE(fileExists(data::CppUtil::getAppSupportDir() + "templates/00/index.json"));
    EXPECT_EQ(UIController::sharedInstance()->getCurrentSceneId(), SceneId::Invalid);
}

TEST_P(StartUpTest, DataOfVersion13StaysAtThatVersion) {
    // 13 is the lowest version that needs no migration, so the start leaves the number as it is.
    Prefs::prefs()->setValue("app.version", "13");
    start();
    EXPECT_EQ(Prefs::prefs()->getValue("app.version"), "13");
}

TEST_P(StartUpTest, TheClassOfferWaitsForTheInternetAndADayAfterTheLast) {
    setRegion("IN");
    Prefs* prefs = Prefs::prefs();
    // The phone-number tour, which comes first in that region, has been seen.
    prefs->setValue("app.has_seen_phonenum_tour", 1);
    prefs->setBoolValue("app.zdk_has_scheduled", false);
    prefs->setLongValue("app.last_viewed_zdkpopup_timestamp", 0);
    start();
    // Offline the page cannot open: the edition is chosen all the same, and the offer stays due.
    EXPECT_EQ(prefs->getAppId(), "h");
    EXPECT_EQ(prefs->getLongValue("app.last_viewed_zdkpopup_timestamp"), 0);

    const int64_t now = runtime::Utils::nowInSeconds();
    // A day is 86400 seconds and has to be exceeded: at exactly that age the offer is not due, one
    // second later it is.
    prefs->setLongValue("app.last_viewed_zdkpopup_timestamp", now - 86400);
    EXPECT_FALSE(UIController::sharedInstance()->isTimeToShowZDKClassSchedulingPopup());
    prefs->setLongValue("app.last_viewed_zdkpopup_timestamp", now - 86401);
    // The connection is still off, so this answer depends on the region and the time but not on
    // the internet.
    EXPECT_TRUE(UIController::sharedInstance()->isTimeToShowZDKClassSchedulingPopup());

    // The time stamp is still old enough; only the region has changed.
    setRegion("US");
    EXPECT_FALSE(UIController::sharedInstance()->isTimeToShowZDKClassSchedulingPopup());
}

/// The projects of an earlier start, one saved online and one with a change still to send, before a start whose
/// database lost what it knew in a way that its own check passes, or is gone.
class EarlierStartTest : public StartUpTest {
protected:
    // Lays out both projects and the preferences, runs the SQL in `damage` on the database and
    // starts the app. The mark of the clean-up is set beforehand so that the damage can hit it,
    // and after the start it must be there again in each case.
    void startOver(const std::string& damage) {
        runtime::Utils::makeDirs(synced);
        runtime::Utils::makeDirs(unsent);
        // The files in a folder tell the projects apart: remote.txt belongs to the one saved
        // online, local.txt and syncing.txt to the one with a change still to send.
        const std::vector<std::pair<std::string, std::string_view>> files{
            {synced + "index.json", "{}"}, {synced + "remote.txt", "1700000000"}, {synced + "auth.txt", "AUTH"},
            {unsent + "index.json", "{}"}, {unsent + "syncing.txt", "DSND"},      {unsent + "local.txt", "1700000400"},
            {unsent + "auth.txt", "AUTH"}};
        for (const auto& [file, text] : files) ASSERT_TRUE(runtime::Utils::write(file, text)) << file;
        Prefs* prefs = Prefs::prefs();
        prefs->setValue("user.token", "t0ken");
        prefs->setLongValue("app.install_timestamp", 1700000000);
        prefs->setBoolValue("assetsdownload.upgrade.removeprojperformed", true);
        {
            // The block ends the guard's hold on the database before the preferences are synced
            // and the app starts, as both need it.
            const data::DbGuard db;
            ASSERT_TRUE(db->run(damage));
        }
        ASSERT_TRUE(prefs->sync());
        start();
        EXPECT_TRUE(prefs->getBoolValue("assetsdownload.upgrade.removeprojperformed"));
    }

    // Has to stay above the next two members, which are built from it; members are initialized in
    // the order of their declaration.
    const std::string projects = data::CppUtil::getUserDataDir() + "projects/";
    const std::string synced = projects + "a1a1a1a1a1a1a1a1a1a1a1a1/";
    const std::string unsent = projects + "b2b2b2b2b2b2b2b2b2b2b2b2/";
};

TEST_P(EarlierStartTest, AMarkOfTheOnceOnlyCleanUpThatIsLostOrDamagedDeletesAndLocksNothing) {
    // From mild to severe: the mark alone is deleted, its value becomes a text that is no boolean,
    // all preferences are deleted, the table itself is gone. Each round writes the projects and
    // preferences anew.
    for (const std::string damage : {"delete from prefs where name='assetsdownload.upgrade.removeprojperformed'",
                                     "update prefs set value='trve' where name like 'assetsdownload.%'",
                                     "delete from prefs", "drop table prefs"}) {
        SCOPED_TRACE(damage);
        startOver(damage);
        EXPECT_TRUE(fileExists(synced + "index.json"));
        EXPECT_TRUE(fileExists(unsent + "index.json"));
        EXPECT_FALSE(fileExists(unsent + "uldl.txt"));
        // Where the preferences went, the sign-in went with them, and the child hears so.
        const bool signedOut = damage.find("name") == std::string::npos;
        EXPECT_EQ(Prefs::prefs()->getValue("user.token").empty(), signedOut);
        seconds(1);
        EXPECT_EQ(shows(VexlorI18N::get("TEXT_SIGN_IN_AGAIN")), signedOut);
        // The picture is named after the first word of the statement, "delete" or "drop", so the
        // two rounds do not share a name.
        if (signedOut) shot(damage.substr(0, damage.find(' ')));
    }
}

TEST_P(EarlierStartTest, AFirstStartRunsTheCleanUpOnce) {
    Prefs* prefs = Prefs::prefs();
    // Makes sure that nothing was stored before, as this test stands for a first start and does
    // not call startOver.
    ASSERT_TRUE(prefs->startedEmpty());
    EXPECT_FALSE(SeedScreen::startedBefore(*prefs, false, data::CppUtil::getAppSupportDir()));
    start();
    EXPECT_TRUE(prefs->getBoolValue("assetsdownload.upgrade.removeprojperformed"));
    // The same question with the same arguments now gets the other answer, because the start has
    // left its traces.
    EXPECT_TRUE(SeedScreen::startedBefore(*prefs, false, data::CppUtil::getAppSupportDir()));
    seconds(1);
    // Nobody was signed in before, so there is no lost sign-in to report.
    EXPECT_FALSE(shows(VexlorI18N::get("TEXT_SIGN_IN_AGAIN")));
}

INSTANTIATE_TEST_SUITE_P(, StartUpTest, test::kBothDevices, test::deviceName);
// A fixture derived from a parameterized one does not take over its instances, so it needs a line
// of its own.
INSTANTIATE_TEST_SUITE_P(, EarlierStartTest, test::kBothDevices, test::deviceName);

}
}
