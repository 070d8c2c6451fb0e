/*
 * Checks the project list of I18NProjectSelector: its grid, its order, its cards' menus and its
 * return through the router. Tests write project folders to disk with makeProjects or makeProject,
 * and open then builds the screen over them, so folders meant for the first list must exist before
 * it. The helper listed and the checks read the cards back through m_pScreen, which is null until
 * open has run. A local service stands in the fixture and starts offline; a test that needs
 * replies switches it on before opening and calls settle to let them arrive. The last test lets
 * the router build the screen instead, so it looks it up in the running scene.
 */
#include <gmock/gmock.h>

#include "appui/myprojects/I18NProjectSelector.h"
#include "appui/projects/cards/MyProjectsCard.h"
#include "appui/shell/UIController.h"
#include "appui/shell/VexlorScene.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/ProjectItem.h"
#include "desktop/host/automation/Target.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionCrossFade.h"
#include "tests/data/support/LocalService.h"
#include "tests/data/support/ProjectFolders.h"
#include "tests/engine/support/EngineTest.h"
#include "widgets/layout/Layout.h"

namespace appui {
namespace {

using namespace engine;
using data::ProjectItem;

/// Seven projects, the newest first by their ids' last digit, one of them shared.
class I18NProjectsScreenTest : public test::OnBothDevices<> {
protected:
    I18NProjectsScreenTest() {
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        // Offline is the starting point, so a list shows just what lies in the folders. The test
        // of publishing switches the service on.
        server.setOnline(false);
    }
    ~I18NProjectsScreenTest() override { UIController::sharedInstance()->clearSceneBackStack(); }

    // Keeps its length for i from 1 to 9. A tenth project would get a longer id, and the last
    // digit would no longer tell the order.
    static std::string id(int i) { return "bbbbbbbbbbbbbbbbbbbbbbb" + std::to_string(i); }

    void makeProjects(int count) {
        for (int i = 1; i <= count; ++i) {
            // The times fall as i grows: project 1 gets 1700000800 and project 7 gets 1700000200,
            // so listing the newest first means counting up from 1.
            test::FileTree files = {{"local.txt", std::to_string(1700000900 - i * 100)}};
            // Project 2 is the shared one, so a test needs at least two projects to have one.
            if (i == 2) files["summary.json"] = R"({"isPublished":true,"publishState":"published"})";
            test::makeProject(id(i), "Project " + std::to_string(i), files);
        }
    }

    // Without a state the screen starts afresh. It replaces the running scene, so an m_pScreen
    // taken from an earlier call must not be used any more.
    I18NProjectSelector* open(BackStackState* state = nullptr) {
        m_pScreen = I18NProjectSelector::create(ProjectFilterType::Stored, state);
        Director::sharedInstance()->replaceScene(VexlorSceneBase::createWithLayer(m_pScreen));
        seconds(0.5);
        return m_pScreen;
    }

    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        for (MenuItem* button : m_pScreen->getButtons()) {
            // The menu holds buttons, and the card hangs on its button as the user object. A
            // button whose object is not a project card is the create button and is listed as "+".
            auto* card = dynamic_cast<MyProjectsCard*>(button->getUserObject());
            names.push_back(card ? card->getProject()->getName() : "+");
        }
        return names;
    }

    test::LocalService server;
    I18NProjectSelector* m_pScreen = nullptr;
};

TEST_P(I18NProjectsScreenTest, WithNoProjectsTheCreateButtonStandsAloneAtTheTopLeft) {
    open();
    ASSERT_EQ(m_pScreen->getButtons().size(), 1u);
    MenuItem* create = m_pScreen->getButtons().front();
    const Size content = m_pScreen->getScrollView()->getContentSize();
    EXPECT_LT(create->getPosition().x, content.width / 3);
    // A button's position is its centre, so half its height further up must meet the top edge of
    // the content, within one unit.
    EXPECT_NEAR(create->getPosition().y + dp(I18NProjectSelector::m_iNodeHeight) / 2, content.height, 1);
    EXPECT_TRUE(shows("TEXT_CARD_CREATE_NEW_PROJECT"));
    EXPECT_EQ(m_pScreen->logId(), "i18nprojectselector");
}

TEST_P(I18NProjectsScreenTest, EveryProjectIsListedNewestFirstAndTheLastRowCanBeReached) {
    makeProjects(7);
    open();
    EXPECT_THAT(listed(), testing::ElementsAre("+", "Project 1", "Project 2", "Project 3", "Project 4", "Project 5",
                                               "Project 6", "Project 7"));
    // However many fit in a row, no card lies below the end of the content.
    for (MenuItem* button : m_pScreen->getButtons()) {
        // The lower edge of every button must lie inside the content, which begins at 0; one unit
        // is allowed for rounding. A row too few in the height of the content would push the last
        // cards below it.
        EXPECT_GE(button->getPosition().y - heightOf(button) / 2, -1) << listed().size();
        EXPECT_LE(button->getPosition().x + widthOf(button) / 2, m_pScreen->getScrollView()->getContentSize().width);
    }
    ScrollViewWithMenuV2* scroll = m_pScreen->getScrollView();
    // The content hangs from its lower end, so offset 0 shows the last row, not the first.
    scroll->setContentOffset({0, 0});
    frames(2);
    EXPECT_TRUE(shows("Project 7"));
    shot("end");
}

TEST_P(I18NProjectsScreenTest, ANarrowViewCountsItsRowsWithTwoCardsToARow) {
    const float card = dp(I18NProjectSelector::kCardWidth);
    const float pitch = dp(I18NProjectSelector::m_iCellHeight);
    const struct {
        float width;
        int places;
        int columns;
        int rows;
    } cases[] = {{4 * card, 7, 3, 3}, {4 * card, 6, 3, 2}, {2.5f * card, 7, 2, 4}, {2.5f * card, 1, 2, 1}};
    for (const auto& [width, places, columns, rows] : cases) {
        const I18NProjectSelector::Grid grid = I18NProjectSelector::gridFor(width, places);
        EXPECT_EQ(grid.columns, columns) << width << ' ' << places;
        EXPECT_FLOAT_EQ(grid.height, rows * pitch) << width << ' ' << places;
        EXPECT_GT(grid.gap, 0) << width;
    }
}

TEST_P(I18NProjectsScreenTest, ATapBesideTheCardsTurnsThemAllToTheirFront) {
    makeProjects(2);
    open();
    auto* card = static_cast<MyProjectsCard*>(m_pScreen->findNode(id(1)));
    ASSERT_NE(card, nullptr);
    card->showProjectMenu();
    seconds(1);
    // A card is disabled while its back with the menu shows, so isEnabled tells which side is up.
    EXPECT_FALSE(card->isEnabled());
    shot("back");
    const Rect view = m_pScreen->getScrollView()->getViewRect();
    // A point 4 dp inside the lower right corner of the view, where no card lies with just two
    // projects and the create button.
    tap(desktop::Target(Point{view.maxX() - dp(4), view.minY() + dp(4)}));
    seconds(1);
    EXPECT_TRUE(card->isEnabled());
}

TEST_P(I18NProjectsScreenTest, AProjectInReviewSaysSoAboveItsCountsAndButtons) {
    test::makeProject(id(1), "Project 1",
                      {{"local.txt", "1700000800"},
                       {"summary.json", R"({"isPublished":true,"publishState":"pending","views":1234,"likes":56})"}});
    open();
    // The status must not overlap any of the three items, and its lower edge must be higher than
    // theirs. Together the two checks mean above, wherever the layout puts them sideways.
    const Rect status = wait("TEXT_MYPROJECTS_CARD_PUBLISH_STATUS_IN_REVIEW").box;
    for (const char* below : {"56", "projects/heart-icon.png", "dots-icon.png"}) {
        const Rect box = wait(below).box;
        EXPECT_FALSE(status.intersects(box)) << below;
        EXPECT_GT(status.minY(), box.minY()) << below;
    }
}

TEST_P(I18NProjectsScreenTest, APublishedReplyRebuildsTheWholeListWithNoFilterToSwitch) {
    makeProjects(2);
    server.setOnline(true);
    open();
    // The requests of the opening are answered first, so that the later reply is the one that
    // rebuilds the list.
    server.settle();
    seconds(0.5);
    // Sharing starts elsewhere; the reply comes to the screen that shows.
    data::ProjectItem::create()->publish(id(1));
    server.settle();
    seconds(0.5);
    ASSERT_EQ(server.requests("/app/saveproject").size(), 1u);
    // The upload may make the shared project the newest.
    EXPECT_THAT(listed(), testing::UnorderedElementsAre("+", "Project 1", "Project 2"));
    EXPECT_EQ(m_pScreen->getFilter(), ProjectFilterType::All);
}

TEST_P(I18NProjectsScreenTest, OfflineALocalProjectIsDuplicatedAndDeletedFromItsCard) {
    makeProjects(2);
    open();
    m_pScreen->onCardMenuItemSelected(m_pScreen->findNode(id(2)), ProjectOpType::Duplicate);
    seconds(0.5);
    // The create button, the two projects and the copy.
    EXPECT_EQ(m_pScreen->getButtons().size(), 4u);
    // Sharing is not offered here.
    m_pScreen->onCardMenuItemSelected(m_pScreen->findNode(id(1)), ProjectOpType::Publish);
    // Waits as long as a dialog would need to appear, so that its absence means something.
    seconds(1.1);
    EXPECT_FALSE(shows("TEXT_OFFLINE_PUBLISH_ERROR"));

    m_pScreen->onCardMenuItemSelected(m_pScreen->findNode(id(1)), ProjectOpType::Delete);
    seconds(1.1);
    ASSERT_TRUE(shows("TEXT_PROJECTS_DELETE_CONFIRM"));
    tap("TEXT_CONFIRM_YES");
    seconds(1.5);
    EXPECT_EQ(m_pScreen->findNode(id(1)), nullptr);
    // The create button, project 2 and its copy remain. Project 1 has no shared state, so it can
    // be deleted without the service.
    EXPECT_EQ(m_pScreen->getButtons().size(), 3u);
}

TEST_P(I18NProjectsScreenTest, TheRouterOpensItForTheOtherLanguagesAndComesBackToTheSamePlace) {
    makeProjects(7);
    UIController& router = *UIController::sharedInstance();
    router.clearSceneBackStack();
    ASSERT_TRUE(router.goI18NProjects());
    seconds(1);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::I18NProjects);
    Scene* running = Director::sharedInstance()->getRunningScene();
    if (auto* fade = dynamic_cast<TransitionCrossFade*>(running)) running = fade->getIncomingScene();
    auto* screen = dynamic_cast<I18NProjectSelector*>(running->getChildByTag(tags::kScreenLayer));
    ASSERT_NE(screen, nullptr);
    // Offset 0 is the end of the list, a place the user would have scrolled to, and it is this
    // offset that must survive the trip.
    screen->getScrollView()->setContentOffset({0, 0});
    const float offset = screen->getScrollView()->getContentOffset().y;

    // Acts as though a project had been opened from here, without an editor: the state is saved
    // while this screen is still the current one, then an entry for the project is remembered on
    // top, which goBack leaves again.
    router.saveInstanceState();
    router.rememberScene(SceneId::Project);
    router.goBack();
    seconds(1);
    running = Director::sharedInstance()->getRunningScene();
    if (auto* fade = dynamic_cast<TransitionCrossFade*>(running)) running = fade->getIncomingScene();
    // Going back builds a scene anew, so the screen has to be looked up again; the earlier pointer
    // belongs to the scene that was left.
    screen = dynamic_cast<I18NProjectSelector*>(running->getChildByTag(tags::kScreenLayer));
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(screen->getScrollView()->getContentOffset().y, offset);
}

INSTANTIATE_TEST_SUITE_P(, I18NProjectsScreenTest, test::kBothDevices, test::deviceName);

}
}
