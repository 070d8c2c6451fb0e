/*
 * Checks the details screen of a mod: its buttons and badge, liking, deploying to a Minecraft
 * world, and the way from a remix to its source. Each test caches a mod from a JSON summary, opens
 * it through the router, triggers an action on the screen and then looks at the screen on display.
 * A local service answers the requests, so tests wait for it to settle before they check what a
 * reply has changed. The summary is where the cases differ: a field left out, such as the
 * publisher's name, takes its part of the screen away.
 */
#include <gmock/gmock.h>

#include "appui/guides/MinecraftGuide.h"
#include "appui/mcaddons/QVMCModDetails.h"
#include "engine/input/TextInput.h"
#include "engine/scene/Director.h"
#include "platform/Settings.h"
#include "tests/appui/community/details/CommunityFixture.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/text/IconLabel.h"

namespace appui {
namespace {

using namespace engine;
using data::ProjectItem;

// All the mods cached by these tests share this id, and the deploy test expects it again in the
// name of the world.
constexpr std::string_view kModId = "c0000000000000000000000c";

class ModDetailsTest : public test::CommunityFixture {
protected:
    // The flag showMore is one of the two conditions for the button that leads to the publisher's
    // other mods; the other is a publisher's name in the summary.
    QVMCModDetails* open(ProjectItem* project, bool showMore = true) {
        EXPECT_TRUE(router.goQVMCModDetails(project, showMore, false));
        seconds(0.5);
        auto* screen = shown<QVMCModDetails>();
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // Files given here are stored with the mod; the play-only test uses them to add its marker
    // file.
    ProjectItem* mod(const std::string& summary, ::test::FileTree files = {}) {
        return cached(kModId, "Block Party", summary, std::move(files));
    }

    template <class T>
    static T* findIn(Node* node) {
        // Searches depth first and tries a node before its children, so the match nearest the root
        // of a branch wins. Gives null when the whole tree holds no T.
        if (auto* found = dynamic_cast<T*>(node)) return found;
        for (Node* child : node->getChildren()) {
            if (T* found = findIn<T>(child)) return found;
        }
        return nullptr;
    }
};

TEST_P(ModDetailsTest, UnlikingNeverGoesBelowNought) {
    // Each mod starts out liked, so activating the item takes the like back: 1 gives 0, 5 gives 4,
    // and a count already at 0 stays there instead of becoming -1. Inside the loop the name shown
    // means the expected text and hides the fixture's function.
    for (const auto& [likes, shown] : {std::pair{1, "0"}, std::pair{0, "0"}, std::pair{5, "4"}}) {
        QVMCModDetails* details = open(mod(fmt::format(R"({{"projectType":"mcpe","liked":true,"likes":{}}})", likes)));
        EXPECT_EQ(details->logId(), "qvmcmoddetails");
        details->getLikeItem()->activate();
        EXPECT_EQ(details->getLikeLabel()->getText(), shown) << likes;
        EXPECT_FALSE(details->getProject()->facts().liked);
        // Lets the request sent by the tap finish, so that it cannot reach into the next round.
        settle();
    }
}

TEST_P(ModDetailsTest, ThePublishersButtonFollowsTheNameAndTheFlagAndAPlayOnlyModHasNoRemix) {
    // With a name and the flag the button is there; the next two checks take away first the flag,
    // then the name, and each alone is enough to remove it.
    EXPECT_NE(open(mod(R"({"projectType":"mcpe","publisherName":"Blocky Bea"})"))->getMoreFromUserButton(), nullptr);
    EXPECT_EQ(open(mod(R"({"projectType":"mcpe","publisherName":"Blocky Bea"})"), false)->getMoreFromUserButton(),
              nullptr);
    EXPECT_EQ(open(mod(R"({"projectType":"mcpe"})"))->getMoreFromUserButton(), nullptr);

    // The summary is the same as in the line above; the marker file alone makes the mod play-only.
    QVMCModDetails* playOnly = open(mod(R"({"projectType":"mcpe"})", {{"playonly.txt", "play only"}}));
    EXPECT_FALSE(playOnly->getRemixItem()->isVisible());
    EXPECT_TRUE(playOnly->getReportItem()->isVisible());
    EXPECT_TRUE(playOnly->getLikeItem()->isVisible());
    // The two that remain keep the column's gaps.
    EXPECT_GT(playOnly->getColumnGaps().second, 0);
    shot("play-only");
    // An original that nobody has remixed has its badge near the bottom; a remixed one just above the remix link.
    ASSERT_NE(playOnly->getOriginalBadge(), nullptr);
    // With no remixes there is no link to sit above, so the badge's lower edge is 25 points from
    // the bottom.
    EXPECT_NEAR(playOnly->getOriginalBadge()->getBoundingBox().minY(), dp(25), 0.01);

    QVMCModDetails* remixed = open(mod(R"({"projectType":"mcpe","remixes":3})"));
    ASSERT_NE(remixed->getCreditLine(), nullptr);
    ASSERT_NE(remixed->getOriginalBadge(), nullptr);
    // Measured from the link's upper edge, so the gap of 4 points holds however tall the text
    // becomes.
    EXPECT_NEAR(remixed->getOriginalBadge()->getBoundingBox().minY(),
                remixed->getCreditLine()->getBoundingBox().maxY() + dp(4), 0.01);
    shot("remixed");
}

TEST_P(ModDetailsTest, ADeployShowsTheCommandForTheWorldAsNamedAndARefusalSaysSo) {
    // The world's name goes into the command unescaped: the space, "?" and "&" stay as they are,
    // since this is typed into the game and is not a web address.
    EXPECT_EQ(QVMCModDetails::connectCommand("my world?x=1&y"),
              "/connect " + platform::Settings::current().minecraftConnectHost + "/my world?x=1&y");

    // Where the platform has a clipboard, the command is on it.
    platform::Settings::current().allFeatures = true;
    // The destructor puts the setting back on every way out, including the early return of a
    // failed ASSERT.
    const struct Restore {
        ~Restore() { platform::Settings::current().allFeatures = false; }
    } restore;
    // A known text is put there first, so an old command left on the clipboard cannot make the
    // check pass.
    TextInput::sharedInstance()->setClipboardText("before");

    QVMCModDetails* details = open(mod(R"({"projectType":"mcpe","publisherName":"Blocky Bea"})"));
    details->onMenuItemSelected(ProjectDetailsBase::kPlay);
    // Waits until the request has been made; settling sooner could find nothing to wait for.
    server.waitForRequests("/app/deploymc");
    settle();
    seconds(0.5);
    EXPECT_FALSE(spinnerShown());
    auto* guide = findIn<MinecraftGuide>(Director::sharedInstance()->getRunningScene());
    ASSERT_NE(guide, nullptr);
    // The service names the world after the mod.
    const std::string command =
        "/connect " + platform::Settings::current().minecraftConnectHost + "/vexlor-" + std::string(kModId);
    EXPECT_TRUE(shows(command));
    EXPECT_EQ(TextInput::sharedInstance()->getClipboardText(), command);
    shot("deployed");
    key(engine::Key::Back);
    seconds(0.5);
    // The same object as before, so the screen stayed alive beneath the guide and was not built
    // again.
    EXPECT_EQ(shown<QVMCModDetails>(), details) << "Back closes the guide first";

    // The same action is repeated with the service failing on this path. The spinner has to go
    // away then too, or the screen would stay blocked.
    server.fail({.kind = service::Fault::Kind::ServerError, .path = "/app/deploymc"});
    details->onMenuItemSelected(ProjectDetailsBase::kPlay);
    settle();
    seconds(1);
    EXPECT_FALSE(spinnerShown());
    EXPECT_TRUE(shows(QVMCModDetails::kDeployFailedText));
}

TEST_P(ModDetailsTest, TheSourceOfARemixOpensAsAModAndOneThatCannotBeReadSaysSo) {
    const std::string summary =
        fmt::format(R"({{"projectType":"mcpe","originalId":"{}","originalProjectName":"Apple Catch",)"
                    R"("originalPublisherName":"Captain Comet"}})",
                    test::kOriginal);
    QVMCModDetails* details = open(mod(summary));
    ASSERT_NE(details->getCreditLine(), nullptr);
    details->originalUserSelected();
    seconds(0.5);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::UserProfile);

    // The source is fetched once, and opens as a mod of its publisher; the second time it is on the device.
    for (int visit = 0; visit < 2; ++visit) {
        details = open(mod(summary));
        details->originalModSelected();
        settle();
        seconds(0.5);
        EXPECT_FALSE(spinnerShown()) << visit;
        auto* source = shown<QVMCModDetails>();
        ASSERT_NE(source, nullptr) << visit;
        // Both screens are of the same type, so without this check the remix's own screen would
        // pass for that of its source.
        ASSERT_NE(source, details) << visit;
        EXPECT_EQ(source->getProject()->getId(), test::kOriginal) << visit;
        EXPECT_EQ(source->getProject()->facts().publisherName, "Captain Comet") << visit;
    }

    // "../x" is not a well-formed id and would lead out of the directory if used in a path; the
    // screen answers it with a message.
    details = open(mod(R"({"projectType":"mcpe","originalId":"../x","originalProjectName":"Bad"})"));
    details->originalProjectSelected();
    seconds(1.1);
    EXPECT_TRUE(shows("TEXT_QVMCMOD_DETAILS_INVALID_ORIGINAL_MOD_ERROR"));
}

INSTANTIATE_TEST_SUITE_P(, ModDetailsTest, ::test::kBothDevices, ::test::deviceName);

}
}
