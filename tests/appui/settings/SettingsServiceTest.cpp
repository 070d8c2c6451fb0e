/*
 * These tests drive the account tab and the hidden host settings the way a user would, against a
 * local service that records the requests it gets. The fixture resets the scene and the back
 * stack, which live in shared singletons, and catches links instead of opening them. A test signs
 * in, opens a screen through the router, taps labels and lets the service settle. It then compares
 * what is shown with the requests, the caught links and the stored preferences.
 */
#include "appui/home/HomeScreen.h"
#include "appui/settings/QVSettings.h"
#include "appui/settings/SecretSettings.h"
#include "appui/settings/panels/SettingsPanelAccount.h"
#include "appui/shell/AppNavigation.h"
#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/account/UserItem.h"
#include "data/net/ServerUtils.h"
#include "data/storage/Prefs.h"
#include "desktop/host/automation/Target.h"
#include "engine/java/StaticMethods.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionCrossFade.h"
#include "platform/Settings.h"
#include "platform/VexlorJavaBridge.h"
#include "tests/data/support/LocalService.h"
#include "tests/data/support/SignIn.h"
#include "tests/engine/support/EngineTest.h"

namespace appui {
namespace {

using namespace engine;

// While screens cross-fade, the running scene is the transition itself, so the lookup goes on in
// the scene that is coming in. The result is null when no scene runs or the screen is of another
// type than T.
template <class T>
T* runningScreen() {
    Scene* running = Director::sharedInstance()->getRunningScene();
    if (auto* fade = dynamic_cast<TransitionCrossFade*>(running)) running = fade->getIncomingScene();
    return running ? dynamic_cast<T*>(running->getChildByTag(tags::kScreenLayer)) : nullptr;
}

class SettingsServiceTest : public test::EngineTest {
protected:
    explicit SettingsServiceTest(test::TestService::Setup setup = {}) : server(std::move(setup)) {
        widgets::Navigation::install(&navigation);
        UIController::sharedInstance()->clearSceneBackStack();
        Director::sharedInstance()->replaceScene(Scene::create());
        seconds(0.1);
        // The stack is cleared a second time once the empty scene has had time to come in, so an
        // entry made during the switch cannot reach the test.
        UIController::sharedInstance()->clearSceneBackStack();
        // Links that the screens open through the Java bridge end up in opened, where a test can
        // count and read them.
        java::defineStatic(data::cppVexlorHelper.classPath(), "openURL",
                           [this](const std::string& url) { opened.push_back(url); });
    }
    // The navigation is a member of the fixture, so it has to be uninstalled before it is
    // destroyed.
    ~SettingsServiceTest() override { widgets::Navigation::install(nullptr); }

    /// The account tab of the English settings.
    SettingsPanelAccount* openAccount() {
        // The stored filter decides which tab the settings open on, so it is written before the
        // dispatch. The result is null if another screen or panel came up, which is why callers
        // assert on it.
        data::Prefs::prefs()->setValue(SettingsScreen::kFilterKey, kSettingsAccount);
        EXPECT_TRUE(UIController::sharedInstance()->dispatchSettings());
        seconds(0.5);
        auto* screen = runningScreen<QVSettings>();
        return screen ? dynamic_cast<SettingsPanelAccount*>(screen->getPanel()) : nullptr;
    }
    // The service calls back into the engine while it settles, 1.1 seconds per call, so that
    // screens can act on the replies.
    void settle() {
        server.settle([this] { seconds(1.1); });
    }

    test::LocalService server;
    AppNavigation navigation;
    std::vector<std::string> opened;
};

TEST_F(SettingsServiceTest, AParentManagesTheFamilyOnAPageThatATokenSignsIn) {
    test::signIn(server, {.username = "pam", .role = std::string(service::User::kParent)});
    // The family pages depend on the app as well as on the role, so both are in place before the
    // panel is built.
    data::Prefs::prefs()->setAppId(data::Prefs::kHomeApp);
    ASSERT_NE(openAccount(), nullptr);
    EXPECT_TRUE(shows("pam"));
    shot("parent");

    tap("Manage my family");
    settle();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_THAT(opened[0], testing::HasSubstr("contenttype=parent-dashboard"));
    // The link carries the token as its parameter t, at least 16 lower-case hex digits; one login
    // request was spent on it.
    EXPECT_THAT(opened[0], testing::ContainsRegex("&t=[0-9a-f]{16,}"));
    EXPECT_EQ(server.requests("/app/login").size(), 1u);

    server.setOnline(false);
    tap("Manage my family");
    seconds(0.5);
    EXPECT_TRUE(shows("You need the internet for this. Connect and try again."));
    // The count is still 1 from the first tap: without a connection the tap ends in the message
    // and sends no login request.
    EXPECT_EQ(server.requests("/app/login").size(), 1u);
}

TEST_F(SettingsServiceTest, OnlyAParentAtHomeIsOfferedTheFamilyPages) {
    test::signIn(server, {.username = "tia", .role = std::string(service::User::kTeacher)});
    ASSERT_NE(openAccount(), nullptr);
    // Seeing the name first proves that the panel is up, so the missing labels below mean
    // something.
    EXPECT_TRUE(shows("tia"));
    EXPECT_FALSE(shows("Manage my family"));
    EXPECT_FALSE(shows("Delete account"));  // not offered on this platform
}

struct ScriptedTokenTest : SettingsServiceTest {
    // The scripted reply reports success, but its token is the number 5 where text is expected. It
    // replaces the service's own answer for the whole life of the fixture.
    ScriptedTokenTest()
        : SettingsServiceTest(
              {.overrides = {{service::Method::Post, "/app/login", [](const service::Request&, service::Store&) {
                                  return service::Reply::bytes(R"({"result":true,"otu_token":5})", "application/json");
                              }}}}) {}
};

TEST_F(ScriptedTokenTest, ATokenThatIsNoTextIsRefusedAndNoPageOpens) {
    test::signIn(server, {.username = "pam", .role = std::string(service::User::kParent)});
    data::Prefs::prefs()->setAppId(data::Prefs::kHomeApp);
    ASSERT_NE(openAccount(), nullptr);
    tap("Manage my family");
    settle();
    // A true result is not enough: the number must not be turned into the text "5" and put into a
    // link.
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(shows("We could not reach your account just now. Please try again later."));
}

TEST_F(SettingsServiceTest, DeletingAnAccountAsksOnceAndClosingTheQuestionIsAsGoodAsNo) {
    // The flag is switched on before the panel is opened, since the button is otherwise not
    // offered here.
    ASSERT_TRUE(data::AppFeatureFlags::switchOn("appSupportsDeleteAccount"));
    test::signIn(server, {.username = "sam"});
    SettingsPanelAccount* panel = openAccount();
    ASSERT_NE(panel, nullptr);

    tap("Delete account");
    // Calling the handler directly stands for a second tap while the first attempt is still under
    // way; the count of 1 below shows that it sends nothing.
    panel->_deleteAccountSelected();
    settle();
    EXPECT_EQ(server.requests("/app/deleteaccount").size(), 1u);
    ASSERT_TRUE(panel->isDeletingAccount());
    shot("question");

    // Back closes the question without an answer: that is a no, and a new attempt may start.
    key(Key::Back);
    seconds(1.1);
    EXPECT_FALSE(panel->isDeletingAccount());
    tap("Delete account");
    settle();
    EXPECT_EQ(server.requests("/app/deleteaccount").size(), 2u);

    tap("Delete");
    settle();
    // The third request is the confirmation: one for the first question, one for the second, one
    // for the answer. The user is signed out after that last one.
    EXPECT_EQ(server.requests("/app/deleteaccount").size(), 3u);
    EXPECT_FALSE(data::UserItem::staticIsSignedIn());
    tap("OK");
    seconds(1.5);
    EXPECT_NE(runningScreen<HomeScreen>(), nullptr);
}

TEST_F(SettingsServiceTest, TheHostBoxMasksThePasswordAndAnEditThatChangesNothingSignsNobodyOut) {
    test::signIn(server, {.username = "ann"});
    data::Prefs* prefs = data::Prefs::prefs();
    // The stored value is user, password and host, parted by colons; the box shows asterisks for
    // the middle part.
    prefs->setValue(SecretSettings::kHostKey, "dev:s3cret:example.invalid");
    ASSERT_TRUE(UIController::sharedInstance()->goSecretSettings());
    seconds(0.5);
    auto* screen = runningScreen<SecretSettings>();
    ASSERT_NE(screen, nullptr);
    EditBox* box = screen->getHostField();
    EXPECT_EQ(box->getText(), "dev:********:example.invalid");
    EXPECT_FALSE(shows("s3cret"));
    shot("host");

    // The box still holds the asterisks here. Ending the edit must neither store them as the
    // password nor count as a change of host, which would sign the user out.
    screen->editBoxEditingDidEnd(box);
    EXPECT_TRUE(data::UserItem::staticIsSignedIn());
    EXPECT_EQ(prefs->getValue(SecretSettings::kHostKey), "dev:s3cret:example.invalid");

    // Asterisks left in place stand for the stored password, so it moves on to the new host. The
    // host did change this time, so the user is signed out.
    box->setText("dev:********:other.invalid");
    screen->editBoxEditingDidEnd(box);
    EXPECT_EQ(prefs->getValue(SecretSettings::kHostKey), "dev:s3cret:other.invalid");
    EXPECT_EQ(ServerUtils::getHost(), "other.invalid");
    EXPECT_EQ(ServerUtils::getHttpAuth(), "dev:s3cret");
    EXPECT_FALSE(data::UserItem::staticIsSignedIn());

    // An empty box goes back to the built-in host, without credentials.
    box->setText("");
    screen->editBoxEditingDidEnd(box);
    EXPECT_EQ(ServerUtils::getHost(), platform::Settings::current().serviceHost);
    EXPECT_FALSE(ServerUtils::requiresHttpAuth());
    EXPECT_EQ(box->getPlaceHolder(), platform::Settings::current().serviceHost);
}

}
}
