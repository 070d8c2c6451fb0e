// The user's own add-ons against the real service: the list, its filters, its cards and their operations.

#include <gmock/gmock.h>

#include "appui/community/DeclinedReasonsDialog.h"
#include "appui/mcaddons/MCAddonPublishDialog.h"
#include "appui/mcaddons/QVMyMCAddonSelector.h"
#include "appui/mcinstall/MCGrantPermissionsDialog.h"
#include "appui/mcinstall/MCInstallDialogs.h"
#include "appui/shell/UIController.h"
#include "appui/shell/VexlorScene.h"
#include "data/AppFeatureFlags.h"
#include "data/account/UserItem.h"
#include "data/i18n/VexlorI18N.h"
#include "data/mcaddons/MyMCAddonManager.h"
#include "data/net/HttpRequest.h"
#include "data/net/Query.h"
#include "data/net/ServerUtils.h"
#include "data/storage/Prefs.h"
#include "desktop/host/automation/Target.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"
#include "platform/MinecraftFolder.h"
#include "tests/data/support/LocalService.h"
#include "tests/data/support/SignIn.h"
#include "tests/engine/support/EngineTest.h"
#include "util/JsonUtils.h"
#include "util/files/Files.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/scroll/ScrollViewWithScrollbar.h"

namespace appui {
namespace {

using namespace engine;
using data::MyMCAddon;
using data::MyMCAddonManager;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

// Takes the value of the client query's first parameter: the three characters before it are
// skipped and it ends at the first '&'. A query "xx=abc&y=1" gives "install:abc". Rows need this
// owner to be listed for a user who is not signed in.
std::string installOwner() {
    const std::string query = data::Query::client().str();
    const size_t end = query.find('&');
    return "install:" + query.substr(3, end - 3);
}

// Searches depth first and tests a node before its children, so the outermost match wins, and
// among siblings the earliest. The cast also accepts subclasses of T. The result still belongs to
// the scene, and is null when nothing matches, which is how tests show that a dialog did not open.
template <class T>
T* findIn(Node* node) {
    if (auto* found = dynamic_cast<T*>(node)) return found;
    for (Node* child : node->getChildren()) {
        if (T* found = findIn<T>(child)) return found;
    }
    return nullptr;
}

/// An add-on as the service lists it.
Ref<MyMCAddon> addonFrom(const char* json) {
    // The add-on comes from the text alone, with no service or list behind it, so a test can
    // choose any publish state, or leave a field out to see how its absence is treated.
    util::JsonDocument document;
    document.Parse(json);
    Ref<MyMCAddon> addon = MyMCAddon::create();
    addon->deserialize(document);
    return addon;
}

// Holds a service whose database the tests write to directly, and the screen opened last. A test
// gives add-ons, opens the screen and acts on it, then lets the requests settle and runs a few
// frames before it looks at the grid.
class MyMCAddonsScreenTest : public test::OnBothDevices<> {
protected:
    MyMCAddonsScreenTest() {
        // The lookup lets a target be named by its text key, so tests tap "TEXT_OK" whatever the
        // language says for it. The language is set first, as it is what the lookup reads from.
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
    }
    ~MyMCAddonsScreenTest() override {
        // The controller and the download table are shared by the whole process and outlive the
        // fixture. Left as they are, the next test would begin with this one's back stack and with
        // its downloads for the same ids, such as "mine-a".
        UIController::sharedInstance()->clearSceneBackStack();
        MyMCAddonManager::m_MCAddonScreenshotDownloads.removeAllObjects();
    }

    /// One of the installation's add-ons, copied from a catalogue entry.
    void give(const std::string& id, const std::string& name, std::int64_t modified, bool published = false,
              const std::string& source = "zombie-dance") {
        // The row goes straight into the service's database, so an open screen learns of it only
        // with its next list. The kind is "addon" for every row made here; a test that needs
        // another kind changes it with an UPDATE of its own.
        server.withStore([&](service::Store& store) {
            store.db.run(
                "INSERT INTO user_mcaddons(id, owner, source, name, kind, modified, published) "
                "VALUES(?, ?, ?, ?, ?, ?, ?)",
                id, installOwner(), source, name, "addon", modified, published ? 1 : 0);
        });
    }

    // Each call builds a new screen and replaces the running scene. The fixture keeps a plain
    // pointer that owns nothing, so m_pScreen is good only while that scene runs, and cards or
    // dialogs found earlier must not be used after another open().
    QVMyMCAddonSelector* open(ProjectFilterType filter = ProjectFilterType::All) {
        m_pScreen = QVMyMCAddonSelector::create(filter, nullptr);
        Director::sharedInstance()->replaceScene(VexlorSceneBase::createWithLayer(m_pScreen));
        // The half second lets the screen come up and ask for its list, settle() lets the answers
        // arrive, and the two frames let the grid take them in. Looking earlier could find the
        // grid still without its cards.
        seconds(0.5);
        test::LocalService::settle();
        frames(2);
        return m_pScreen;
    }

    /// The names on the listed cards, the create card as "+".
    std::vector<std::string> listed() const {
        // Reads the screen's entries in their order. Tag 1 marks the create entry, which is shown
        // as "+" so that expectations can state its place too.
        std::vector<std::string> names;
        for (const auto& item : m_pScreen->getItems()) names.push_back(item->getTag() == 1 ? "+" : item->getName());
        return names;
    }

    /// A finger on the create card while the service's list comes in with a new add-on, as on a slow frame.
    void pressTheCreateCardWhileANewListArrives() {
        give("mine-a", "Alpha", 100);
        open();
        // The finger goes down here and is still down when this method returns; the caller decides
        // whether it lifts on the card or slides away, and has to release it.
        press("projects/qv-mc-stack-create.png");
        frames(3);
        // Beta at 200 is newer than Alpha at 100, so a grid that took the list in at once would
        // read "+", "Beta", "Alpha".
        give("mine-b", "Beta", 200);
        m_pScreen->getManager()->fetchMyMCAddonsList(false);
        // The answer is in before the grid is looked at, so an unchanged grid is due to the finger
        // and not to a list still on its way.
        test::LocalService::settle();
        frames(2);
        EXPECT_THAT(listed(), ElementsAre("+", "Alpha")) << "the grid stays while the finger is down";
    }

    // Null when no card for the id is on the grid at the moment, even if the add-on is in the list
    // but scrolled away. Tests look the card up again after each list instead of keeping the
    // pointer.
    VexlorMyMCAddonCard* card(std::string_view id) const { return m_pScreen->findCard(id); }
    // The add-on's own folder on the device, with the closing slash so that a file name can be
    // appended. The screenshot is kept there, and deleting the add-on removes the folder.
    static std::string dir(std::string_view id) { return MyMCAddonManager::getDataDir() + std::string(id) + '/'; }

    // A member, so each test has its own service, which is there before the constructor's body
    // runs.
    test::LocalService server;
    QVMyMCAddonSelector* m_pScreen = nullptr;
};

TEST_P(MyMCAddonsScreenTest, TheCreateCardLeadsTheAddOnsNewestFirstAndTheirScreenshotsReplaceTheSpinners) {
    give("mine-a", "Alpha", 100);
    give("mine-b", "Beta", 200);
    give("mine-c", "Gamma", 100);  // of equal times the greater name first
    open();
    EXPECT_THAT(listed(), ElementsAre("+", "Beta", "Gamma", "Alpha"));
    EXPECT_EQ(m_pScreen->logId(), std::string("qvmymcaddonselector\x13"));
    // The list is kept just as the service sent it: the same request again has the same answer.
    const std::vector<service::Request> lists = server.requests("/app/getmcaddonlist");
    ASSERT_FALSE(lists.empty());
    std::string reply;
    // The wait ends when the callback has run, whatever the body holds. Both variables are
    // captured by reference, so the test must not go on before that.
    bool answered = false;
    data::HttpRequest::sharedHttpRequest()->addGetTask(
        ServerUtils::getVexlorPath("/app/getmcaddonlist") + "?" + lists.back().query,
        [&](const data::HttpResponsePacket& packet) {
            reply = packet.body;
            answered = true;
        });
    test::LocalService::runUntil([&] { return answered; });
    EXPECT_THAT(reply, HasSubstr("\"mine-b\""));
    EXPECT_EQ(runtime::Utils::readFile(MyMCAddonManager::getDataDir() + "mymcaddon_list.json"), reply);
    // The screenshots are asked for separately from the list, so they get some time of their own
    // before the files and the spinners are checked.
    seconds(0.5);
    for (const char* id : {"mine-a", "mine-b", "mine-c"}) {
        ASSERT_NE(card(id), nullptr) << id;
        EXPECT_TRUE(runtime::Utils::fileExists(dir(id) + "screenshot.png")) << id;
        EXPECT_EQ(card(id)->getChildByTag(VexlorMyMCAddonCard::kSpinnerTag), nullptr) << id;
    }
    EXPECT_FALSE(m_pScreen->getSyncButton()->isVisible());
    EXPECT_FALSE(m_pScreen->getTableView()->hasMessage());
    shot("list");

    // Offline, the same grid comes from the device, and the toolbar says so.
    server.setOnline(false);
    // A new screen, so its grid cannot be left over from the one that was online.
    open();
    EXPECT_THAT(listed(), ElementsAre("+", "Beta", "Gamma", "Alpha"));
    EXPECT_TRUE(m_pScreen->getSyncButton()->isVisible());
    EXPECT_TRUE(shows("PROJECTS_SYNCOFFLINE_TEXT"));
}

TEST_P(MyMCAddonsScreenTest, EachFilterListsItsAddOnsAndThePublishedListWithNoneSaysSoWithoutACreateCard) {
    give("mine-a", "Alpha", 100);
    open();
    // The order matters: All comes again after the empty published list, which shows that the
    // message goes away and the create card returns once there is something to list.
    const struct {
        PublishState state;
        std::vector<std::string> names;
        const char* message;
    } cases[] = {
        {PublishState::Unpublished, {"+", "Alpha"}, nullptr},
        {PublishState::Published, {}, "TEXT_MCADDON_PUBLISHED_PROJECT_LIST_EMPTY"},
        {PublishState::All, {"+", "Alpha"}, nullptr},
    };
    // Each filter is applied to the same open screen, and two frames are enough because nothing
    // has to be settled with the service before the grid is checked.
    for (const auto& [state, names, message] : cases) {
        m_pScreen->onFilterChanged(state);
        frames(2);
        EXPECT_THAT(listed(), ElementsAreArray(names)) << static_cast<int>(state);
        EXPECT_EQ(m_pScreen->getTableView()->hasMessage(), message != nullptr) << static_cast<int>(state);
        if (message) {
            EXPECT_TRUE(shows(message));
        }
        EXPECT_EQ(m_pScreen->getFooter()->getParent(), nullptr) << "the service has no more add-ons";
    }

    // Leaving with the published list stores it; the router's "stored" shows it again, and my likes stores all.
    m_pScreen->getFilterDropdown()->setPublishState(PublishState::Published);
    // The empty scene makes the add-ons screen leave, and leaving is what stores the filter. The
    // two frames let the director make the change, so the preference is read only afterwards; 2 is
    // the published list.
    Director::sharedInstance()->replaceScene(Scene::create());
    frames(2);
    EXPECT_EQ(data::Prefs::prefs()->getIntValue(QVMyMCAddonSelector::kFilterKey), 2);
    open(ProjectFilterType::Stored);
    // "Stored" is only a way to open the screen: it is resolved to the filter kept in the
    // preferences, so the screen reports Published and never Stored here.
    EXPECT_EQ(m_pScreen->getFilter(), ProjectFilterType::Published);
    EXPECT_THAT(listed(), IsEmpty());
    m_pScreen->getFilterDropdown()->setPublishState(PublishState::MyLikes);
    Director::sharedInstance()->replaceScene(Scene::create());
    frames(2);
    EXPECT_EQ(data::Prefs::prefs()->getIntValue(QVMyMCAddonSelector::kFilterKey), 0);
}

TEST_P(MyMCAddonsScreenTest, SharingAsksFirstThenSendsOneRequestAndTheNextListShowsItInReview) {
    give("mine-a", "Alpha", 100);
    open();
    VexlorMyMCAddonCard* alpha = card("mine-a");
    ASSERT_NE(alpha, nullptr);
    alpha->showProjectMenu();
    // Time for the card to turn, as the tile tapped next is on its back.
    seconds(0.3);
    tap("TEXT_PROJECTS_TILE_PUBLISH");
    seconds(0.5);
    // The id is pending from the moment the dialog opens, not only once the request is sent. While
    // it is set, lists that come in do not change the grid.
    EXPECT_EQ(m_pScreen->getPendingAddonId(), "mine-a");
    // Counted before the dialog is submitted, so that a greater number afterwards proves that
    // publishing itself led to a new list.
    const size_t lists = server.requests("/app/getmcaddonlist").size();

    auto* dialog = findIn<MCAddonPublishDialog>(Director::sharedInstance()->getRunningScene());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getDos().size(), 3u);
    shot("publish");
    // Calls the handler the button would call, with no sender. The spinner is checked right after
    // it, with no frame between, so the card has to be marked as at work within this very call.
    dialog->submit(nullptr);
    ASSERT_NE(card("mine-a"), nullptr);
    EXPECT_NE(card("mine-a")->getChildByTag(VexlorMyMCAddonCard::kSpinnerTag), nullptr) << "at work";
    seconds(0.5);
    test::LocalService::settle();
    frames(2);
    const std::vector<service::Request> published = server.requests("/app/publishmcaddon");
    // Exactly one, as a second request for the same add-on would mean that submitting once was
    // taken twice.
    ASSERT_EQ(published.size(), 1u);
    EXPECT_THAT(published[0].query, HasSubstr("&mcaddonid=mine-a&publish=true"));
    EXPECT_GT(server.requests("/app/getmcaddonlist").size(), lists);
    EXPECT_TRUE(m_pScreen->getPendingAddonId().empty());
    // The list may have brought new cards, so the card is fetched again; the label must come from
    // what the service now says about the add-on.
    ASSERT_NE(card("mine-a"), nullptr);
    ASSERT_NE(card("mine-a")->getStatusLabel(), nullptr);
    EXPECT_EQ(card("mine-a")->getStatusLabel()->getString(), tr("TEXT_MYMCADDON_CARD_PUBLISH_STATUS_IN_REVIEW"));

    // Taken back at once, with the card at work until the list says so.
    m_pScreen->onCardMenuItemSelected(card("mine-a"), ProjectOpType::Unpublish);
    ASSERT_NE(card("mine-a"), nullptr);
    EXPECT_NE(card("mine-a")->getChildByTag(VexlorMyMCAddonCard::kSpinnerTag), nullptr) << "at work";
    test::LocalService::settle();
    frames(2);
    const std::vector<service::Request> unpublished = server.requests("/app/publishmcaddon");
    // The service keeps both requests under the same path in the order they came: the first has
    // publish=true, so the one for taking it back is at index 1.
    ASSERT_EQ(unpublished.size(), 2u);
    EXPECT_THAT(unpublished[1].query, HasSubstr("&mcaddonid=mine-a&publish=false"));
    ASSERT_NE(card("mine-a"), nullptr);
    EXPECT_EQ(card("mine-a")->getStatusLabel(), nullptr);
    EXPECT_NE(card("mine-a")->getPublishButton(), nullptr);
    EXPECT_EQ(card("mine-a")->getChildByTag(VexlorMyMCAddonCard::kSpinnerTag), nullptr);
}

TEST_P(MyMCAddonsScreenTest, DeletingAfterYesTakesTheCardAndTheFolderAndOfflineItIsRefusedWithNothingPending) {
    give("mine-a", "Alpha", 100);
    give("mine-b", "Beta", 200);
    open();
    // The folder has to be there now, or its absence at the end would prove nothing about the
    // deletion.
    ASSERT_TRUE(runtime::Utils::fileExists(dir("mine-a")));

    server.setOnline(false);
    // Goes to the screen's handler directly, without turning the card. Offline it ends in an error
    // and not in a question, and no id may stay pending, or later lists would be held back.
    m_pScreen->onCardMenuItemSelected(card("mine-a"), ProjectOpType::Delete);
    seconds(1.1);
    EXPECT_TRUE(shows("TEXT_MCADDON_OFFLINE_DELETE_ERROR"));
    EXPECT_TRUE(m_pScreen->getPendingAddonId().empty());
    tap("TEXT_OK");
    seconds(1);

    server.setOnline(true);
    // This time the whole way is taken, over the card's back and its delete tile, so the tile's
    // link to the screen's handler is tested as well.
    card("mine-a")->showProjectMenu();
    seconds(0.3);
    tap("TEXT_PROJECTS_TILE_DELETE");
    seconds(1.1);
    EXPECT_EQ(m_pScreen->getPendingAddonId(), "mine-a");
    // Under the question the grid stays as it is, whatever the service says meanwhile.
    give("mine-new", "Newest", 5000);
    m_pScreen->getManager()->fetchMyMCAddonsList(false);
    test::LocalService::settle();
    frames(2);
    EXPECT_THAT(listed(), ElementsAre("+", "Beta", "Alpha"));
    // The answer sends the deletion, and when that is done the id is no longer pending. The grid
    // then catches up in one go: Alpha is gone and the add-on held back under the question
    // appears.
    tap("TEXT_CONFIRM_YES");
    seconds(1);
    test::LocalService::settle();
    frames(2);
    EXPECT_THAT(listed(), ElementsAre("+", "Newest", "Beta"));
    EXPECT_FALSE(runtime::Utils::fileExists(dir("mine-a")));
    ASSERT_NE(card("mine-b"), nullptr);
    EXPECT_TRUE(card("mine-b")->isEnabled());
    EXPECT_TRUE(card("mine-b")->getDotsButton()->isVisible()) << "the card left keeps its way to its back";
    EXPECT_TRUE(m_pScreen->getPendingAddonId().empty());
}

TEST_P(MyMCAddonsScreenTest, AConfirmationWhoseCardIsNoLongerShownLetsGoOfItsAddOnAndTheListRefreshesAgain) {
    // So many that the first card leaves the grid when it is scrolled to its end.
    for (int i = 0; i < 30; ++i) give(fmt::format("mine-{:02}", i), fmt::format("Add-on {:02}", i), 1000 - i);
    open();
    ASSERT_NE(card("mine-00"), nullptr);
    m_pScreen->onCardMenuItemSelected(card("mine-00"), ProjectOpType::Delete);
    seconds(1.1);
    ASSERT_EQ(m_pScreen->getPendingAddonId(), "mine-00");
    // The question is still open while the grid moves under it. The card's absence is asserted
    // before the answer, as the rest of the test depends on it.
    m_pScreen->getTableView()->setContentOffset(m_pScreen->getTableView()->maxContainerOffset());
    frames(2);
    ASSERT_EQ(card("mine-00"), nullptr);
    // With no card to work on, the answer sends nothing. The pending id has to be dropped all the
    // same, or every later list would wait for an operation that never ends.
    tap("TEXT_CONFIRM_YES");
    seconds(1);
    EXPECT_TRUE(m_pScreen->getPendingAddonId().empty());
    EXPECT_TRUE(server.requests("/app/rmmcaddon").empty());

    // So does sharing one.
    m_pScreen->askUserForPublishInfo(m_pScreen->findModel("mine-00"));
    seconds(0.5);
    ASSERT_EQ(m_pScreen->getPendingAddonId(), "mine-00");
    auto* dialog = findIn<MCAddonPublishDialog>(Director::sharedInstance()->getRunningScene());
    ASSERT_NE(dialog, nullptr);
    dialog->submit(nullptr);
    seconds(0.5);
    EXPECT_TRUE(m_pScreen->getPendingAddonId().empty());
    EXPECT_TRUE(server.requests("/app/publishmcaddon").empty());

    // The next list shows what the service has, as the pending id no longer holds it back.
    give("mine-new", "Newest", 5000);
    m_pScreen->getManager()->fetchMyMCAddonsList(false);
    test::LocalService::settle();
    frames(2);
    // Index 0 is the create card, so the newest add-on is at 1. On a list that is too short, at()
    // throws and the test fails instead of reading past the end.
    EXPECT_EQ(listed().at(1), "Newest");
}

TEST_P(MyMCAddonsScreenTest, AnOfflineRefreshForgetsTheCancelledRequestsSoThatOperationsWorkOnceOnline) {
    give("mine-a", "Alpha", 100);
    open();
    // Raises the count with no request behind it, so no answer will ever lower it again. This is
    // the state left by a request that was cancelled without reporting back.
    m_pScreen->getManager()->incPendingRequests();
    ASSERT_TRUE(m_pScreen->getManager()->isAppSyncInProgress());
    server.setOnline(false);
    // Checked with no frame between, so the refresh itself has to clear the count. If it stayed,
    // each later operation would be refused as if a sync were still running.
    m_pScreen->refreshList(true);
    EXPECT_FALSE(m_pScreen->getManager()->isAppSyncInProgress());

    server.setOnline(true);
    m_pScreen->onCardMenuItemSelected(card("mine-a"), ProjectOpType::Delete);
    seconds(1.1);
    // Both texts are checked because either dialog could answer the tap: the refusal must be
    // absent and the question must be there.
    EXPECT_FALSE(shows("TEXT_MCADDON_DELETE_ERROR_SYNC_IN_PROGRESS"));
    EXPECT_TRUE(shows("TEXT_MCADDON_DELETE_CONFIRM"));
}

TEST_P(MyMCAddonsScreenTest, AnAddOnMadeBeforeSigningInStaysListedAndIsKeptWithOneTap) {
    // Given before the sign-in and owned by the installation, so the account that opens the screen
    // is not its owner and the card offers the claim.
    give("mine-a", "Alpha", 100);
    test::signIn(server, {.username = "robin"});
    open();
    EXPECT_THAT(listed(), ElementsAre("+", "Alpha"));
    ASSERT_NE(card("mine-a"), nullptr);
    ASSERT_NE(card("mine-a")->getClaimButton(), nullptr);
    EXPECT_TRUE(shows("TEXT_MYPROJECTS_CARD_CLAIM"));

    tap("TEXT_MYPROJECTS_CARD_CLAIM");
    seconds(0.5);
    test::LocalService::settle();
    frames(2);
    const std::vector<service::Request> claims = server.requests("/app/claimmcaddon");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_THAT(claims[0].query, HasSubstr("&mcaddonid=mine-a"));
    // The claim changes the owner of the same add-on, so it is still listed once and not beside a
    // copy.
    EXPECT_THAT(listed(), ElementsAre("+", "Alpha"));
    ASSERT_NE(card("mine-a"), nullptr);
    EXPECT_EQ(card("mine-a")->getClaimButton(), nullptr) << "it is the account's now";
    // The claim and install buttons exclude each other: with the claim gone, the install button is
    // there.
    EXPECT_NE(card("mine-a")->getInstallButton(), nullptr);
}

TEST_P(MyMCAddonsScreenTest, TheCodingTabLeadsToMyProjectsAndTheCreateCardToTheCategories) {
    open();
    m_pScreen->onCreateMCAddonCardTouched(nullptr);
    seconds(0.5);
    EXPECT_EQ(UIController::sharedInstance()->getCurrentSceneId(), SceneId::AddonCategories);
    // The categories have replaced the screen, so a new one is needed before the tab bar can be
    // used.
    open();
    // Tab 0 is the coding tab, which leads to the user's projects.
    m_pScreen->onQVTabBarTabSelected(0);
    seconds(0.5);
    EXPECT_EQ(UIController::sharedInstance()->getCurrentSceneId(), SceneId::MyProjects);
}

TEST_P(MyMCAddonsScreenTest, TheListThatArrivesWhileAFingerIsOnACardWaitsSoThatTheTapStillCounts) {
    pressTheCreateCardWhileANewListArrives();
    // The finger lifts where it went down, on a card that the waiting list has not replaced, so
    // the touch still counts as a tap and opens the categories.
    release();
    seconds(0.5);
    EXPECT_EQ(UIController::sharedInstance()->getCurrentSceneId(), SceneId::AddonCategories);
}

TEST_P(MyMCAddonsScreenTest, TheListThatWaitedForTheFingerComesInOnceItSlidesOffTheCard) {
    pressTheCreateCardWhileANewListArrives();
    // The place is taken from the part of the card that can be seen, found by its picture. This
    // local hides the fixture's card() for the rest of the test.
    const Point card = desktop::Target("projects/qv-mc-stack-create.png").find()->visiblePart.center();
    // Only y changes, by 200, which is enough to leave the card with the finger still down.
    moveTo(Point(card.x, card.y - 200));
    frames(2);
    // The list comes in before the release: what it waits for is the finger leaving the card, not
    // the end of the touch.
    EXPECT_THAT(listed(), ElementsAre("+", "Beta", "Alpha"));
    release();
    seconds(0.5);
    EXPECT_THAT(listed(), ElementsAre("+", "Beta", "Alpha"));
    // The touch ended off the card, so it is no tap and the screen stays.
    EXPECT_NE(UIController::sharedInstance()->getCurrentSceneId(), SceneId::AddonCategories);
}

TEST_P(MyMCAddonsScreenTest, InstallingOpensTheDialogOfTheKindAndTheListWaitsForItToClose) {
    give("mine-a", "Alpha", 100);
    open();
    m_pScreen->onCardMenuItemSelected(card("mine-a"), ProjectOpType::Install);
    seconds(0.5);
    auto* dialog = findIn<QVMCAddonInstallDialog>(Director::sharedInstance()->getRunningScene());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getKey(), "mine-a");
    EXPECT_EQ(m_pScreen->getPendingAddonId(), "mine-a");
    // Closing the dialog is what frees the id; until then the list is held back in the same way as
    // under the delete question.
    dialog->dismiss(nullptr);
    seconds(1);
    EXPECT_TRUE(m_pScreen->getPendingAddonId().empty());

    // An add-on of another kind cannot be installed; a skin has a dialog of its own.
    m_pScreen->onCardMenuItemSelected(card("mine-a"), ProjectOpType::Install);
    seconds(0.5);
    findIn<QVMCAddonInstallDialog>(Director::sharedInstance()->getRunningScene())->dismiss(nullptr);
    seconds(1);
    // There is no WHERE, so every row changes; "mine-a" is the only one here.
    server.withStore([](service::Store& store) { store.db.run("UPDATE user_mcaddons SET kind = 'world'"); });
    // The open screen still has the entry with its old kind, so a new screen fetches the list
    // again before the add-on is tried.
    open();
    m_pScreen->onCardMenuItemSelected(card("mine-a"), ProjectOpType::Install);
    seconds(1.1);
    EXPECT_TRUE(shows("TEXT_QVMCADDON_ERRORINSTALL"));
}

/// Minecraft's folder on a platform that installs add-ons as files.
class FolderToGrant : public platform::MinecraftFolder {
public:
    // Answers from the flag at each call, so a test can change the access while a dialog is open.
    bool hasPermissions() const override { return granted; }
    // Never calls back. Access is given through the flag alone, so it must be the closing of the
    // dialog that makes the screen look at it again.
    void requestPermissions(std::function<void(Outcome)>) override {}
    void installContent(const std::string&, std::function<void(const std::string&)>, std::function<void()>) override {}
    void deleteVexlorContent() override {}

    bool granted = false;
};

TEST_P(MyMCAddonsScreenTest, WhereAddOnsAreFilesInstallingWaitsForTheFolderAndGoesOnOnlyWithIt) {
    FolderToGrant folder;
    platform::MinecraftFolder::install(&folder);
    ASSERT_TRUE(data::AppFeatureFlags::switchOn("appUsesFilesForMCAddons"));
    // Undoes both settings however the test ends from here on, also when an ASSERT returns early.
    // It is declared after the folder and so is destroyed before it, which takes the pointer back
    // while the folder still exists.
    const struct Restore {
        ~Restore() {
            data::AppFeatureFlags::switchOff("appUsesFilesForMCAddons");
            platform::MinecraftFolder::install(nullptr);
        }
    } restore;
    give("mine-a", "Alpha", 100);
    open();
    // No other scene is opened in this test, so one pointer serves for finding every dialog.
    Node* scene = Director::sharedInstance()->getRunningScene();

    // Closed without access: nothing is installed, and the list is free again.
    m_pScreen->onCardMenuItemSelected(card("mine-a"), ProjectOpType::Install);
    seconds(0.5);
    auto* asking = findIn<MCGrantPermissionsDialog>(scene);
    ASSERT_NE(asking, nullptr);
    EXPECT_EQ(m_pScreen->getPendingAddonId(), "mine-a");
    asking->dismiss(nullptr);
    seconds(1);
    EXPECT_EQ(findIn<QVMCAddonInstallDialog>(scene), nullptr);
    EXPECT_TRUE(m_pScreen->getPendingAddonId().empty());

    // Closed once access is given: the add-on is installed.
    m_pScreen->onCardMenuItemSelected(card("mine-a"), ProjectOpType::Install);
    seconds(0.5);
    // Each installation opens a dialog of its own; the earlier pointer belonged to the one already
    // closed.
    asking = findIn<MCGrantPermissionsDialog>(scene);
    ASSERT_NE(asking, nullptr);
    // Set after the dialog has opened and before it closes: earlier, there would be no dialog to
    // close, and later, closing it would end without an installation as in the first case.
    folder.granted = true;
    asking->dismiss(nullptr);
    seconds(1);
    auto* installing = findIn<QVMCAddonInstallDialog>(scene);
    ASSERT_NE(installing, nullptr);
    EXPECT_EQ(installing->getKey(), "mine-a");
    installing->dismiss(nullptr);
    seconds(1);

    // With access already given, nothing is asked.
    m_pScreen->onCardMenuItemSelected(card("mine-a"), ProjectOpType::Install);
    seconds(0.5);
    EXPECT_EQ(findIn<MCGrantPermissionsDialog>(scene), nullptr);
    EXPECT_NE(findIn<QVMCAddonInstallDialog>(scene), nullptr);
}

TEST_P(MyMCAddonsScreenTest, ADeclinedAddOnSaysWhyBeforeItOpens) {
    // No add-on is given, so the published list is empty and shows its message. The message serves
    // further down to tell whether a refresh touched the grid.
    open(ProjectFilterType::Published);
    ASSERT_TRUE(m_pScreen->getTableView()->hasMessage());
    const Ref<MyMCAddon> declined = addonFrom(
        R"({"id":"mine-x","name":"Copied","isPublished":true,"publishState":"rejected",)"
        R"("rejectionTitle":"Not yet","rejectionMessage":"Make it your own.","rejectionReasons":["copyright"]})");
    // A rejection with a title, a message and reasons on a published add-on is explained; the
    // state "rejected" alone is not enough to open the dialog.
    EXPECT_TRUE(QVMyMCAddonSelector::shouldShowDeclinedReasons(declined));
    EXPECT_FALSE(QVMyMCAddonSelector::shouldShowDeclinedReasons(addonFrom(R"({"publishState":"rejected"})")));
    // The add-on is not in the list, so the touch has to work from the entry it is handed. Its id
    // becomes pending like that of any listed one.
    m_pScreen->onCardTouched(declined);
    seconds(1);
    // The message stands under the checklist; a short screen scrolls down to it.
    auto* dialog = findIn<DeclinedReasonsDialog>(Director::sharedInstance()->getRunningScene());
    ASSERT_NE(dialog, nullptr);
    dialog->getScrollView()->setContentOffset(dialog->getScrollView()->maxContainerOffset());
    frames(1);
    EXPECT_TRUE(shows("Make it your own."));
    EXPECT_EQ(m_pScreen->getPendingAddonId(), "mine-x");
    // Under the dialog a refresh leaves the grid alone, its message too.
    m_pScreen->refreshList(true);
    EXPECT_TRUE(m_pScreen->getTableView()->hasMessage());
    // The back key closes the dialog and not the screen, and with it the id is let go.
    key(engine::Key::Back);
    seconds(1);
    EXPECT_TRUE(m_pScreen->getPendingAddonId().empty());
}

TEST_P(MyMCAddonsScreenTest, WithTheAddOnsAsTheStoredActivityMyProjectsOpensThemInstead) {
    data::Prefs::prefs()->setValue("app.my_activity_type", "mc-res");
    // True means that the controller found a place to go; which one it was is checked by the scene
    // id.
    ASSERT_TRUE(UIController::sharedInstance()->dispatchProjects());
    seconds(0.5);
    EXPECT_EQ(UIController::sharedInstance()->getCurrentSceneId(), SceneId::MyAddons);
    // Preferences are shared, so the stored activity is not left pointing at the add-ons.
    data::Prefs::prefs()->setValue("app.my_activity_type", "");
}

// Runs each test once for every device in kBothDevices, with the device in the test's name. The
// empty prefix leaves out the part that would stand before the suite's name.
INSTANTIATE_TEST_SUITE_P(, MyMCAddonsScreenTest, test::kBothDevices, test::deviceName);

// The cards

class MyMCAddonCardTest : public test::OnBothDevices<> {
protected:
    // Only the language is needed: most of these tests work on cards made from JSON, with no
    // service or list.
    MyMCAddonCardTest() { VexlorI18N::initAppLanguage(); }

    // Each call makes a new add-on and a new card and puts the card in the middle of a fresh
    // scene. The fixture holds references to both, so they stay valid after the scene is replaced,
    // until the next call.
    VexlorMyMCAddonCard* show(const char* json) {
        m_pAddon = addonFrom(json);
        m_pCard = VexlorMyMCAddonCard::create(m_pAddon, dpSize(307.2f, 305.5f));
        Scene* scene = Scene::create();
        scene->addChild(place(m_pCard.get(), Anchor::Center, windowSize().center()));
        Director::sharedInstance()->replaceScene(scene);
        frames(2);
        return m_pCard;
    }
    // The operation tags on the back in their order. The list is empty while the front shows, so
    // it also tells which side is up.
    std::vector<int> backOperations() const {
        std::vector<int> tags;
        for (const MenuItem* item : m_pCard->getBackItems()) tags.push_back(item->getTag());
        return tags;
    }

    Ref<MyMCAddon> m_pAddon;
    Ref<VexlorMyMCAddonCard> m_pCard;
};

TEST_P(MyMCAddonCardTest, ThePublishSituationDecidesTheButtonsTheCountsAndTheBackOfTheCard) {
    // The sharing flag decides before the publish state does: case "e" is pending but not
    // published, and so looks like the draft "a", with the publish button, no status and 6 as the
    // last operation. Case "d" is both published and rejected, and the rejection is what the card
    // shows. The last operation is 7 for every shared add-on.
    const struct {
        const char* json;
        bool publishButton, counts;
        const char* status;
        int lastBackOperation;
    } cases[] = {
        {R"({"id":"a","name":"Draft","isPublished":false})", true, false, nullptr, 6},
        {R"({"id":"b","name":"Shared","isPublished":true,"publishState":"published","likes":3})", false, true, nullptr,
         7},
        {R"({"id":"c","name":"Review","isPublished":true,"publishState":"pending"})", false, true,
         "TEXT_MYMCADDON_CARD_PUBLISH_STATUS_IN_REVIEW", 7},
        {R"({"id":"d","name":"Turned down","isPublished":true,"publishState":"published+rejected"})", false, true,
         "TEXT_MYMCADDON_CARD_PUBLISH_STATUS_REJECTED", 7},
        {R"({"id":"e","name":"Unshared review","isPublished":false,"publishState":"pending"})", true, false, nullptr,
         6},
        {R"({"id":"f","name":"Star","isPublished":true,"publishState":"rejected","likes":12345})", false, true,
         "TEXT_MYMCADDON_CARD_PUBLISH_STATUS_REJECTED", 7},
    };
    for (const auto& [json, publishButton, counts, status, lastBack] : cases) {
        show(json);
        EXPECT_EQ(m_pCard->getPublishButton() != nullptr, publishButton) << json;
        EXPECT_EQ(m_pCard->getLikesItem() != nullptr, counts) << json;
        EXPECT_EQ(m_pCard->getChildByTag(VexlorMyMCAddonCard::kViewsTag) != nullptr, counts) << json;
        // A missing label and a case without a status both become an empty string, so one
        // comparison catches a wrong text, a missing label and one too many.
        EXPECT_EQ(m_pCard->getStatusLabel() ? m_pCard->getStatusLabel()->getString() : std::string(),
                  status ? tr(status) : "")
            << json;
        if (status) {
            // The text stands in the middle of its band, and within it.
            const Rect text = m_pCard->getStatusLabel()->getBoundingBox();
            const Rect band = m_pCard->getStatusBand()->getBoundingBox();
            EXPECT_NEAR(text.midX(), band.midX(), dp(1)) << json;
            // The text size is taken before scaling, so it is multiplied by the label's scale to
            // get the width on screen: a text of 200 at scale 0.5 takes up 100. One dp is allowed
            // for rounding.
            EXPECT_LE(m_pCard->getStatusLabel()->getTextSize().width * m_pCard->getStatusLabel()->getScale(),
                      band.size.width + dp(1))
                << json;
        }
        m_pCard->showProjectMenu();
        seconds(0.3);
        // The first two operations are the same in every situation; only the last depends on
        // whether the add-on is shared.
        EXPECT_THAT(backOperations(), ElementsAre(2, 13, lastBack)) << json;
        // A second flip to the back changes nothing; the front comes back with the check button.
        m_pCard->showProjectMenu();
        seconds(0.3);
        EXPECT_EQ(backOperations().size(), 3u);
        m_pCard->hideProjectMenu();
        seconds(0.3);
        // The card takes touches again and the items of the back are gone, so the next turn starts
        // from nothing.
        EXPECT_TRUE(m_pCard->isEnabled());
        EXPECT_THAT(backOperations(), IsEmpty());
    }
}

TEST_P(MyMCAddonCardTest, AnAnonymousAddOnOffersAClaimOnlyWhileSomebodyIsSignedIn) {
    // The add-on is the same in both halves; only the sign-in between them changes what its card
    // offers.
    const char* anonymous = R"({"id":"a","name":"Mine","authState":"anon"})";
    show(anonymous);
    EXPECT_EQ(m_pCard->getClaimButton(), nullptr);
    EXPECT_NE(m_pCard->getInstallButton(), nullptr);

    // Made only here, so the first half runs with nobody signed in. The card is then built anew,
    // as the test does not expect an existing one to change.
    test::LocalService server;
    test::signIn(server, {.username = "robin"});
    show(anonymous);
    EXPECT_NE(m_pCard->getClaimButton(), nullptr);
    EXPECT_EQ(m_pCard->getInstallButton(), nullptr);
    // Without "authState" the add-on is the account's own.
    show(R"({"id":"b","name":"Kept"})");
    EXPECT_EQ(m_pCard->getClaimButton(), nullptr);
}

TEST_P(MyMCAddonCardTest, TheCreateCardShowsItsEntrysCaptionAndPictureOrTheDefaults) {
    const Size cell = dpSize(307.2f, 305.5f);
    // A null entry is allowed and gives the default caption and picture.
    Ref<VexlorCreateMCAddonCard> plain = VexlorCreateMCAddonCard::create(nullptr, cell);
    EXPECT_EQ(plain->getCaption()->getString(), tr("TEXT_PROJECTS_CREATE"));
    EXPECT_EQ(plain->getImage(), "projects/qv-stack-create.png");
    Ref<MyMCAddon> entry = MyMCAddon::create();
    entry->setCreateCaption("New add-on");
    entry->setCreateImage("projects/qv-mc-stack-create.png");
    // The same card takes over both values from the entry, without being made again.
    plain->update(entry);
    EXPECT_EQ(plain->getCaption()->getString(), "New add-on");
    EXPECT_EQ(plain->getImage(), "projects/qv-mc-stack-create.png");
}

INSTANTIATE_TEST_SUITE_P(, MyMCAddonCardTest, test::kBothDevices, test::deviceName);

}
}
