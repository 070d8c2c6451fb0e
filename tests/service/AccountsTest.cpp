#include "service/areas/accounts/Accounts.h"

#include <gmock/gmock.h>

#include "tests/service/support/TestService.h"

namespace service {
namespace {

using Refusal = Accounts::Refusal;

TEST(Accounts, KeepNoSecretInTheClearAndSlowGuessingDown) {
    test::TestService().withStore([](Store& store) {
        Accounts accounts(store);
        const User ann = accounts.add({.username = "ann"}, "open sesame").value();
        EXPECT_FALSE(accounts.add({.username = "ANN"}, std::nullopt));
        EXPECT_THAT(store.db.one("SELECT * FROM users WHERE id = ?", ann.id)->text("password_hash"),
                    testing::StartsWith("$argon2id$"));

        const std::string token = textOf(parseJson(accounts.signIn(ann).text()), "token");
        EXPECT_EQ(store.db.number("SELECT count(*) FROM sign_ins WHERE token_digest = ?", token), 0);
        EXPECT_EQ(accounts.caller({.headers = {{"x-vexlor-authorization", "t=" + token}}})->id, ann.id);
        EXPECT_THROW(accounts.caller({.headers = {{"x-vexlor-authorization", "t=guessed"}}}), ApiError);

        for (int i = 0; i < 5; ++i) EXPECT_EQ(accounts.checkPassword("ann", "guess").refusal, Refusal::WrongPassword);
        EXPECT_EQ(accounts.checkPassword("ann", "open sesame").refusal, Refusal::TooManyTries);
        store.db.run("UPDATE users SET waits_until = 0");
        EXPECT_TRUE(accounts.checkPassword("Ann", "open sesame").user);
    });
}

TEST(Accounts, AOneTimeTokenWorksOnceAndExpires) {
    test::TestService().withStore([](Store& store) {
        Accounts accounts(store);
        const User ann = accounts.add({.username = "ann"}, std::nullopt).value();
        EXPECT_FALSE(accounts.checkPassword("ann", "").user);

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
