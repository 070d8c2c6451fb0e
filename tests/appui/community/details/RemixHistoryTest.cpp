/*
 * Opens the remix history screen through the router against a local service and checks the list,
 * header, messages and follow-up actions for good, empty, failed and reported replies. A test
 * caches a project, hands it to open(), and calls settle() where a reply is awaited, before it
 * reads the screen. Server faults and the online flag have to be set before the open() or tap
 * whose request they are meant for. Blocks, caches and the back stack lie outside the screen, so
 * several tests open a second screen to see what was kept.
 */
#include <gmock/gmock.h>

#include "appui/community/details/ProjectInfoHeader.h"
#include "appui/community/details/QVRemixHistoryScreen.h"
#include "appui/projects/cards/ProjectInfoHeaderCard.h"
#include "data/projects/community/BlockedItems.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/projects/store/ProjectPaths.h"
#include "service/http/Faults.h"
#include "tests/appui/community/details/CommunityFixture.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "widgets/text/IconLabel.h"

namespace appui {
namespace {

using namespace engine;
using data::ProjectItem;
using testing::ElementsAre;

constexpr std::string_view kUnremixed = "d10c699fda9372cd3f4207aa";  // the seeded "Jungle Jump"

// Keeps the order of the list, so that an ElementsAre check covers order and count as well as the
// ids. An empty list gives an empty vector.
std::vector<std::string> idsOf(const data::ProjectList& projects) {
    std::vector<std::string> ids;
    for (const Ref<ProjectItem>& project : projects) ids.push_back(project->getId());
    return ids;
}

class RemixHistoryTest : public test::CommunityFixture {
protected:
    // The state also serves as the flag: passing one opens the screen as a return, null as a fresh
    // visit. The checks here are EXPECTs because a fatal ASSERT cannot be used in a function that
    // returns a value, so after a failure the caller may get null.
    QVRemixHistoryScreen* open(ProjectItem* project, BackStackState* state = nullptr) {
        EXPECT_TRUE(router.goQVRemixHistoryScreen(project, {.back = state != nullptr, .state = state}));
        seconds(0.5);
        auto* screen = shown<QVRemixHistoryScreen>();
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // The count of 1 in the details agrees with the single remix that the service lists for this
    // project. The header's singular text depends on that.
    ProjectItem* original() {
        return cached(test::kOriginal, "Apple Catch", R"({"publisherName":"Captain Comet","remixes":1})");
    }
};

TEST_P(RemixHistoryTest, TheRemixesArriveUnderTheProjectsHeaderWithItsCounts) {
    // Before the list has been read, the texts wait behind a spinner.
    const Ref<ProjectInfoHeader> early = ProjectInfoHeader::create(original());
    // This header is made by hand, before open() has asked for a list, which is why its waiting
    // state can be seen here.
    EXPECT_TRUE(early->isWaiting());
    EXPECT_FALSE(early->getMadeByLabel()->isVisible());
    EXPECT_FALSE(early->getRemixesLabel()->isVisible());

    QVRemixHistoryScreen* screen = open(original());
    settle();
    seconds(0.5);
    EXPECT_THAT(idsOf(screen->getList()), ElementsAre(test::kRemix));
    ProjectInfoHeader* header = screen->getHeader();
    EXPECT_FALSE(header->isWaiting());
    EXPECT_TRUE(header->getMadeByLabel()->isVisible());
    EXPECT_EQ(header->getMadeByLabel()->getString(), tr("TEXT_PROJECTINFOHEADER_CREATED_BY"));
    ASSERT_NE(header->getPublisherLink(), nullptr);
    EXPECT_EQ(header->getRemixesLabel()->getText(), tr("TEXT_PROJECTINFOHEADER_ONE_REMIX"));
    // The service counts the blocks of the shared version.
    EXPECT_NE(header->getSlocsLabel()->getText(), tr("TEXT_PROJECTINFOHEADER_ONE_SLOC"));
    EXPECT_TRUE(shows("Captain Comet"));
    EXPECT_FALSE(screen->getTableView()->hasMessage());
    // The remix's screenshot came into the list's own cache.
    EXPECT_TRUE(runtime::Utils::fileExists(screen->getRemixCategory()->getDir() + std::string(test::kRemix) +
                                           "/screenshot.png"));
    shot("remixes");
    // On a phone the first row lies below the header.
    screen->getTableView()->setContentOffset(screen->getTableView()->maxContainerOffset());
    // The frames give the table time to bring in the cells for its new offset before the row is
    // looked up.
    frames(2);
    EXPECT_TRUE(shows("Banana Catch"));
    shot("remixes-scrolled");
}

TEST_P(RemixHistoryTest, EachEmptyListSaysWhy) {
    // Offline with nothing cached, the list cannot be known.
    server.setOnline(false);
    QVRemixHistoryScreen* screen = open(original());
    EXPECT_TRUE(shows("TEXT_REMIXES_DOWNLOAD"));
    EXPECT_FALSE(screen->getHeader()->isWaiting());
    shot("offline");

    // A request that fails is no answer either.
    server.setOnline(true);
    // This fault is spent on the request of the next screen. The open() after that gets a good
    // reply although nothing calls stopFailing() in between.
    server.fail({.kind = service::Fault::Kind::ServerError, .path = "/app/getremixlist"});
    screen = open(original());
    settle();
    EXPECT_TRUE(shows("TEXT_REMIXES_DOWNLOAD"));
    EXPECT_FALSE(shows("TEXT_NO_REMIXES_FOUND"));

    // Only a good reply says that there are none.
    screen = open(cached(kUnremixed, "Jungle Jump", R"({"publisherName":"Pixel Penguin"})"));
    settle();
    EXPECT_TRUE(shows("TEXT_NO_REMIXES_FOUND"));

    // Remixes that were all reported are not "none".
    data::BlockedProjects().block(test::kRemix);
    screen = open(original());
    settle();
    // The service still lists this remix. The list is empty because the blocked entry was filtered
    // out, and the message has to differ from the one for a project without remixes.
    EXPECT_TRUE(screen->getList().empty());
    EXPECT_TRUE(shows("TEXT_SAMPLES_ALL_PROJECTS_REPORTED"));
}

TEST_P(RemixHistoryTest, ComingBackFetchesOnlyWhatIsMissing) {
    QVRemixHistoryScreen* screen = open(original());
    settle();
    BackStackState state(SceneId::RemixHistory);
    screen->onSaveInstanceState(state);
    // One list request is the baseline. The count must still be 1 after the return, which shows
    // that the list was not asked for again.
    ASSERT_EQ(server.requests("/app/getremixlist").size(), 1u);

    // Only the picture is taken away, so it is the one thing that the returning screen has to
    // fetch.
    runtime::Utils::removeFile(screen->getRemixCategory()->getDir() + std::string(test::kRemix) + "/screenshot.png");
    router.rememberScene(SceneId::RemixHistory);
    screen = open(state.getProject(), &state);
    settle();
    EXPECT_EQ(server.requests("/app/getremixlist").size(), 1u);
    EXPECT_THAT(idsOf(screen->getList()), ElementsAre(test::kRemix));
    EXPECT_TRUE(runtime::Utils::fileExists(screen->getRemixCategory()->getDir() + std::string(test::kRemix) +
                                           "/screenshot.png"));
}

TEST_P(RemixHistoryTest, AHeaderWithoutAPictureFetchesItIntoTheProjectsOwnFolderAndTheListStillComes) {
    ProjectItem* project = cached(test::kOriginal, "Apple Catch", R"({"publisherName":"Captain Comet"})");
    runtime::Utils::removeFile(project->getScreenshotFile());
    ASSERT_FALSE(project->hasScreenshot());
    QVRemixHistoryScreen* screen = open(project);
    settle();
    seconds(0.5);
    EXPECT_TRUE(runtime::Utils::fileExists(project->getDirWithSingleSlash() + "screenshot.png"));
    // The project is not the user's own. A folder with its id among the user's projects would mean
    // that the picture was saved in the wrong place.
    EXPECT_FALSE(
        runtime::Utils::fileExists(data::ProjectPaths::getUserProjectParentDir() + std::string(test::kOriginal)));
    EXPECT_THAT(idsOf(screen->getList()), ElementsAre(test::kRemix));

    // A picture that cannot be had does not keep the list away.
    ProjectItem* other = cached(kUnremixed, "Jungle Jump", R"({"publisherName":"Pixel Penguin"})");
    runtime::Utils::removeFile(other->getScreenshotFile());
    // Set only after the first project's pictures have arrived, so that the failure falls on the
    // second project.
    server.fail({.kind = service::Fault::Kind::ServerError, .path = "/app/getprojectscreenshot"});
    open(other);
    settle();
    // One request from each of the two open() calls in this test: the failed picture did not hold
    // back the second.
    EXPECT_EQ(server.requests("/app/getremixlist").size(), 2u);
    EXPECT_TRUE(shows("TEXT_NO_REMIXES_FOUND"));
}

TEST_P(RemixHistoryTest, ARemixWhosePictureTheServiceLacksStopsWaitingForIt) {
    // The fault has to last, or a later request for the picture could succeed and the card would
    // have nothing to give up on.
    server.fail({.kind = service::Fault::Kind::NotFound,
                 .path = "/app/getprojectscreenshot",
                 .times = service::Fault::kAlways});
    QVRemixHistoryScreen* screen = open(original());
    settle();
    seconds(0.5);
    ASSERT_THAT(idsOf(screen->getList()), ElementsAre(test::kRemix));
    ASSERT_FALSE(screen->getList()[0]->hasScreenshot());
    VexlorPublishedProjectCard* card = screen->findCard(test::kRemix);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->shouldShowSpinner());
    // Looks for the spinner node itself, so a card that reports no spinner but still carries one
    // fails too.
    EXPECT_EQ(card->getChildByTag(VexlorPublishedProjectCard::kBusySpinnerTag), nullptr);
}

TEST_P(RemixHistoryTest, ATappedRemixIsDownloadedAndPlayedAndAFailedDownloadCanBeTriedAgain) {
    QVRemixHistoryScreen* screen = open(original());
    settle();
    ASSERT_THAT(idsOf(screen->getList()), ElementsAre(test::kRemix));

    // The list fetched the remix; here it has gone again.
    runtime::Utils::removeFile(screen->getRemixCategory()->getDir() + std::string(test::kRemix) + "/index.json");
    // The item counts as not ready once the list is refreshed after the removal. The tap below
    // therefore has to download instead of playing at once.
    screen->refreshList(false);
    ASSERT_FALSE(screen->getList()[0]->isReady());
    // Hits the first tap only. The second tap sends the same request and succeeds.
    server.fail({.kind = service::Fault::Kind::ServerError, .path = "/app/getproject"});
    screen->onCardTouched(screen->getList()[0]);
    EXPECT_TRUE(spinnerShown());
    settle();
    EXPECT_FALSE(spinnerShown());
    // A screen left busy, or one that had moved on, could not take the second tap that follows.
    EXPECT_FALSE(screen->isBusy());
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::RemixHistory);

    screen->onCardTouched(screen->getList()[0]);
    settle();
    seconds(0.5);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::PlayOnlyPlayer);
    EXPECT_EQ(router.getLastProject()->getId(), test::kRemix);
    // The remix's details go under the player, so that leaving it shows them.
    router.popSceneBackStack();
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::ProjectDetails);
}

TEST_P(RemixHistoryTest, AReportedRemixIsSentOnceThankedAndGoneForGood) {
    QVRemixHistoryScreen* screen = open(original());
    settle();
    VexlorPublishedProjectCard* card = screen->findCard(test::kRemix);
    ASSERT_NE(card, nullptr);
    screen->onCardMenuItemSelected(card, ProjectOpType::Report);
    tap("TEXT_CONFIRM_YES");
    wait("TEXT_PROJECTS_REPORT_THANK_YOU");
    tap("TEXT_OK");
    seconds(1);
    // The dialogs are finished before the report is sure to have gone out, so the test waits for
    // it first. The count of 1 afterwards then rules out a second report as well.
    server.waitForRequests("/app/reportproject");
    settle();
    EXPECT_EQ(server.requests("/app/reportproject").size(), 1u);
    EXPECT_TRUE(screen->getList().empty());
    EXPECT_TRUE(data::BlockedProjects().isBlocked(test::kRemix));

    // A new screen leaves it out too.
    screen = open(original());
    settle();
    EXPECT_TRUE(screen->getList().empty());
}

// Each test above runs once for every device in the list. The empty first argument leaves the test
// names without a prefix.
INSTANTIATE_TEST_SUITE_P(, RemixHistoryTest, ::test::kBothDevices, ::test::deviceName);

}
}
