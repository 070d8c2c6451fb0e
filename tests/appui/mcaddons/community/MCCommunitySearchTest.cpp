/*
 * Runs the add-on search from the query to the grid, the suggestions and the footer of popular
 * searches. The router opens the screen with a query, and an empty one shows suggestions instead
 * of a grid. What appears below the results depends on how many are left once reported add-ons are
 * taken out, and on whether a reply came at all. Request counts are compared before and after a
 * step to show that something was not asked for.
 */
#include <gmock/gmock.h>

#include "appui/mcaddons/community/QVMCAddonPlayer.h"
#include "appui/mcaddons/community/QVMCCommunitySearch.h"
#include "data/storage/Prefs.h"
#include "service/http/Faults.h"
#include "tests/appui/mcaddons/community/MCCommunityFixture.h"
#include "widgets/text/Ellipsizer.h"
#include "widgets/text/IconLabel.h"

namespace appui {
namespace {

using namespace engine;
using test::namesOf;
using testing::ElementsAre;
using testing::IsEmpty;

class MCCommunitySearchTest : public test::MCCommunityFixture {
protected:
    // The search route is given nothing but a query, so the stored activity type is set first for
    // the add-on search to be the one that opens.
    MCCommunitySearchTest() {
        data::Prefs::prefs()->setCommunityActivityType(data::CommunityActivityType::MinecraftResource);
    }
    // Returns null if another screen came up. A second call within a test opens a new search, so
    // the pointer from the first must be replaced, as the tests do.
    QVMCCommunitySearch* openSearch(std::string_view query) {
        EXPECT_TRUE(router.goCommunitySearch(query));
        settleAll();
        return running<QVMCCommunitySearch>();
    }
    size_t searches() const { return requestCount("/app/searchmcaddons"); }
    bool showsText(std::string_view key) const { return shows(std::string(key)); }
};

TEST_P(MCCommunitySearchTest, AnEmptySearchAsksOnlyForAddonSuggestions) {
    QVMCCommunitySearch* screen = openSearch("");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::AddonSearch);
    EXPECT_EQ(searches(), 0u);
    EXPECT_FALSE(screen->getTableView()->isVisible());
    EXPECT_TRUE(screen->getSuggestions()->isVisible());
    EXPECT_TRUE(showsText("TEXT_SEARCHBOX_MC_PLACEHOLDER_TEXT"));

    screen->onSearchBoxEditingDidBegin("");
    screen->onSearchBoxTextChanged("zo");
    settleAll();
    const service::Request request = server.requests("/app/searchsuggestions").back();
    EXPECT_EQ(request.text("q"), "zo");
    EXPECT_EQ(request.text("type"), "mcaddon");
    // At most four suggestions are asked for, which matches the four expected below.
    EXPECT_EQ(request.text("limit"), "4");
    EXPECT_THAT(screen->getSuggestions()->getSuggestions(),
                ElementsAre("zombies", "zombie", "dancing zombies", "zombie disco"));

    // Clearing a field that is empty already asks for nothing.
    const size_t asked = requestCount("/app/searchsuggestions");
    // The first call takes the field from "zo" to empty and asks once. The second changes nothing,
    // so the count rises by one and not by two.
    screen->onSearchBoxTextChanged("");
    screen->onSearchBoxTextChanged("");
    settleAll();
    EXPECT_EQ(requestCount("/app/searchsuggestions"), asked + 1);
    EXPECT_EQ(searches(), 0u);
}

TEST_P(MCCommunitySearchTest, UpToThreeResultsComeWithPopularSearchesAndFourWithout) {
    QVMCCommunitySearch* screen = openSearch("zombie");
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(searches(), 1u);
    const service::Request request = server.requests("/app/searchmcaddons")[0];
    EXPECT_EQ(request.text("q"), "zombie");
    EXPECT_EQ(request.text("category"), "published:recent");
    EXPECT_EQ(request.text("limit"), "24");
    EXPECT_THAT(namesOf(screen->getAddons()), ElementsAre("Dancing Zombies", "Zombie Disco"));
    EXPECT_TRUE(screen->hasReceivedReply());
    // Two results are few enough for the popular searches to be attached under the table. The
    // footer object exists either way; whether the table holds it is what tells if it shows.
    EXPECT_EQ(screen->getTableView()->getFooter(), screen->getFooter());
    EXPECT_FALSE(screen->getFooter()->getTopSearches().empty());
    shot("results");

    screen = openSearch("s");
    ASSERT_NE(screen, nullptr);
    // With four or more results the table has no footer, so this query must find at least that
    // many for the next check to mean anything.
    EXPECT_GE(screen->getAddons().size(), 4u);
    EXPECT_EQ(screen->getTableView()->getFooter(), nullptr);
    // Results of several kinds can be narrowed down by kind.
    EXPECT_FALSE(screen->getTags()->getTags().empty());
}

TEST_P(MCCommunitySearchTest, EveryResultReportedSaysSoAndNoResultsShowPopularSearches) {
    // Blocked before the search, so both add-ons that match "zombie" are taken out of a reply that
    // did contain them.
    data::BlockedMCAddons blocked;
    blocked.block("zombie-dance");
    blocked.block("zombie-disco");
    QVMCCommunitySearch* screen = openSearch("zombie");
    ASSERT_NE(screen, nullptr);
    EXPECT_THAT(screen->getAddons(), IsEmpty());
    EXPECT_TRUE(showsText("TEXT_SEARCH_ALL_REPORTED"));
    // The list is empty here too, yet no popular searches are offered. They belong to a query that
    // found nothing, like the next one.
    EXPECT_EQ(screen->getTableView()->getFooter(), nullptr);

    screen = openSearch("nothing like it");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTableView()->getFooter(), screen->getFooter());
    EXPECT_TRUE(shows(tr("TEXT_SEARCHFOOTER_NO_RESULTS", "nothing like it")));
}

TEST_P(MCCommunitySearchTest, BeforeTheReplyTheMessageNamesTheQueryAndAFailureSaysSo) {
    // Sixty wide letters are sure to need more than the 0.4 of the screen's width that the message
    // allows for the query.
    const std::string query(60, 'w');
    server.fail({.kind = service::Fault::Kind::Stall, .path = "/app/searchmcaddons", .times = service::Fault::kAlways});
    EXPECT_TRUE(router.goCommunitySearch(query));
    // A fixed second instead of openSearch(), which would go on to settle the server while the
    // reply is held back.
    seconds(1);
    ASSERT_NE(running<QVMCCommunitySearch>(), nullptr);
    Label* measure = makeLabel({}, dp(30), {.font = fonts::kPlain});
    const std::string shortened = Ellipsizer::ellipsize(query, measure, winSize().width * 0.4f);
    // Makes sure that the query really was cut, since otherwise the message would match even if it
    // used the full text.
    EXPECT_NE(shortened, query);
    EXPECT_TRUE(shows(tr("TEXT_COMMUNITYSEARCH_FINDING_MCADDON_RESULTS", shortened)));
    server.stopFailing();
    settleAll();

    // A search that fails with nothing cached does not go on looking.
    server.fail({.kind = service::Fault::Kind::ServerError, .path = "/app/searchmcaddons"});
    QVMCCommunitySearch* screen = openSearch("pig");
    ASSERT_NE(screen, nullptr);
    // A failure does not count as a reply, so the screen can tell it from a search that found
    // nothing.
    EXPECT_FALSE(screen->hasReceivedReply());
    EXPECT_TRUE(showsText("TEXT_SEARCHMCADDONS_DOWNLOAD"));
}

TEST_P(MCCommunitySearchTest, ComingBackFromAnAddonsPageKeepsThePlaceAndDoesNotSearchAgain) {
    QVMCCommunitySearch* screen = openSearch("s");
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->getAddons().empty());
    // The count and the first add-on's id and likes are noted before leaving, because the like
    // changes them and the screen is fetched anew on return.
    const size_t asked = searches();
    const std::string id = screen->getAddons().front()->getId();
    const int likes = screen->getAddons().front()->getLikes();
    // The add-on has to start without a like. Otherwise choosing the like would take it back, and
    // the expected count of one more would be wrong.
    ASSERT_FALSE(screen->getAddons().front()->isLiked());
    ASSERT_TRUE(router.goQVMCAddonPlayer(screen->getAddons().front(), false));
    settleAll();
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::AddonPlayer);
    // A like on the page is what the grid shows again, though it is not asked for again.
    ASSERT_TRUE(running<QVMCAddonPlayer>()->onMenuItemSelected(QVMCAddonPlayer::kLike));
    settleAll();
    router.goBack();
    settleAll();
    screen = running<QVMCCommunitySearch>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getQuery(), "s");
    // No new search was sent, so the liked state checked below cannot have come from the service's
    // list.
    EXPECT_EQ(searches(), asked);
    ASSERT_FALSE(screen->getAddons().empty());
    EXPECT_EQ(screen->getAddons().front()->getId(), id);
    EXPECT_TRUE(screen->getAddons().front()->isLiked());
    EXPECT_EQ(screen->getAddons().front()->getLikes(), likes + 1);
    ASSERT_NE(screen->findCard(id), nullptr);
    // Checks the label on the card besides the data, as a grid restored with old cards could hold
    // the right add-on and still show the old number.
    EXPECT_EQ(screen->findCard(id)->getLikesLabel()->getText(), std::to_string(likes + 1));
}

INSTANTIATE_TEST_SUITE_P(, MCCommunitySearchTest, ::test::kBothDevices, ::test::deviceName);

}
}
