/*
 * Follows the router as it opens a user's project, a copy, a project derived from a teacher's, and
 * the two kinds of player, and checks the studio, the back stack and the loaded actors. Projects
 * are written to disk through the shared runtime, which is then reset, so actors found later come
 * from the file that was opened. Within a test, the studio's editor is taken away before the
 * router goes home for another round. The tests run on both devices.
 */
#include <filesystem>

#include "appui/home/HomeScreen.h"
#include "appui/shell/UIController.h"
#include "data/projects/ProjectHelper.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/store/ProjectCatalog.h"
#include "data/projects/store/ProjectPaths.h"
#include "designer/ProjectEditor.h"
#include "designer/Studio.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionCrossFade.h"
#include "platform/CppUtil.h"
#include "runtime/format/ProjectMetadata.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Files.h"
#include "util/files/Paths.h"

namespace appui {
namespace {

namespace fs = std::filesystem;
using editor::Studio;
using runtime::Runtime;

class ProjectRoutesTest : public test::OnBothDevices<> {
protected:
    // The router outlives a test. Entries left by an earlier one would break the checks that
    // expect SceneId::Invalid, the id reported for an empty stack.
    ProjectRoutesTest() {
        router.clearSceneBackStack();
        frames();
    }
    // The studio is shared as well and would carry its editor into the next test.
    ~ProjectRoutesTest() override { Studio::sharedInstance()->setProjectEditor(nullptr); }

    // Writes a project with these actors and returns its folder with a closing slash, which
    // callers rely on when they append index.json. Whatever the shared runtime held before is
    // lost, and it is empty afterwards.
    std::string makeProject(std::string_view id, std::vector<std::string> actors) {
        const std::string dir = data::ProjectPaths::getUserProjectParentDir() + std::string(id) + "/";
        fs::create_directories(dir);
        Runtime* runtime = Runtime::sharedInstance();
        runtime->init(dir);
        runtime->reset(true);
        // A project of its own, and not one derived from whatever the runtime held before.
        runtime->setProjectMetadata(runtime::ProjectMetadata::create());
        for (const std::string& label : actors) runtime::Sprite::addSprite({.label = label});
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which a function
        // returning a string cannot do.
        EXPECT_TRUE(runtime::Serialize::serialize(dir + "index.json", runtime::SerializeContext{}));
        runtime->reset(true);
        return dir;
    }

    // The id is worked out from the folder, so the item fits the project that makeProject wrote
    // there.
    data::ProjectItem* item(const std::string& dir) {
        return data::ProjectItem::create({.id = data::ProjectItem::getProjectIdFromPath(dir), .path = dir});
    }

    // Null when the studio is empty, but also when it holds something else, such as a player.
    editor::ProjectEditor* projectEditor() const {
        return dynamic_cast<editor::ProjectEditor*>(Studio::sharedInstance()->getProjectEditor());
    }

    UIController& router = *UIController::sharedInstance();
};

TEST_P(ProjectRoutesTest, OpeningAProjectShowsTheHubOnceAndPushesOneEntry) {
    router.goHome();
    seconds(0.5);
    ASSERT_TRUE(router.goProject(item(makeProject("p1", {"Cat"}))));
    seconds(0.5);
    EXPECT_TRUE(Studio::isOnDisplay());
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Project);
    ASSERT_NE(projectEditor(), nullptr);
    EXPECT_TRUE(projectEditor()->isStarted());

    // From the hub itself, another project takes the editor's place and nothing more is pushed.
    editor::ProjectEditor* first = projectEditor();
    // makeProject works on the same runtime as the open editor, so p1 is already gone from it
    // before the route is taken.
    ASSERT_TRUE(router.goProject(item(makeProject("p2", {"Dog"}))));
    frames();
    // `first` may be destroyed by now, so it is only compared and not followed.
    EXPECT_NE(projectEditor(), first);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Project);
    // The stack holds one Project entry with nothing below it. A second push would make the
    // previous id Project.
    EXPECT_EQ(router.getPreviousSceneId(), SceneId::Invalid);
    EXPECT_THAT(Runtime::sharedInstance()->getSpriteNames(false), testing::ElementsAre("Dog"));
}

TEST_P(ProjectRoutesTest, AProjectThatCannotBeReadIsNotOpened) {
    router.goHome();
    seconds(0.5);
    const std::string dir = data::ProjectPaths::getUserProjectParentDir() + "broken/";
    fs::create_directories(dir);
    // The array is never closed, so the file exists but does not parse, unlike the missing project
    // of the copy test.
    runtime::Utils::write(dir + "index.json", "[1, 2");

    EXPECT_FALSE(router.goProject(item(dir)));
    seconds(1);
    EXPECT_FALSE(Studio::isOnDisplay());
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Invalid);
    EXPECT_TRUE(shows("Sorry, this project can't be opened."));
}

TEST_P(ProjectRoutesTest, ACopyIsEditedAsATemporaryProjectAndAFailedCopyIsNot) {
    router.goHome();
    seconds(0.5);
    const std::string original = makeProject("template", {"Rocket"});
    ASSERT_TRUE(router.goCopyOfProject(original));
    seconds(0.5);
    ASSERT_NE(projectEditor(), nullptr);
    const std::string copy = projectEditor()->getProjectPath();
    EXPECT_NE(copy, original);
    EXPECT_TRUE(data::ProjectPaths::isTemporaryProjectDir(copy)) << copy;
    EXPECT_THAT(Runtime::sharedInstance()->getSpriteNames(false), testing::ElementsAre("Rocket"));

    // Takes the copy's editor away, so that the failed copy below starts from home with nothing
    // open and isOnDisplay can tell the result.
    Studio::sharedInstance()->setProjectEditor(nullptr);
    router.goHome();
    seconds(0.5);
    // This folder was never made, so there is nothing to copy.
    EXPECT_FALSE(router.goCopyOfProject(data::ProjectPaths::getUserProjectParentDir() + "missing"));
    seconds(1);
    EXPECT_FALSE(Studio::isOnDisplay());
    EXPECT_TRUE(shows("Sorry, this project can't be opened."));
}

TEST_P(ProjectRoutesTest, ATeachersProjectIsCopiedOnceAndThenTheChildsOwnOpens) {
    router.goHome();
    seconds(0.5);
    const std::string teacherDir = data::CppUtil::getAppSupportDir() + "explore/teacherprojects/t1/";
    fs::create_directories(teacherDir);
    // Only the document goes to the teacher's folder. The project "lesson" stays among the user's
    // own, but with fresh metadata that names no source, so the first visit must not take it for
    // the child's work.
    fs::copy(makeProject("lesson", {"Robot"}) + "index.json", teacherDir + "index.json");
    // Held as the teacher's card holds it, across both visits.
    const engine::Ref<data::ProjectItem> teacher = item(teacherDir);

    // The first visit edits a copy that remembers where it came from.
    ASSERT_TRUE(router.goDerivedClassProjectFromTeacherProject(teacher));
    seconds(0.5);
    ASSERT_NE(projectEditor(), nullptr);
    const std::string copy = projectEditor()->getProjectPath();
    EXPECT_TRUE(data::ProjectPaths::isTemporaryProjectDir(copy)) << copy;
    // The source is recorded as "t1", the name of the teacher's folder.
    EXPECT_EQ(data::ProjectCatalog::readProjectDerivedFrom(copy), "t1");

    // Once the child has a project of their own from it, that one opens and no further copy is made.
    const std::string own = makeProject("mine", {"Robot", "Star"});
    // The helper is made for the teacher's item but reads and writes the child's file. That way
    // the metadata it adds to "mine" names the teacher's project as the source, which is how the
    // second visit finds it.
    data::ProjectHelper document(teacher);
    ASSERT_TRUE(document.read(own + "index.json"));
    document.addMetadataDerivedFrom();
    ASSERT_TRUE(document.write(own + "index.json"));
    Studio::sharedInstance()->setProjectEditor(nullptr);
    router.goHome();
    seconds(0.5);
    ASSERT_TRUE(router.goDerivedClassProjectFromTeacherProject(teacher));
    seconds(0.5);
    ASSERT_NE(projectEditor(), nullptr);
    // Joining an empty part gives the path its closing slash, so it can be compared with `own`,
    // which has one.
    EXPECT_EQ(util::joinPath(projectEditor()->getProjectPath(), ""), own);
    EXPECT_THAT(Runtime::sharedInstance()->getSpriteNames(false), testing::ElementsAre("Robot", "Star"));
}

TEST_P(ProjectRoutesTest, LeavingAfterASaveLeavesOnlyTheUsersList) {
    // Finder lies below the project on the stack, and the way back after a save must not end
    // there.
    router.rememberScene(SceneId::Finder);
    ASSERT_TRUE(router.goProject(item(makeProject("saved", {}))));
    seconds(0.5);
    router.goBackFromProjectEditorAfterSavingProject();
    seconds(0.5);
    // The saved project is shown among the user's own.
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::MyProjects);
    EXPECT_FALSE(Studio::isOnDisplay());
}

TEST_P(ProjectRoutesTest, PlayersTakeTheHubAndAPlayOnlyOneKeepsTheDetailsUnderIt) {
    const std::string dir = makeProject("shared", {"Cat"});
    ASSERT_TRUE(router.goPlayer(dir));
    seconds(0.5);
    EXPECT_TRUE(Studio::isOnDisplay());
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Project);
    // Null because the studio holds a player, which is no ProjectEditor; the next check shows that
    // the studio is not empty.
    EXPECT_EQ(projectEditor(), nullptr);
    EXPECT_NE(Studio::sharedInstance()->getProjectEditor(), nullptr);

    Studio::sharedInstance()->setProjectEditor(nullptr);
    router.clearSceneBackStack();
    router.goHome();
    seconds(0.5);

    // From the details of the same project no second entry of them is made.
    data::ProjectItem* project = item(dir);
    // Sets the stack up as if the details of this project were on display, without building that
    // screen.
    router.rememberScene(SceneId::ProjectDetails);
    router.getCurrentState().setProject(project);
    ASSERT_TRUE(router.goPlayOnlyPlayer(project));
    seconds(0.5);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::PlayOnlyPlayer);
    // The entries are popped one by one to read the stack: PlayOnlyPlayer, ProjectDetails,
    // Invalid. A second entry for the details would show up in place of Invalid.
    router.popSceneBackStack();
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::ProjectDetails);
    router.popSceneBackStack();
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Invalid);

    // From the remix history the details always go under the player.
    Studio::sharedInstance()->setProjectEditor(nullptr);
    router.goHome();
    seconds(0.5);
    router.rememberScene(SceneId::RemixHistory);
    router.getCurrentState().setProject(project);
    // The top entry is for the same project but is not its details, so the route has to put a
    // details entry between the history and the player.
    ASSERT_TRUE(router.goPlayOnlyPlayer(project));
    seconds(0.5);
    router.popSceneBackStack();
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::ProjectDetails);
    // The entry made by the route carries the path of the project, which going back to the details
    // needs.
    EXPECT_EQ(router.getCurrentState().getString("projectPath"), dir);
    EXPECT_EQ(router.getLastProject(), project);
}

// The first argument is left empty, so the test names get no prefix; deviceName supplies the
// ending for each device.
INSTANTIATE_TEST_SUITE_P(, ProjectRoutesTest, test::kBothDevices, test::deviceName);

}
}
