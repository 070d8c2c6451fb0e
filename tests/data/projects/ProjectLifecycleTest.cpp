#include <csignal>
#include <filesystem>

#include "data/i18n/VexlorI18N.h"
#include "data/projects/store/ProjectLifecycle.h"
#include "engine/core/Clock.h"
#include "tests/data/projects/StoreTest.h"
#include "tests/util/support/DiskFaults.h"
#include "tests/util/support/FileFaults.h"

namespace test {
namespace {

using namespace data;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;
using testing::Not;
using ProjectLifecycleTest = StoreTest;

const std::string kBigPicture(4096, 'x');

ProjectItem* startFromBlank() {
    ProjectItem* project =
        ProjectItem::addProjectStatic(makeCachedProject("templates/00", "My Project"), CopyInto::Temporary);
    project->renameUnique();
    return project;
}

TEST_F(ProjectLifecycleTest, ANewProjectLastsOnlyIfItIsSaved) {
    ProjectItem::afterClosingProjectWithoutSaving(startFromBlank()->getDirWithSingleSlash());
    EXPECT_THAT(readTree(ProjectItem::getTempProjectParentDir()), IsEmpty());
    startFromBlank();
    ProjectItem::purgeTempProjectsStatic();
    EXPECT_THAT(readTree(ProjectItem::getTempProjectParentDir()), IsEmpty());
    EXPECT_FALSE(ProjectItem::hasProjectStatic());

    const ProjectItem* project = startFromBlank();
    const std::string dir = ProjectItem::afterSaveProjectStatic(project->getDirWithSingleSlash());
    EXPECT_THAT(project->getId(), testing::MatchesRegex("[0-9a-f]{24}"));
    EXPECT_EQ(dir, ProjectItem::getUserProjectDir(project->getId()));
    FileTree files = readTree(dir);
    EXPECT_THAT(files, ElementsAre(Key("auth.txt"), Key("index.json"), Key("local.txt"), Key("syncing.txt")));
    EXPECT_EQ(files["auth.txt"] + files["syncing.txt"], "ANONDSND");
    EXPECT_THAT(files["index.json"], HasSubstr(R"("metadata":{"derivedFrom":"00","l":)"));
    EXPECT_THAT(files["index.json"], HasSubstr("My Project 1"));

    signIn();
    EXPECT_EQ(ProjectItem::afterSaveProjectStatic(dir), "");
    EXPECT_EQ(readTree(dir)["auth.txt"], "AUTH");

    // Saved with a clock twenty years ahead, and nothing from the service to set it right: the change is the newest.
    engine::Clock::takeOver(std::chrono::seconds(2'400'000'000));
    EXPECT_EQ(ProjectItem::afterSaveProjectStatic(dir), "");
    EXPECT_EQ(readTree(dir)["local.txt"], "2400000000");
    EXPECT_EQ(ProjectItem::create({project->getId(), dir})->getModified(), 2'400'000'000);
}

TEST_F(ProjectLifecycleTest, ACopyIsUnknownToTheServiceAndOnlyAForeignOneIsReset) {
    const FileTree files{{"index.json", R"({"metadata":{"difficulty":"hard"}})"},
                         {"summary.json", R"({"difficulty":"hard","isPublished":true})"},
                         {"remote.txt", "5"},
                         {"syncing.txt", "DRCV"},
                         {"placeholder.txt", "P"},
                         {"synced.txt", std::string(40, 'a') + " 7"},
                         {"coursemodule.txt", "m"},
                         {"assets/a.png", "a"}};
    EXPECT_EQ(filesOf(ProjectItem::addProjectStatic(makeProject("own", "", files), CopyInto::MyProjects)),
              (FileTree{{"index.json", files.at("index.json")},
                        {"summary.json", R"({"difficulty":"hard","isPublished":false})"},
                        {"screenshot.png", "a picture"},
                        {"auth.txt", "ANON"},
                        {"assets/a.png", "a"}}));
    EXPECT_EQ(
        filesOf(ProjectItem::addProjectStatic(makeCachedProject("explore/games/x/", "", files), CopyInto::MyProjects)),
        (FileTree{{"index.json", R"({"metadata":{"derivedFrom":"x"}})"},
                  {"summary.json", R"({"isPublished":false})"},
                  {"auth.txt", "ANON"},
                  {"assets/a.png", "a"}}));

    // A remix of a stranger's project found by a search, in a remix list or as a remix's original names its source.
    for (const char* cache : {"cs/q/comet/x/", "rl/y/x/", "op/x/", "published/recent/x/", "publishedbyuser/y/x/"}) {
        EXPECT_EQ(filesOf(ProjectItem::addProjectStatic(makeCachedProject(cache, "", files), CopyInto::Temporary)),
                  (FileTree{{"index.json", R"({"metadata":{"derivedFrom":"x"}})"},
                            {"summary.json", R"({"isPublished":false})"},
                            {"auth.txt", "ANON"},
                            {"assets/a.png", "a"}}))
            << cache;
    }

    // The copy of a project in step with the service has never been sent itself, even while its work is the same.
    ProjectItem* synced = makeProject("synced", "Robot", {{"remote.txt", "5"}});
    ASSERT_TRUE(ProjectItem::recordInStep(synced->getDirWithSingleSlash(), 7));
    ASSERT_FALSE(ProjectItem::holdsUnsentWork(synced->getDirWithSingleSlash()));
    EXPECT_TRUE(ProjectItem::holdsUnsentWork(
        ProjectItem::addProjectStatic(synced, CopyInto::MyProjects)->getDirWithSingleSlash()));

    makeCachedProject("template/blank", "Blank");
    EXPECT_EQ(filesOf(ProjectItem::addProjectStatic(nullptr, CopyInto::MyProjects)),
              (FileTree{{"index.json", projectDocument("Blank")}}));

    // A language with a blank project of its own starts from it; the others from the English one.
    makeCachedProject("template/de/blank", "Leer");
    VexlorI18N::setLanguageHack("de");
    EXPECT_EQ(filesOf(ProjectItem::addProjectStatic(nullptr, CopyInto::MyProjects)),
              (FileTree{{"index.json", projectDocument("Leer")}}));
    VexlorI18N::setLanguageHack("ja");
    EXPECT_EQ(filesOf(ProjectItem::addProjectStatic(nullptr, CopyInto::MyProjects)),
              (FileTree{{"index.json", projectDocument("Blank")}}));
    VexlorI18N::setLanguageHack("en");
}

TEST_F(ProjectLifecycleTest, AVersionPutAsideComesBackWholeAndNothingBeyondALinkIsTouched) {
    namespace fs = std::filesystem;
    using runtime::Utils::fileExists;
    using runtime::Utils::readFile;
    const ProjectItem* project =
        makeProject("aside", "Robot",
                    {{"level/1/index.json", projectDocument("Two")}, {"commit/cat.png", "cat"}, {"local.txt", "5"}});
    const std::string dir = project->getDirWithSingleSlash();
    const std::string index = readFile(dir + "index.json");
    const std::string elsewhere = ProjectItem::getUserProjectParentDir() + "../elsewhere/";
    fs::create_directories(elsewhere);
    ASSERT_TRUE(runtime::Utils::write(elsewhere + "notes.txt", "mine"));
    fs::create_directory_symlink(elsewhere, dir + "sounds");

    const std::string kept = ProjectLifecycle::keepChosenVersion(dir);
    ASSERT_FALSE(kept.empty());
    // The save that the user did not ask for: a new document and level, a new picture, its marks.
    ASSERT_TRUE(runtime::Utils::write(dir + "index.json", projectDocument("Changed")));
    fs::remove(dir + "level/1/index.json");
    fs::create_directories(dir + "level/2");
    ASSERT_TRUE(runtime::Utils::write(dir + "level/2/index.json", projectDocument("Three")));
    ASSERT_TRUE(runtime::Utils::write(dir + "commit/dog.png", "dog"));
    ProjectItem::afterSaveProjectStatic(dir);

    ASSERT_TRUE(ProjectLifecycle::restoreChosenVersion(kept, dir));
    EXPECT_EQ(readFile(dir + "index.json"), index);
    EXPECT_EQ(readFile(dir + "level/1/index.json"), projectDocument("Two"));
    EXPECT_FALSE(fileExists(dir + "level/2"));
    EXPECT_EQ(readFile(dir + "local.txt"), "5");
    EXPECT_FALSE(fileExists(dir + "syncing.txt"));
    EXPECT_EQ(readFile(dir + "commit/cat.png"), "cat");
    EXPECT_EQ(readFile(dir + "commit/dog.png"), "dog") << "media wait for the next save's clean-up";
    EXPECT_TRUE(fs::is_symlink(dir + "sounds"));
    EXPECT_EQ(readFile(elsewhere + "notes.txt"), "mine");
    EXPECT_FALSE(fileExists(kept));

    // A new project that such a save moved among the user's projects stays, as it was made.
    const ProjectItem* fresh = startFromBlank();
    const std::string made = readFile(fresh->getDirWithSingleSlash() + "index.json");
    const std::string freshKept = ProjectLifecycle::keepChosenVersion(fresh->getDirWithSingleSlash());
    const std::string moved = ProjectItem::afterSaveProjectStatic(fresh->getDirWithSingleSlash());
    ASSERT_FALSE(moved.empty());
    ASSERT_TRUE(runtime::Utils::write(moved + "index.json", projectDocument("Changed")));
    ASSERT_TRUE(ProjectLifecycle::restoreChosenVersion(freshKept, moved));
    EXPECT_EQ(readFile(moved + "index.json"), made);
    EXPECT_FALSE(fileExists(freshKept));
}

/// The app is killed, or the disk is full, while a version put aside comes back over what a save wrote: the version
/// stays aside, and comes back whole at the next start or with the next editor.
TEST_F(ProjectLifecycleTest, AVersionThatCouldNotComeBackWholeStaysAsideAndComesBackLater) {
    // A level document as big as a picture, which the end comes in the middle of.
    const std::string big = projectDocument(kBigPicture);
    for (const bool killed : {true, false}) {
        const ProjectItem* project = makeProject(killed ? "killed" : "full", "Robot",
                                                 {{"level/1/index.json", big}, {"a.txt", "a"}, {"z.txt", "z"}});
        const std::string dir = project->getDirWithSingleSlash();
        const FileTree before = readTree(dir);
        const std::string kept = ProjectLifecycle::keepChosenVersion(dir);
        ASSERT_FALSE(kept.empty());
        // The save that the user did not ask for changes every document and adds a level.
        for (const char* file : {"index.json", "level/1/index.json", "level/2/index.json", "a.txt", "z.txt"}) {
            std::filesystem::create_directories(std::filesystem::path(dir + file).parent_path());
            ASSERT_TRUE(runtime::Utils::write(dir + file, projectDocument("Changed")));
        }
        ProjectItem::afterSaveProjectStatic(dir);

        if (killed) {
            EXPECT_EXIT((dieWhenWritingPast(1024), ProjectLifecycle::restoreChosenVersion(kept, dir)),
                        testing::KilledBySignal(SIGKILL), "");
        } else {
            const FullDisk disk(1024);
            EXPECT_FALSE(ProjectLifecycle::restoreChosenVersion(kept, dir));
        }
        EXPECT_TRUE(runtime::Utils::dirExists(kept)) << killed;
        // After the end of the app, the next start; after a full disk, the next editor.
        killed ? ProjectLifecycle::finishRestores() : ProjectLifecycle::dropChosenVersions();
        EXPECT_EQ(readTree(dir), before) << killed;
        EXPECT_FALSE(runtime::Utils::dirExists(kept)) << killed;
    }
}

/// A version that could not come back for a full disk waits for room; the user, who opens the project meanwhile, may
/// save it again. That later save is theirs to keep: the version from before it no longer comes back over it.
TEST_F(ProjectLifecycleTest, ASaveAfterAVersionCouldNotComeBackIsNotUndoneLater) {
    const std::string big = projectDocument(kBigPicture);
    const ProjectItem* project = makeProject("full", "Robot", {{"level/1/index.json", big}, {"a.txt", "a"}});
    const std::string dir = project->getDirWithSingleSlash();
    const std::string kept = ProjectLifecycle::keepChosenVersion(dir);
    ASSERT_FALSE(kept.empty());
    for (const char* file : {"index.json", "level/1/index.json"}) {
        ASSERT_TRUE(runtime::Utils::write(dir + file, projectDocument("Changed")));
    }
    ProjectItem::afterSaveProjectStatic(dir);
    {
        const FullDisk disk(1024);
        ASSERT_FALSE(ProjectLifecycle::restoreChosenVersion(kept, dir));
    }
    // With room again, the user saves the project as it now stands.
    ASSERT_TRUE(runtime::Utils::write(dir + "index.json", projectDocument("Saved later")));
    ProjectItem::afterSaveProjectStatic(dir);
    const FileTree saved = readTree(dir);
    // The next start, and the next editor.
    ProjectLifecycle::finishRestores();
    ProjectLifecycle::dropChosenVersions();
    EXPECT_EQ(readTree(dir), saved);
    EXPECT_FALSE(runtime::Utils::dirExists(kept));
}

/// "Don't save" on a disk too full to put every file back leaves the folder holding some of each version: no project
/// to copy. A copy first finishes the return, and while it cannot, none is made.
TEST_F(ProjectLifecycleTest, ACopyOfAVersionStillOnItsWayBackWaitsUntilItIsWhole) {
    const ProjectItem* project = makeProject("back", "Robot", {{"level/1/index.json", projectDocument("Level")}});
    const std::string dir = project->getDirWithSingleSlash();
    const FileTree chosen = readTree(dir);
    const std::string kept = ProjectLifecycle::keepChosenVersion(dir);
    ASSERT_FALSE(kept.empty());
    for (const char* file : {"index.json", "level/1/index.json"})
        ASSERT_TRUE(runtime::Utils::write(dir + file, projectDocument("Turned down")));
    ProjectItem::afterSaveProjectStatic(dir);
    {
        test::FileFaults faults;
        faults.refuseNewNamesIn({.path = dir, .skip = 1});
        ASSERT_FALSE(ProjectLifecycle::restoreChosenVersion(kept, dir));
        ASSERT_NE(readTree(dir), chosen);
        const ProjectItem* copy = ProjectItem::addProjectStatic(project, CopyInto::MyProjects);
        EXPECT_TRUE(!copy || !copy->isReady());
        EXPECT_THAT(ProjectItem::getProjectIdsStatic(), ElementsAre("back"));
        EXPECT_TRUE(ProjectLifecycle::returnWaitsInto(dir));
    }
    const ProjectItem* copy = ProjectItem::addProjectStatic(project, CopyInto::MyProjects);
    ASSERT_TRUE(copy && copy->isReady());
    EXPECT_FALSE(ProjectLifecycle::returnWaitsInto(dir));
    EXPECT_EQ(readTree(dir)["level/1/index.json"], chosen.at("level/1/index.json"));
    EXPECT_EQ(filesOf(copy)["level/1/index.json"], chosen.at("level/1/index.json"));
    EXPECT_THAT(filesOf(copy)["index.json"], HasSubstr("Robot"));
    EXPECT_THAT(filesOf(copy)["index.json"], Not(HasSubstr("Turned down")));
}

/// While a version that a full disk held up is still to come back, a clean-up of the project's media, such as the
/// editor's at its start or a save's just before it has the last word, leaves those that only that version names.
TEST_F(ProjectLifecycleTest, AVersionStillToComeBackKeepsTheMediaItNames) {
    using runtime::Utils::readFile;
    const std::string withDog =
        R"({"project":{"sprites":[{"costumes":[{"img":"dog.png"}]}]},"notes":")" + kBigPicture + R"("})";
    const ProjectItem* project = makeProject("media", "Robot", {{"index.json", withDog}, {"commit/dog.png", "dog"}});
    const std::string dir = project->getDirWithSingleSlash();
    const FileTree before = readTree(dir);
    const std::string kept = ProjectLifecycle::keepChosenVersion(dir);
    ASSERT_FALSE(kept.empty());
    // The save on going away, after the dog was deleted: such a save deletes no media.
    ASSERT_TRUE(runtime::Utils::write(dir + "index.json", R"({"project":{"sprites":[]}})"));
    ProjectItem::afterSaveProjectStatic(dir);
    {
        const FullDisk disk(1024);
        ASSERT_FALSE(ProjectLifecycle::restoreChosenVersion(kept, dir));
        // The next editor opens the project while the disk is still full.
        ProjectLifecycle::dropChosenVersions();
    }
    ProjectItem::cleanProjectAssets(dir);
    EXPECT_EQ(readFile(dir + "commit/dog.png"), "dog");

    ProjectLifecycle::finishRestores();
    EXPECT_EQ(readTree(dir), before);
    // Once it is back, what no document names goes again.
    ASSERT_TRUE(runtime::Utils::write(dir + "commit/cat.png", "cat"));
    ProjectItem::cleanProjectAssets(dir);
    EXPECT_EQ(readTree(dir), before);
}

TEST_F(ProjectLifecycleTest, ACourseCopyIsFoundAgainOnceSaved) {
    makeCachedProject("courses/space/2");
    const FakeModule module;
    const ProjectItem* copy = ProjectItem::addTemporaryCourseProjectStatic(module);
    EXPECT_THAT(filesOf(copy), Contains(Key("moon.png")));
    EXPECT_THAT(filesOf(copy)["index.json"], HasSubstr(copy->getId() + R"(","derivedFromCourseModule":"space:1:2")"));
    EXPECT_FALSE(ProjectItem::findMyProjectForDIYModuleStatic(module));

    ProjectItem::afterSaveProjectStatic(copy->getDirWithSingleSlash());
    EXPECT_EQ(ProjectItem::findMyProjectForDIYModuleStatic(module)->getId(), copy->getId());
}

TEST_F(ProjectLifecycleTest, ACopyThatFailsOrIsKilledLeavesNoHalfProject) {
    const ProjectItem* source = makeProject("a", "Robot", {{"media/big.png", kBigPicture}});
    {
        const FullDisk disk(1024);
        EXPECT_FALSE(ProjectItem::addProjectStatic(source, CopyInto::MyProjects)->isReady());
    }
    EXPECT_EXIT((dieWhenWritingPast(1024), ProjectItem::addProjectStatic(source, CopyInto::MyProjects)),
                testing::KilledBySignal(SIGKILL), "");
    EXPECT_THAT(ProjectItem::getProjectIdsStatic(), ElementsAre("a"));
}

TEST_F(ProjectLifecycleTest, ASaveThatCannotMoveSurvivesPurgesUntilItCan) {
    const ProjectItem* project = startFromBlank();
    std::string parent = ProjectItem::getUserProjectParentDir();
    std::filesystem::remove(runtime::Utils::ensureDirPathWithoutSlash(parent));
    runtime::Utils::write(parent, "a file is in the way");

    EXPECT_EQ(ProjectItem::afterSaveProjectStatic(project->getDirWithSingleSlash()), "");
    ProjectItem::afterClosingProjectWithoutSaving(project->getDirWithSingleSlash());
    ProjectItem::purgeTempProjectsStatic();
    EXPECT_THAT(filesOf(project), Contains(Key("index.json")));

    std::filesystem::remove(parent);
    ProjectItem::purgeTempProjectsStatic();
    EXPECT_THAT(ProjectItem::getProjectIdsStatic(), ElementsAre(project->getId()));
}

/// A new project whose first save could not move, a save on going away, and "Don't save" cut short by a full disk:
/// the mark of the return names the temporary folder. Closing the editor and the purges leave the folder there until
/// the version is back whole, and only then move it among the user's projects.
TEST_F(ProjectLifecycleTest, ANewProjectStillToComeBackMovesOnlyOnceItIsWhole) {
    const ProjectItem* project = startFromBlank();
    const std::string dir = project->getDirWithSingleSlash();
    std::string parent = ProjectItem::getUserProjectParentDir();
    std::filesystem::remove(runtime::Utils::ensureDirPathWithoutSlash(parent));
    ASSERT_TRUE(runtime::Utils::write(parent, "a file is in the way"));
    ASSERT_EQ(ProjectItem::afterSaveProjectStatic(dir), "");
    const std::string chosen = runtime::Utils::readFile(dir + "index.json");

    const std::string kept = ProjectLifecycle::keepChosenVersion(dir);
    ASSERT_FALSE(kept.empty());
    std::filesystem::create_directories(dir + "level/1");
    for (const char* file : {"index.json", "level/1/index.json"})
        ASSERT_TRUE(runtime::Utils::write(dir + file, projectDocument("Turned down")));
    ASSERT_EQ(ProjectItem::afterSaveProjectStatic(dir), "");
    std::filesystem::remove(parent);
    {
        test::FileFaults faults;
        faults.refuseNewNamesIn({.path = dir, .skip = 1});
        ASSERT_FALSE(ProjectLifecycle::restoreChosenVersion(kept, dir));
        ProjectItem::afterClosingProjectWithoutSaving(dir);
        ProjectItem::purgeTempProjectsStatic();
        EXPECT_TRUE(ProjectLifecycle::returnWaitsInto(dir));
        EXPECT_THAT(ProjectItem::getProjectIdsStatic(), IsEmpty());
    }
    // The next start.
    ProjectLifecycle::finishRestores();
    ProjectItem::purgeTempProjectsStatic();
    ASSERT_THAT(ProjectItem::getProjectIdsStatic(), ElementsAre(project->getId()));
    const std::string moved = ProjectItem::getUserProjectParentDir() + project->getId() + "/";
    EXPECT_EQ(runtime::Utils::readFile(moved + "index.json"), chosen);
    EXPECT_FALSE(runtime::Utils::fileExists(moved + "level/1/index.json"));
    EXPECT_FALSE(runtime::Utils::dirExists(kept));
    EXPECT_FALSE(ProjectLifecycle::returnWaitsInto(moved));
}

/// The first save moves the project among the user's, and the sync of their folder fails after the move: the project
/// is there all the same, and the editor goes on with it there. Until that sync, a power cut may put the folder back
/// among the temporary ones, where its mark keeps it from the purge.
TEST_F(ProjectLifecycleTest, AFirstSaveWhoseMoveCouldNotBeSyncedGoesOnWhereTheProjectIs) {
    const ProjectItem* project = startFromBlank();
    const std::string temporary = project->getDirWithSingleSlash();
    std::string moved;
    {
        test::FileFaults faults;
        faults.failSyncsOf({.path = ProjectItem::getUserProjectParentDir(), .times = 1});
        moved = ProjectItem::afterSaveProjectStatic(temporary);
        ASSERT_EQ(faults.failed(), 1);
    }
    EXPECT_EQ(moved, ProjectItem::getUserProjectDir(project->getId()));
    EXPECT_FALSE(runtime::Utils::dirExists(temporary));
    EXPECT_THAT(readTree(moved), Contains(Key("index.json")));
    EXPECT_THAT(readTree(moved), Contains(Key("saved.txt")));
    EXPECT_THAT(ProjectItem::getProjectIdsStatic(), ElementsAre(project->getId()));
}

TEST_F(ProjectLifecycleTest, AFirstSaveNeverReplacesAProjectOfTheSameId) {
    const ProjectItem* project = startFromBlank();
    const ProjectItem* other = makeProject(project->getId(), "Other");
    const std::string dir = ProjectItem::afterSaveProjectStatic(project->getDirWithSingleSlash());
    EXPECT_THAT(readTree(dir)["index.json"], HasSubstr("My Project"));
    EXPECT_EQ(filesOf(other)["index.json"], projectDocument("Other"));
}

TEST_F(ProjectLifecycleTest, NoPathOrIdPassesTheUsersProjectsOffAsDisposable) {
    const std::string parent = ProjectItem::getUserProjectParentDir();
    for (const char* id : {"a", "shared/", "temp_projects/"}) {
        const ProjectItem* project = makeProject(id);
        ProjectItem::deleteSharedProject(project);
        ProjectItem::afterClosingProjectWithoutSaving(project->getDirWithSingleSlash());
    }
    for (const char* id : {"", "/", ".", "..", "a/.."}) ProjectItem::deleteProjectOnDevice(parent + id);
    ProjectItem::afterClosingProjectWithoutSaving(startFromBlank()->getDirWithSingleSlash() + "../../projects/a");
    EXPECT_EQ(ProjectItem::numProjectsStatic(), 3);

    const ProjectItem* shared = makeCachedProject("shared/s");
    ProjectItem::deleteSharedProject(shared);
    EXPECT_FALSE(shared->hasScreenshot());
    ProjectItem::deleteProjectOnDevice(parent + "a");
    EXPECT_THAT(ProjectItem::getProjectIdsStatic(), Not(Contains("a")));
}

TEST_F(ProjectLifecycleTest, AUniqueNameTakesTheFirstFreeNumber) {
    makeProject("b", "Robot 1");
    makeProject("c", "Robot 3");
    ProjectItem* project = makeProject("a/", "Robot");
    project->renameUnique(ProjectItem::Renaming::OnlyOnClash);
    EXPECT_EQ(project->getName(), "Robot");
    project->renameUnique();
    EXPECT_EQ(project->getName(), "Robot 2");
    EXPECT_FALSE(ProjectItem::create()->renameUnique());
}

TEST_F(ProjectLifecycleTest, ARenameChangesTheNamesAndWaitsForAnUpload) {
    ProjectItem* project = makeProject(
        "a", "", {{"index.json", R"({"name":"Old","x":0.1})"}, {"summary.json", R"({"name":"Old","views":3})"}});
    project->userRenameProject("Old");
    EXPECT_THAT(filesOf(project), Not(Contains(Key("syncing.txt"))));

    EXPECT_TRUE(project->userRenameProject("New"));
    FileTree files = filesOf(project);
    EXPECT_EQ(files["index.json"], R"({"name":"DEFAULT_FIRST_LEVEL_NAME","x":0.1,"projectName":"New"})");
    EXPECT_EQ(files["summary.json"], R"({"name":"New","views":3})");
    EXPECT_EQ(files["syncing.txt"], "DSND");
    EXPECT_THAT(files, Contains(Key("local.txt")));
}

TEST_F(ProjectLifecycleTest, ARenameThatFailsChangesNothing) {
    ProjectItem* broken = makeProject("a", "", {{"index.json", R"({"projectName":"Ro)"}});
    const FileTree before = filesOf(broken);
    EXPECT_FALSE(broken->userRenameProject("New"));
    EXPECT_EQ(filesOf(broken), before);

    ProjectItem* project = makeProject("b");
    EXPECT_EXIT((dieWhenWritingPast(20), project->userRenameProject("New")), testing::KilledBySignal(SIGKILL), "");
    {
        const FullDisk disk(20);
        EXPECT_FALSE(project->userRenameProject("New"));
    }
    EXPECT_EQ(project->getName(), "Robot");
    EXPECT_EQ(filesOf(project)["index.json"], projectDocument("Robot"));
}

}
}
