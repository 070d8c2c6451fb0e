/*
 * Drives the screens that list add-ons, namely the community tab, a publisher's profile and the
 * liked add-ons, through the router against the test server. A test opens a screen with one of the
 * helpers, which also wait for the replies, then acts on the panel and checks three sides: the
 * add-ons it holds, the texts on display and the last request sent. Stored preferences, the list
 * of reported add-ons and the cached replies outlive a screen, so several tests open one twice to
 * see what was kept. Faults and the offline state must be set before the step that they are meant
 * to affect.
 */
#include <gmock/gmock.h>

#include "appui/community/ContentTabBar.h"
#include "appui/community/browse/QVCommunity.h"
#include "appui/community/details/QVMyLikeSelector.h"
#include "appui/community/details/QVUserProfile.h"
#include "appui/mcaddons/community/QVMCAddonCommunityPanel.h"
#include "appui/mcaddons/community/QVMCAddonPlayer.h"
#include "appui/mcaddons/community/QVMyLikeSelectorMCAddonTabBarPanel.h"
#include "appui/mcaddons/community/QVUserProfileMCAddonTabBarPanel.h"
#include "data/storage/Prefs.h"
#include "service/http/Faults.h"
#include "tests/appui/mcaddons/community/MCCommunityFixture.h"
#include "util/files/Directories.h"
#include "widgets/toolbar/AttributionToolbar.h"

namespace appui {
namespace {

using namespace engine;
using test::namesOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::UnorderedElementsAre;

// The order matters, since the recent list is compared element by element. There are seven, which
// is where the six left after one report come from.
constexpr const char* kRecent[] = {"Dancing Zombies", "Rainbow Sword", "Jelly Block", "Rocket Pigs",
                                   "Space Suit",      "Slim Ninja",    "Zombie Disco"};

class MCCommunityListsTest : public test::MCCommunityFixture {
protected:
    // Writes the filter and the kind before the screen opens, because the screen starts from the
    // stored values and stores the kind again when it is left. Without this, a kind chosen on an
    // earlier visit would narrow the list. The -1 stands for no kind, so the first request carries
    // none.
    QVMCAddonCommunityPanel* openCommunity() {
        data::Prefs::prefs()->setValue(QVCommunity::kFilterKey, 0);
        data::Prefs::prefs()->setValue(QVCommunity::kKindKey, -1);
        Ref<data::ProjectCategory> category = data::ProjectCategory::create({.name = "Community", .published = true});
        EXPECT_TRUE(router.goQVCommunity(category, {}, CommunityCategoryType::Stored,
                                         data::CommunityActivityType::MinecraftResource));
        settleAll();
        return communityPanel();
    }
    // Gives null both when another screen is on display and when the current tab is not the add-on
    // one, so callers check it before use.
    static QVMCAddonCommunityPanel* communityPanel() {
        auto* screen = running<QVCommunity>();
        return screen ? dynamic_cast<QVMCAddonCommunityPanel*>(screen->getPanelView()->getCurrentTabPanel()) : nullptr;
    }
    // A publisher is found through the id of one of their add-ons, not through a user id.
    // "zombie-dance" with the name "Vexlor", for example, lists all three add-ons of that
    // publisher. The name only labels the screen and its messages; the request is made with the
    // id.
    QVUserProfileMCAddonTabBarPanel* openPublisher(std::string_view addonId, std::string_view name) {
        const Ref<data::MCAddonCategory> category = data::MCAddonCategory::create("recent", name, false);
        category->setUserMCAddonId(std::string(addonId));
        EXPECT_TRUE(router.dispatchUserRecentProjects(name, nullptr, category));
        settleAll();
        auto* profile = running<QVUserProfile>();
        return profile ? dynamic_cast<QVUserProfileMCAddonTabBarPanel*>(profile->getPanelView()->getTabBarPanel())
                       : nullptr;
    }
    /// `settled` waits for the replies.
    QVMyLikeSelectorMCAddonTabBarPanel* openLikes(bool settled = true) {
        EXPECT_TRUE(router.goQVMyLikeSelector());
        seconds(0.5);
        auto* screen = running<QVMyLikeSelector>();
        if (!screen) return nullptr;
        // The tab has to be switched before the panel is fetched, since the cast at the end gives
        // null for any panel but the add-on one.
        screen->getPanelView()->setSelection(1);
        if (settled) {
            settleAll();
        } else {
            // A fixed second lets the tab come up without settling the server, so a test can look
            // at the screen while a reply is still held back.
            seconds(1);
        }
        return dynamic_cast<QVMyLikeSelectorMCAddonTabBarPanel*>(screen->getPanelView()->getTabBarPanel());
    }
    // Returns the first match or null. The tests use the null to show that an add-on has left the
    // list, and look the pointer up again after a change instead of keeping it.
    static data::MCCommunityAddon* addonNamed(QVMCAddonTabBarPanel* panel, std::string_view name) {
        for (const auto& addon : panel->getAddons()) {
            if (addon->getName() == name) return addon;
        }
        return nullptr;
    }
    bool showsText(std::string_view key) const { return shows(std::string(key)); }
};

TEST_P(MCCommunityListsTest, TheAddonTabListsTheRecentAddonsAndFollowsTheFilters) {
    QVMCAddonCommunityPanel* panel = openCommunity();
    ASSERT_NE(panel, nullptr);
    EXPECT_THAT(namesOf(panel->getAddons()),
                ElementsAre(kRecent[0], kRecent[1], kRecent[2], kRecent[3], kRecent[4], kRecent[5], kRecent[6]));
    // The latest request is the one that counts, as every change of filter or tab sends another to
    // the same path.
    service::Request request = server.requests("/app/searchmcaddons").back();
    EXPECT_EQ(request.text("category"), "published:recent");
    EXPECT_EQ(request.text("limit"), "24");
    // With no kind chosen the field is left out altogether rather than sent empty.
    EXPECT_FALSE(request.has("resourcesubcat"));
    // The screenshots came, one after the other, and took the spinners' place.
    VexlorMCCommunityCard* card = panel->findCard("zombie-dance");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->getMCCommunityAddon()->hasScreenshot());
    EXPECT_EQ(card->getChildByTag(VexlorMCCommunityCard::kSpinnerTag), nullptr);
    shot("recent");

    auto* screen = running<QVCommunity>();
    // The button's index picks the kind: 0 asks for skins, 2 for blocks and 3 for mobs.
    screen->onButtonFilterButtonSelected(0, 0);
    settleAll();
    request = server.requests("/app/searchmcaddons").back();
    EXPECT_EQ(request.text("resourcesubcat"), "resource:skin");
    EXPECT_THAT(namesOf(panel->getAddons()), ElementsAre("Space Suit", "Slim Ninja"));

    // Featured blocks: the service has none, and says so.
    screen->onButtonFilterButtonSelected(2, 2);
    // Changing the tab keeps the kind, so the request that follows has to carry both the featured
    // category and the block kind.
    screen->onQVTabBarTabSelected(1);
    settleAll();
    request = server.requests("/app/searchmcaddons").back();
    EXPECT_EQ(request.text("category"), "published:featured");
    EXPECT_EQ(request.text("resourcesubcat"), "resource:block");
    EXPECT_TRUE(panel->getAddons().empty());
    EXPECT_TRUE(showsText("TEXT_QVMCADDON_NONE"));
}

TEST_P(MCCommunityListsTest, ACardWhosePictureTheServiceLacksStopsWaitingForIt) {
    // Set before the community opens, because the pictures are asked for while it settles. The
    // fault holds for every try, so a second request cannot bring the picture after all.
    server.fail({.kind = service::Fault::Kind::NotFound,
                 .path = "/app/getmcaddonscreenshot",
                 .times = service::Fault::kAlways});
    QVMCAddonCommunityPanel* panel = openCommunity();
    ASSERT_NE(panel, nullptr);
    VexlorMCCommunityCard* card = panel->findCard("zombie-dance");
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->getMCCommunityAddon()->hasScreenshot());
    EXPECT_EQ(card->getChildByTag(VexlorMCCommunityCard::kSpinnerTag), nullptr);
    // Redrawn for another reason, such as a like, it still does not wait.
    panel->updateCellForId("zombie-dance");
    // Looks the card up afresh, so the check falls on whichever card the grid holds after the
    // redraw.
    EXPECT_EQ(panel->findCard("zombie-dance")->getChildByTag(VexlorMCCommunityCard::kSpinnerTag), nullptr);
}

TEST_P(MCCommunityListsTest, TheKindButtonsShowOnlyOnTheAddonTabAndTheChosenKindNamesTheTitle) {
    // A stored kind that names none of the four chooses nothing.
    data::Prefs::prefs()->setValue(QVCommunity::kFilterKey, 0);
    // Opens the community by hand from here on, because openCommunity() would overwrite the 7 with
    // -1.
    data::Prefs::prefs()->setValue(QVCommunity::kKindKey, 7);
    Ref<data::ProjectCategory> category = data::ProjectCategory::create({.name = "Community", .published = true});
    ASSERT_TRUE(router.goQVCommunity(category, {}, CommunityCategoryType::Stored,
                                     data::CommunityActivityType::MinecraftResource));
    settleAll();
    auto* screen = running<QVCommunity>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getMinecraftFilterCategory(), MinecraftFilterCategory::None);
    EXPECT_TRUE(showsText("COMMUNITY_SCREEN_TITLE"));
    EXPECT_TRUE(screen->getKindButtons()->isVisible());
    // A phone with no side margin has a narrower content tab bar.
    const float tabBar = screen->getPanelView()->getTabBar()->getContentSize().width;
    EXPECT_FLOAT_EQ(tabBar, GetParam() == ::test::Device::Phone ? dp(240) : ContentTabBar::getBarWidth());

    // One choice has to do two things: change the title to that of the mobs and, as the request
    // checked further down shows, narrow the list.
    screen->onButtonFilterButtonSelected(3, 3);
    settleAll();
    EXPECT_TRUE(showsText("TEXT_QVCOMMUNITY_TITLE_MOBS"));
    EXPECT_FALSE(showsText("COMMUNITY_SCREEN_TITLE"));

    // The coding tab fades the kinds out and names the community again; back on the add-ons the kind is kept.
    screen->getPanelView()->setSelection(0);
    settleAll();
    EXPECT_FALSE(screen->getKindButtons()->isVisible());
    EXPECT_TRUE(showsText("COMMUNITY_SCREEN_TITLE"));
    EXPECT_FALSE(showsText("TEXT_QVCOMMUNITY_TITLE_MOBS"));
    screen->getPanelView()->setSelection(1);
    settleAll();
    EXPECT_TRUE(screen->getKindButtons()->isVisible());
    EXPECT_TRUE(showsText("TEXT_QVCOMMUNITY_TITLE_MOBS"));
    // The kind must survive the visit to the coding tab in the request as well, not only in the
    // title and the buttons.
    EXPECT_EQ(server.requests("/app/searchmcaddons").back().text("resourcesubcat"), "resource:mob");

    // Leaving stores the kind for the next visit.
    router.goHome();
    settleAll();
    // What is stored is the index of the button, 3 for mobs, which is also the form in which the
    // test above the choice wrote it.
    EXPECT_EQ(data::Prefs::prefs()->getIntValue(QVCommunity::kKindKey), 3);
}

TEST_P(MCCommunityListsTest, AReportIsAskedThenTheAddonLeavesEveryListForGood) {
    QVMCAddonCommunityPanel* panel = openCommunity();
    ASSERT_NE(panel, nullptr);
    data::MCCommunityAddon* sword = addonNamed(panel, "Rainbow Sword");
    ASSERT_NE(sword, nullptr);

    // Reporting only opens a question and remembers the add-on as the target. Answering no has to
    // clear the target and leave the list as it was.
    panel->reportSelected(sword);
    seconds(1);
    tap("TEXT_CONFIRM_NO");
    seconds(2.5);
    EXPECT_EQ(panel->getReportTarget(), nullptr);
    EXPECT_NE(addonNamed(panel, "Rainbow Sword"), nullptr);

    // The second report goes through the card's own menu tag instead of the direct call, so both
    // ways in are covered.
    panel->onCardOperationSelected(panel->findCard("rainbow-sword"), VexlorMCCommunityCard::kReportTag);
    seconds(1);
    tap("TEXT_CONFIRM_YES");
    seconds(2.5);
    EXPECT_TRUE(showsText("TEXT_PROJECTS_REPORT_THANK_YOU"));
    // Still there until the thanks are closed.
    EXPECT_NE(addonNamed(panel, "Rainbow Sword"), nullptr);
    tap("TEXT_OK");
    seconds(2.5);
    // Lets the report reach the server before its requests are counted.
    server.settle();
    EXPECT_EQ(addonNamed(panel, "Rainbow Sword"), nullptr);
    EXPECT_EQ(panel->getReportTarget(), nullptr);
    // The id is kept in the preferences, which is what makes the add-on stay away on later visits
    // although the service still lists it.
    EXPECT_THAT(data::Prefs::prefs()->getValue("published.blocked.mcaddons"), HasSubstr("rainbow-sword"));
    // One request in all: the question answered with no must not have sent anything. The assertion
    // also protects the index on the next line.
    ASSERT_EQ(requestCount("/app/reportmcaddon"), 1u);
    EXPECT_EQ(server.requests("/app/reportmcaddon")[0].text("mcaddonid"), "rainbow-sword");

    // The profile of its publisher leaves it out too, and so does the community the next time.
    QVUserProfileMCAddonTabBarPanel* publisher = openPublisher("rainbow-sword", "Blockbuilder");
    ASSERT_NE(publisher, nullptr);
    EXPECT_THAT(namesOf(publisher->getAddons()), Not(testing::Contains("Rainbow Sword")));
    // Another add-on by the same publisher is still there, so the list is short by the reported
    // one and not simply empty.
    EXPECT_THAT(namesOf(publisher->getAddons()), testing::Contains("Rocket Pigs"));
    router.clearSceneBackStack();
    QVMCAddonCommunityPanel* again = openCommunity();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(addonNamed(again, "Rainbow Sword"), nullptr);
    // Seven recent add-ons less the one reported.
    EXPECT_EQ(again->getAddons().size(), 6u);
}

TEST_P(MCCommunityListsTest, OfflineTheLastAddonReportedLeavesTheGridToo) {
    QVMCAddonCommunityPanel* panel = openCommunity();
    ASSERT_NE(panel, nullptr);
    // Narrowing to skins leaves just two add-ons, so that two reports are enough to empty the
    // grid.
    running<QVCommunity>()->onButtonFilterButtonSelected(0, 0);
    settleAll();
    ASSERT_THAT(namesOf(panel->getAddons()), ElementsAre("Space Suit", "Slim Ninja"));

    // A report needs no connection, and the cached list is all there is to show.
    server.setOnline(false);
    for (const char* name : {"Space Suit", "Slim Ninja"}) {
        // Both names are looked up inside the loop, because the list changes after the first
        // report.
        ASSERT_NE(addonNamed(panel, name), nullptr) << name;
        panel->reportSelected(addonNamed(panel, name));
        seconds(1);
        tap("TEXT_CONFIRM_YES");
        seconds(2.5);
        tap("TEXT_OK");
        seconds(2.5);
    }
    // The step from one add-on to none is the case of interest. With no reply to come, the grid
    // has to be emptied from the cached list alone, so the old cards are checked for as well as
    // the data.
    EXPECT_TRUE(panel->getAddons().empty());
    EXPECT_FALSE(shows("Space Suit"));
    EXPECT_FALSE(shows("Slim Ninja"));
    shot("all-reported-offline");
    server.setOnline(true);
}

TEST_P(MCCommunityListsTest, ALikeShowsAtOnceIsSentAndOfflineIsRefused) {
    QVMCAddonCommunityPanel* panel = openCommunity();
    ASSERT_NE(panel, nullptr);
    VexlorMCCommunityCard* card = panel->findCard("jelly-block");
    ASSERT_NE(card, nullptr);
    // Read before the like, which changes this same add-on at once and without waiting for the
    // service.
    const int likes = card->getMCCommunityAddon()->getLikes();
    panel->likeSelected(card);
    EXPECT_EQ(card->getMCCommunityAddon()->getLikes(), likes + 1);
    // The like is sent in the background, so the test waits for it to arrive before it reads the
    // first request by index.
    server.waitForRequests("/app/likemcaddon");
    settle();
    EXPECT_EQ(server.requests("/app/likemcaddon")[0].text("like"), "true");
    EXPECT_EQ(server.requests("/app/likemcaddon")[0].text("mcaddonid"), "jelly-block");

    server.setOnline(false);
    // The card is already liked, so this would take the like back. Offline it must show the error
    // and send nothing, which leaves the count of requests at one.
    panel->likeSelected(panel->findCard("jelly-block"));
    seconds(1.5);
    EXPECT_TRUE(showsText("TEXT_OFFLINE_LIKE_ERROR"));
    EXPECT_EQ(requestCount("/app/likemcaddon"), 1u);
    server.setOnline(true);
}

// Runs the same opening twice, once without a connection and once with a server error. Both must
// end on the message about the failed download, and neither may stay on the one that says it is
// still loading.
TEST_P(MCCommunityListsTest, AnEmptyCacheSaysWhyWhenOfflineOrWhenTheListFailed) {
    struct Case {
        const char* name;
        bool offline;
        bool failing;
    };
    for (const Case c : {Case{"offline", true, false}, Case{"failed", false, true}}) {
        SCOPED_TRACE(c.name);
        // Nothing cached from an earlier case.
        runtime::Utils::removeDir(data::CppUtil::getAppSupportDir() + "m/", true);
        // The cache is emptied before this, since a cached list would be shown instead of the
        // message. Both conditions are set before the screen opens and sends its first request.
        if (c.offline) server.setOnline(false);
        if (c.failing) server.fail({.kind = service::Fault::Kind::ServerError, .path = "/app/searchmcaddons"});
        QVMCAddonCommunityPanel* panel = openCommunity();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->getAddons().empty());
        EXPECT_TRUE(showsText("TEXT_QVCOMMUNITYMCADDONS_DOWNLOAD"));
        EXPECT_FALSE(showsText("TEXT_QVMCADDON_DOWNLOADING"));
        // Undoes both conditions whichever case ran, so that the second case differs from a
        // working service only by its own fault.
        server.setOnline(true);
        server.stopFailing();
        router.clearSceneBackStack();
    }
}

TEST_P(MCCommunityListsTest, APublishersTabListsTheirAddonsWithoutTheirNameAndTheirTotals) {
    QVUserProfileMCAddonTabBarPanel* tab = openPublisher("zombie-dance", "Vexlor");
    ASSERT_NE(tab, nullptr);
    // Compared without regard to order, as this test is about whose add-ons are listed and not how
    // they are sorted.
    EXPECT_THAT(namesOf(tab->getAddons()), UnorderedElementsAre("Dancing Zombies", "Jelly Block", "Slim Ninja"));
    const service::Request request = server.requests("/app/searchmcaddons").back();
    EXPECT_EQ(request.text("usermcaddonid"), "zombie-dance");
    // A publisher's list asks for 48 add-ons, twice the 24 of the community's.
    EXPECT_EQ(request.text("limit"), "48");
    EXPECT_FALSE(request.has("userpid"));
    VexlorMCCommunityCard* card = tab->findCard("jelly-block");
    ASSERT_NE(card, nullptr);
    // The add-on does have a publisher, but on that publisher's own profile the cards leave the
    // name out.
    EXPECT_FALSE(card->isPublisherShown());
    EXPECT_NE(running<QVUserProfile>()->getStatsToolbar(), nullptr);
    shot("publisher");

    // To an add-on's page and back: the same publisher.
    ASSERT_TRUE(router.goQVMCAddonPlayer(card->getMCCommunityAddon(), false));
    settleAll();
    ASSERT_NE(running<QVMCAddonPlayer>(), nullptr);
    // The page was opened from the publisher's own list with false as the last argument, and so
    // offers no way to more from the same user.
    EXPECT_EQ(running<QVMCAddonPlayer>()->getMoreFromUserButton(), nullptr);
    router.goBack();
    settleAll();
    auto* profile = running<QVUserProfile>();
    ASSERT_NE(profile, nullptr);
    // The panel is fetched anew after going back, and its add-ons are compared with the full list
    // again: the publisher's id has to be carried through the trip, or another list would appear.
    auto* back = dynamic_cast<QVUserProfileMCAddonTabBarPanel*>(profile->getPanelView()->getTabBarPanel());
    ASSERT_NE(back, nullptr);
    EXPECT_THAT(namesOf(back->getAddons()), UnorderedElementsAre("Dancing Zombies", "Jelly Block", "Slim Ninja"));
}

TEST_P(MCCommunityListsTest, APublishersTotalsShowAtOnceFromTheAddonsKeptBefore) {
    // This first visit fills the cache that the second one depends on. Without it the offline part
    // would have no totals to show.
    ASSERT_NE(openPublisher("zombie-dance", "Vexlor"), nullptr);
    ASSERT_NE(running<QVUserProfile>()->getStatsToolbar(), nullptr);
    router.clearSceneBackStack();
    // No reply can come: the totals are those of the list kept from the visit before.
    server.setOnline(false);
    // Repeats the steps of openPublisher() without its long settling, because the totals have to
    // be there after half a second.
    const Ref<data::MCAddonCategory> category = data::MCAddonCategory::create("recent", "Vexlor", false);
    category->setUserMCAddonId("zombie-dance");
    ASSERT_TRUE(router.dispatchUserRecentProjects("Vexlor", nullptr, category));
    seconds(0.5);
    auto* profile = running<QVUserProfile>();
    ASSERT_NE(profile, nullptr);
    EXPECT_NE(profile->getStatsToolbar(), nullptr);
    server.setOnline(true);
}

TEST_P(MCCommunityListsTest, AnAddonPublishersProjectsTabNamesThemWhenItIsEmpty) {
    QVUserProfileMCAddonTabBarPanel* addons = openPublisher("rainbow-sword", "Blockbuilder");
    ASSERT_NE(addons, nullptr);
    auto* profile = running<QVUserProfile>();
    // Moves from the add-on tab, on which the profile opened, to the projects tab, which then
    // sends its own request.
    profile->getPanelView()->setSelection(0);
    settleAll();
    ASSERT_NE(dynamic_cast<QVUserProfileProjectTabBarPanel*>(profile->getPanelView()->getTabBarPanel()), nullptr);
    // The projects are also looked up through the add-on's id, since no user id was given when the
    // profile was opened.
    EXPECT_EQ(server.requests("/app/searchprojects").back().text("usermcaddonid"), "rainbow-sword");
    EXPECT_TRUE(showsText(tr("TEXT_QVUSERPROJECTS_NO_PROJECTS_FORMAT", "Blockbuilder")));
}

TEST_P(MCCommunityListsTest, APublisherWhoseEveryAddonWasReportedSaysSoByName) {
    data::BlockedMCAddons blocked;
    // These are the ids of all three add-ons that the publisher has. They are blocked before the
    // profile opens, so the reply arrives with three add-ons and the list still ends up empty.
    for (const char* id : {"zombie-dance", "jelly-block", "ninja-slim"}) blocked.block(id);
    QVUserProfileMCAddonTabBarPanel* tab = openPublisher("zombie-dance", "Vexlor");
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->getAddons().empty());
    EXPECT_TRUE(shows(tr("TEXT_QVMCADDON_USER_PROFILE_ALL_REPORTED_FORMAT", "Vexlor")));
    // Having no add-ons and having had all of them reported are told apart, although the grid is
    // equally empty in both.
    EXPECT_FALSE(shows(tr("TEXT_QVUSERMCADDON_NO_MCADDONS_FORMAT", "Vexlor")));
}

TEST_P(MCCommunityListsTest, TheLikedTabWaitsThenSaysItIsEmptyThenShowsWhatWasLiked) {
    // The stalled reply keeps the tab in its waiting state for as long as the test needs. That is
    // also why the tab is opened without settling.
    server.fail({.kind = service::Fault::Kind::Stall, .path = "/app/searchmcaddons", .times = service::Fault::kAlways});
    QVMyLikeSelectorMCAddonTabBarPanel* tab = openLikes(false);
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(showsText("TEXT_QVMCADDON_DOWNLOADING"));
    server.stopFailing();
    settleAll();
    // The same tab goes from waiting to empty once the reply comes, without being opened again.
    EXPECT_TRUE(showsText("TEXT_QVMYLIKESMCADDON_EMPTY_LIST"));
    EXPECT_EQ(server.requests("/app/searchmcaddons").back().text("category"), "published:mylikes");

    tab->getManager()->likeMCAddon("space-suit", true);
    // The like must have reached the service before the tab is opened again, or the new list could
    // be answered without it.
    server.waitForRequests("/app/likemcaddon");
    router.clearSceneBackStack();
    tab = openLikes();
    ASSERT_NE(tab, nullptr);
    EXPECT_THAT(namesOf(tab->getAddons()), ElementsAre("Space Suit"));
    ASSERT_NE(tab->findCard("space-suit"), nullptr);
    // Liked add-ons can come from different publishers, so here the name is shown, unlike on a
    // profile.
    EXPECT_TRUE(tab->findCard("space-suit")->isPublisherShown());
}

// Each test runs once for each device, and the device is what GetParam() returns where an expected
// width depends on it.
INSTANTIATE_TEST_SUITE_P(, MCCommunityListsTest, ::test::kBothDevices, ::test::deviceName);

}
}
