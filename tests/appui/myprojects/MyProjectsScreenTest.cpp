/*
 * Drives the list of the user's own projects against folders on disk and a local service that
 * begins offline. The fixture writes four projects, open puts the screen over them, and tests act
 * through the screen's own handlers or by tapping, then compare the listed names, the files and
 * the requests the service received. Operations that ask first keep their project as the pending
 * one until the dialog is answered, and the list is not rebuilt meanwhile, so many tests check
 * that it is cleared. Replies arrive when settle is called, and dialogs need about a second to
 * come and go. Switches and the editor are shared by the process, so the tests that change them
 * put them back.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "appui/community/DeclinedReasonsDialog.h"
#include "appui/community/PublishDialog.h"
#include "appui/myprojects/QVMyProjectSelector.h"
#include "appui/shell/UIController.h"
#include "appui/shell/VexlorScene.h"
#include "data/content/Privileges.h"
#include "data/i18n/VexlorI18N.h"
#include "data/mcaddons/MyMCAddonManager.h"
#include "data/net/HttpContexts.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/sync/ViewMorePolicy.h"
#include "data/storage/Prefs.h"
#include "designer/Studio.h"
#include "desktop/host/automation/Target.h"
#include "engine/core/Object.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionCrossFade.h"
#include "engine/ui/EditBox.h"
#include "runtime/format/DocumentServices.h"
#include "service/Area.h"
#include "tests/data/support/LocalService.h"
#include "tests/data/support/ProjectFolders.h"
#include "tests/data/support/SignIn.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Files.h"
#include "widgets/dialogs/NameEditor.h"
#include "widgets/layout/Layout.h"
#include "widgets/scroll/ScrollViewWithScrollbar.h"

namespace appui {
namespace {

using namespace engine;
using data::ProjectItem;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

/// The reviewer's message stands under the checklist of the declined dialog; a short screen scrolls down to it.
void scrollToDeclinedMessage() {
    // The dialog is a direct child of the running scene, found by the tag that standard dialogs
    // share. A failed assertion here leaves just this helper; the calling test goes on.
    auto* dialog = dynamic_cast<DeclinedReasonsDialog*>(
        Director::sharedInstance()->getRunningScene()->getChildByTag(tags::kStandardDialog));
    ASSERT_NE(dialog, nullptr);
    dialog->getScrollView()->setContentOffset(dialog->getScrollView()->maxContainerOffset());
}

/// The user's projects, newest first: two to work on, one shared, and a folder whose document is cut short.
class MyProjectsScreenTest : public test::OnBothDevices<> {
protected:
    // The times fall from 1700000400 to 1700000100, so the ids ending in 1 to 4 are also the order
    // of the list. The second project has equal local and remote times and a summary that says it
    // waits for review; the first and third exist on the device alone. The fourth is written as a
    // bare folder because its document has to be broken JSON.
    MyProjectsScreenTest() {
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        runtime::DocumentServices::install();
        server.setOnline(false);
        test::makeProject("aaaaaaaaaaaaaaaaaaaaaaa1", "Rocket Race", {{"local.txt", "1700000400"}});
        test::makeProject("aaaaaaaaaaaaaaaaaaaaaaa2", "Dancing Cat",
                          {{"local.txt", "1700000300"},
                           {"remote.txt", "1700000300"},
                           {"summary.json", R"({"isPublished":true,"publishState":"pending","views":12,"likes":3})"}});
        test::makeProject("aaaaaaaaaaaaaaaaaaaaaaa3", "Space Song", {{"local.txt", "1700000200"}});
        test::makeProjectFolder(ProjectItem::getUserProjectParentDir() + "aaaaaaaaaaaaaaaaaaaaaaa4",
                                {{"index.json", R"({"project":{"projectName":"Bro)"}, {"local.txt", "1700000100"}});
    }
    ~MyProjectsScreenTest() override { UIController::sharedInstance()->clearSceneBackStack(); }

    /// Without add-ons the screen always starts on all projects; the user then picks the filter.
    QVMyProjectSelector* open(PublishState filter = PublishState::All) {
        m_pScreen = QVMyProjectSelector::create(ProjectFilterType::Stored, nullptr);
        Director::sharedInstance()->replaceScene(VexlorSceneBase::createWithLayer(m_pScreen));
        seconds(0.5);
        // Goes through the handler that the dropdown's choice reaches. Choosing all projects would
        // change nothing on a fresh screen, so the call is left out then.
        if (filter != PublishState::All) m_pScreen->onFilterChanged(filter);
        frames(2);
        return m_pScreen;
    }

    /// The names on the listed cards, the create card as "+".
    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        // Tag 1 marks the create card. A damaged project has no name to read and appears as an
        // empty string, which the expected lists contain on purpose.
        for (const auto& item : m_pScreen->getItems()) names.push_back(item->getTag() == 1 ? "+" : item->getName());
        return names;
    }

    /// Scrolls to the end of the list, where the oldest project is.
    void showLast() {
        m_pScreen->getTableView()->setContentOffset(m_pScreen->getTableView()->maxContainerOffset());
        frames(2);
    }

    // Searches depth first and returns the first field it meets, the node itself included, or null
    // when there is none. It suits a dialog with a single field.
    static EditBox* findField(Node* node) {
        if (auto* field = dynamic_cast<EditBox*>(node)) return field;
        for (Node* child : node->getChildren()) {
            if (EditBox* field = findField(child)) return field;
        }
        return nullptr;
    }

    VexlorMyProjectCard* card(std::string_view id) const { return m_pScreen->findNode(id); }
    // A project counts as present while its document is there. The damaged one has a document too,
    // so this works for it as well.
    static bool exists(std::string_view id) {
        return runtime::Utils::fileExists(ProjectItem::getUserProjectParentDir() + std::string(id) + "/index.json");
    }

    test::LocalService server;
    QVMyProjectSelector* m_pScreen = nullptr;
};

TEST_P(MyProjectsScreenTest, EachFilterListsItsProjectsNewestFirstAndADamagedFolderDoesNotBlockTheList) {
    open();
    EXPECT_THAT(listed(), ElementsAre("+", "Rocket Race", "Dancing Cat", "Space Song", ""));
    EXPECT_TRUE(shows("Rocket Race"));
    EXPECT_TRUE(shows("TEXT_MYPROJECTS_CARD_PUBLISH_STATUS_IN_REVIEW"));
    // The damaged project is the oldest and stands last, so on a small device its card has to be
    // scrolled into view before its text can be found.
    showLast();
    EXPECT_TRUE(shows("TEXT_MYPROJECTS_DAMAGED"));
    shot("all");

    // The damaged project is listed with those not shared, since nothing in its folder says it was
    // shared. The shared list has no create card. The last case goes back to all projects, which
    // shows that switching filters loses nothing.
    const struct {
        PublishState state;
        std::vector<std::string> names;
    } cases[] = {
        {PublishState::Unpublished, {"+", "Rocket Race", "Space Song", ""}},
        {PublishState::Published, {"Dancing Cat"}},
        {PublishState::All, {"+", "Rocket Race", "Dancing Cat", "Space Song", ""}},
    };
    for (const auto& [state, names] : cases) {
        m_pScreen->onFilterChanged(state);
        frames(2);
        EXPECT_THAT(listed(), ElementsAreArray(names)) << static_cast<int>(state);
    }
    EXPECT_FALSE(m_pScreen->getTableView()->hasMessage());
}

TEST_P(MyProjectsScreenTest, TheSharedListWithNothingSharedSaysSoWithoutACreateCard) {
    // Removed before the screen opens, so the list is empty from the start and not emptied by an
    // operation.
    data::ProjectItem::deleteProjectOnDevice(ProjectItem::getUserProjectParentDir() + "aaaaaaaaaaaaaaaaaaaaaaa2");
    open(PublishState::Published);
    EXPECT_THAT(listed(), IsEmpty());
    EXPECT_TRUE(shows("TEXT_PROJECTS_PUBLISHED_PROJECT_LIST_EMPTY"));
}

TEST_P(MyProjectsScreenTest, TheFilterIsStoredWhenTheScreenIsLeft) {
    open();
    m_pScreen->getFilterDropdown()->setPublishState(PublishState::Published);
    // Replacing the scene makes the screen leave, and the frames let the change take place. The
    // screen may be gone after that, so the check reads just the stored preference, where 2 stands
    // for the shared filter.
    Director::sharedInstance()->replaceScene(Scene::create());
    frames(2);
    EXPECT_EQ(data::Prefs::prefs()->getIntValue(QVMyProjectSelector::kFilterKey), 2);
}

TEST_P(MyProjectsScreenTest, ADamagedProjectExplainsItselfAndCanBeDeletedAfterTheQuestion) {
    open();
    showLast();
    VexlorMyProjectCard* broken = card("aaaaaaaaaaaaaaaaaaaaaaa4");
    ASSERT_NE(broken, nullptr);
    broken->showProjectMenu();
    seconds(0.3);
    // The menu of a damaged project offers deletion but no renaming.
    EXPECT_TRUE(shows("TEXT_PROJECTS_TILE_DELETE"));
    EXPECT_FALSE(shows("TEXT_PROJECTS_TILE_RENAME"));
    tap("TEXT_PROJECTS_TILE_DELETE");
    seconds(1.1);
    EXPECT_TRUE(shows("TEXT_PROJECTS_DELETE_CONFIRM"));
    // The folder must still be there while the question is open; it is the yes that deletes it.
    EXPECT_TRUE(exists("aaaaaaaaaaaaaaaaaaaaaaa4"));
    tap("TEXT_CONFIRM_YES");
    seconds(1);
    EXPECT_FALSE(exists("aaaaaaaaaaaaaaaaaaaaaaa4"));
    EXPECT_EQ(m_pScreen->getPendingProject(), nullptr);
    EXPECT_THAT(listed(), ElementsAre("+", "Rocket Race", "Dancing Cat", "Space Song"));
}

TEST_P(MyProjectsScreenTest, ADeleteAnsweredNoOrClosedByBackKeepsTheProjectAndTheListRebuildsAgain) {
    open();
    // The first round answers no, the second closes the dialog with the back key. Both must clear
    // the pending project, or the second round and the rebuild below would start from a screen
    // that is still waiting.
    for (const bool byBack : {false, true}) {
        m_pScreen->onCardMenuItemSelected(card("aaaaaaaaaaaaaaaaaaaaaaa1"), ProjectOpType::Delete);
        seconds(1.1);
        ASSERT_NE(m_pScreen->getPendingProject(), nullptr);
        if (byBack) {
            key(engine::Key::Back);
        } else {
            tap("TEXT_CONFIRM_NO");
        }
        seconds(1);
        EXPECT_EQ(m_pScreen->getPendingProject(), nullptr) << byBack;
        EXPECT_TRUE(exists("aaaaaaaaaaaaaaaaaaaaaaa1"));
    }
    test::makeProject("aaaaaaaaaaaaaaaaaaaaaaa5", "Newest", {{"local.txt", "1700000500"}});
    // With nothing pending the rebuild goes through. The new project has the latest time and comes
    // right after the create card, at index 1.
    m_pScreen->refreshList(true, true);
    EXPECT_EQ(listed().at(1), "Newest");
}

TEST_P(MyProjectsScreenTest, ARenameActsOnItsOwnProjectWhateverTheListDoesMeanwhile) {
    open();
    m_pScreen->onCardMenuItemSelected(card("aaaaaaaaaaaaaaaaaaaaaaa3"), ProjectOpType::Rename);
    seconds(1.1);
    ASSERT_TRUE(shows("TEXT_PROJECTS_EDIT_PROJECT_NAME_CHANGE"));

    // A reply under the dialog rebuilds nothing, even when a newer project would move every card along.
    test::makeProject("aaaaaaaaaaaaaaaaaaaaaaa5", "Newest", {{"local.txt", "1700000500"}});
    m_pScreen->refreshList(true, true);
    EXPECT_EQ(listed().at(1), "Rocket Race");
    // Loads the table's cells anew under the open dialog, so a rename tied to a card or a row
    // instead of to its project would go astray.
    m_pScreen->getTableView()->reloadData();

    ASSERT_NE(findField(scene()), nullptr);
    findField(scene())->setText("Moon Song");
    tap("TEXT_PROJECTS_EDIT_PROJECT_NAME_CHANGE");
    seconds(1);
    // The name is read from the folder by a fresh item, so it shows what was written to disk and
    // not what the list remembers.
    EXPECT_EQ(ProjectItem::create(
                  {"aaaaaaaaaaaaaaaaaaaaaaa3", ProjectItem::getUserProjectParentDir() + "aaaaaaaaaaaaaaaaaaaaaaa3"})
                  ->getName(),
              "Moon Song");
    // A new name is a change: the project moves to the front.
    EXPECT_THAT(listed(), ElementsAre("+", "Moon Song", "Newest", "Rocket Race", "Dancing Cat", ""));
}

TEST_P(MyProjectsScreenTest, ACopyUnderTheSharedFilterIsListedUnderNotShared) {
    open(PublishState::Published);
    m_pScreen->onCardMenuItemSelected(card("aaaaaaaaaaaaaaaaaaaaaaa2"), ProjectOpType::Duplicate);
    frames(2);
    // The copy is not shared, so it would not appear under the shared filter. The screen therefore
    // switches to the projects not shared, and the dropdown has to follow, or it would name a
    // different list from the one shown.
    EXPECT_EQ(m_pScreen->getFilter(), ProjectFilterType::Unpublished);
    EXPECT_EQ(m_pScreen->getFilterDropdown()->getPublishState(), PublishState::Unpublished);
    const std::vector<std::string> names = listed();
    EXPECT_NE(std::ranges::find(names, "Dancing Cat copy"), names.end()) << testing::PrintToString(names);
}

TEST_P(MyProjectsScreenTest, OfflineTheOperationsThatNeedTheServiceExplainWhyNot) {
    open();
    // Publishing and syncing are tried on a project that is on the device alone, deleting and
    // unpublishing on the shared one. Deleting needs the service just for the shared project;
    // other tests delete local ones offline.
    const struct {
        const char* id;
        ProjectOpType operation;
        const char* text;
    } cases[] = {
        {"aaaaaaaaaaaaaaaaaaaaaaa1", ProjectOpType::Publish, "TEXT_OFFLINE_PUBLISH_ERROR"},
        {"aaaaaaaaaaaaaaaaaaaaaaa2", ProjectOpType::Delete, "TEXT_OFFLINE_DELETE_ERROR"},
        {"aaaaaaaaaaaaaaaaaaaaaaa2", ProjectOpType::Unpublish, "TEXT_OFFLINE_UNPUBLISH_ERROR"},
        {"aaaaaaaaaaaaaaaaaaaaaaa1", ProjectOpType::Sync, "TEXT_OFFLINEERROR"},
    };
    for (const auto& [id, operation, text] : cases) {
        m_pScreen->onCardMenuItemSelected(card(id), operation);
        seconds(1.1);
        EXPECT_TRUE(shows(text)) << text;
        // A refusal leaves nothing pending, so the list still rebuilds.
        EXPECT_EQ(m_pScreen->getPendingProject(), nullptr) << text;
        tap("TEXT_OK");
        seconds(1);
    }
    // The refused deletion must have left the shared project's folder alone.
    EXPECT_TRUE(exists("aaaaaaaaaaaaaaaaaaaaaaa2"));
}

TEST_P(MyProjectsScreenTest, AUserWhoMayNotShareIsToldSoAndNothingIsSent) {
    server.setOnline(true);
    // This switch is static and outlives the test, so it is set back at the end. The checks
    // between are EXPECTs, which go on after a failure, so the last line is still reached.
    data::Privileges::setCanPublish(false);
    open();
    m_pScreen->onCardMenuItemSelected(card("aaaaaaaaaaaaaaaaaaaaaaa1"), ProjectOpType::Publish);
    seconds(1.1);
    EXPECT_TRUE(shows("TEXT_PUBLISH_PRIVILEGE_DISABLE"));
    EXPECT_EQ(m_pScreen->getPendingProject(), nullptr);
    tap("TEXT_OK");
    // Gives a request time to arrive, had one been sent; an empty list right after the tap would
    // prove little.
    server.settle();
    EXPECT_TRUE(server.requests("/app/saveproject").empty());
    data::Privileges::setCanPublish(true);
}

TEST_P(MyProjectsScreenTest, ViewMoreAsksForAPageMoreOnlineAndSaysWhyNotOffline) {
    open();
    // The paging policy has no more to offer, so the list ends without the footer.
    EXPECT_EQ(m_pScreen->getFooter()->getParent(), nullptr);
    m_pScreen->onViewMoreSelected();
    seconds(1.1);
    EXPECT_TRUE(shows("PROJECTS_SYNCINGOFFLINE_TEXT"));
    tap("TEXT_OK");
    seconds(1);

    server.setOnline(true);
    // The number is asked for before the tap: with true it is the size of the list with one more
    // page, which the request must carry as its limit.
    const int more = appui::ViewMorePolicy::numProjectsToRequest(true);
    m_pScreen->onViewMoreSelected();
    server.settle();
    seconds(0.5);
    const auto lists = server.requests("/app/getprojectlist");
    // The screen was opened offline, so the one list request recorded is that of the tap.
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists.back().text("limit"), std::to_string(more));
    // Once the longer list is in, later lists ask for as many.
    EXPECT_EQ(appui::ViewMorePolicy::numProjectsToRequest(false), more);
    EXPECT_FALSE(shows("PROJECTS_SYNCINGOFFLINE_TEXT"));
}

TEST_P(MyProjectsScreenTest, TheToolbarTellsHowManyProjectsWaitToBeSentOnlineAndOffline) {
    test::signIn(server, {.username = "robin"});
    // One waiting project has a text of its own, and more than one uses the plural with the number
    // filled in. Nothing waiting offline gives the plain offline text.
    const struct {
        int waiting;
        bool online;
        std::string text;
    } cases[] = {
        {1, true, tr("PROJECTS_SYNC_STATUS_TEXT")},
        {2, true, tr("PROJECTS_SYNC_STATUS_PLURAL_TEXT", 2)},
        {1, false, tr("PROJECTS_SYNC_STATUS_OFFLINE_TEXT")},
        {3, false, tr("PROJECTS_SYNC_STATUS_OFFLINE_PLURAL_TEXT", 3)},
        {0, false, tr("PROJECTS_SYNCOFFLINE_TEXT")},
    };
    for (const auto& [waiting, online, text] : cases) {
        SCOPED_TRACE(text);
        // The three folders are made anew for every case. With two waiting, the first two are
        // written and the third stays deleted, so nothing is left over from a case with more
        // projects.
        for (int i = 1; i <= 3; ++i) {
            const std::string id = "cccccccccccccccccccccc0" + std::to_string(i);
            data::ProjectItem::deleteProjectOnDevice(ProjectItem::getUserProjectParentDir() + id);
            if (i <= waiting) test::makeProject(id, "Mine", {{"auth.txt", "AUTH"}, {"syncing.txt", "DSND"}});
        }
        server.setOnline(online);
        // A new screen for every case, so that the count comes from the folders as they are now.
        open();
        server.settle();
        seconds(0.5);
        EXPECT_TRUE(shows(text));
        // Whatever the toolbar says, the main menu keeps its corner.
        const Rect menu = wait(m_pScreen->getMainMenuImage()).box;
        const Rect said = wait(text).box;
        // The text must end to the left of the menu button, even in its longest form.
        EXPECT_LT(said.maxX(), menu.minX());
    }
}

TEST_P(MyProjectsScreenTest, WithoutTotalsOfItsOwnTheToolbarShowsThoseOfTheAddOns) {
    open();
    EXPECT_FALSE(shows("321"));
    // Writes the add-on list where its manager looks for it: no add-ons, but totals. The numbers
    // are unusual enough not to turn up elsewhere on the screen.
    ASSERT_TRUE(
        runtime::Utils::write(data::MyMCAddonManager::getDataDir() + std::string(data::MyMCAddonManager::kListFile),
                              R"({"result": true, "list": [], "aggs": {"stats": {"views": 321, "likes": 65,
                                          "remixes": 98}}})"));
    // The first screen was built without these totals, so a second one is opened to read them.
    open();
    EXPECT_TRUE(shows("321"));
    EXPECT_TRUE(shows("65"));
}

TEST_P(MyProjectsScreenTest, TheSyncButtonsIconTurnsWhileProjectsGoUpAndStopsAfterwards) {
    test::signIn(server, {.username = "robin"});
    test::makeProject("cccccccccccccccccccccc01", "Mine", {{"auth.txt", "AUTH"}, {"syncing.txt", "DSND"}});
    server.setOnline(true);
    open();
    server.settle();
    seconds(0.5);
    const desktop::Target icon("controls/spinner-arrows-small.png");
    ASSERT_TRUE(shows(icon));
    // The icon is there whenever the toolbar tells the count, so its being shown says nothing
    // about syncing. Running actions on its node tell whether it turns.
    EXPECT_EQ(icon.find()->node->numberOfRunningActions(), 0) << "still while it only tells the count";

    m_pScreen->syncProjectsSelected();
    // At once, before the upload can have come back.
    ASSERT_TRUE(shows(tr("PROJECTS_SYNCING_TEXT")));
    EXPECT_GT(icon.find()->node->numberOfRunningActions(), 0) << "it turns while the projects go up";
    server.settle();
    seconds(0.5);
    EXPECT_FALSE(shows(tr("PROJECTS_SYNCING_TEXT")));
    // The icon may be gone once nothing waits to be sent. If it is still shown, it must stand
    // still.
    if (const auto shown = icon.find()) {
        EXPECT_EQ(shown->node->numberOfRunningActions(), 0);
    }
}

TEST_P(MyProjectsScreenTest, AProjectThatMustGoUpAndComeBackOpensOnlyOnceBothHaveWorked) {
    const std::string id = "aaaaaaaaaaaaaaaaaaaaaaa1";
    const std::string dir = ProjectItem::getUserProjectParentDir() + id + "/";
    // Leaves a mark in the folder that the project must go up and then come down again before it
    // may be opened. The document's text is kept to show later that it was not replaced.
    ProjectItem::writeRequiresUploadDownload(dir, true);
    const std::string document = runtime::Utils::readFile(dir + "index.json");
    server.setOnline(true);
    open();
    server.settle();
    seconds(0.5);

    // The upload fails: nothing comes down over the child's work, which stays marked for the next try.
    server.fail(
        {.kind = service::Fault::Kind::ServerError, .path = "/app/saveproject", .times = service::Fault::kAlways});
    // The touch is passed to the screen with the project's model, as a tap on the card would do,
    // so no card needs to be in view.
    m_pScreen->onCardTouched(m_pScreen->findModel(id));
    server.settle();
    seconds(1.1);
    EXPECT_TRUE(shows("TEXT_SERVER_ERROR"));
    // The download follows a successful upload and nothing else. Fetching after a failed one would
    // replace the local document with an older copy.
    EXPECT_TRUE(server.requests("/app/getproject").empty());
    EXPECT_TRUE(ProjectItem::projectRequiresUploadDownload(dir));
    EXPECT_EQ(runtime::Utils::readFile(dir + "index.json"), document);
    EXPECT_FALSE(editor::Studio::isOnDisplay());
    tap("TEXT_OK");
    seconds(1);

    // Once the service answers again, the same touch sends it, fetches it back and opens it.
    server.stopFailing();
    m_pScreen->onCardTouched(m_pScreen->findModel(id));
    // The touch sets off several exchanges, one after the other: the upload, then the download,
    // then the opening. One settle may cover just the first, so it is repeated until the editor is
    // on display.
    waitUntil(
        [&] {
            server.settle();
            seconds(0.1);
            return editor::Studio::isOnDisplay();
        },
        "the editor");
    EXPECT_EQ(server.requests("/app/getproject").size(), 1u);
    EXPECT_FALSE(ProjectItem::projectRequiresUploadDownload(dir));
    // The studio is shared by all tests, so the editor is taken out of it again.
    editor::Studio::sharedInstance()->setProjectEditor(nullptr);
}

TEST_P(MyProjectsScreenTest, ACardWhosePictureTheServiceLacksStopsWaitingForItAndOpens) {
    const std::string id = "aaaaaaaaaaaaaaaaaaaaaaa2";
    const std::string dir = ProjectItem::getUserProjectParentDir() + id + "/";
    server.setOnline(true);
    open();
    server.settle();
    seconds(0.5);
    // A shared project as it stands once it went up without a picture: nothing of it waits to be sent.
    runtime::Utils::removeFile(dir + "local.txt");
    runtime::Utils::removeFile(dir + "screenshot.png");
    ProjectItem::writeSyncState(dir, data::ProjectSyncState::None);
    ASSERT_TRUE(ProjectItem::recordInStep(dir, ProjectItem::readSyncRecord(dir).version));
    // Makes sure that nothing is left to send. With unsent work the card could wait for another
    // reason than its picture.
    ASSERT_FALSE(ProjectItem::holdsUnsentWork(dir));

    // The list asks for the picture, and the card reads its folder while the request waits.
    server.fail({.kind = service::Fault::Kind::NotFound,
                 .path = "/app/getprojectscreenshot",
                 .times = service::Fault::kAlways});
    // The order matters: the failure is set up first, then the picture is asked for, and the card
    // is updated while the request is still open. That is when it shows its spinner.
    ProjectItem::create()->getProjectScreenshot(id);
    m_pScreen->updateCellForId(id);
    ASSERT_TRUE(card(id)->shouldShowSpinner());

    server.settle();
    seconds(0.5);
    // The answer that there is no picture ends the waiting just as a picture would. Both the
    // card's state and the spinner node itself are checked.
    EXPECT_FALSE(card(id)->shouldShowSpinner());
    EXPECT_EQ(card(id)->getChildByTag(VexlorMyProjectCard::kBusySpinnerTag), nullptr);
    m_pScreen->onCardTouched(m_pScreen->findModel(id));
    seconds(1.1);
    // A card that still waited would answer the touch with the syncing message instead of opening
    // the project.
    EXPECT_FALSE(shows("TEXT_PROJECT_SYNCING"));
    EXPECT_NE(editor::Studio::sharedInstance()->getProjectEditor(), nullptr);
    editor::Studio::sharedInstance()->setProjectEditor(nullptr);
}

TEST_P(MyProjectsScreenTest, AFailedUploadKeepsTheWorkMarkedForTheNextTryAndSaysSo) {
    server.setOnline(true);
    server.fail({.kind = service::Fault::Kind::ServerError, .path = "/app/saveproject"});
    open();
    m_pScreen->onCardMenuItemSelected(card("aaaaaaaaaaaaaaaaaaaaaaa1"), ProjectOpType::Sync);
    server.settle();
    seconds(1.1);
    EXPECT_TRUE(shows("TEXT_SERVER_ERROR"));
    const std::string dir = ProjectItem::getUserProjectParentDir() + "aaaaaaaaaaaaaaaaaaaaaaa1";
    // The failed project is left marked as needing to be sent, its document is untouched, and no
    // request stays open that could hold up a later one.
    EXPECT_EQ(ProjectItem::readSyncState(dir), data::ProjectSyncState::NeedsPush);
    EXPECT_TRUE(runtime::Utils::fileExists(dir + "/index.json"));
    EXPECT_EQ(m_pScreen->getFilter(), ProjectFilterType::All);
    EXPECT_FALSE(ProjectItem::hasPendingRequests());
}

TEST_P(MyProjectsScreenTest, AnUploadReachesTheServiceAndAPublishedOneIsListedAsInReview) {
    server.setOnline(true);
    open();
    const std::string dir = ProjectItem::getUserProjectParentDir() + "aaaaaaaaaaaaaaaaaaaaaaa3";
    m_pScreen->onCardMenuItemSelected(card("aaaaaaaaaaaaaaaaaaaaaaa3"), ProjectOpType::Sync);
    server.settle();
    seconds(0.5);
    // After the upload nothing is left to send, and the folder knows that the service has the
    // project. The request itself says that it does not publish.
    EXPECT_EQ(ProjectItem::readSyncState(dir), data::ProjectSyncState::None);
    EXPECT_TRUE(ProjectItem::readRemoteState(dir).exists);
    ASSERT_EQ(server.requests("/app/saveproject").size(), 1u);
    EXPECT_EQ(server.requests("/app/saveproject").back().text("publish"), "false");

    // The first showings lead through the community rules before Publish, whatever earlier runs showed.
    data::Prefs::prefs()->setValue(PublishDialog::kRulesViewsKey, 0);
    m_pScreen->onCardMenuItemSelected(card("aaaaaaaaaaaaaaaaaaaaaaa3"), ProjectOpType::Publish);
    seconds(1.1);
    // The project stays pending through both pages of the dialog, the rules and then the
    // publishing itself.
    ASSERT_NE(m_pScreen->getPendingProject(), nullptr);
    tap("TEXT_PUBLISH_DLG_CONTINUE");
    seconds(0.5);
    tap("TEXT_PUBLISH");
    seconds(1.1);
    server.settle();
    seconds(0.5);
    ASSERT_EQ(server.requests("/app/saveproject").size(), 2u);
    EXPECT_EQ(server.requests("/app/saveproject").back().text("publish"), "true");
    // Publishing moves the project to the other list, so the screen switches its filter to shared
    // and shows it there as in review.
    EXPECT_EQ(m_pScreen->getFilter(), ProjectFilterType::Published);
    EXPECT_THAT(listed(), testing::Contains("Space Song"));
    EXPECT_TRUE(shows("TEXT_MYPROJECTS_CARD_PUBLISH_STATUS_IN_REVIEW"));
}

TEST_P(MyProjectsScreenTest, AFailedPublishStaysInTheSameListAndSaysSo) {
    open();
    // The finished request is made by hand and handed to the slot that reports sent projects, so
    // the failure comes without the service. It is marked as one that should publish and had no
    // response.
    const Ref<data::SendProjectHttpContext> sent = data::SendProjectHttpContext::create();
    sent->setProjectId("aaaaaaaaaaaaaaaaaaaaaaa1");
    sent->setProjectDir(ProjectItem::getUserProjectParentDir() + "aaaaaaaaaaaaaaaaaaaaaaa1");
    sent->setShouldPublish();
    sent->setRequestStatus(data::kRequestNoResponse);
    data::ProjectItem::slots().sent(sent.get());
    seconds(1.1);
    EXPECT_TRUE(shows("TEXT_SERVER_ERROR"));
    // The filter must not move to the shared projects, as this one was not shared. It is left
    // marked for another try.
    EXPECT_EQ(m_pScreen->getFilter(), ProjectFilterType::All);
    EXPECT_EQ(ProjectItem::readSyncState(sent->getProjectDir()), data::ProjectSyncState::NeedsPush);
}

TEST_P(MyProjectsScreenTest, TheRouterOpensItOnItsOwnEntryOfTheBackStack) {
    UIController& router = *UIController::sharedInstance();
    router.clearSceneBackStack();
    EXPECT_TRUE(router.dispatchProjects());
    seconds(1);
    Scene* running = Director::sharedInstance()->getRunningScene();
    // If the cross fade is still running, the screen is in its incoming scene.
    if (auto* fade = dynamic_cast<TransitionCrossFade*>(running)) running = fade->getIncomingScene();
    ASSERT_NE(running, nullptr);
    EXPECT_NE(dynamic_cast<QVMyProjectSelector*>(running->getChildByTag(tags::kScreenLayer)), nullptr);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::MyProjects);
}

TEST_P(MyProjectsScreenTest, GoingToItAndHomeAgainLeavesNoObjectsBehind) {
    UIController& router = *UIController::sharedInstance();
    // One visit: home, the projects, and back. An ASSERT inside the lambda ends that round alone,
    // not the test.
    const auto roundTrip = [&] {
        ASSERT_TRUE(router.goHome());
        seconds(1);
        ASSERT_TRUE(router.dispatchProjects());
        seconds(1);
        ASSERT_EQ(router.getCurrentSceneId(), SceneId::MyProjects);
        router.goBack();
        seconds(1);
    };
    // The first visit fills the caches that later visits share.
    roundTrip();
    // Counted after a first visit and compared after five more. An object left behind by every
    // visit would show as five too many, and the comparison allows no difference at all.
    const long alive = engine::Object::liveCount();
    for (int round = 0; round < 5; ++round) roundTrip();
    EXPECT_EQ(engine::Object::liveCount(), alive);
}

TEST_P(MyProjectsScreenTest, OpeningADamagedProjectSaysWhyAndItsCardStillTurnsRound) {
    open();
    showLast();
    VexlorMyProjectCard* broken = card("aaaaaaaaaaaaaaaaaaaaaaa4");
    ASSERT_NE(broken, nullptr);
    tap("TEXT_MYPROJECTS_DAMAGED");
    seconds(1.1);
    EXPECT_TRUE(shows("TEXT_PROJECTS_ERRORCODE_0"));
    tap("TEXT_OK");
    seconds(1.1);
    // The card is looked up again after the dialog, since the list may have made its cards anew in
    // the meantime.
    broken = card("aaaaaaaaaaaaaaaaaaaaaaa4");
    // The dots button is the first of the card's buttons.
    Node* dots = nullptr;
    // Takes the first child that is visible, because the buttons of the card's other side lie in
    // the same menu but are hidden.
    for (Node* child : broken->getMenu()->getChildren()) {
        if (child->isVisible()) {
            dots = child;
            break;
        }
    }
    ASSERT_NE(dots, nullptr);
    // A position is relative to the parent, so it is the parent that converts it to the world
    // point where the tap must land.
    const Point at = dots->getParent()->convertToWorldSpace(dots->getPosition());
    tap(desktop::Target(at));
    seconds(0.5);
    EXPECT_FALSE(broken->isEnabled());
}

TEST_P(MyProjectsScreenTest, ADeclinedSubmissionSaysWhyBeforeItOpensAndItsProjectStaysPendingMeanwhile) {
    // The summary is written as several raw strings that the language joins into one JSON text.
    // The reason "violence" becomes the category warning in the dialog, and the message is shown
    // under it.
    test::makeProject("aaaaaaaaaaaaaaaaaaaaaaa5", "Sword Fight",
                      {{"local.txt", "1700000500"},
                       {"remote.txt", "1700000500"},
                       {"summary.json", R"({"isPublished":false,"publishState":"rejected","rejectionTitle":"Not yet",)"
                                        R"("rejectionMessage":"Please take out the fight.",)"
                                        R"("rejectionReasons":["violence"],"rejectionTimestamp":1700000000})"}});
    open();
    ProjectItem* declined = m_pScreen->findModel("aaaaaaaaaaaaaaaaaaaaaaa5");
    ASSERT_NE(declined, nullptr);
    // A rejected project with reasons has something to show; one still in review has not, and null
    // is answered with false, so a model that was not found may be passed in.
    EXPECT_TRUE(QVMyProjectSelector::shouldShowDeclinedReasons(declined));
    EXPECT_FALSE(QVMyProjectSelector::shouldShowDeclinedReasons(m_pScreen->findModel("aaaaaaaaaaaaaaaaaaaaaaa2")));
    EXPECT_FALSE(QVMyProjectSelector::shouldShowDeclinedReasons(nullptr));

    m_pScreen->onCardTouched(declined);
    seconds(0.5);
    EXPECT_TRUE(shows("TEXT_DECLINED_CATEGORY_VIOLENCE_WARNING"));
    scrollToDeclinedMessage();
    frames(1);
    EXPECT_TRUE(shows("Please take out the fight."));
    // While the dialog is open the project is the pending one, by identity with the model that was
    // touched. Cancelling clears it again without opening the project.
    EXPECT_EQ(m_pScreen->getPendingProject(), declined);
    shot("declined");
    tap("TEXT_DECLINED_DLG_CANCEL");
    seconds(1);
    EXPECT_EQ(m_pScreen->getPendingProject(), nullptr);
    EXPECT_FALSE(shows("TEXT_DECLINED_DLG_CTA"));
}

/// Runs one of the service's own commands, as whoever runs the service would.
void runServiceCommand(test::LocalService& server, std::string_view name, const std::vector<std::string>& arguments) {
    // Looks through the commands of all areas and runs the first with this name on the server's
    // own store, then returns. What the command prints is dropped. An unknown name fails the check
    // but leaves just this helper, so the calling test goes on.
    for (const service::Area& area : service::allAreas()) {
        for (const service::Command& command : area.commands) {
            if (command.name != name) continue;
            std::ostringstream out;
            server.withStore([&](service::Store& store) { command.run(store, arguments, out); });
            return;
        }
    }
    FAIL() << "no command " << name;
}

TEST_P(MyProjectsScreenTest, WhenTheReviewersDeclineASubmissionTheNextListSaysWhyAndFixingOpensIt) {
    server.setOnline(true);
    // With 5 views of the rules recorded, the dialog offers Publish at once, without the Continue
    // page that comes first when the count is 0.
    data::Prefs::prefs()->setValue("app.communityrulesviews", 5);
    open();
    // Fixing the project leaves this screen, which is still asked afterwards.
    const engine::Ref<QVMyProjectSelector> held(m_pScreen);
    m_pScreen->onCardMenuItemSelected(card("aaaaaaaaaaaaaaaaaaaaaaa3"), ProjectOpType::Publish);
    seconds(1.1);
    tap("TEXT_PUBLISH");
    seconds(1.1);
    server.settle();
    seconds(0.5);
    ASSERT_EQ(server.requests("/app/saveproject").size(), 1u);
    EXPECT_EQ(server.requests("/app/saveproject").back().text("publish"), "true");

    // Rejects the project as a reviewer would: its id, then the title, the message and the reason
    // that the dialog is to show. The device knows nothing of this until it asks for the list
    // again.
    runServiceCommand(server, "review",
                      {"reject", "aaaaaaaaaaaaaaaaaaaaaaa3", "Not yet", "Please take out the fight.", "violence"});
    // Leaves and enters the screen by hand, which makes it ask the service for the list as on a
    // real return. The reply carries the rejection into the project's facts.
    m_pScreen->onExit();
    m_pScreen->onEnter();
    server.settle();
    seconds(1);
    // No longer shared, it is listed with the others.
    m_pScreen->onFilterChanged(PublishState::All);
    frames(2);
    ProjectItem* declined = m_pScreen->findModel("aaaaaaaaaaaaaaaaaaaaaaa3");
    ASSERT_NE(declined, nullptr);
    EXPECT_EQ(declined->facts().publishState, data::PublishState::Rejected);
    ASSERT_TRUE(QVMyProjectSelector::shouldShowDeclinedReasons(declined));
    m_pScreen->onCardTouched(declined);
    seconds(0.5);
    EXPECT_TRUE(shows("TEXT_DECLINED_CATEGORY_VIOLENCE_WARNING"));
    scrollToDeclinedMessage();
    frames(1);
    EXPECT_TRUE(shows("Please take out the fight."));
    // This button goes on to the project, whereas cancelling stays in the list. The router then
    // stands at the project's scene, and nothing is pending on the screen that was left.
    tap("TEXT_DECLINED_DLG_CTA");
    seconds(1.5);
    EXPECT_EQ(m_pScreen->getPendingProject(), nullptr);
    EXPECT_EQ(UIController::sharedInstance()->getCurrentSceneId(), SceneId::Project);
}

TEST_P(MyProjectsScreenTest, TheFeaturedUserIsAskedOnceAfterTheFirstListWithNothingWaiting) {
    // The newest project is both shared and featured, which is what makes its user one to be
    // asked.
    test::makeProject("aaaaaaaaaaaaaaaaaaaaaaa5", "Star Game",
                      {{"local.txt", "1700000500"}, {"summary.json", R"({"isPublished":true,"isFeatured":true})"}});
    server.setOnline(true);
    data::Prefs::prefs()->setBoolValue(QVMyProjectSelector::kConditionalDialogsKey, true);
    open();
    // The dialog follows the first list from the service, so the reply has to arrive before it can
    // be expected. That it was shown is stored at once, before any answer.
    server.settle();
    seconds(1);
    EXPECT_TRUE(shows("TEXT_FEATURE_USER_TITLE"));
    EXPECT_TRUE(data::Prefs::prefs()->getBoolValue(QVMyProjectSelector::kFeatureUserShownKey));
    shot("feature-user");

    // Without the developer switch it is not offered again.
    data::Prefs::prefs()->setBoolValue(QVMyProjectSelector::kConditionalDialogsKey, false);
    tap("TEXT_FEATURE_USER_NOT_INTERESTED");
    seconds(1);
    EXPECT_FALSE(shows("TEXT_FEATURE_USER_TITLE"));
    // A second rebuild of the list is the moment when the question could come up again; the stored
    // mark keeps it away.
    m_pScreen->refreshList(true, true);
    seconds(1);
    EXPECT_FALSE(shows("TEXT_FEATURE_USER_TITLE"));
}

TEST_P(MyProjectsScreenTest, TheRemixCountOfASharedProjectOpensItsRemixHistory) {
    test::makeProject("aaaaaaaaaaaaaaaaaaaaaaa6", "Comet Dash",
                      {{"local.txt", "1700000600"},
                       {"remote.txt", "1700000600"},
                       {"summary.json", R"({"isPublished":true,"publishState":"published","remixes":2})"}});
    UIController& router = *UIController::sharedInstance();
    router.clearSceneBackStack();
    // The fixture's open puts the screen up without the router, so its entry is remembered by
    // hand. The remix history then opens on top of the scene it would have in the app.
    router.rememberScene(SceneId::MyProjects);
    // The newest project is listed first.
    open();
    ASSERT_NE(card("aaaaaaaaaaaaaaaaaaaaaaa6"), nullptr);
    // The icon is found by its picture, so the card has to be in view; having the latest time puts
    // it right after the create card.
    tap("projects/remix-tree-card-icon.png");
    seconds(1);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::RemixHistory);
    EXPECT_TRUE(shows("TEXT_PROJECTINFOHEADER_TOP_REMIXES"));
}

// Runs every test of the fixture once on each of the two devices, which is why the tests scroll
// before looking for cards at the end of the list.
INSTANTIATE_TEST_SUITE_P(, MyProjectsScreenTest, test::kBothDevices, test::deviceName);

}
}
