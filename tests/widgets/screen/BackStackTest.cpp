#include "tests/widgets/support/ScreenTest.h"
#include "widgets/screen/VexlorController.h"

using namespace appui;

namespace {

class Router : public VexlorController {
    SceneId getDefaultSceneId() const override { return SceneId::Home; }
};

TEST(BackStackState, KeepsValuesByTypeAndMovesWhole) {
    BackStackState state(SceneId::Finder);
    state.setInteger("page", 3);
    EXPECT_EQ(state.getFloat("page", -1), -1);
    state.setString("page", "last");
    EXPECT_EQ(state.getInteger("page", -1), -1);

    const BackStackState moved = std::move(state);
    EXPECT_EQ(moved.getId(), SceneId::Finder);
    EXPECT_EQ(moved.getString("page"), "last");
    EXPECT_EQ(state.getId(), SceneId::Invalid);  // NOLINT(bugprone-use-after-move): what a move leaves is checked
    EXPECT_EQ(state.getString("page"), "");
}

TEST(VexlorController, AnEmptyStackStandsForHomeAndRemembersNothing) {
    Router router;
    router.popSceneBackStack();
    router.getCurrentState().setBool("seen", true);

    EXPECT_FALSE(router.getCurrentState().getBool("seen"));
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Invalid);
    EXPECT_EQ(router.getTopSceneId(), SceneId::Home);
    EXPECT_FALSE(router.isCurrentState(SceneId::Invalid));
}

using BackStackTest = test::ScreenTest;

TEST_F(BackStackTest, AScreenFindsWhatItSavedOnComingBack) {
    Router router;
    router.rememberScene(SceneId::MyProjects);
    EXPECT_EQ(router.getPreviousSceneId(), SceneId::Invalid);
    screen->scroll = 120;
    router.saveInstanceState();

    router.rememberScene(SceneId::Project);
    EXPECT_EQ(router.getPreviousSceneId(), SceneId::MyProjects);
    router.popSceneBackStack();
    EXPECT_EQ(router.getCurrentState().getFloat("scroll"), 120);
}

}
