/*
 * Opens the page of a community add-on from JSON entries and checks its likes, credits,
 * screenshot, source link and reports. open() sends an entry through the router and returns the
 * page that is then running; tests call the page's handlers and read the outcome from its labels,
 * the router's scene and the requests the service has recorded. Screenshots are looked for on
 * disk, so tests write or remove files under the app's support folder before they open a page.
 * Once the router has moved on, the running page has to be asked for again.
 */
#include <gmock/gmock.h>

#include "appui/mcaddons/community/QVMCAddonPlayer.h"
#include "data/storage/Prefs.h"
#include "engine/ui/MenuItem.h"
#include "service/Options.h"
#include "tests/appui/mcaddons/community/MCCommunityFixture.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/text/IconLabel.h"

namespace appui {
namespace {

using namespace engine;
using test::addonFrom;
using testing::HasSubstr;

class MCAddonPlayerTest : public test::MCCommunityFixture {
protected:
    // Waits for the change of scene before it looks. The result is null if another kind of page is
    // running, so callers assert it before they use it.
    QVMCAddonPlayer* open(data::MCCommunityAddon* addon) {
        EXPECT_TRUE(router.goQVMCAddonPlayer(addon, false));
        seconds(0.6);
        return running<QVMCAddonPlayer>();
    }
    /// A folder of a list's cache, as the add-on's list would have it.
    static std::string listFolder() {
        const std::string dir = data::CppUtil::getAppSupportDir() + "m/p/";
        runtime::Utils::makeDirs(dir);
        return dir;
    }
    bool showsText(std::string_view key) const { return shows(std::string(key)); }
};

TEST_P(MCAddonPlayerTest, ALikeFlipsAtOnceIsSentAndNeverCountsBelowNothing) {
    struct Case {
        const char* json;
        bool liked;
        const char* shown;
    };
    // The third case is liked with a count of 0, so taking the like back would give -1; the page
    // shows "0" instead. The others go from 0 to 1 and from 1 to 0.
    const Case cases[] = {
        {R"({"id":"zombie-dance","name":"Z","likes":0})", true, "1"},
        {R"({"id":"zombie-dance","name":"Z","likes":1,"liked":true})", false, "0"},
        {R"({"id":"zombie-dance","name":"Z","likes":0,"liked":true})", false, "0"},
    };
    // The service keeps the requests of all cases, so the number to wait for grows with each one:
    // 1, 2, 3. Waiting for 1 each time would be satisfied by an earlier case.
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        QVMCAddonPlayer* page = open(addonFrom(c.json, listFolder()));
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->onMenuItemSelected(QVMCAddonPlayer::kLike));
        EXPECT_EQ(page->getAddon()->isLiked(), c.liked);
        EXPECT_EQ(page->getLikeLabel()->getText(), c.shown);
        EXPECT_EQ(page->getLikeLabel()->getFontColor(), c.liked ? colors::kLikes : colors::kWhite);
        server.waitForRequests("/app/likemcaddon", ++sent);
        EXPECT_EQ(server.requests("/app/likemcaddon").back().text("like"), c.liked ? "true" : "false");
    }
    // An item the page does not know is reported as not handled.
    EXPECT_FALSE(running<QVMCAddonPlayer>()->onMenuItemSelected(1000));
}

TEST_P(MCAddonPlayerTest, WithoutAPublisherNeitherTheButtonNorTheCreditsShowEvenForARemix) {
    const char* remix =
        R"({"id":"zombie-disco","name":"Zombie Disco","originalId":"zombie-dance","originalProjectName":"Dancing Zombies",)"
        R"("originalPublisherName":"Vexlor"})";
    // Everything about the source is there; only the add-on's own publisher is missing, and that
    // alone takes away both the button and the credits.
    QVMCAddonPlayer* page = open(addonFrom(remix, listFolder()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getMoreFromUserButton(), nullptr);
    EXPECT_EQ(page->getCreditLine(), nullptr);

    // Position 1 is right after the opening brace, and the inserted field ends with a comma, so
    // the text remains valid JSON.
    const std::string named = std::string(remix).insert(1, R"("publisherName":"Blockbuilder",)");
    page = open(addonFrom(named, listFolder()));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->getMoreFromUserButton(), nullptr);
    EXPECT_TRUE(shows(tr("TEXT_QVMCADDON_DETAILS_MORE_FROM_USER_FORMAT", "Blockbuilder")));
    EXPECT_NE(page->getCreditLine(), nullptr);
    EXPECT_TRUE(shows("Dancing Zombies"));
    EXPECT_TRUE(shows("Zombie Disco"));

    // The side column: remix lowest, like highest, with gaps between 8 and 40 points.
    EXPECT_LT(page->getRemixItem()->getPositionY(), page->getReportItem()->getPositionY());
    EXPECT_LT(page->getReportItem()->getPositionY(), page->getLikeItem()->getPositionY());
    // The two gaps have different upper limits, 32 dp at the top and 40 dp between the items. The
    // 0.01 allows for float rounding at the limits.
    const auto [top, gap] = page->getColumnGaps();
    EXPECT_GE(top, dp(8) - 0.01f);
    EXPECT_LE(top, dp(32) + 0.01f);
    EXPECT_GE(gap, dp(8) - 0.01f);
    EXPECT_LE(gap, dp(40) + 0.01f);
    shot("remix");

    page->_onShowProjectsForUser();
    seconds(0.6);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::UserProfile);
}

TEST_P(MCAddonPlayerTest, TheScreenshotIsTheAddonsThenItsSourcesThenTheBlankOne) {
    const std::string folder = listFolder();
    const std::string own = folder + "shiny/screenshot.png";
    const std::string source = data::CppUtil::getAppSupportDir() + "omc/shiny/screenshot.png";
    // A real picture from the service's content is used so that it can be loaded as a screenshot;
    // it is checked first, as an empty file would make the later steps meaningless.
    const std::string picture =
        runtime::Utils::readFile((service::builtContentDir() / "mcaddons/zombie-dance/screenshot.png").string());
    ASSERT_FALSE(picture.empty());
    runtime::Utils::makeDirs(data::CppUtil::getAppSupportDir() + "omc/shiny/");
    runtime::Utils::write(source, picture);

    // One entry is opened three times, so only the files on disk decide: first the source's
    // picture alone, then both, where the add-on's own wins, and at last neither.
    const Ref<data::MCCommunityAddon> addon = addonFrom(R"({"id":"shiny","name":"Shiny"})", folder);
    EXPECT_TRUE(open(addon)->getScreenshot() != nullptr);
    EXPECT_TRUE(shows(source));
    runtime::Utils::makeDirs(folder + "shiny/");
    runtime::Utils::write(own, picture);
    open(addon);
    EXPECT_TRUE(shows(own));
    runtime::Utils::removeDir(folder + "shiny/", true);
    runtime::Utils::removeDir(data::CppUtil::getAppSupportDir() + "omc/shiny/", true);
    open(addon);
    EXPECT_TRUE(shows("blank.png"));
}

TEST_P(MCAddonPlayerTest, TheSourceLinkOpensTheSourceOnceItsScreenshotCameAndRefusesAnIdThatIsNoName) {
    const char* remix =
        R"({"id":"zombie-disco","name":"Zombie Disco","publisherName":"Blockbuilder","originalId":"zombie-dance",)"
        R"("originalProjectName":"Dancing Zombies","originalPublisherName":"Vexlor","likes":2})";
    QVMCAddonPlayer* page = open(addonFrom(remix, listFolder()));
    ASSERT_NE(page, nullptr);
    // The source's page is built from the remix's original fields. It has their name and
    // publisher, but not the remix's 2 likes, and no credits, as it is no remix itself.
    page->originalProjectSelected();
    settleAll();
    QVMCAddonPlayer* source = running<QVMCAddonPlayer>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->getAddon()->getId(), "zombie-dance");
    EXPECT_EQ(source->getAddon()->getName(), "Dancing Zombies");
    EXPECT_EQ(source->getLikeLabel()->getText(), "0");
    EXPECT_EQ(source->getCreditLine(), nullptr);
    EXPECT_TRUE(shows(tr("TEXT_QVMCADDON_DETAILS_MORE_FROM_USER_FORMAT", "Vexlor")));
    EXPECT_FALSE(spinnerShown());
    // Both pages have the same scene id, so going back is checked by the add-on's id further down.
    EXPECT_EQ(router.getPreviousSceneId(), SceneId::AddonPlayer);
    // Back: the remix's page again, made from its entry.
    router.goBack();
    seconds(0.6);
    ASSERT_NE(running<QVMCAddonPlayer>(), nullptr);
    EXPECT_EQ(running<QVMCAddonPlayer>()->getAddon()->getId(), "zombie-disco");
    EXPECT_NE(running<QVMCAddonPlayer>()->getCreditLine(), nullptr);

    // A source id from the service that would climb out of its folder reaches no path and no request.
    for (const char* id : {"..", "a/b", ""}) {
        SCOPED_TRACE(id);
        // Counted before the link is used; the same number afterwards shows that the id was
        // refused before any request was made.
        const size_t asked = requestCount("/app/getmcaddonscreenshot");
        const std::string bad = std::string(R"({"id":"r","name":"R","publisherName":"P","originalProjectName":"O",)") +
                                R"("originalPublisherName":"Q","originalId":")" + id + R"("})";
        page = open(addonFrom(bad, listFolder()));
        ASSERT_NE(page, nullptr);
        page->originalProjectSelected();
        settleAll();
        EXPECT_TRUE(showsText("TEXT_QVMCADDON_DETAILS_INVALID_ORIGINAL_ADDON_ERROR"));
        EXPECT_FALSE(spinnerShown());
        EXPECT_EQ(requestCount("/app/getmcaddonscreenshot"), asked);
        EXPECT_EQ(running<QVMCAddonPlayer>(), page);
        // Closes the error before the publisher's link is tried, which must leave the page where
        // it is too.
        page->closedStandardDialog();
        page->originalUserSelected();
        seconds(0.5);
        EXPECT_EQ(router.getCurrentSceneId(), SceneId::AddonPlayer);
    }
}

TEST_P(MCAddonPlayerTest, AReportIsBlockedHereAndSentAndThePageStays) {
    QVMCAddonPlayer* page =
        open(addonFrom(R"({"id":"pig-rocket","name":"Rocket Pigs","publisherName":"B"})", listFolder()));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->onMenuItemSelected(QVMCAddonPlayer::kReport));
    seconds(1);
    tap("TEXT_CONFIRM_YES");
    seconds(2.5);
    tap("TEXT_OK");
    server.waitForRequests("/app/reportmcaddon");
    EXPECT_EQ(running<QVMCAddonPlayer>(), page);
    // A new BlockedMCAddons finds the block, so it was stored and is not known to the page alone.
    EXPECT_TRUE(data::BlockedMCAddons().isBlocked("pig-rocket"));
    EXPECT_EQ(server.requests("/app/reportmcaddon")[0].text("mcaddonid"), "pig-rocket");

    // Back, the entry gives the same add-on again.
    BackStackState state(SceneId::AddonPlayer);
    page->onSaveInstanceState(state);
    EXPECT_EQ(state.getCommunityAddon(), page->getAddon());
}

// The leading colons look the names up from the global namespace, so a namespace test within appui
// could not hide them.
INSTANTIATE_TEST_SUITE_P(, MCAddonPlayerTest, ::test::kBothDevices, ::test::deviceName);

}
}
