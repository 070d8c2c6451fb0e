#include <gmock/gmock.h>

#include "appui/home/HomeScreen.h"
#include "appui/myprojects/QVMyProjectSelector.h"
#include "appui/settings/QVSettings.h"
#include "appui/settings/gate/ParentalGateV1.h"
#include "appui/shell/SeedScreen.h"
#include "appui/shell/UIController.h"
#include "command/app/SignOutCommands.h"
#include "data/account/UserItem.h"
#include "data/i18n/VexlorI18N.h"
#include "data/net/ServiceCall.h"
#include "data/projects/ProjectItem.h"
#include "data/storage/Prefs.h"
#include "desktop/host/automation/Target.h"
#include "engine/java/StaticMethods.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionCrossFade.h"
#include "platform/VexlorJavaBridge.h"
#include "service/areas/accounts/Accounts.h"
#include "tests/data/support/LocalService.h"
#include "tests/data/support/ProjectFolders.h"
#include "tests/data/support/SignIn.h"
#include "tests/engine/support/EngineTest.h"

namespace appui {
namespace {

using namespace engine;
using data::Prefs;
using data::UserItem;
using testing::HasSubstr;

// Serves as a sample of the values that a newly accepted user resets, and that a refused reply or
// the same user leaves alone.
constexpr std::string_view kScheduledKey = "app.zdk_has_scheduled";

class SignInRoutesTest : public test::EngineTest {
protected:
    SignInRoutesTest() {
        // The preferences of this test's own folder, with no user that an earlier test signed in.
        Prefs::prefs()->sync();
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        SeedScreen::seedCourseTables();
        // Takes the place of the call that opens the login page. The headers are kept too, since a
        // test checks that no token goes out with the page.
        java::defineStatic(data::cppVexlorHelper.classPath(), "loginWebView",
                           [this](const std::string& url, const java::Map& headers) {
                               pages.push_back(url);
                               pageHeaders = headers;
                           });
        // The router is shared, so entries from an earlier test go before the home screen is
        // shown; otherwise the checks of current and previous scenes would see them.
        router.clearSceneBackStack();
        router.goHome();
        seconds(0.5);
    }
    ~SignInRoutesTest() override { router.clearSceneBackStack(); }

    /// The reply of a completed sign-in for `username`, with a new token.
    std::string replyFor(const std::string& username) {
        // Works on the store directly, so no request is counted by the server. The account is
        // added at the first call for a name; a second call signs the same account in again, which
        // ends the token from before.
        return server.withStore([&](service::Store& store) {
            service::Accounts accounts(store);
            if (!accounts.findByName(username)) accounts.add({.username = username}, std::nullopt);
            return accounts.signIn(*accounts.findByName(username)).text();
        });
    }

    // Plays the end of the login page. It works without a goLoginScreen() before it, which several
    // tests use to sign somebody in quickly. The wait lets the change of scene get under way.
    void finish(WebViewResult code, const std::string& data = {}) {
        router.onLoginComplete({code, data});
        seconds(0.5);
    }

    Node* screenOnDisplay() const {
        Scene* running = Director::sharedInstance()->getRunningScene();
        // During a cross-fade the running scene is the transition itself, which does not hold the
        // screen's layer, so the incoming scene is searched instead.
        if (auto* fade = dynamic_cast<TransitionCrossFade*>(running)) running = fade->getIncomingScene();
        return running ? running->getChildByTag(tags::kScreenLayer) : nullptr;
    }

    test::LocalService server;
    UIController& router = *UIController::sharedInstance();
    // Addresses in the order in which they were opened; an empty list means that no page was
    // opened.
    std::vector<std::string> pages;
    java::Map pageHeaders;
};

TEST_F(SignInRoutesTest, AFinishedPageStoresTheUserAndLaterRequestsCarryTheToken) {
    // The address expected below is the one for a host without custom tabs.
    java::defineStatic(data::cppVexlorHelper.classPath(), "supportsCustomTabs", [] { return false; });
    // Somebody has to be signed in here, or the check for empty headers would prove nothing.
    test::signIn(server, {.username = "old"});
    router.goLoginScreen("default", "default");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages[0], HasSubstr("/app/signinreg?id="));
    EXPECT_THAT(pages[0], HasSubstr("&ctx=default&orig=default&excludedServices=google"));
    EXPECT_TRUE(pageHeaders.empty()) << "the page gets no token, even when somebody is signed in";
    command::LogoutCommand(false).execute();

    router.goLoginScreen("signinhomestudent", "a b&c");
    // The origin is percent-encoded: "a b&c" becomes "a%20b%26c". A bare "&" would end the
    // parameter after "a b".
    EXPECT_THAT(pages.back(), HasSubstr("&ctx=signinhomestudent&orig=a%20b%26c"));
    const std::string reply = replyFor("ann");
    finish(WebViewResult::SignedIn, reply);

    // Read from the very reply that was handed over, so the stored token is compared with this
    // sign-in's and not with that of "old".
    const std::string token = service::textOf(service::parseJson(reply), "token");
    EXPECT_EQ(Prefs::prefs()->getValue("user.token"), token);
    EXPECT_EQ(UserItem::staticUsername(), "ann");
    EXPECT_NE(dynamic_cast<HomeScreen*>(screenOnDisplay()), nullptr);
    EXPECT_TRUE(router.getLoginContext().empty());

    // Requests that the sign-in itself set off are let through before counting. With the count
    // taken then, waiting for one more makes the last request the one sent here.
    server.settle();
    const size_t before = server.requests("/app/getuser").size();
    data::ServiceCall::post("/app/getuser").send([](const data::HttpResponsePacket&) {});
    server.waitForRequests("/app/getuser", before + 1);
    EXPECT_EQ(server.requests("/app/getuser").back().header("x-vexlor-authorization"), "t=" + token);
}

TEST_F(SignInRoutesTest, OfflineThereIsNoPageAndNothingIsLeftBehind) {
    server.setOnline(false);
    // Gives the stack an entry below the login page, so that the test can tell a removed login
    // entry from an emptied stack.
    router.rememberScene(SceneId::MyProjects);
    router.goLoginScreenFromDialog("registerhomestudent", "lockedtemplate");
    seconds(0.5);
    EXPECT_TRUE(pages.empty());
    EXPECT_TRUE(shows("PROJECTS_LOGIN_OFFLINE_TEXT"));
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::MyProjects) << "the page's entry goes again";
    EXPECT_TRUE(router.getLoginContext().empty());
}

TEST_F(SignInRoutesTest, APageLeftWithoutAResultLeavesNoEntryOrContextBehind) {
    router.rememberScene(SceneId::MyProjects);
    router.goLoginScreenFromDialog("registerhomestudent", "lockedtemplate");
    // While the page is open it has an entry of its own, which the result None has to take away
    // together with the context.
    ASSERT_EQ(router.getCurrentSceneId(), SceneId::LoginPage);
    finish(WebViewResult::None);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::MyProjects);
    EXPECT_TRUE(router.getLoginContext().empty());
}

TEST_F(SignInRoutesTest, OnlyAnAcceptedReplyResetsWhatBelongedToNobody) {
    Prefs::prefs()->setBoolValue(kScheduledKey, true);
    // In turn: no reply, no JSON, a token with a false status, and a true status with no token. A
    // sign-in needs both the status and the token.
    for (const std::string bad : {"", "not json", R"({"status":false,"token":"x"})", R"({"status":true})"}) {
        router.goLoginScreen("default", "default");
        finish(WebViewResult::SignedIn, bad);
        EXPECT_FALSE(UserItem::staticIsSignedIn()) << bad;
        EXPECT_TRUE(Prefs::prefs()->getBoolValue(kScheduledKey)) << bad;
    }
    router.goLoginScreen("default", "default");
    finish(WebViewResult::SignedIn, replyFor("ann"));
    EXPECT_TRUE(UserItem::staticIsSignedIn());
    // The fallback is true, so this passes when false has been stored and not when the key is
    // merely missing.
    EXPECT_FALSE(Prefs::prefs()->getBoolValue(kScheduledKey, true));
}

TEST_F(SignInRoutesTest, TheSameUserAgainTakesTheNewTokenAndResetsNothing) {
    finish(WebViewResult::SignedIn, replyFor("ann"));
    // Set after the first sign-in, which would have reset it.
    Prefs::prefs()->setBoolValue(kScheduledKey, true);
    // The service has ended the token from before.
    const std::string again = replyFor("ann");
    finish(WebViewResult::SignedIn, again);
    // The new token has to replace the old one even though the user is the same, or later requests
    // would carry a token that the service has ended.
    EXPECT_EQ(Prefs::prefs()->getValue("user.token"), service::textOf(service::parseJson(again), "token"));
    EXPECT_TRUE(Prefs::prefs()->getBoolValue(kScheduledKey));
}

TEST_F(SignInRoutesTest, AnotherUserWaitsWhileUnsentProjectsExistAndIsToldWhy) {
    finish(WebViewResult::SignedIn, replyFor("ann"));
    // A project of Ann's account whose upload is still open, which is what holds up a change of
    // user.
    test::makeProject("aaaaaaaaaaaaaaaaaaaaaaa1", "Rocket", {{"auth.txt", "AUTH"}, {"syncing.txt", "SEND"}});
    finish(WebViewResult::SignedIn, replyFor("bob"));
    // The reply for Bob was a good one, yet Ann stays signed in, and the message names both.
    EXPECT_EQ(UserItem::staticUsername(), "ann");
    EXPECT_TRUE(shows(VexlorI18N::format("TEXT_ASSOCIATE_SIGNOUT_FIRST_FORMAT", "ann", "bob")));
    seconds(1);
    shot("blocked");

    // With the unsent project gone the same change of user goes through.
    data::ProjectItem::deleteProjectOnDevice(data::ProjectItem::getUserProjectParentDir() + "aaaaaaaaaaaaaaaaaaaaaaa1");
    finish(WebViewResult::SignedIn, replyFor("bob"));
    EXPECT_EQ(UserItem::staticUsername(), "bob");
}

TEST_F(SignInRoutesTest, WorkLeftByALostSignInIsKeptForItsChildAndShownToNoOtherChild) {
    using data::ProjectItem;
    finish(WebViewResult::SignedIn, replyFor("ann"));
    const std::string projects = ProjectItem::getUserProjectParentDir();
    test::makeProject("aaaaaaaaaaaaaaaaaaaaaaa1", "Rocket");
    ProjectItem::writeAuthState(projects + "aaaaaaaaaaaaaaaaaaaaaaa1", data::ProjectAuthState::Authenticated);
    ProjectItem::writeSyncState(projects + "aaaaaaaaaaaaaaaaaaaaaaa1", data::ProjectSyncState::NeedsPush);
    // The counterpart to the first project: the service has all of this one, so no copy has to be
    // kept on the device.
    test::makeProject("aaaaaaaaaaaaaaaaaaaaaaa2", "Synced", {{"remote.txt", "1"}});
    ProjectItem::writeAuthState(projects + "aaaaaaaaaaaaaaaaaaaaaaa2", data::ProjectAuthState::Authenticated);
    ASSERT_TRUE(ProjectItem::recordInStep(projects + "aaaaaaaaaaaaaaaaaaaaaaa2", 3));
    // Taken after the states are written, so that the comparison at the end covers the state files
    // as well as the project itself.
    const test::FileTree rocket = test::readTree(projects + "aaaaaaaaaaaaaaaaaaaaaaa1/");
    // Ann's sign-in goes, as with a damaged database, and her projects stay behind.
    UserItem::logout();
    ASSERT_FALSE(UserItem::staticIsSignedIn());

    // Unsent work does not hold Bob up here as it does in the test before, since nobody is signed
    // in when his reply comes.
    finish(WebViewResult::SignedIn, replyFor("bob"));
    EXPECT_EQ(UserItem::staticUsername(), "bob");
    // Bob neither sees Ann's unsent work nor sends it into his account; what the service has of hers is hers there.
    EXPECT_THAT(ProjectItem::getProjectIdsStatic(), testing::IsEmpty());

    // Bob signs out, and Ann signs in again: her work is back as she left it, still to be sent.
    command::LogoutCommand(false).execute();
    finish(WebViewResult::SignedIn, replyFor("ann"));
    EXPECT_EQ(UserItem::staticUsername(), "ann");
    // The project that was in step is not listed: its copy was not kept, unlike the unsent one.
    EXPECT_THAT(ProjectItem::getProjectIdsStatic(), testing::ElementsAre("aaaaaaaaaaaaaaaaaaaaaaa1"));
    EXPECT_EQ(test::readTree(projects + "aaaaaaaaaaaaaaaaaaaaaaa1/"), rocket);
    EXPECT_TRUE(ProjectItem::holdsUnsentWork(projects + "aaaaaaaaaaaaaaaaaaaaaaa1"));
}

TEST_F(SignInRoutesTest, SigningInFromTheSettingsReturnsToTheSettingsWithoutAskingAParentAgain) {
    ASSERT_TRUE(router.goQVSettings());
    seconds(0.5);
    // The origin "settings" stands for the screen to come back to; the Settings entry is still on
    // the stack below the login page.
    router.goLoginScreen("signin", "settings");
    finish(WebViewResult::SignedIn, replyFor("ann"));
    seconds(0.5);
    EXPECT_EQ(UserItem::staticUsername(), "ann");
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Settings);
    EXPECT_NE(dynamic_cast<QVSettings*>(screenOnDisplay()), nullptr);
    Scene* running = Director::sharedInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    // The gate would be a direct child of the running scene, beside the screen's layer.
    for (const auto& child : running->getChildren())
        EXPECT_EQ(dynamic_cast<ParentalGateV1*>(child.get()), nullptr) << "the gate was passed on the way in";
}

TEST_F(SignInRoutesTest, TheDialogsContextsReturnToTheScreenBelowAndOtherEndsGoHome) {
    router.goQVProjects();
    seconds(0.5);
    router.goLoginScreenFromDialog("registerhomestudent", "lockedtemplate");
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::LoginPage);
    finish(WebViewResult::Closed);
    // The list is rebuilt from its entry, which has learnt what the user asked for.
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::MyProjects);
    // The context is handed to the entry returned to, so that the rebuilt list can read it from
    // its state.
    EXPECT_EQ(router.getCurrentState().getString("_loginctx"), "registerhomestudent");
    EXPECT_NE(dynamic_cast<QVMyProjectSelector*>(screenOnDisplay()), nullptr);

    router.clearSceneBackStack();
    router.goLoginScreenFromNotification("notificationsignin");
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::LoginPage);
    // The route from a notification puts a Home entry below the page, although the stack was empty
    // before.
    EXPECT_EQ(router.getPreviousSceneId(), SceneId::Home);
    finish(WebViewResult::Closed);
    // The home screen is on display but has no entry: the Home entry from below the page is gone
    // as well.
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Invalid);
    EXPECT_NE(dynamic_cast<HomeScreen*>(screenOnDisplay()), nullptr);

    // A context that the dialog knows goes back to the home entry of the message, which the new home screen reads.
    router.goLoginScreenFromNotification("notificationregister");
    finish(WebViewResult::Closed);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Invalid);
    EXPECT_NE(dynamic_cast<HomeScreen*>(screenOnDisplay()), nullptr);
    EXPECT_TRUE(router.getLoginContext().empty());

    router.rememberScene(SceneId::MyProjects);
    // A result given by its number, with no login page open. It does not lead back to MyProjects:
    // that entry is dropped.
    finish(static_cast<WebViewResult>(3));
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::Invalid);
}

}
}
