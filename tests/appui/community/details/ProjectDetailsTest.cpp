/*
 * Runs the details screen of a community project from cached folders, through the real router,
 * against a local service. The summary.json of each project decides what the screen offers:
 * actions, badge, credit line and the button for more from the publisher. Other tests follow the
 * ways out of it, to the source project, the player and the remix editor, and check that going
 * back lands on the right project. Taps that reach the service are followed by settle, so that
 * replies arrive while the screen and fixture still exist.
 */
#include <gmock/gmock.h>

#include "appui/community/details/CreditLinks.h"
#include "appui/community/details/QVProjectDetails.h"
#include "designer/ProjectEditor.h"
#include "engine/scene/Director.h"
#include "platform/CppUtil.h"
#include "tests/appui/community/details/CommunityFixture.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "widgets/text/IconLabel.h"

namespace appui {
namespace {

using namespace engine;
using data::ProjectItem;
using testing::HasSubstr;

// The doubled braces are fmt's escape for single ones. The extra text lands just before the
// closing brace, so it has to start with a comma, as in ,"liked":true. The id is put in unescaped
// and may be empty.
std::string remixSummary(std::string_view originalId, std::string_view extra = {}) {
    return fmt::format(R"({{"publisherName":"Maple Fox","likes":3,"originalId":"{}",)"
                       R"("originalProjectName":"Apple Catch","originalPublisherName":"Captain Comet"{}}})",
                       originalId, extra);
}

class ProjectDetailsTest : public test::CommunityFixture {
protected:
    /// The details as the router shows them on leaving the player.
    QVProjectDetails* open(ProjectItem* project) {
        // With nothing to go back to, the router would go home instead.
        if (router.getCurrentSceneId() == SceneId::Invalid) router.rememberScene(SceneId::Finder);
        // The router is given the folder, not the object, so the screen works from what is stored
        // there. The half second lets the scene change finish before the screen is looked up.
        EXPECT_TRUE(router.goBackAndShowQVProjectDetails(project->getDirWithOrWithoutSlash()));
        seconds(0.5);
        auto* screen = dynamic_cast<QVProjectDetails*>(
            Director::sharedInstance()->getRunningScene()->getChildByTag(tags::kScreenLayer));
        // An EXPECT, since a function that returns a value cannot use ASSERT. The caller may
        // therefore get null after this failure.
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // Where a downloaded source project is kept: its own id as a folder under op/, apart from the
    // community lists.
    static std::string originalDir(std::string_view id) {
        return data::CppUtil::getAppSupportDir() + "op/" + std::string(id) + "/";
    }
};

TEST_P(ProjectDetailsTest, ALikeShowsAtOnceAndIsSentAndAnUnlikeNeverGoesBelowNought) {
    QVProjectDetails* details = open(cached(test::kOriginal, "Apple Catch", R"({"publisherName":"Captain Comet"})"));
    shot("original");
    EXPECT_EQ(details->getLikeLabel()->getText(), "0");

    // Offline, the like is refused with a message and the count must stay at 0, so nothing has to
    // be rolled back later.
    server.setOnline(false);
    details->getLikeItem()->activate();
    wait("TEXT_OFFLINE_LIKE_ERROR");
    EXPECT_EQ(details->getLikeLabel()->getText(), "0");
    tap("TEXT_OK");
    seconds(0.5);

    server.setOnline(true);
    details->getLikeItem()->activate();
    // Read with no frame or wait in between, so the count has to change in the tap itself, before
    // the service replies.
    EXPECT_EQ(details->getLikeLabel()->getText(), "1");
    // The request must have arrived before at(0) is read; on an empty list that call would throw.
    server.waitForRequests("/app/likeproject");
    EXPECT_EQ(server.requests("/app/likeproject").at(0).text("like"), "true");
    EXPECT_EQ(server.requests("/app/likeproject").at(0).text("pid"), test::kOriginal);

    settle();
}

TEST_P(ProjectDetailsTest, AStoredCountOfNoughtStaysNoughtWhenUnliked) {
    // The summary contradicts itself: liked, yet with no likes. The tap is therefore an unlike,
    // and plain subtraction would show -1.
    QVProjectDetails* details = open(cached("b0000000000000000000000b", "Zero", R"({"liked":true,"likes":0})"));
    details->getLikeItem()->activate();
    EXPECT_EQ(details->getLikeLabel()->getText(), "0");
    settle();
}

// Each row changes one fact. Without remixes there is no credit line; with some, it is the remix
// count. The playonly.txt file takes the remix action away, a missing publisherName the button for
// more from the user, and an originalId swaps the badge for a thanks-to line.
TEST_P(ProjectDetailsTest, WhatTheScreenOffersFollowsTheProject) {
    const struct {
        std::string name;
        std::string summary;
        ::test::FileTree files;
        bool remix, moreFromUser, remixLink, badge, credit;
    } cases[] = {
        {"no remixes", R"({"publisherName":"Captain Comet","remixes":0})", {}, true, true, false, true, false},
        {"remixed", R"({"publisherName":"Captain Comet","remixes":3})", {}, true, true, true, true, true},
        {"play only", R"({"publisherName":"Melody Moth"})", {{"playonly.txt", ""}}, false, true, false, true, false},
        {"anonymous", R"({"remixes":1})", {}, true, false, true, true, true},
        {"a remix", remixSummary(test::kOriginal), {}, true, true, false, false, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The counter gives each row its own id, ending in 000, 001 and so on, so no row reads the
        // folder of another.
        const std::string id = fmt::format("c00000000000000000000{:03}", n++);
        QVProjectDetails* details = open(cached(id, c.name, c.summary, c.files));
        EXPECT_EQ(details->getRemixItem()->isVisible(), c.remix) << c.name;
        EXPECT_TRUE(details->getLikeItem()->isVisible() && details->getReportItem()->isVisible()) << c.name;
        EXPECT_TRUE(shows("ide/play.png")) << c.name;
        EXPECT_EQ(details->getMoreFromUserButton() != nullptr, c.moreFromUser) << c.name;
        // A credit line can be of two kinds. The cast tells them apart: the last row has a line,
        // but not this one.
        EXPECT_EQ(dynamic_cast<RemixInfoLink*>(details->getCreditLine()) != nullptr, c.remixLink) << c.name;
        EXPECT_EQ(details->getOriginalBadge() != nullptr, c.badge) << c.name;
        EXPECT_EQ(details->getCreditLine() != nullptr, c.credit) << c.name;
        shot(c.name);
    }
    // The loop leaves the last row's screen standing, so these texts belong to the remix. That row
    // has to stay last.
    EXPECT_TRUE(shows("TEXT_QVDETAILS_THANKS_TO"));
    EXPECT_TRUE(shows("Captain Comet"));
}

TEST_P(ProjectDetailsTest, TheColumnFitsTheWindowAndItsGapsShrinkOnlyWhenShort) {
    QVProjectDetails* details = open(cached("d0000000000000000000000d", "Tall", R"({"remixes":2})"));
    // The limits are in dp: 8 to 32 below the column, 8 to 40 between its parts. Both devices must
    // stay within them, whatever their height.
    const auto [below, between] = details->getColumnGaps();
    EXPECT_GE(below, dp(8));
    EXPECT_LE(below, dp(32));
    EXPECT_GE(between, dp(8));
    EXPECT_LE(between, dp(40));
    // The like item, at the top, stays below the toolbar.
    const Rect like = details->getLikeItem()->getBoundingBox();
    // Heights count upwards from the bottom, so the top edge of the item is its maxY, and it must
    // not pass the space left under the toolbar.
    EXPECT_LE(like.maxY(), details->getSizeExcludingToolbar().height);
    EXPECT_GT(like.minY(), dp(90));

    // The three actions are as wide as the widest, also once the like count has changed.
    const float width = details->getReportItem()->getContentSize().width;
    // The shared width has to exceed that of the like label with its icon. The report item serves
    // as the measure for the other two.
    EXPECT_GT(width, details->getLikeLabel()->getIconWidth());
    for (MenuItem* item : {details->getLikeItem(), details->getRemixItem()}) {
        EXPECT_FLOAT_EQ(item->getContentSize().width, width);
    }
    // The tap changes the label's text, which could make the item resize to fit it; the width must
    // stay the shared one.
    details->getLikeItem()->activate();
    EXPECT_FLOAT_EQ(details->getLikeItem()->getContentSize().width, width);
    settle();
}

// The id becomes part of a path, op/ plus id, so one like ".." would name the app's own folder:
// op/../ is its parent. Such ids must be turned down before any request or file access, from both
// links.
TEST_P(ProjectDetailsTest, ASourceIdThatIsNoFolderNameTouchesNothing) {
    for (const std::string bad : {"", "..", "../../projects", "a/b"}) {
        QVProjectDetails* details = open(cached("e0000000000000000000000e", "Bad", remixSummary(bad)));
        auto* credit = dynamic_cast<ThanksToLinks*>(details->getCreditLine());
        ASSERT_NE(credit, nullptr) << bad;
        for (SystemButton* link : {credit->getProjectLink(), credit->getUserLink()}) {
            link->activate();
            wait("TEXT_QVPROJECT_DETAILS_INVALID_ORIGINAL_PROJECT_ERROR");
            EXPECT_FALSE(spinnerShown()) << bad;
            tap("TEXT_OK");
            seconds(0.5);
        }
        EXPECT_EQ(router.getCurrentSceneId(), SceneId::ProjectDetails) << bad;
    }
    // Settling first gives a late request the time to show up, so that the empty list below means
    // something. The op/ folder must not even have been created.
    settle();
    EXPECT_TRUE(server.requests("/app/getproject").empty());
    EXPECT_FALSE(runtime::Utils::fileExists(data::CppUtil::getAppSupportDir() + "op/"));
}

TEST_P(ProjectDetailsTest, TheSourceProjectIsDownloadedOnceThenPlaysAtOnce) {
    // The remix history, left for the details, lets go of the store's replies only after the details were made.
    ASSERT_TRUE(router.goQVRemixHistoryScreen(cached(test::kOriginal, "Apple Catch", R"({"remixes":1})")));
    seconds(0.5);
    QVProjectDetails* details = open(cached(test::kRemix, "Banana Catch", remixSummary(test::kOriginal)));
    auto* credit = dynamic_cast<ThanksToLinks*>(details->getCreditLine());
    ASSERT_NE(credit, nullptr);
    // The first tap has to fetch the project, so the player comes up only after the service has
    // settled.
    tap("Apple Catch");
    settle();
    seconds(0.5);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::PlayOnlyPlayer);
    EXPECT_TRUE(runtime::Utils::fileExists(originalDir(test::kOriginal) + "index.json"));
    // The publisher's name is known here because the download asked for the summary along with the
    // project, as the request below shows.
    EXPECT_EQ(router.getLastProject()->facts().publisherName, "Captain Comet");
    ASSERT_EQ(server.requests("/app/getproject").size(), 1u);
    EXPECT_EQ(server.requests("/app/getproject")[0].text("inc"), "summary");

    // Leaving the player shows the source project's details; back there are the remix's again.
    editor::Studio::sharedInstance()->getProjectEditor()->doFocusableKeyBackClicked();
    seconds(0.5);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::ProjectDetails);
    EXPECT_TRUE(shows("Apple Catch"));
    router.goBack();
    seconds(0.5);
    ASSERT_EQ(router.getCurrentSceneId(), SceneId::ProjectDetails);
    EXPECT_TRUE(shows("Banana Catch"));

    // This time there is no settling: the folder from the first tap is enough, and the request
    // count stays at one.
    tap("Apple Catch");
    seconds(0.5);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::PlayOnlyPlayer);
    EXPECT_EQ(server.requests("/app/getproject").size(), 1u);
}

TEST_P(ProjectDetailsTest, ASourceProjectThatCannotBeFetchedIsExplainedAndTheScreenStays) {
    QVProjectDetails* details = open(cached(test::kRemix, "Banana Catch", remixSummary("f0000000000000000000000f")));
    // The cast is unchecked and relies on remixSummary, whose originalId gives the screen a
    // thanks-to line. The id is well formed, so unlike the bad folder names it gets as far as the
    // service.
    static_cast<ThanksToLinks*>(details->getCreditLine())->getProjectLink()->activate();
    settle();
    wait("TEXT_QVPROJECT_DETAILS_INVALID_ORIGINAL_PROJECT_ERROR");
    EXPECT_FALSE(spinnerShown());
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::ProjectDetails);
}

TEST_P(ProjectDetailsTest, PlayShowsTheDetailsAgainAndBackUnchangedFromTheRemixEditorReturnsToTheOriginal) {
    ProjectItem* project = cached(test::kOriginal, "Apple Catch", R"({"publisherName":"Captain Comet","remixes":1})");
    ASSERT_TRUE(router.goPlayOnlyPlayer(project));
    seconds(0.5);
    ASSERT_EQ(router.getCurrentSceneId(), SceneId::PlayOnlyPlayer);
    // Stopping the player shows the details.
    editor::Studio::sharedInstance()->getProjectEditor()->doFocusableKeyBackClicked();
    seconds(0.5);
    ASSERT_EQ(router.getCurrentSceneId(), SceneId::ProjectDetails);
    EXPECT_TRUE(shows("Apple Catch"));

    tap("TEXT_QVPROJECT_DETAILS_REMIX");
    seconds(0.5);
    // The player also counts as the studio's project editor, so the cast makes sure that the full
    // editor is open.
    auto* editor = dynamic_cast<editor::ProjectEditor*>(editor::Studio::sharedInstance()->getProjectEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Project);
    // A copy is edited: the community's folder stays as it was.
    EXPECT_THAT(editor->getProjectPath(), testing::Not(HasSubstr(project->getDirWithoutSlash())));

    // The router is handed the path of the copy, yet must return to the community project it was
    // made from. The id is compared below because a name alone could also belong to the copy.
    router.goBackFromProjectEditor(editor->getProjectPath());
    seconds(0.5);
    ASSERT_EQ(router.getCurrentSceneId(), SceneId::ProjectDetails);
    EXPECT_TRUE(shows("Apple Catch"));
    auto* details = dynamic_cast<QVProjectDetails*>(
        Director::sharedInstance()->getRunningScene()->getChildByTag(tags::kScreenLayer));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->getProject()->getId(), test::kOriginal);
    router.goBack();
    seconds(0.5);
    // No scene is left to return to, so neither the player nor the editor stayed behind in the
    // back stack.
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Invalid);
}

TEST_P(ProjectDetailsTest, AProjectThatCannotBeReadSaysWhyAndGoesBack) {
    // Held here: the screens let go of the project within the frames that follow.
    const engine::Ref<ProjectItem> broken(
        cached("f1000000000000000000000f", "Broken", "{}", {{"index.json", R"({"project":{"proj)"}}));
    // The index.json breaks off in the middle of a key. The test makes sense only if that makes
    // the project invalid, so this is checked first.
    ASSERT_FALSE(broken->isValid());
    open(broken.get());
    // The message expected is the project's own account of why it did not open, not a fixed text.
    wait(broken->getOpenError());
    tap("TEXT_OK");
    // Leaving takes some frames after the tap, so the scene is polled instead of read once.
    waitUntil([&] { return router.getCurrentSceneId() != SceneId::ProjectDetails; }, "leaving the details");
}

INSTANTIATE_TEST_SUITE_P(, ProjectDetailsTest, ::test::kBothDevices, ::test::deviceName);

}
}
