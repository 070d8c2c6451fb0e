/*
 * Runs the community screen against a local service and compares what the panel lists, what the
 * screen shows and which requests arrived. A test opens the screen through the router, lets the
 * app and the service settle, and then taps a tab or calls the panel's own handlers. The chosen
 * filter and the reported projects are stored outside the screen, so several tests open it more
 * than once to see what a later visit makes of them. A second fixture swaps the reply to the list
 * request for a damaged one, to check what is kept out of the list and off the disk.
 */
#include <gmock/gmock.h>

#include "appui/community/browse/QVCommunity.h"
#include "appui/community/browse/QVCommunityPanel.h"
#include "appui/shell/AppNavigation.h"
#include "appui/shell/UIController.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/BlockedItems.h"
#include "data/storage/Prefs.h"
#include "desktop/host/automation/Target.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionCrossFade.h"
#include "runtime/format/DocumentServices.h"
#include "tests/data/support/LocalService.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Files.h"
#include "widgets/layout/Layout.h"

namespace appui {
namespace {

using namespace engine;
using testing::Contains;
using testing::Not;

/// The community against the real service, seeded with the projects of our made-up makers.
class CommunityBrowseTest : public test::OnBothDevices<> {
protected:
    CommunityBrowseTest() {
        // The preferences of this test's own folder, with no user that an earlier test signed in.
        data::Prefs::prefs()->sync();
        VexlorI18N::initAppLanguage();
        // Lets the tests find and tap things by text key, such as TEXT_OK, whatever the language
        // on screen.
        desktop::Target::setTextLookup(&VexlorI18N::find);
        runtime::DocumentServices::install();
        widgets::Navigation::install(&navigation);
        UIController::sharedInstance()->clearSceneBackStack();
    }
    // The stack is emptied while the navigation is still installed. The navigation is a member,
    // destroyed after this body, so it has to be uninstalled here.
    ~CommunityBrowseTest() override {
        UIController::sharedInstance()->clearSceneBackStack();
        widgets::Navigation::install(nullptr);
    }

    // While a cross-fade runs, the scene coming in is the one that counts, since the transition
    // itself holds no screen layer to look at.
    static Node* running() {
        Scene* scene = Director::sharedInstance()->getRunningScene();
        if (auto* fade = dynamic_cast<TransitionCrossFade*>(scene)) scene = fade->getIncomingScene();
        return scene ? scene->getChildByTag(tags::kScreenLayer) : nullptr;
    }
    static QVCommunity* community() { return dynamic_cast<QVCommunity*>(running()); }
    // Null both when another screen is on display and when the current tab holds another kind of
    // panel, so it also tells whether the community is still there.
    static QVCommunityPanel* panel() {
        QVCommunity* screen = community();
        return screen ? dynamic_cast<QVCommunityPanel*>(screen->getPanelView()->getCurrentTabPanel()) : nullptr;
    }

    /// As the home screen's tile opens it, and until the list and its screenshots are in.
    QVCommunityPanel* open(CommunityCategoryType list = CommunityCategoryType::Stored) {
        auto* category = data::ProjectCategory::create({.name = "Community", .published = true});
        EXPECT_TRUE(UIController::sharedInstance()->goQVSearch(category, {}, list));
        settle();
        return panel();
    }
    // The first wait lets the screen come in and send its requests, the second lets the service
    // answer them, and the last gives the app frames to show the replies. With the first one left
    // out, there might be nothing to wait for yet.
    void settle() {
        seconds(0.6);
        test::LocalService::settle();
        seconds(0.3);
    }

    // Also empty when no panel is on display, so an empty result alone does not prove an empty
    // list. The tests of empty lists look at message() as well.
    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        if (QVCommunityPanel* shown = panel()) {
            for (const auto& item : shown->getItems()) names.push_back(item->getName());
        }
        return names;
    }
    // Returns an empty string when there is no panel or no message, the key of the first known
    // text that shows, or "?" for a message with none of these texts. A new text for empty lists
    // has to be added here, or it reads as "?".
    std::string message() const {
        QVCommunityPanel* shown = panel();
        if (!shown || !shown->getTableView()->hasMessage()) return {};
        for (const char* key : {"TEXT_SAMPLES_DOWNLOAD", "TEXT_SAMPLES_DOWNLOADING", "TEXT_SAMPLES_FAILED",
                                "TEXT_SAMPLES_NONE", "TEXT_SAMPLES_ALL_PROJECTS_REPORTED"}) {
            if (shows(key)) return key;
        }
        return "?";
    }
    // Counts since the service was made, which is the start of the test, so a second visit adds to
    // the first.
    size_t listRequests(std::string_view category) const {
        size_t count = 0;
        for (const service::Request& request : server.requests("/app/searchprojects")) {
            if (request.text("category") == category) ++count;
        }
        return count;
    }
    // The panel must be on display, as it is used unchecked. Null means that no listed project has
    // this name.
    data::ProjectItem* item(std::string_view name) const {
        for (const auto& project : panel()->getItems()) {
            if (project->getName() == name) return project;
        }
        return nullptr;
    }

    // Made before the constructor's body and destroyed after the destructor's, so the service is
    // there for as long as the fixture opens or clears scenes.
    test::LocalService server;
    AppNavigation navigation;
};

TEST_P(CommunityBrowseTest, TheRecentListLoadsWithItsScreenshotsAndTheFeaturedChoiceIsKept) {
    QVCommunityPanel* shown = open();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(listRequests("published:recent"), 1u);
    EXPECT_GE(listed().size(), 12u);
    EXPECT_THAT(listed(), Contains("Jungle Jump"));
    EXPECT_EQ(message(), "");
    for (const auto& project : shown->getItems()) EXPECT_TRUE(project->hasScreenshot()) << project->getName();
    EXPECT_EQ(community()->getFilterIndex(), 0);
    shot("recent");

    tap("TEXT_COMMUNITY_TAB_FEATURED");
    settle();
    EXPECT_EQ(listRequests("published:featured"), 1u);
    // The order is left open here; what matters is that the list holds these three and nothing
    // else.
    EXPECT_THAT(listed(), testing::UnorderedElementsAre("Jungle Jump", "Apple Catch", "Rainbow Spiral"));

    // Leaving stores the choice; the next visit selects it and asks for it.
    UIController::sharedInstance()->goHome();
    seconds(0.5);
    // The stored number is the index of the filter button: 0 for recent, 1 for featured.
    EXPECT_EQ(data::Prefs::prefs()->getIntValue(QVCommunityPanel::kFilterKey), 1);
    open();
    EXPECT_EQ(community()->getCategoryFilter()->getSelection(), 1);
    // One request came from the tap and one from this visit, so the stored choice was really asked
    // for and not merely marked on the button.
    EXPECT_EQ(listRequests("published:featured"), 2u);
    EXPECT_THAT(listed(), Contains("Rainbow Spiral"));
}

TEST_P(CommunityBrowseTest, ACardWhoseScreenshotCannotBeFetchedStopsWaitingAndShowsTheBlankPicture) {
    server.fail({.kind = service::Fault::Kind::ServerError,
                 .path = "/app/getprojectscreenshot",
                 .times = service::Fault::kAlways});
    QVCommunityPanel* shown = open();
    ASSERT_NE(shown, nullptr);
    ASSERT_FALSE(listed().empty());
    // Without a request for a screenshot, a missing picture would prove nothing about a failed
    // one.
    EXPECT_FALSE(server.requests("/app/getprojectscreenshot").empty());
    seconds(0.5);
    VexlorPublishedProjectCard* card = shown->findNode(shown->getItems().front()->getId());
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->getProject()->hasScreenshot());
    // A failed fetch has to end the waiting just as a successful one does, so the spinner must be
    // gone although there is no screenshot.
    EXPECT_EQ(card->getChildByTag(VexlorPublishedProjectCard::kBusySpinnerTag), nullptr);
    EXPECT_TRUE(shows("blank.png"));
    shot("no-screenshots");

    // Shown again as the list scrolls, the card still does not wait.
    card->update(card->getProject());
    EXPECT_EQ(card->getChildByTag(VexlorPublishedProjectCard::kBusySpinnerTag), nullptr);
}

// Takes one number below the range and two above it, such as might be left in the preferences.
// Each must come out as 0 in the panel and on the buttons alike, and the list must still load.
TEST_P(CommunityBrowseTest, AStoredFilterOutsideTheHoldersReadsAsRecent) {
    for (const int stored : {-1, 3, 99}) {
        data::Prefs::prefs()->setValue(QVCommunityPanel::kFilterKey, stored);
        QVCommunityPanel* shown = open();
        ASSERT_NE(shown, nullptr) << stored;
        EXPECT_EQ(shown->getFilterIndex(), 0) << stored;
        EXPECT_EQ(community()->getCategoryFilter()->getSelection(), 0) << stored;
        EXPECT_FALSE(listed().empty()) << stored;
    }
}

TEST_P(CommunityBrowseTest, AConfirmedReportBlocksTheProjectInEveryListAndACancelledOneDoesNothing) {
    QVCommunityPanel* shown = open();
    ASSERT_NE(shown, nullptr);
    VexlorPublishedProjectCard* card = shown->findNode(item("Park Friends")->getId());
    ASSERT_NE(card, nullptr);
    // A copy, because the card is looked up again after the dialog and the project leaves the list
    // once it is reported.
    const std::string id = card->getProject()->getId();

    shown->onCardMenuItemSelected(card, ProjectOpType::Report);
    seconds(1);
    EXPECT_TRUE(shows("TEXT_PROJECTS_REPORT_CONFIRM"));
    tap("TEXT_CONFIRM_NO");
    seconds(1);
    // Saying no must also forget the project. One left here could be taken for the subject of a
    // later answer.
    EXPECT_EQ(shown->getProjectUnderReport(), nullptr);
    EXPECT_THAT(listed(), Contains("Park Friends"));

    shown->onCardMenuItemSelected(shown->findNode(id), ProjectOpType::Report);
    seconds(1);
    tap("TEXT_CONFIRM_YES");
    seconds(2.5);
    EXPECT_TRUE(shows("TEXT_PROJECTS_REPORT_THANK_YOU"));
    tap("TEXT_OK");
    seconds(2);
    test::LocalService::settle();
    ASSERT_EQ(server.requests("/app/reportproject").size(), 1u);
    EXPECT_EQ(server.requests("/app/reportproject")[0].text("pid"), id);
    EXPECT_THAT(listed(), Not(Contains("Park Friends")));
    // Asked of a new object, so the block is known beyond the one that recorded it.
    EXPECT_TRUE(data::BlockedProjects().isBlocked(id));

    // A list made afterwards leaves it out too.
    tap("TEXT_COMMUNITY_TAB_FEATURED");
    settle();
    tap("TEXT_COMMUNITY_TAB_RECENT");
    settle();
    EXPECT_THAT(listed(), Not(Contains("Park Friends")));
}

TEST_P(CommunityBrowseTest, AModReportUsesTheModTexts) {
    QVCommunityPanel* shown = open();
    ASSERT_NE(shown, nullptr);
    data::ProjectItem* project = item("Spin Art");
    // Turns a listed project into a mod for this test by setting its type in place. The texts of
    // the report have to follow the type.
    project->facts().projectType = "mcpe";
    shown->reportSelected(project);
    seconds(1);
    EXPECT_TRUE(shows("TEXT_QVMCMOD_REPORT_CONFIRM"));
    tap("TEXT_CONFIRM_YES");
    seconds(2.5);
    EXPECT_TRUE(shows("TEXT_QVMCMOD_REPORT_THANK_YOU"));
}

// Takes three causes in turn, and each has its own text. The offline case must come first, while
// no visit has yet fetched a list that could be shown from the cache.
TEST_P(CommunityBrowseTest, EveryEmptyListSaysWhy) {
    // Offline with nothing cached.
    server.setOnline(false);
    open();
    EXPECT_EQ(message(), "TEXT_SAMPLES_DOWNLOAD");
    // message() stops at the first key that shows, so the text for a running download needs its
    // own check.
    EXPECT_FALSE(shows("TEXT_SAMPLES_DOWNLOADING"));

    // Online, but the list fails: no endless wait.
    server.setOnline(true);
    server.fail({.path = "/app/searchprojects", .times = service::Fault::kAlways});
    open();
    EXPECT_EQ(message(), "TEXT_SAMPLES_FAILED");
    // A failure has to take the spinner down, or the screen would look as if it were still
    // loading.
    EXPECT_EQ(community()->getChildByTag(tags::kSpinner), nullptr);
    server.stopFailing();

    // Every listed project reported.
    open();
    // The service still sends a full list on the next visit. It is the blocks that empty it, which
    // is why the message differs from that of a list with no projects.
    for (const auto& project : panel()->getItems()) data::BlockedProjects().block(project->getId());
    open();
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(message(), "TEXT_SAMPLES_ALL_PROJECTS_REPORTED");
}

TEST_P(CommunityBrowseTest, ALikeShowsAtOnceAndIsSentAndOfflineItIsRefused) {
    QVCommunityPanel* shown = open();
    ASSERT_NE(shown, nullptr);
    data::ProjectItem* first = shown->getItems().front();
    const std::string id = first->getId();
    const int likes = first->facts().likes;
    shown->onCardMenuItemSelected(shown->findNode(id), ProjectOpType::Like);
    // Checked before the service has settled: the count goes up with the tap and does not wait for
    // an answer.
    EXPECT_EQ(first->facts().likes, likes + 1);
    test::LocalService::settle();
    ASSERT_EQ(server.requests("/app/likeproject").size(), 1u);
    EXPECT_EQ(server.requests("/app/likeproject")[0].text("like"), "true");
    EXPECT_EQ(server.requests("/app/likeproject")[0].text("pid"), id);

    server.setOnline(false);
    shown->onCardMenuItemSelected(shown->findNode(id), ProjectOpType::Like);
    seconds(1);
    EXPECT_TRUE(shows("TEXT_OFFLINE_LIKE_ERROR"));
    // The refused tap changes nothing: the count stays one above where it began, and the service
    // still has a single request.
    EXPECT_EQ(first->facts().likes, likes + 1);
    EXPECT_EQ(server.requests("/app/likeproject").size(), 1u);
}

TEST_P(CommunityBrowseTest, ATapPlaysTheProjectWithItsDetailsBeneathAndAFailedDownloadCanBeTriedAgain) {
    QVCommunityPanel* shown = open();
    ASSERT_NE(shown, nullptr);
    data::ProjectItem* first = shown->getItems().front();
    const std::string id = first->getId();

    // No number of times is given, so one download fails and the next goes through, as the second
    // tap shows.
    server.fail({.path = "/app/getproject"});
    shown->onCardTouched(first);
    settle();
    EXPECT_EQ(server.requests("/app/getproject").size(), 1u);
    // The panel must be the same object as before, so the failure neither left the screen nor
    // built it again.
    EXPECT_EQ(panel(), shown);  // still here, and not held by a spinner
    EXPECT_EQ(community()->getChildByTag(tags::kSpinner), nullptr);

    shown->onCardTouched(shown->getItems().front());
    settle();
    EXPECT_EQ(server.requests("/app/getproject").size(), 2u);
    UIController* router = UIController::sharedInstance();
    EXPECT_EQ(router->getCurrentSceneId(), SceneId::PlayOnlyPlayer);
    // The details entry lies beneath the player, so leaving the player leads to the project's
    // details and not straight to the list.
    EXPECT_EQ(router->getPreviousSceneId(), SceneId::ProjectDetails);
    // The download went to the list's own cache, not among the user's projects.
    EXPECT_FALSE(runtime::Utils::fileExists(data::ProjectItem::getUserProjectParentDir() + id));
}

TEST_P(CommunityBrowseTest, ComingBackKeepsThePlaceAndSendsNoListRequest) {
    open();
    UIController* router = UIController::sharedInstance();
    // The entry handed over as the state below is only as fresh as this call: it writes the
    // screen's present state into the current entry.
    router->saveInstanceState();
    ASSERT_EQ(router->getCurrentSceneId(), SceneId::Community);
    const size_t before = server.requests("/app/searchprojects").size();
    router->goQVSearch(router->getLastProjectCategory(), {.back = true, .state = &router->getCurrentState()});
    settle();
    // The count is unchanged although the screen was opened again, so the projects checked next
    // were not fetched for this visit.
    EXPECT_EQ(server.requests("/app/searchprojects").size(), before);
    EXPECT_FALSE(listed().empty());
}

// The entry lives in an inner block and is destroyed before the screen is shown. A panel made
// after that, at first or on a new selection of the tab, must work from what the screen kept for
// itself; a pointer to the entry would be dangling by then.
TEST_P(CommunityBrowseTest, APanelMadeLaterRestoresTheEntryThatTheScreenWasBuiltFrom) {
    open();
    auto* category = data::ProjectCategory::create({.id = "recent", .name = "Community", .published = true});
    Ref<QVCommunity> rebuilt;
    {
        BackStackState entry(SceneId::Community);
        entry.setFloat("scroll", -120);
        entry.setCategory(category);
        rebuilt = QVCommunity::create(nullptr, &entry, CommunityCategoryType::Stored, 0);
    }  // the entry is gone before the screen shows
    ASSERT_NE(rebuilt, nullptr);
    // Added to the scene by hand, without the router, so the entry in the block above is the one
    // source for what is restored.
    scene()->addChild(rebuilt.get());
    settle();
    auto* first = dynamic_cast<QVCommunityPanel*>(rebuilt->getPanelView()->getCurrentTabPanel());
    ASSERT_NE(first, nullptr);
    // Selecting the tab that is already current makes a new panel, which the check for a different
    // pointer confirms. That is the panel made later.
    rebuilt->getPanelView()->setSelection(0);
    settle();
    auto* again = dynamic_cast<QVCommunityPanel*>(rebuilt->getPanelView()->getCurrentTabPanel());
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, first);
    EXPECT_FALSE(again->getItems().empty());
    BackStackState saved(SceneId::Community);
    rebuilt->onSaveInstanceState(saved);
    // The screen must hand back the very category it got from the entry, even though its first
    // panel has been replaced since.
    EXPECT_EQ(saved.getCategory(), category);
    rebuilt->removeFromParent();
}

TEST_P(CommunityBrowseTest, ATapWithoutAProjectDoesNothing) {
    QVCommunityPanel* shown = open();
    ASSERT_NE(shown, nullptr);
    shown->onCardTouched(nullptr);
    seconds(0.5);
    EXPECT_EQ(panel(), shown);
    EXPECT_EQ(UIController::sharedInstance()->getCurrentSceneId(), SceneId::Community);
    EXPECT_TRUE(server.requests("/app/getproject").empty());
}

// Both the stored kind and the argument of the call ask for add-ons, and still the coding list
// must open. The missing tab, the hidden buttons and the title are checked one by one, since any
// of them could stay behind by itself.
TEST_P(CommunityBrowseTest, WithoutMinecraftOnlyTheCodingListShowsWithNoTabsOrKinds) {
    // Even a last visit to the add-ons opens on the projects.
    data::Prefs::prefs()->setValue(QVCommunity::kKindKey, 1);
    auto* category = data::ProjectCategory::create({.name = "Community", .published = true});
    ASSERT_TRUE(UIController::sharedInstance()->goQVCommunity(category, {}, CommunityCategoryType::Stored,
                                                              data::CommunityActivityType::MinecraftResource));
    settle();
    QVCommunity* screen = community();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(panel(), nullptr);
    EXPECT_FALSE(shows("TEXT_QV_TAB_MINECRAFT"));
    EXPECT_FALSE(screen->getKindButtons()->isVisible());
    EXPECT_TRUE(shows("COMMUNITY_SCREEN_TITLE"));
    EXPECT_FALSE(shows("TEXT_QVCOMMUNITY_TITLE_ITEMS"));
    // Hiding the add-ons is not enough: their list must not be fetched either.
    EXPECT_TRUE(server.requests("/app/searchmcaddons").empty());
}

TEST_P(CommunityBrowseTest, APublishersNameOpensTheirProfileOnlyInTheEnglishApp) {
    QVCommunityPanel* shown = open(CommunityCategoryType::Recent);
    ASSERT_NE(shown, nullptr);
    data::ProjectItem* hello = item("Hello, Vex");
    ASSERT_NE(hello, nullptr);
    const std::string id = hello->getId();
    VexlorPublishedProjectCard* card = shown->findNode(id);
    ASSERT_NE(card, nullptr);

    // The language changes while the screen is open, so the handler has to ask for it at the
    // moment of the tap.
    VexlorI18N::setLanguage("fr");
    shown->onCardMenuItemSelected(card, ProjectOpType::ShowPublisher);
    seconds(0.5);
    EXPECT_EQ(UIController::sharedInstance()->getCurrentSceneId(), SceneId::Community);

    VexlorI18N::setLanguage("en");
    shown->onCardMenuItemSelected(card, ProjectOpType::ShowPublisher);
    settle();
    EXPECT_EQ(UIController::sharedInstance()->getCurrentSceneId(), SceneId::UserProfile);
    // The profile fetches its list from the same path as the community, so the newest request is
    // the one to look at, and userpid tells it apart. The user is named by the id of one of their
    // projects.
    const service::Request request = server.requests("/app/searchprojects").back();
    EXPECT_EQ(request.text("userpid"), id);
    EXPECT_EQ(request.text("category"), "published:recent");
}

TEST_P(CommunityBrowseTest, OpeningForRecentOrFeaturedOverwritesTheStoredChoiceAndStoredKeepsIt) {
    data::Prefs::prefs()->setValue(QVCommunityPanel::kFilterKey, 1);
    open(CommunityCategoryType::Stored);
    EXPECT_EQ(community()->getFilterIndex(), 1);
    open(CommunityCategoryType::Recent);
    EXPECT_EQ(community()->getFilterIndex(), 0);
    // A single request for the recent list comes from the second visit, so the first one went
    // straight to the stored choice without loading the other list.
    EXPECT_EQ(listRequests("published:recent"), 1u);
    open(CommunityCategoryType::Featured);
    EXPECT_EQ(community()->getCategoryFilter()->getSelection(), 1);
    UIController::sharedInstance()->goHome();
    seconds(0.5);
    EXPECT_EQ(data::Prefs::prefs()->getIntValue(QVCommunityPanel::kFilterKey), 1);
}

INSTANTIATE_TEST_SUITE_P(, CommunityBrowseTest, test::kBothDevices, test::deviceName);

/// A list from a service that means harm, or is broken: ids that are paths or empty, a title that never ends.
constexpr std::string_view kHostileList = R"({"result": true, "list": [
    {"id": "../../projects/aaaaaaaaaaaaaaaaaaaaaaaa", "name": "Climber", "publisherName": "x"},
    {"id": "", "name": "Nameless"},
    {"id": "ccccccccccccccccccccccc1", "name": "LONGTITLE", "publisherName": "LONGNAME", "views": -5, "likes": "many"},
    {"id": "ccccccccccccccccccccccc2", "name": "Fine", "publisherName": "Kind Koala"}]})";

// Has its own service, in which the list request is answered from kHostileList and everything else
// as usual. There is no open() here, so the test below waits and looks up the panel by itself.
class HostileCommunityTest : public test::OnBothDevices<> {
protected:
    HostileCommunityTest() {
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        widgets::Navigation::install(&navigation);
        UIController::sharedInstance()->clearSceneBackStack();
    }
    ~HostileCommunityTest() override {
        UIController::sharedInstance()->clearSceneBackStack();
        widgets::Navigation::install(nullptr);
    }

    // Fills the two placeholders with 20000 and 5000 letters. The numbers 9 and 8 are the lengths
    // of LONGTITLE and LONGNAME and must change with them, or parts of the words stay or the
    // quotes after them are lost. The escapes are in a raw string, so they reach the app as JSON
    // text, and its own parser turns them into a null character and a mark that reverses the
    // reading direction.
    static std::string hostileList() {
        std::string list(kHostileList);
        list.replace(list.find("LONGTITLE"), 9, std::string(20000, 'W') + R"(\u0000\u202e)");  // in JSON
        list.replace(list.find("LONGNAME"), 8, std::string(5000, 'N'));
        return list;
    }

    test::LocalService server{
        {.overrides = {{service::Method::Get, "/app/searchprojects", [](const service::Request&, service::Store&) {
                            return service::Reply::bytes(hostileList(), "application/json");
                        }}}}};
    AppNavigation navigation;
};

TEST_P(HostileCommunityTest, OnlyProjectsWithAFolderNameAreShownAndNothingIsWrittenOutsideTheCache) {
    auto* category = data::ProjectCategory::create({.name = "Community", .published = true});
    ASSERT_TRUE(UIController::sharedInstance()->goQVSearch(category, {}, CommunityCategoryType::Recent));
    seconds(0.6);
    test::LocalService::settle();
    seconds(0.3);
    Scene* scene = Director::sharedInstance()->getRunningScene();
    if (auto* fade = dynamic_cast<TransitionCrossFade*>(scene)) scene = fade->getIncomingScene();
    auto* screen = dynamic_cast<QVCommunity*>(scene->getChildByTag(tags::kScreenLayer));
    ASSERT_NE(screen, nullptr);
    auto* shown = dynamic_cast<QVCommunityPanel*>(screen->getPanelView()->getCurrentTabPanel());
    ASSERT_NE(shown, nullptr);
    std::vector<std::string> ids;
    for (const auto& project : shown->getItems()) ids.push_back(project->getId());
    // Two of the four entries remain. An id that is a path or is empty rules a project out,
    // whereas an endless title, a negative count of views or a word in place of the likes does
    // not.
    EXPECT_THAT(ids, testing::UnorderedElementsAre("ccccccccccccccccccccccc1", "ccccccccccccccccccccccc2"));
    EXPECT_TRUE(shows("Fine"));
    shot("hostile");

    // An id ends up in the request for its screenshot too, so the refused ones must not get that
    // far.
    for (const service::Request& request : server.requests("/app/getprojectscreenshot")) {
        EXPECT_THAT(request.text("p"), testing::StartsWith("ccccccccccccccccccccccc")) << request.query;
    }
    // This folder, among the user's own projects, is where the path in the first id was leading.
    // The list of those projects must be empty as well.
    EXPECT_FALSE(runtime::Utils::fileExists(data::ProjectItem::getUserProjectParentDir() + "aaaaaaaaaaaaaaaaaaaaaaaa"));
    EXPECT_TRUE(data::ProjectItem::getProjectsV1Static().empty());
}

INSTANTIATE_TEST_SUITE_P(, HostileCommunityTest, test::kBothDevices, test::deviceName);

}
}
