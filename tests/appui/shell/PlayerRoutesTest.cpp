#include <filesystem>

#include "appui/shell/ProjectNavigation.h"
#include "appui/shell/UIController.h"
#include "data/projects/store/ProjectPaths.h"
#include "designer/Studio.h"
#include "designer/players/ProjectPlayer.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/engine/support/EngineTest.h"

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
    runtime->reset(true);

    router.goHome();
    seconds(0.5);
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
    EXPECT_NE(router.getCurrentSceneId(), SceneId::Project);
}

}
}
