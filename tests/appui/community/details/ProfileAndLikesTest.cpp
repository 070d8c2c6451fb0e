/*
 * Drives two community lists through the real router and a local service: the projects of one
 * publisher, and the projects the user has liked. Each test opens a screen by navigation, lets the
 * service settle, then compares the cards, the texts for an empty list and the requests that were
 * sent. The screens are looked up on the running scene, so a pointer to one holds only until the
 * router moves on. Reports go through the stored list of blocked projects, which the fixture
 * empties before each test.
 */
#include <gmock/gmock.h>

#include "appui/community/details/QVMyLikeSelector.h"
#include "appui/community/details/QVUserProfile.h"
#include "appui/myprojects/QVMyProjectSelector.h"
#include "data/projects/community/BlockedItems.h"
#include "data/projects/community/ProjectCategory.h"
#include "service/http/Faults.h"
#include "tests/appui/community/details/CommunityFixture.h"
#include "widgets/toolbar/AttributionToolbar.h"

namespace appui {
namespace {

using namespace engine;
using data::ProjectItem;
using testing::Contains;
using testing::ElementsAre;

// Keeps the order of the list, so an ElementsAre on the result checks the order of the cards too.
std::vector<std::string> namesOf(const data::ProjectList& projects) {
    std::vector<std::string> names;
    for (const Ref<ProjectItem>& project : projects) names.push_back(project->getName());
    return names;
}

class ProfileAndLikesTest : public test::CommunityFixture {
protected:
    /// The profile of whoever published the project `id`, as a tap on the name of its card opens it.
    QVUserProfile* openProfile(std::string_view id, std::string_view name) {
        // The publisher is identified by one of their projects, not by a user id: the id set here
        // is what the search sends as userpid. The name serves for the title.
        Ref<data::ProjectCategory> category =
            data::ProjectCategory::create({.id = "recent", .name = std::string(name), .published = true});
        category->setUserProjectId(std::string(id));
        EXPECT_TRUE(router.dispatchUserRecentProjects(name, category, nullptr));
        seconds(0.5);
        return shown<QVUserProfile>();
    }

    // Gives null when the panel is of another type, so callers assert before using it.
    static QVUserProfileProjectTabBarPanel* projectsTab(QVUserProfile* profile) {
        return dynamic_cast<QVUserProfileProjectTabBarPanel*>(profile->getPanelView()->getTabBarPanel());
    }

    // Likes are reached as a user would, by choosing the filter on my projects. The pauses let
    // each scene change finish, because shown looks only at the running scene. Gives null if the
    // likes screen did not come up.
    QVMyLikeSelectorProjectTabBarPanel* openLikes() {
        EXPECT_TRUE(router.goQVProjects());
        seconds(0.5);
        shown<QVMyProjectSelector>()->onFilterChanged(PublishState::MyLikes);
        seconds(0.5);
        auto* screen = shown<QVMyLikeSelector>();
        return screen ? dynamic_cast<QVMyLikeSelectorProjectTabBarPanel*>(screen->getPanelView()->getTabBarPanel())
                      : nullptr;
    }

    void like(std::string_view id) {
        // A bare handle with nothing but an id is enough to send a like. Waiting for the request
        // and then settling makes sure the service has dealt with it before a test opens the list.
        const Ref<ProjectItem> handle = ProjectItem::create({.id = std::string(id)});
        handle->likeProject(true);
        server.waitForRequests("/app/likeproject");
        settle();
    }
};

TEST_P(ProfileAndLikesTest, APublishersProfileListsTheirProjectsWithoutTheirNameAndTheirTotals) {
    QVUserProfile* profile = openProfile(test::kOriginal, "Captain Comet");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::UserProfile);
    EXPECT_EQ(profile->getTitle(), "Captain Comet's projects");
    settle();
    seconds(0.5);

    QVUserProfileProjectTabBarPanel* tab = projectsTab(profile);
    ASSERT_NE(tab, nullptr);
    EXPECT_THAT(namesOf(tab->getItems()), ElementsAre("Apple Catch"));
    for (const Ref<ProjectItem>& project : tab->getItems()) EXPECT_TRUE(project->cameFromUsersProjects());
    EXPECT_NE(profile->getStatsToolbar(), nullptr);
    // The latest search is the one the profile made. It asks for the publisher through the
    // project's id and for 48 entries.
    const service::Request request = server.requests("/app/searchprojects").back();
    EXPECT_EQ(request.text("userpid"), test::kOriginal);
    EXPECT_EQ(request.text("category"), "published:recent");
    EXPECT_EQ(request.text("limit"), "48");
    shot("profile");

    // The name on a card inside the profile leads nowhere new.
    tab->onCardMenuItemSelected(tab->findNode(test::kOriginal), ProjectOpType::ShowPublisher);
    seconds(0.5);
    EXPECT_EQ(shown<QVUserProfile>(), profile);

    // Coming back rebuilds it from its entry, and asks again.
    const size_t asked = server.requests("/app/searchprojects").size();
    // Going to my projects replaces the running screen, so the old profile and tab pointers must
    // not be used from here on. The request count was taken before leaving, so that any growth
    // comes from the return.
    router.goQVProjects();
    seconds(0.5);
    router.goBack();
    seconds(0.5);
    ASSERT_NE(shown<QVUserProfile>(), nullptr);
    EXPECT_EQ(shown<QVUserProfile>()->getTitle(), "Captain Comet's projects");
    settle();
    EXPECT_GT(server.requests("/app/searchprojects").size(), asked);
}

// Three causes, two texts: being offline and a server error both show the connection text, while a
// list emptied by reports names the publisher instead.
TEST_P(ProfileAndLikesTest, AnEmptyProfileSaysWhy) {
    server.setOnline(false);
    openProfile(test::kOriginal, "Captain Comet");
    EXPECT_TRUE(shows("TEXT_QVUSERPROJECTS_CONNECT_ERROR"));
    EXPECT_EQ(shown<QVUserProfile>()->getStatsToolbar(), nullptr);

    server.setOnline(true);
    server.fail({.kind = service::Fault::Kind::ServerError, .path = "/app/searchprojects"});
    // Empties the stack so that each opening starts afresh and does not pile up on the profile
    // before it.
    router.clearSceneBackStack();
    openProfile(test::kOriginal, "Captain Comet");
    settle();
    EXPECT_TRUE(shows("TEXT_QVUSERPROJECTS_CONNECT_ERROR"));
    EXPECT_FALSE(spinnerShown());

    // Captain Comet's profile lists just this one project, so blocking it leaves nothing to show.
    data::BlockedProjects().block(test::kOriginal);
    router.clearSceneBackStack();
    openProfile(test::kOriginal, "Captain Comet");
    settle();
    EXPECT_TRUE(shows(tr("TEXT_QVUSERPROJECTS_ALL_PROJECTS_REPORTED_FORMAT", "Captain Comet")));
}

TEST_P(ProfileAndLikesTest, MyLikesListsWhatWasLikedAndReplacesMyProjectsInTheStack) {
    like(test::kRemix);
    QVMyLikeSelectorProjectTabBarPanel* tab = openLikes();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::MyLikes);
    // No previous scene means that the likes took the place of my projects. Had they been pushed
    // on top, this would be MyProjects.
    EXPECT_EQ(router.getPreviousSceneId(), SceneId::Invalid);
    settle();
    EXPECT_THAT(namesOf(tab->getItems()), ElementsAre("Banana Catch"));
    EXPECT_EQ(server.requests("/app/searchprojects").back().text("category"), "published:mylikes");
    shot("likes");

    // Liked projects are strangers': a tap on the name opens the publisher.
    tab->onCardMenuItemSelected(tab->findNode(test::kRemix), ProjectOpType::ShowPublisher);
    seconds(0.5);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::UserProfile);
    router.goBack();
    seconds(0.5);
    ASSERT_NE(shown<QVMyLikeSelector>(), nullptr);

    // Choosing my likes again changes nothing; another entry goes back to my projects, in the same place.
    shown<QVMyLikeSelector>()->onFilterChanged(PublishState::MyLikes);
    seconds(0.5);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::MyLikes);
    // The way back follows the same rule: my projects replaces the likes, so there is again no
    // previous scene.
    shown<QVMyLikeSelector>()->onFilterChanged(PublishState::Published);
    seconds(0.5);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::MyProjects);
    EXPECT_EQ(router.getPreviousSceneId(), SceneId::Invalid);
}

// An empty list is stated as such only when the service answered. Offline and server error share
// the other text, so a failed fetch is not mistaken for having no likes.
TEST_P(ProfileAndLikesTest, MyLikesTellsAnEmptyListFromOneThatCouldNotBeFetched) {
    const struct {
        bool online;
        bool failing;
        std::string_view text;
    } cases[] = {
        {true, false, "COMMUNITY_NO_LIKED_PROJECTS"},
        {false, false, "TEXT_SAMPLES_DOWNLOAD"},
        {true, true, "TEXT_SAMPLES_DOWNLOAD"},
    };
    for (const auto& c : cases) {
        server.setOnline(c.online);
        if (c.failing) server.fail({.kind = service::Fault::Kind::ServerError, .path = "/app/searchprojects"});
        router.clearSceneBackStack();
        ASSERT_NE(openLikes(), nullptr);
        settle();
        EXPECT_TRUE(shows(std::string(c.text))) << c.text;
        EXPECT_FALSE(spinnerShown());
        // Lifts the fault at the end of each turn, so that a row does not inherit it from the one
        // before.
        server.stopFailing();
    }
}

TEST_P(ProfileAndLikesTest, AReportedLikeIsGoneAfterTheThanksAndOnLaterVisits) {
    like(test::kRemix);
    QVMyLikeSelectorProjectTabBarPanel* tab = openLikes();
    ASSERT_NE(tab, nullptr);
    settle();
    ASSERT_THAT(namesOf(tab->getItems()), ElementsAre("Banana Catch"));
    // The card goes in steps: confirm, wait for the thanks, close them, and then a second for the
    // list to drop it. Checking the list earlier could still find the card.
    tab->onCardMenuItemSelected(tab->findNode(test::kRemix), ProjectOpType::Report);
    tap("TEXT_CONFIRM_YES");
    wait("TEXT_PROJECTS_REPORT_THANK_YOU");
    tap("TEXT_OK");
    seconds(1);
    EXPECT_TRUE(data::BlockedProjects().isBlocked(test::kRemix));
    EXPECT_TRUE(tab->getItems().empty());
    server.waitForRequests("/app/reportproject");

    // A fresh visit fetches the list again. The test never takes the like back, so the block has
    // to outlast the first screen. The text is the plain one for no likes, unlike a profile whose
    // projects were all reported.
    router.clearSceneBackStack();
    tab = openLikes();
    ASSERT_NE(tab, nullptr);
    settle();
    EXPECT_TRUE(tab->getItems().empty());
    EXPECT_TRUE(shows("COMMUNITY_NO_LIKED_PROJECTS"));
}

// The empty first argument leaves the test names without a prefix. Each test runs once for every
// device in the list.
INSTANTIATE_TEST_SUITE_P(, ProfileAndLikesTest, ::test::kBothDevices, ::test::deviceName);

}
}
