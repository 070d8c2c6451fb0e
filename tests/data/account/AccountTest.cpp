/*
 * Tests the account side of the app against a local test server: storing a user, syncing children,
 * refused tokens, refreshes, deletion, region and class scheduling. Requests are asynchronous, so
 * a test sends them, calls server.settle() to have them answered, and then reads the preferences,
 * the callbacks or the server's database. Faults are queued with server.fail before the request
 * they are meant for. The fixture is itself the listener for the account and region managers.
 */
#include <gmock/gmock.h>

#include "data/account/AccountManager.h"
#include "data/account/GeolocationManager.h"
#include "data/account/UserItem.h"
#include "data/account/ZDKSchedulingStatusManager.h"
#include "data/i18n/VexlorI18N.h"
#include "data/net/HttpRequest.h"
#include "data/net/ServiceCall.h"
#include "data/storage/Prefs.h"
#include "engine/core/NotificationCenter.h"
#include "tests/data/support/ServiceTest.h"
#include "tests/data/support/SignIn.h"
#include "util/Utils.h"

namespace data {
namespace {

using service::Fault;

class AccountTest : public test::ServiceTest, public AccountManagerListener, public GeolocationManagerListener {
protected:
    /// What the settings would show after this request.
    std::string deleteAccount(bool checkOnly) {
        AccountManager* manager = AccountManager::create();
        manager->setListener(this);
        manager->deleteAccount(checkOnly);
        server.settle();
        // Returns the collected text and empties it, so the next call starts clean.
        return std::exchange(m_sShown, {});
    }

    void onAccountManagerDeleteAccount(bool, bool ok, const std::string& message, const APIError& error) override {
        // Appends instead of assigning, so an answer that came twice would show as doubled text.
        m_sShown += ok ? message : "error: " + error.message;
    }
    void onRegionReceived() override { ++regionsReceived; }

    int regionsReceived = 0;

private:
    std::string m_sShown;
};

TEST_F(AccountTest, AnUpdateStoresWhatIsPresentAndIgnoresWhatIsOfTheWrongType) {
    UserItem* user = UserItem::create(false);
    // The status has to be a JSON boolean; the text "true" is refused.
    EXPECT_FALSE(user->update(R"({"status":"true","token":"t"})", "status"));
    // deserialize fills the object without storing it, so nobody is signed in yet, although name
    // and token are present.
    EXPECT_TRUE(user->deserialize(R"({"status":true,"username":"ann","token":"t"})", "status"));
    EXPECT_FALSE(UserItem::staticIsSignedIn());

    ASSERT_TRUE(
        user->update(R"({"status":true,"username":"ann","token":"t","role":"teacher","canShare":true})", "status"));
    // The update succeeds as a whole, but the number, the null and the empty role leave the
    // earlier values alone. With no usable first name, getFirstName falls back to the username
    // "ann".
    ASSERT_TRUE(user->update(R"({"status":true,"username":5,"token":null,"fname":7,"role":""})", "status"));
    Prefs::prefs()->sync();

    const UserItem* stored = UserItem::create(true);
    EXPECT_TRUE(stored->canShare());
    EXPECT_TRUE(stored->isSameUserAs(user));
    EXPECT_EQ(stored->getFirstName(), "ann");
    EXPECT_EQ(stored->getContactEmail(), "unknown");
    EXPECT_TRUE(UserItem::staticIsTeacher());
}

TEST_F(AccountTest, AParentsChildrenStayAfterAFailedSyncAndGoAtSignOut) {
    const service::User parent = test::signIn(server, {.username = "mum", .role = "parent"});
    const service::User child = test::signIn(server, {.username = "kid", .parentId = parent.id});
    // The child's sign-in took the parent's place on the device, so the parent signs in once more.
    test::signIn(server, parent);

    const engine::Ref<UserItem> user = UserItem::create(true);
    std::vector<UserItem*> results;
    user->setTarget([&](UserItem* result) { results.push_back(result); });
    // One fault for two requests: the first sync fails and the second succeeds. Together with the
    // broken body below, this gives the results null, user, null.
    server.fail({Fault::Kind::ServerError, "/app/getrelated"});
    user->syncChildren();
    user->syncChildren();
    server.settle();
    server.fail({Fault::Kind::BrokenBody, "/app/getrelated"});
    user->syncChildren();
    server.settle();

    EXPECT_THAT(results, testing::ElementsAre(nullptr, user.get(), nullptr));
    // The last sync failed, so this child comes from the successful one before it.
    ASSERT_TRUE(user->findChildById(child.id));
    EXPECT_TRUE(user->firstChild()->hasParent());
    EXPECT_THAT(deleteAccount(true), testing::HasSubstr("children's accounts"));

    const std::string file = folder.path("_app/relateddata/children.json");
    EXPECT_TRUE(runtime::Utils::fileExists(file));
    UserItem::logout();
    Prefs::prefs()->sync();
    EXPECT_FALSE(UserItem::staticIsSignedIn());
    EXPECT_FALSE(runtime::Utils::fileExists(file));
}

TEST_F(AccountTest, ATokenThatTheServiceEndedIsToldOfAndSigningOutEndsTheToken) {
    engine::Object watcher;
    int told = 0;
    engine::NotificationCenter::sharedInstance()->addObserver(&watcher, kEventTokenRefused,
                                                              [&](engine::Object*) { ++told; });

    // Signed out, a refusal is no news.
    ServiceCall::post("/app/getrelated").send();
    server.settle();
    EXPECT_EQ(told, 0);

    // The device was put away for longer than a token lasts unused.
    const service::User ann = test::signIn(server, {.username = "ann"});
    // Moves the last use back by the whole idle time, so the token expires without any waiting.
    server.withStore([&](service::Store& store) {
        store.db.run("UPDATE sign_ins SET last_used = last_used - ?", store.options.tokenIdleTime.count());
    });
    UserItem::syncAddDataIfNecessary();
    server.settle();
    EXPECT_EQ(told, 1);

    test::signIn(server, ann);
    UserItem::syncAddDataIfNecessary();
    server.settle();
    EXPECT_EQ(told, 1) << "the new token is good";
    UserItem::logout();
    server.settle();
    // Counts every row, so neither the new sign-in nor the expired one may be left.
    EXPECT_EQ(server.number("SELECT count(*) FROM sign_ins"), 0);
}

TEST_F(AccountTest, ARefreshIsOnlyEverAppliedToTheUserWhoAsked) {
    test::signIn(server, {.username = "ann"});
    server.withStore([](service::Store& store) { store.db.run("UPDATE users SET display_name = 'Annie'"); });
    UserItem::syncAddDataIfNecessary();
    server.settle();
    EXPECT_EQ(UserItem::staticDisplayName(), "Annie");

    // Ann's refresh is not settled before Bob signs in, so its answer may arrive when he is the
    // current user. It must then be dropped.
    UserItem::syncAddDataIfNecessary();
    test::signIn(server, {.username = "bob"});
    server.settle();
    EXPECT_EQ(UserItem::staticUsername(), "bob");
}

TEST_F(AccountTest, OnlyTheSecondRequestDeletesTheAccount) {
    test::signIn(server, {.username = "ann"});
    EXPECT_EQ(deleteAccount(true), VexlorI18N::get("TEXT_SETTINGS_ACCOUNT_DELETE_CONFIRMATION"));
    EXPECT_EQ(server.number("SELECT count(*) FROM users WHERE username = 'ann'"), 1);
    EXPECT_EQ(deleteAccount(false), VexlorI18N::get("TEXT_SETTINGS_ACCOUNT_DELETE_SUCCESS"));
    EXPECT_EQ(server.number("SELECT count(*) FROM users WHERE username = 'ann'"), 0);
    // The account is gone by now, so a further request ends in the general error.
    EXPECT_EQ(deleteAccount(false), "error: " + VexlorI18N::get("TEXT_SERVER_ERROR_DEFAULT"));

    // The token contains & and =, which separate fields in a form body. It arrives whole only if
    // it is encoded.
    AccountManager::create()->deleteParentAccountForKid(true, "a&b=c");
    server.settle();
    EXPECT_EQ(server.requests("/app/deleteaccount").back().text("parentAuthToken"), "a&b=c");
}

TEST_F(AccountTest, WhoeverWaitsForTheRegionAlwaysHearsOnce) {
    GeolocationManager* manager = GeolocationManager::create();
    // Keeps the manager alive through all three requests.
    const engine::Ref held = manager;
    manager->setListener(this);
    Prefs::prefs()->setValue("server.geolocation", "IN");

    // The three requests end in three ways: a server error, a cancellation and an answer. Each has
    // to call the listener once. The first two leave the stored "IN" alone, and the answer
    // replaces it, here with an empty region.
    server.fail({Fault::Kind::ServerError, "/app/getgeolocation"});
    manager->getRegion();
    server.settle();
    manager->getRegion();
    HttpRequest::sharedHttpRequest()->cancelPendingRequests(false);
    EXPECT_EQ(Prefs::prefs()->getValue("server.geolocation"), "IN");

    manager->getRegion();
    server.settle();
    EXPECT_EQ(Prefs::prefs()->getValue("server.geolocation"), "");
    EXPECT_EQ(regionsReceived, 3);
}

TEST_F(AccountTest, AScheduledClassIsRemembered) {
    test::signIn(server, {.username = "ann"});
    server.withStore([](service::Store& store) { store.db.run("UPDATE users SET has_scheduled = 1"); });
    ZDKSchedulingStatusManager::create()->getSchedulingStatus();
    server.settle();
    EXPECT_TRUE(Prefs::prefs()->getBoolValue("app.zdk_has_scheduled"));
}

}
}
