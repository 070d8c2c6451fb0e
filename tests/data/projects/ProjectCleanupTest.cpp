/*
 * Checks the operations that delete or re-mark projects in bulk: the media clean-up, signing out,
 * the asset upgrade, the clearing of marks and caches, and the migration at sign-in. The tests
 * share one pattern: build folders from file trees, run the operation, then compare the folders
 * with what should be left. What they guard is the user's unsent work and files outside the
 * project. The migration tests also depend on shared state in Prefs and in the database, so the
 * order of signing in, remembering the auth state and migrating decides their outcome.
 */
#include <filesystem>
#include <functional>

#include "data/projects/store/ProjectMigrator.h"
#include "data/storage/DbGuard.h"
#include "data/storage/DbRescue.h"
#include "data/storage/Prefs.h"
#include "tests/data/projects/StoreTest.h"
#include "util/JsonUtils.h"

namespace test {
namespace {

using namespace data;
using testing::ElementsAre;
using testing::Key;
using ProjectCleanupTest = StoreTest;
using ProjectMigratorTest = StoreTest;

// The documents name four files directly in commit/ and, from level 2, deep/meow.mp3. That leaves
// commit/unused.png and commit/deep/unused.png as the two that nothing names. The 3 and the null
// in the lists must be skipped without making the document count as damaged. level/0 has a
// screenshot and no document, which does not stop the clean-up.
const FileTree kWithMedia{
    {"index.json", R"({"project":{"background":{"backgrounds":[{"img":"sky.png"},3],"sounds":[{"sound":"song.mp3"}]},
                       "sprites":[null,{"costumes":[{"img":"cat.png"}]}]},
                       "notes":[{"comment":"Hello","audio":"hello.mp3"}]})"},
    {"level/0/screenshot.png", "x"},
    {"level/2/index.json", R"({"sprites":[{"sounds":[{"sound":"deep/meow.mp3"}]}]})"},
    {"assets/unused.png", "x"},
    {"commit/cat.png", "x"},
    {"commit/deep/meow.mp3", "x"},
    {"commit/deep/unused.png", "x"},
    {"commit/hello.mp3", "x"},
    {"commit/sky.png", "x"},
    {"commit/song.mp3", "x"},
    {"commit/unused.png", "x"},
};

/// The state files' contents, so that a whole folder is checked in one line.
std::string stateOf(const ProjectItem* project) {
    // Indexing adds an empty entry for a file that is not there, so a missing file and an empty
    // one look alike. A folder with just a remote.txt of 7 gives two blanks and "7". The additions
    // go into this copy and not into the folder.
    FileTree files = filesOf(project);
    return files["auth.txt"] + ' ' + files["syncing.txt"] + ' ' + files["remote.txt"];
}

void migrate(std::string_view reply) {
    util::JsonDocument document;
    // A failed ASSERT returns from this helper alone, so after a reply that does not parse the
    // calling test goes on without a migration.
    ASSERT_TRUE(util::JsonUtils::readFromString(document, reply));
    ProjectMigrator::migrate(document);
}

TEST_F(ProjectCleanupTest, DeletesOnlyNewMediaThatNoDocumentNames) {
    const ProjectItem* project = makeProject("a", "", kWithMedia);
    // Everything but the two erased files must survive, including assets/unused.png: it is unnamed
    // as well, but lies outside commit/.
    FileTree expected = filesOf(project);
    expected.erase("commit/unused.png");
    expected.erase("commit/deep/unused.png");
    ProjectItem::cleanProjectAssets(project->getDirWithoutSlash());
    EXPECT_EQ(filesOf(project), expected);
}

TEST_F(ProjectCleanupTest, DeletesNoMediaWhenADocumentIsDamaged) {
    for (const char* document : {"index.json", "level/2/index.json"}) {
        // An empty file, one cut off in the middle, and one that is whole JSON but an array where
        // an object belongs. In all three the names of used media cannot be known, so even the two
        // unused files have to stay.
        for (const char* damage : {"", "{\"sprites\":[", "[]"}) {
            FileTree files = kWithMedia;
            files[document] = damage;
            const ProjectItem* project = makeProject("a", "", files);
            const FileTree before = filesOf(project);
            ProjectItem::cleanProjectAssets(project->getDirWithSingleSlash());
            EXPECT_EQ(filesOf(project), before) << document << ' ' << damage;
        }
    }
}

/// Each way of leading the clean-up out of the project, or of hiding what a level uses, with the media of a project
/// that it must leave alone: the project's own and those outside.
TEST_F(ProjectCleanupTest, DeletesNoMediaThatAreNotProvenUnused) {
    namespace fs = std::filesystem;
    const TempFolder outside;
    // Ends in a slash because names are appended to it directly.
    const std::string elsewhere = outside.path("elsewhere/");
    const auto linkTo = [](const std::string& target, const std::string& link) {
        // A link cannot be made where something already exists. If the path is itself a link,
        // remove_all() removes the link and not what it leads to.
        fs::remove_all(link);
        fs::create_directories(fs::path(link).parent_path());
        fs::create_directory_symlink(target, link);
    };
    // Lists three levels, while the tree has the folders level/0 and level/2. One level's media
    // are therefore unknown.
    const std::string listsThreeLevels =
        R"({"project":{"levels":[{"name":"1"},{"name":"2"},{"name":"3"}],"sprites":[{"costumes":[{"img":"cat.png"}]}]}})";
    // A case can act at two moments: change edits the file tree before the folder is written, and
    // afterwards works on the finished folder, whose path it gets with a trailing slash. Either
    // may be empty, which is why both are tested before they are called.
    const struct {
        const char* what;
        std::function<void(FileTree&)> change;
        std::function<void(const std::string&)> afterwards;
        // False where the project's own unused media may still go, so that just the outside tree
        // is compared.
        bool keepsAllOfItsOwn = true;
    } cases[] = {
        {"commit/ leads elsewhere",
         {},
         [&](const std::string& dir) {
             // Moved first and linked second. The other way round, linkTo() would clear the path
             // and delete the media it is meant to lead to.
             fs::rename(dir + "commit", elsewhere + "commit");
             linkTo(elsewhere + "commit", dir + "commit");
         }},
        {"a folder in commit/ leads elsewhere",
         {},
         [&](const std::string& dir) {
             // Here commit/ itself is a real folder, so its own unused.png may be deleted, but
             // nothing behind the link.
             fs::rename(dir + "commit/deep", elsewhere + "deep");
             linkTo(elsewhere + "deep", dir + "commit/deep");
         },
         false},
        {"a level's document is missing", [](FileTree& files) { files.erase("level/2/index.json"); }, {}},
        {"a level's folder leads elsewhere",
         {},
         [&](const std::string& dir) {
             fs::rename(dir + "level/2", elsewhere + "2");
             linkTo(elsewhere + "2", dir + "level/2");
         }},
        {"a listed level has no folder", [&](FileTree& files) { files["index.json"] = listsThreeLevels; }, {}},
        {"the project's folder leads elsewhere",
         {},
         [&](const std::string& dir) {
             // dir ends in a slash, so parent_path() gives the project's folder itself without the
             // slash, not the folder above it.
             fs::rename(fs::path(dir).parent_path(), elsewhere + "project");
             linkTo(elsewhere + "project", fs::path(dir).parent_path());
         }},
    };
    for (const auto& c : cases) {
        // Emptied for each case, since the cases move folders to fixed names in here.
        fs::remove_all(elsewhere);
        fs::create_directories(elsewhere);
        FileTree files = kWithMedia;
        // Keeps the folder level/2 in being in the case that drops its document. Without a second
        // file there would be no folder, and so no level whose document is missing.
        files["level/2/screenshot.png"] = "x";
        if (c.change) c.change(files);
        const ProjectItem* project = makeProject("a", "", files);
        const std::string dir = project->getDirWithSingleSlash();
        if (c.afterwards) c.afterwards(dir);
        // Taken after the links are made, so that media already moved outside are part of what
        // must not change.
        const FileTree before = readTree(outside.path()), mine = filesOf(project);
        ProjectItem::cleanProjectAssets(project->getDirWithoutSlash());
        EXPECT_EQ(readTree(outside.path()), before) << c.what;
        if (c.keepsAllOfItsOwn) {
            EXPECT_EQ(filesOf(project), mine) << c.what;
        }
        // Without the trailing slash the path names the link itself, so in the last case the link
        // goes and the next round can make a real folder there.
        fs::remove_all(fs::path(dir).parent_path());
    }
}

// Both rounds keep anonymous, which is not the account's, and untouched, which has no remote.txt.
// Both delete stale and synced, which the service has. The choice decides about waiting and
// edited.
TEST_F(ProjectCleanupTest, SigningOutDeletesTheAccountsProjectsAndUnsentWorkOnlyWhenTheUserChoseTo) {
    for (const auto unsent : {ProjectItem::UnsentWork::Keep, ProjectItem::UnsentWork::Discard}) {
        makeProject("anonymous", "", {{"auth.txt", "ANON"}, {"remote.txt", "1"}});
        makeProject("stale", "", {{"auth.txt", "AUTH"}, {"remote.txt", "1"}, {"syncing.txt", "DRCV"}});
        makeProject("synced", "", {{"auth.txt", "AUTH"}, {"remote.txt", "1"}});
        makeProject("untouched", "", {{"auth.txt", "AUTH"}});
        makeProject("waiting", "", {{"auth.txt", "AUTH"}, {"remote.txt", "1"}, {"syncing.txt", "DSND"}});
        // A save on a full disk that wrote the document and none of the marks after it.
        makeProject("edited", "", {{"auth.txt", "AUTH"}, {"remote.txt", "1"}});
        // Recorded as in step and then overwritten, so the document no longer fits the record.
        // That difference is the one sign of the unsent edit, since there is no syncing.txt.
        ASSERT_TRUE(ProjectItem::recordInStep(ProjectItem::getUserProjectParentDir() + "edited", 7));
        ASSERT_TRUE(runtime::Utils::write(ProjectItem::getUserProjectParentDir() + "edited/index.json",
                                          projectDocument("Changed")));
        ProjectItem::deleteProjectsOnLogoutStatic(unsent);
        if (unsent == ProjectItem::UnsentWork::Keep) {
            EXPECT_THAT(ProjectItem::getProjectIdsStatic(), ElementsAre("anonymous", "edited", "untouched", "waiting"));
        } else {
            EXPECT_THAT(ProjectItem::getProjectIdsStatic(), ElementsAre("anonymous", "untouched"));
        }
        // The second round has to start without the projects that the first one kept.
        std::filesystem::remove_all(ProjectItem::getUserProjectParentDir());
    }
}

TEST_F(ProjectCleanupTest, TheAssetUpgradeDeletesOnlyWhatTheServiceHasAndLocksNothing) {
    // Has a remote.txt, but DSND says that the service lacks the latest change. The upgrade may
    // delete stale and synced, whose content can be fetched again.
    const ProjectItem* changed = makeProject("changed", "", {{"remote.txt", "1"}, {"syncing.txt", "DSND"}});
    makeProject("local");
    makeProject("sending", "", {{"remote.txt", "1"}, {"syncing.txt", "SEND"}});
    makeProject("stale", "", {{"remote.txt", "1"}, {"syncing.txt", "DRCV"}});
    makeProject("synced", "", {{"remote.txt", "1"}});
    // Changed here after a clock had it marked to be pulled.
    const ProjectItem* edited =
        makeProject("edited", "", {{"remote.txt", "1"}, {"syncing.txt", "DRCV"}, {"local.txt", "5"}});
    ProjectItem::deleteProjectsForAssetDownloadUpgradeStaticAndMarkUlDl();
    // local stays because it has no remote.txt, sending because its upload is unfinished, and
    // edited because its local.txt outweighs the DRCV mark.
    EXPECT_THAT(ProjectItem::getProjectIdsStatic(), ElementsAre("changed", "edited", "local", "sending"));
    // Nothing has to go up and come down again before it opens, which offline it could not.
    for (const ProjectItem* project : {changed, edited})
        EXPECT_THAT(filesOf(project), testing::Not(testing::Contains(Key("uldl.txt"))));
}

TEST_F(ProjectCleanupTest, ClearingSyncMarksNeverForgetsUnsentWork) {
    // The last three were changed here ("local.txt") and never sent, whatever a clock had made of them; the last one
    // is in step as far as the folder tells.
    const auto statesAfter = [](void (*clear)()) {
        const std::string parent = ProjectItem::getUserProjectParentDir();
        // Each string is both the folder's name and its recipe: the first four letters go into
        // syncing.txt and a plus adds local.txt. "DRCV+" is thus a folder marked for pulling that
        // was changed here, and "+" has local.txt and no sync mark.
        const std::vector<std::string> states{"DSND", "SEND", "DRCV", "RECV", "DRCV+", "RECV+", "+"};
        for (const std::string& state : states) {
            FileTree files;
            if (state != "+") files.emplace("syncing.txt", state.substr(0, 4));
            if (state.ends_with('+')) files.emplace("local.txt", "5");
            makeProjectFolder(parent + state, files);
        }
        clear();
        std::vector<std::string> after;
        // A folder whose mark was removed reads as an empty string.
        for (const std::string& state : states) after.push_back(readTree(parent + state + '/')["syncing.txt"]);
        return after;
    };
    // Transfers under way go back to waiting, SEND to DSND and RECV to DRCV. With a local.txt the
    // two pull states become DSND, so that the change is sent and not overwritten.
    EXPECT_THAT(statesAfter(ProjectItem::removeFlagsStatic),
                ElementsAre("DSND", "DSND", "DRCV", "DRCV", "DSND", "DSND", ""));
    // This one leaves SEND as it is and drops the pull marks altogether, but it treats the folders
    // with a local.txt in the same way.
    EXPECT_THAT(statesAfter(ProjectItem::removeSyncNoScreenshotStatic),
                ElementsAre("DSND", "SEND", "", "", "DSND", "DSND", ""));
}

TEST_F(ProjectCleanupTest, ClearingTheCachesEmptiesOnlyTheCommunityCachesAndWhatTheServiceHas) {
    const std::string projects = ProjectItem::getUserProjectParentDir();
    makeProject("a", "", {{"remote.txt", "1"}, {"syncing.txt", "DRCV"}});
    makeProject("b", "", {{"remote.txt", "1"}});
    // Marks b as in step with the service, so it can be fetched again and may go, as may a, which
    // was only waiting to be pulled.
    ASSERT_TRUE(ProjectItem::recordInStep(projects + "b", 2));
    const ProjectItem* sending = makeProject("c", "", {{"remote.txt", "1"}, {"syncing.txt", "SEND"}});
    FileTree unsent = filesOf(sending);
    unsent["syncing.txt"] = "DSND";  // the upload was cancelled, and is still to be made
    runtime::Utils::write(projects + "stats.json", "{}");
    for (const char* path : {"published/p", "explore/e", "private/q", "bestofvexlor/b", "publishedbyuser/u"})
        makeCachedProject(path);
    const ProjectItem* kept = makeCachedProject("templates/00");
    ProjectItem::clearProjectCachesStatic();

    // Just c is left, the one with an upload that had not finished.
    EXPECT_THAT(ProjectItem::getProjectIdsStatic(), ElementsAre("c"));
    EXPECT_EQ(filesOf(sending), unsent);
    EXPECT_FALSE(runtime::Utils::fileExists(projects + "stats.json"));
    for (const char* cache : {"published", "explore", "private", "bestofvexlor", "publishedbyuser"})
        EXPECT_FALSE(runtime::Utils::dirExists(CppUtil::getAppSupportDir() + cache)) << cache;
    // The templates lie beside the community caches but are not one of them, so the project has to
    // be intact.
    EXPECT_TRUE(kept->isProbablyValid(kept->getDirWithSingleSlash()));
}

TEST_F(ProjectMigratorTest, ASignInAdoptsOnlyTheListedProjects) {
    // Called before signIn(), so the migrator remembers a user who was signed out at the start.
    // Projects that the service does not list then become anonymous and not the account's.
    ProjectMigrator::rememberAuthStateOnAppStart(Prefs::prefs());
    const ProjectItem* listed = makeProject("listed");
    const ProjectItem* ahead = makeProject("ahead", "", {{"remote.txt", "100"}, {"auth.txt", "ANON"}});
    const ProjectItem* local = makeProject("local", "", {{"remote.txt", "7"}});
    signIn();

    // A reply without a list proves nothing about which projects the account has, so it neither
    // changes a folder nor counts as the migration.
    migrate(R"({"result":true})");
    EXPECT_FALSE(ProjectMigrator::projectsMigrated());
    EXPECT_EQ(stateOf(local), "  7");

    // listed appears twice and the first entry counts, so its time is 50 and not 60. The 4 is no
    // project and is skipped.
    migrate(R"({"list":[{"id":"listed","modified":50},{"id":"ahead","modified":90},{"id":"listed","modified":60},4]})");
    EXPECT_TRUE(ProjectMigrator::projectsMigrated());
    EXPECT_EQ(stateOf(listed), "AUTH  50");
    // The folder had 100 where the service has 90. The service's time goes into remote.txt and the
    // higher one is kept in local.txt, so the newer work here is not lost. The owner that was
    // already set stays.
    EXPECT_EQ(stateOf(ahead), "ANON  90");
    EXPECT_EQ(filesOf(ahead)["local.txt"], "100");
    // Not in the list, so its remote.txt is dropped and it is marked to be sent, with a local.txt
    // to show that it is unsent work.
    EXPECT_EQ(stateOf(local), "ANON DSND ");
    EXPECT_THAT(filesOf(local), testing::Contains(Key("local.txt")));

    // Once migrated, a further list changes nothing. Run again, this empty one would treat listed
    // as unknown to the service and drop its 50.
    migrate(R"({"list":[]})");
    EXPECT_EQ(stateOf(listed), "AUTH  50");
}

TEST_F(ProjectMigratorTest, AUserWhoWasSignedInAtTheStartOwnsEverything) {
    // Signed in before the state is remembered, the reverse of the test above. The unlisted
    // project therefore becomes AUTH and not ANON.
    signIn();
    ProjectMigrator::rememberAuthStateOnAppStart(Prefs::prefs());
    const ProjectItem* local = makeProject("local");
    migrate(R"({"list":[]})");
    EXPECT_EQ(stateOf(local), "AUTH DSND ");
}

TEST_F(ProjectMigratorTest, ADatabaseMadeAnewRunsItAgainOnlyWhereAFolderLacksItsOwner) {
    // As a start that rebuilt a damaged database leaves it: the file version is gone with the rest.
    const auto rebuilt = [] {
        // One row in the rebuilds table stands for one rebuild of the database.
        const DbGuard db;
        db->run(
            fmt::format("create table if not exists {}(id integer primary key,at integer)", DbRescue::kRebuildsTable));
        db->run(fmt::format("insert into {}(at) values(100)", DbRescue::kRebuildsTable));
    };
    rebuilt();
    const ProjectItem* owned = makeProject("owned", "", {{"remote.txt", "7"}, {"auth.txt", "AUTH"}});
    signIn();
    ProjectMigrator::rememberAuthStateOnAppStart(Prefs::prefs());
    // The file version is gone, but the folder has its owner, which is enough to count as
    // migrated. The empty list that follows would otherwise take the 7 away and mark the project
    // to be sent.
    EXPECT_TRUE(ProjectMigrator::projectsMigrated());
    migrate(R"({"list":[]})");
    EXPECT_EQ(stateOf(owned), "AUTH  7");

    // A folder that never had its state files says that the migration has yet to run.
    ProjectMigrator::debugSetProjectFileVersion(0);
    // Has no auth.txt, unlike owned beside it. One such folder is enough for the migration to run
    // again.
    const ProjectItem* old = makeProject("old");
    ProjectMigrator::rememberAuthStateOnAppStart(Prefs::prefs());
    EXPECT_FALSE(ProjectMigrator::projectsMigrated());
    migrate(R"({"list":[]})");
    EXPECT_EQ(stateOf(old), "AUTH DSND ");
}

TEST_F(ProjectMigratorTest, AMarkLostFromADatabaseThatReadsWholeRunsItNotOverFoldersThatHaveTheirOwners) {
    const ProjectItem* owned = makeProject("owned", "", {{"remote.txt", "7"}, {"auth.txt", "AUTH"}});
    ProjectMigrator::debugSetProjectFileVersion(1);
    {
        // The block ends the guard's life before sync() reads the database again.
        const DbGuard db;
        ASSERT_TRUE(db->run("delete from prefs where name='myprojects.file_version'"));
    }
    // Prefs answers from memory, so the deleted row is not noticed until this call. The assert
    // after it confirms that the mark is really lost before the folders are consulted.
    ASSERT_TRUE(Prefs::prefs()->sync());
    ASSERT_FALSE(ProjectMigrator::projectsMigrated());
    signIn();
    ProjectMigrator::rememberAuthStateOnAppStart(Prefs::prefs());
    EXPECT_TRUE(ProjectMigrator::projectsMigrated());
    migrate(R"({"list":[]})");
    EXPECT_EQ(stateOf(owned), "AUTH  7");
}

TEST_F(ProjectMigratorTest, ADatabaseThatIsGoneRunsItNotOverFoldersThatHaveTheirOwners) {
    const ProjectItem* owned = makeProject("owned", "", {{"remote.txt", "7"}, {"auth.txt", "AUTH"}});
    {
        const DbGuard db;
        // The whole table goes, not just one row, and the sync() below still has to succeed.
        ASSERT_TRUE(db->run("drop table prefs"));
    }
    ASSERT_TRUE(Prefs::prefs()->sync());
    signIn();
    ProjectMigrator::rememberAuthStateOnAppStart(Prefs::prefs());
    // As with the lost row, the auth.txt in owned shows that the migration has run.
    EXPECT_TRUE(ProjectMigrator::projectsMigrated());
    migrate(R"({"list":[]})");
    EXPECT_EQ(stateOf(owned), "AUTH  7");

    // A true first start has no folders to go by, and the first list migrates what was made since.
    ProjectMigrator::debugSetProjectFileVersion(0);
    // The folder owned would still count as proof of an earlier migration, so it has to go before
    // a first start can be tried.
    runtime::Utils::removeDir(ProjectItem::getUserProjectParentDir(), false);
    ProjectMigrator::rememberAuthStateOnAppStart(Prefs::prefs());
    EXPECT_FALSE(ProjectMigrator::projectsMigrated());
}

}
}
