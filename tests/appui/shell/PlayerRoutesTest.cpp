/*
 * Drives the routes that open a project in a player, and checks what is on display, which scene id
 * is on top of the router's stack and which player class the studio holds. The projects are made
 * with the runtime: a sprite is added, the state is serialized to index.json and the runtime is
 * reset. Runtime, studio and router are shared instances, so the fixture empties the back stack
 * before a test and takes the player away after it. The last tests look at the cache that message
 * projects are kept in.
 */
#include <filesystem>

#include "appui/shell/ProjectNavigation.h"
#include "appui/shell/UIController.h"
#include "data/projects/store/ProjectPaths.h"
#include "designer/Studio.h"
#include "designer/players/ProjectPlayer.h"
#include "designer/players/ProjectPlayerPlayOnly.h"
#include "engine/java/StaticMethods.h"
#include "platform/CppUtil.h"
#include "platform/VexlorJavaBridge.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/engine/support/EngineTest.h"
#include "widgets/layout/Layout.h"

namespace appui {
namespace {

using editor::Studio;

class PlayerRoutesTest : public test::EngineTest {
protected:
    PlayerRoutesTest() {
        editor::DesignerNavigation::install(&m_navigation);
        router.clearSceneBackStack();
        frames();
    }
    // The editor goes while the navigation is still installed. Then the pointer to m_navigation is
    // withdrawn, because the member is destroyed right after this body.
    ~PlayerRoutesTest() override {
        Studio::sharedInstance()->setProjectEditor(nullptr);
        editor::DesignerNavigation::install(nullptr);
    }

    ProjectNavigation m_navigation;
    UIController& router = *UIController::sharedInstance();
};

TEST_F(PlayerRoutesTest, ThePlayerOpensInTheHubAndGoesBackWhereItCameFrom) {
    const std::string dir = data::ProjectPaths::getUserProjectParentDir() + "played";
    std::filesystem::create_directories(dir);
    runtime::Runtime* runtime = runtime::Runtime::sharedInstance();
    runtime->init(dir + "/");
    runtime->reset(true);
    runtime::Sprite::addSprite({.label = "Cat"});
    ASSERT_TRUE(runtime::Serialize::serialize(dir + "/index.json", runtime::SerializeContext{}));
    // Empties the runtime again, so that the Cat found below can only have been read from
    // index.json.
    runtime->reset(true);

    router.goHome();
    seconds(0.5);
    // Here the folder comes without its closing slash, while the runtime was given it with one;
    // the route has to cope with that.
    router.goPlayer(dir);
    seconds(0.5);
    EXPECT_TRUE(Studio::isOnDisplay());
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Project);
    auto* player = dynamic_cast<editor::ProjectPlayer*>(Studio::sharedInstance()->getProjectEditor());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(runtime->getSpriteNames(false), std::vector<std::string>{"Cat"});

    player->doFocusableKeyBackClicked();
    seconds(0.5);
    EXPECT_FALSE(Studio::isOnDisplay());
    // The player's entry has to leave the stack too, not only the display.
    EXPECT_NE(router.getCurrentSceneId(), SceneId::Project);
}

// The lambda holds its own copy of the answer, so the reply stays the same until the next call of
// this function.
void setConnected(bool connected) {
    engine::java::defineStatic(data::cppVexlorHelper.classPath(), "isConnected", [connected] { return connected; });
}

/// A project of one actor in `dir`.
void writeProject(const std::string& dir) {
    std::filesystem::create_directories(dir);
    runtime::Runtime* runtime = runtime::Runtime::sharedInstance();
    runtime->init(dir);
    runtime->reset(true);
    runtime::Sprite::addSprite({.label = "Cat"});
    // `dir` must end in a slash, as the file name is appended as it is. A failed ASSERT_TRUE
    // returns from this helper only, and the calling test goes on.
    ASSERT_TRUE(runtime::Serialize::serialize(dir + "index.json", runtime::SerializeContext{}));
    runtime->reset(true);
}

TEST_F(PlayerRoutesTest, AMessageProjectThatIsCachedPlaysOnlyOnline) {
    const std::string dir = data::IDEProject::getInAppMessageProjectPath("msg42");
    // An empty path is the reply to a refused id, so the test stops before it writes a project
    // there.
    ASSERT_FALSE(dir.empty());
    writeProject(dir);
    router.goHome();
    seconds(0.5);

    setConnected(false);
    // The project is already in the cache, so it is the missing connection alone that makes the
    // route refuse.
    EXPECT_FALSE(router.goDownloadAndPlayer("msg42"));
    seconds(0.5);
    EXPECT_TRUE(shows(tr("TEXT_OFFLINE_PLAY_PROJECT_ERROR")));
    EXPECT_FALSE(Studio::isOnDisplay());
    tap(tr("TEXT_OK"));
    seconds(0.5);

    setConnected(true);
    // The id and the folder are the same as before; only the connection has changed.
    EXPECT_TRUE(router.goDownloadAndPlayer("msg42"));
    seconds(0.5);
    EXPECT_TRUE(Studio::isOnDisplay());
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::PlayOnlyPlayer);
    EXPECT_NE(dynamic_cast<editor::ProjectPlayerPlayOnly*>(Studio::sharedInstance()->getProjectEditor()), nullptr);
}

TEST_F(PlayerRoutesTest, AMessageProjectIdNeverLeavesTheCache) {
    // Such an id would climb out of the cache once joined to its path, so the reply is an empty
    // string.
    EXPECT_EQ(data::IDEProject::getInAppMessageProjectPath("../../projects/mine"), "");
    EXPECT_FALSE(data::IDEProject::hasInAppMessageProject(".."));
    router.goHome();
    seconds(0.5);
    setConnected(true);
    router.goDownloadAndPlayer("../x");
    seconds(1);
    EXPECT_TRUE(shows(tr("TEXT_SERVER_ERROR")));
    EXPECT_FALSE(Studio::isOnDisplay());
}

TEST_F(PlayerRoutesTest, TheMessageCacheKeepsFiveProjects) {
    for (int i = 0; i < 7; ++i) {
        std::filesystem::create_directories(data::IDEProject::getInAppMessageProjectPath("m" + std::to_string(i)));
    }
    data::IDEProject::deleteExcessiveInAppMessageProjects();
    // The first call takes seven folders down to five and the second must find nothing to do. A
    // clean-up that dropped two each time would leave three.
    data::IDEProject::deleteExcessiveInAppMessageProjects();
    int left = 0;
    for (int i = 0; i < 7; ++i) left += data::IDEProject::hasInAppMessageProject("m" + std::to_string(i)) ? 1 : 0;
    EXPECT_EQ(left, 5);
}

}
}
