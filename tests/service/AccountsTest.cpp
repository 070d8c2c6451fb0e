#include "service/areas/accounts/Accounts.h"

#include <gmock/gmock.h>

#include <atomic>

#include "tests/service/support/TestService.h"

namespace service {
namespace {

using Refusal = Accounts::Refusal;

/// A service whose clock the test moves.
struct ClockedService {
    std::atomic<std::int64_t> now = 1'800'000'000;
    test::TestService server{{.adjust = [this](Options& options) { options.clock = [this] { return now.load(); }; }}};
};

Request carrying(const std::string& token) {
    return {.headers = {{"x-vexlor-authorization", "t=" + token}}};
}

std::string tokenOf(const Json& signedIn) {
    return textOf(parseJson(signedIn.text()), "token");
}

TEST(Accounts, KeepNoSecretInTheClear) {
    test::TestService().withStore([](Store& store) {
        Accounts accounts(store);
        const User ann = accounts.add({.username = "ann"}, "open sesame").value();
        EXPECT_FALSE(accounts.add({.username = "ANN"}, std::nullopt));
        EXPECT_THAT(store.db.one("SELECT * FROM users WHERE id = ?", ann.id)->text("password_hash"),
                    testing::StartsWith("$argon2id$"));

        const std::string token = tokenOf(accounts.signIn(ann));
        EXPECT_EQ(store.db.number("SELECT count(*) FROM sign_ins WHERE token_digest = ?", token), 0);
        EXPECT_EQ(accounts.caller(carrying(token))->id, ann.id);
        EXPECT_THROW(accounts.caller(carrying("guessed")), ApiError);
        EXPECT_TRUE(accounts.checkPassword("Ann", "open sesame", "10.0.0.9").user);
    });
}

TEST(Accounts, WrongPasswordsSlowDownTheirAddressAloneAndTheOwnerGetsIn) {
    constexpr std::string_view kClassmate = "10.0.0.9";
    constexpr std::string_view kOwner = "10.0.0.7";
    ClockedService clocked;
    clocked.server.withStore([&](Store& store) {
        Accounts accounts(store);
        const User ann = accounts.add({.username = "ann"}, "open sesame").value();
        const auto waitOf = [&](std::string_view client) {
            return store.db.number(R"(SELECT waits_until FROM sign_in_tries WHERE "user" = ? AND client = ?)", ann.id,
                                   client) -
                   clocked.now;
        };

        // A classmate guesses from one address, again as soon as each wait is over.
        std::vector<std::int64_t> waits;
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(accounts.checkPassword("ann", "guess", kClassmate).refusal, Refusal::WrongPassword);
            waits.push_back(waitOf(kClassmate));
            if (waits.back() > 0) {
                EXPECT_EQ(accounts.checkPassword("ann", "open sesame", kClassmate).refusal, Refusal::TooManyTries);
                EXPECT_TRUE(accounts.checkPassword("ann", "open sesame", kOwner).user) << "after " << i + 1;
                clocked.now += waits.back() - 1;
                EXPECT_EQ(accounts.checkPassword("ann", "guess", kClassmate).refusal, Refusal::TooManyTries);
                clocked.now += 1;
            }
        }
        EXPECT_THAT(waits, testing::ElementsAre(0, 0, 0, 0, 15, 30, 60, 120, 240, 240));

        // The right password after the wait starts the count afresh.
        EXPECT_TRUE(accounts.checkPassword("ann", "open sesame", kClassmate).user);
        EXPECT_EQ(accounts.checkPassword("ann", "guess", kClassmate).refusal, Refusal::WrongPassword);
        EXPECT_EQ(waitOf(kClassmate), 0);

        // Whoever runs the service lets every address in at once.
        for (int i = 0; i < 5; ++i) accounts.checkPassword("ann", "guess", kOwner);
        EXPECT_EQ(accounts.checkPassword("ann", "open sesame", kOwner).refusal, Refusal::TooManyTries);
        EXPECT_TRUE(accounts.unlock(ann));
        EXPECT_FALSE(accounts.unlock(ann));
        EXPECT_TRUE(accounts.checkPassword("ann", "open sesame", kOwner).user);
    });
}

TEST(Accounts, TokensEndUnusedAndWhenTheirUserSignsInAgainOnTheDeviceOrOut) {
    ClockedService clocked;
    const std::int64_t idle = clocked.server.get().store().options.tokenIdleTime.count();
    clocked.server.withStore([&](Store& store) {
        Accounts accounts(store);
        const User ann = accounts.add({.username = "ann"}, std::nullopt).value();
        const User bob = accounts.add({.username = "bob"}, std::nullopt).value();
        const std::string used = tokenOf(accounts.signIn(ann));
        const std::string unused = tokenOf(accounts.signIn(bob));

        // Each use keeps a token for as long again.
        for (int i = 0; i < 3; ++i) {
            clocked.now += idle - 1;
            EXPECT_EQ(accounts.caller(carrying(used))->id, ann.id) << i;
        }
        EXPECT_THROW(accounts.caller(carrying(unused)), ApiError);
        clocked.now += idle;
        EXPECT_THROW(accounts.caller(carrying(used)), ApiError);

        // Signing in again on the phone ends the phone's token, and the tablet's stays.
        const std::string tablet = tokenOf(accounts.signIn(ann, "tablet"));
        const std::string first = tokenOf(accounts.signIn(ann, "phone"));
        const std::string again = tokenOf(accounts.signIn(ann, "phone"));
        EXPECT_THROW(accounts.caller(carrying(first)), ApiError);
        EXPECT_EQ(accounts.caller(carrying(again))->id, ann.id);
        EXPECT_EQ(accounts.caller(carrying(tablet))->id, ann.id);
        EXPECT_EQ(store.db.number(R"(SELECT count(*) FROM sign_ins)"), 2) << "ended tokens are not kept";

        accounts.signOut(carrying(again));
        EXPECT_THROW(accounts.caller(carrying(again)), ApiError);
        EXPECT_FALSE(accounts.caller({}));
    });
}

TEST(Accounts, AOneTimeTokenWorksOnceAndExpires) {
    test::TestService().withStore([](Store& store) {
        Accounts accounts(store);
        const User ann = accounts.add({.username = "ann"}, std::nullopt).value();
        EXPECT_FALSE(accounts.checkPassword("ann", "", "10.0.0.9").user);

        const std::string used = accounts.issueOneTimeToken(ann);
        const std::string late = accounts.issueOneTimeToken(ann);
        EXPECT_TRUE(accounts.redeemOneTimeToken(used));
        EXPECT_FALSE(accounts.redeemOneTimeToken(used));
        store.db.run("UPDATE one_time_tokens SET expires = expires - 301");
        EXPECT_FALSE(accounts.redeemOneTimeToken(late));
    });
}

}
}
