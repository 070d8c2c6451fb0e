/*
 * Drives the Accounts class against the store of a test service: adding users, checking passwords
 * with the waits that wrong ones bring, registering, and signing in and out with tokens. Time
 * passes by adding to ClockedService's clock, which the service reads through its options, so a
 * wait ends without sleeping. The counts live in the store and not in an Accounts object, which is
 * why triedAtOnce can give each thread an Accounts of its own and still have the tries counted
 * together.
 */
#include "service/areas/accounts/Accounts.h"

#include <gmock/gmock.h>

#include <sys/resource.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "tests/service/support/TestService.h"

namespace service {
namespace {

using Refusal = Accounts::Refusal;

/// A service whose clock the test moves.
struct ClockedService {
    // Stands before the server, so it is there before the service first asks for the time and
    // outlives it. Atomic, as threads of the service may read it while the test writes.
    std::atomic<std::int64_t> now = 1'800'000'000;
    // The clock holds on to this struct by its address. That works because the atomic member makes
    // the struct neither copyable nor movable.
    test::TestService server{{.adjust = [this](Options& options) { options.clock = [this] { return now.load(); }; }}};
};

// Builds the request by hand, without HTTP, so the header's name is given in lower case, as the
// lookup expects it in a Request.
Request carrying(const std::string& token) {
    return {.headers = {{"x-vexlor-authorization", "t=" + token}}};
}

// The parsed document is a temporary that lives until the returned string has been made.
std::string tokenOf(const Json& signedIn) {
    return textOf(parseJson(signedIn.text()), "token");
}

TEST(Accounts, KeepNoSecretInTheClear) {
    test::TestService().withStore([](Store& store) {
        Accounts accounts(store);
        const User ann = accounts.add({.username = "ann"}, "open sesame").value();
        // Names are taken whatever their case, so "ANN" collides with "ann" and add answers with
        // nothing instead of a user.
        EXPECT_FALSE(accounts.add({.username = "ANN"}, std::nullopt));
        EXPECT_THAT(store.db.one("SELECT * FROM users WHERE id = ?", ann.id)->text("password_hash"),
                    testing::StartsWith("$argon2id$"));

        const std::string token = tokenOf(accounts.signIn(ann));
        // Looking the token itself up in the digest column finds no row, although the next check
        // shows that the same token still leads to its user.
        EXPECT_EQ(store.db.number("SELECT count(*) FROM sign_ins WHERE token_digest = ?", token), 0);
        EXPECT_EQ(accounts.caller(carrying(token))->id, ann.id);
        // A token that is sent but unknown throws, while a request without one just has no caller.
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
        // The seconds still to wait for this pair of user and address. The fifth wrong try at time
        // T stores T + 15, so this gives 15; a try that is still free gives 0.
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
                // During a wait even the right password is answered with TooManyTries, so the
                // answer does not tell whether a guess was right.
                EXPECT_EQ(accounts.checkPassword("ann", "open sesame", kClassmate).refusal, Refusal::TooManyTries);
                EXPECT_TRUE(accounts.checkPassword("ann", "open sesame", kOwner).user) << "after " << i + 1;
                // Stops one second short of the end, where a try is still refused, and then goes
                // exactly to the end. For a wait of 15 that is refused at 14 and heard again at
                // 15, by the next round's guess.
                clocked.now += waits.back() - 1;
                EXPECT_EQ(accounts.checkPassword("ann", "guess", kClassmate).refusal, Refusal::TooManyTries);
                clocked.now += 1;
            }
        }
        // Four tries are free, then the wait doubles from 15 up to its limit of 240. The tries
        // refused during a wait do not count, or the series would climb faster than one step a
        // round.
        EXPECT_THAT(waits, testing::ElementsAre(0, 0, 0, 0, 15, 30, 60, 120, 240, 240));

        // The right password after the wait starts the count afresh.
        EXPECT_TRUE(accounts.checkPassword("ann", "open sesame", kClassmate).user);
        EXPECT_EQ(accounts.checkPassword("ann", "guess", kClassmate).refusal, Refusal::WrongPassword);
        EXPECT_EQ(waitOf(kClassmate), 0);

        // Whoever runs the service lets every address in at once.
        for (int i = 0; i < 5; ++i) accounts.checkPassword("ann", "guess", kOwner);
        // The loop made five wrong tries, the number that brings the first wait, so the owner's
        // address now waits as the classmate's did.
        EXPECT_EQ(accounts.checkPassword("ann", "open sesame", kOwner).refusal, Refusal::TooManyTries);
        EXPECT_TRUE(accounts.unlock(ann));
        // The answer says whether there was anything to lift, so the second call is false.
        EXPECT_FALSE(accounts.unlock(ann));
        EXPECT_TRUE(accounts.checkPassword("ann", "open sesame", kOwner).user);
    });
}

/// Tries at once, each in a transaction of its own as a request's is, and how each was answered.
std::map<Refusal, int> triedAtOnce(Store& store, int tries,
                                   const std::function<Accounts::Attempt(Accounts&, int)>& one) {
    // Guards the tally alone. The tries themselves run outside it, as holding it around them would
    // put them in a row and the test would no longer show what happens at once.
    std::mutex mutex;
    std::map<Refusal, int> answers;
    std::vector<std::thread> threads;
    for (int i = 0; i < tries; ++i) {
        // The number is copied, as the loop goes on changing it; everything else is shared by
        // reference and stays alive until the threads are joined.
        threads.emplace_back([&, i] {
            Accounts::Attempt attempt;
            store.transaction([&] {
                Accounts accounts(store);
                attempt = one(accounts, i);
            });
            // Counted after the transaction has returned, so the tally holds answers whose counts
            // are already in the store.
            const std::scoped_lock lock(mutex);
            ++answers[attempt.refusal];
        });
    }
    for (std::thread& thread : threads) thread.join();
    return answers;
}

TEST(Accounts, TriesThatComeAtOnceAreCountedBeforeAnyIsLetThrough) {
    ClockedService clocked;
    Store& store = clocked.server.get().store();
    store.transaction([&] {
        Accounts accounts(store);
        // Signing in on the tablet makes it a device known for this user, which the last check
        // below relies on.
        accounts.signIn(accounts.add({.username = "ann"}, "open sesame").value(), "ann-tablet");
    });
    const auto answers = triedAtOnce(store, 16, [](Accounts& accounts, int i) {
        return accounts.checkPassword("ann", fmt::format("guess{}", i), "10.0.0.9");
    });
    // Four are free and the fifth sets the wait; the others hashed beside them, but are answered by the count.
    EXPECT_EQ(answers, (std::map<Refusal, int>{{Refusal::WrongPassword, 5}, {Refusal::TooManyTries, 11}}));
    store.transaction([&] {
        EXPECT_EQ(Accounts(store).checkPassword("ann", "open sesame", "10.0.0.9").refusal, Refusal::TooManyTries);
        EXPECT_EQ(Accounts(store).checkPassword("ann", "open sesame", "10.0.0.7").refusal, Refusal::TooManyTries)
            << "a new device, as the name was guessed at too often";
        // The same address and password as the refused try before it: the known device alone makes
        // the difference.
        EXPECT_TRUE(Accounts(store).checkPassword("ann", "open sesame", "10.0.0.7", "ann-tablet").user);
    });
}

TEST(Accounts, GuessingOverManyNamesOrFromManyAddressesWaitsButTheOwnersDeviceGetsIn) {
    ClockedService clocked;
    clocked.server.withStore([&](Store& store) {
        Accounts accounts(store);
        for (int i = 0; i < 12; ++i) accounts.add({.username = fmt::format("child{}", i)}, "secret123");
        // Four common passwords over the whole class from one address, names that do not exist among them.
        std::map<Refusal, int> sprayed;
        for (const char* password : {"123456", "password", "secret", "secret123"}) {
            // Runs past the twelve children, so child12 and child13 are names without an account.
            // The last password is the right one for the whole class, so a spray that got through
            // would show up as Refusal::None.
            for (int i = 0; i < 14; ++i) {
                ++sprayed[accounts.checkPassword(fmt::format("child{}", i), password, "10.0.0.66").refusal];
            }
        }
        EXPECT_EQ(sprayed[Refusal::None], 0);
        // Of 56 tries 11 are judged by their password. The clock stands still, so no wait runs out
        // in between.
        EXPECT_EQ(sprayed[Refusal::WrongPassword], 11);
        EXPECT_TRUE(accounts.checkPassword("child3", "secret123", "10.0.0.3").user) << "from a child's own address";
        clocked.now += 3600;
        EXPECT_EQ(accounts.checkPassword("child3", "guess", "10.0.0.66").refusal, Refusal::WrongPassword)
            << "forgotten after a quiet hour";

        // One name from many addresses: new devices wait, the owner's tablet goes on.
        const User ann = accounts.add({.username = "ann"}, "open sesame").value();
        accounts.signIn(ann, "ann-tablet");
        // One guess from each of eleven addresses: none of them reaches five, so what makes the
        // next address wait is the count kept for the name.
        for (int i = 0; i < 11; ++i) accounts.checkPassword("ann", "guess", fmt::format("10.1.0.{}", i));
        EXPECT_EQ(accounts.checkPassword("ann", "open sesame", "10.2.0.1").refusal, Refusal::TooManyTries);
        // Naming a device helps only if the user has signed in on it.
        EXPECT_EQ(accounts.checkPassword("ann", "open sesame", "10.2.0.1", "made-up").refusal, Refusal::TooManyTries);
        EXPECT_TRUE(accounts.checkPassword("ann", "open sesame", "10.2.0.2", "ann-tablet").user);
        EXPECT_TRUE(accounts.unlock(ann));
        EXPECT_TRUE(accounts.checkPassword("ann", "open sesame", "10.2.0.1").user);
    });
}

// A class's tablet is a device that every child signed in on: guessing over their names from it waits as it would from
// any address, and what it tried holds up nobody's own phone.
TEST(Accounts, ADeviceThatTheWholeClassSignedInOnGuessesNoFasterThanAnAddress) {
    ClockedService clocked;
    clocked.server.withStore([&](Store& store) {
        Accounts accounts(store);
        for (int i = 0; i < 12; ++i) {
            accounts.signIn(accounts.add({.username = fmt::format("child{}", i)}, "secret123").value(), "class-tablet");
        }
        accounts.signIn(accounts.findByName("child3").value(), "child3-phone");
        std::map<Refusal, int> sprayed;
        for (const char* password : {"123456", "password", "secret", "secret123"}) {
            for (int i = 0; i < 12; ++i) {
                ++sprayed[accounts.checkPassword(fmt::format("child{}", i), password, "10.0.0.66", "class-tablet")
                              .refusal];
            }
        }
        EXPECT_EQ(sprayed[Refusal::None], 0);
        EXPECT_EQ(sprayed[Refusal::WrongPassword], 11);
        // The address is a new one, so the refusal can come only from what the tablet has tried.
        EXPECT_EQ(accounts.checkPassword("child3", "secret123", "10.0.0.67", "class-tablet").refusal,
                  Refusal::TooManyTries)
            << "the tablet waits wherever it is";
        // The guesses came from this same address and included this name, yet neither holds up a
        // device of the child's own.
        EXPECT_TRUE(accounts.checkPassword("child3", "secret123", "10.0.0.66", "child3-phone").user)
            << "the owner's phone, beside it";
        EXPECT_TRUE(accounts.unlock(accounts.findByName("child5").value()));
        EXPECT_TRUE(accounts.checkPassword("child5", "secret123", "10.0.0.66", "class-tablet").user)
            << "let in by whoever runs the service";
    });
}

// Processor time of the whole process, in user and system mode, so time spent waiting for a busy
// machine is left out. With 2 s and 1 s, 500000 and 250000 microseconds it gives 3.75.
double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

TEST(Accounts, AnUnknownNameCostsAHashAsAKnownOneDoes) {
    test::TestService().withStore([](Store& store) {
        Accounts accounts(store);
        accounts.add({.username = "ann"}, "open sesame");
        accounts.add({.username = "bob"}, std::nullopt);
        accounts.checkPassword("nobody", "guess", "10.0.0.1");  // the first makes the hash that nobody matches
        const auto costOf = [&](const char* name) {
            const double start = processorSeconds();
            // Three tries a name stay below the five that bring a wait, also for "nobody" with its
            // one before, and ten from the address stay below its limit. A try refused by a wait
            // could distort the cost.
            for (int i = 0; i < 3; ++i) EXPECT_FALSE(accounts.checkPassword(name, "guess", "10.0.0.1").user);
            return processorSeconds() - start;
        };
        // Without a hash a name costs next to nothing; a hash's own cost moves with how busy the memory is.
        const double known = costOf("ann");
        EXPECT_GT(costOf("nobody"), known / 4);
        EXPECT_GT(costOf("bob"), known / 4) << "a user without a password";
    });
}

TEST(Accounts, AnAddressMakesOnlySoManyAccountsAnHour) {
    ClockedService clocked;
    Store& store = clocked.server.get().store();
    const auto answers = triedAtOnce(store, 40, [](Accounts& accounts, int i) {
        return accounts.registerFrom({.username = fmt::format("new{}", i)}, "secret123", "10.0.0.9");
    });
    // The refused ten are those past thirty, whichever threads they were, so the test compares
    // sums and not names.
    EXPECT_EQ(answers, (std::map<Refusal, int>{{Refusal::None, 30}, {Refusal::TooManyAccounts, 10}}));
    store.transaction([&] {
        Accounts accounts(store);
        EXPECT_EQ(accounts.registerFrom({.username = "elsewhere"}, "secret123", "10.0.0.8").refusal, Refusal::None);
        EXPECT_EQ(accounts.registerFrom({.username = "elsewhere"}, "secret123", "10.0.0.7").refusal,
                  Refusal::NameTaken);
        // One second more than an hour after the thirty, so the address may register again.
        clocked.now += 3601;
        EXPECT_EQ(accounts.registerFrom({.username = "later"}, "secret123", "10.0.0.9").refusal, Refusal::None);
        // Thirty from the threads, "elsewhere" and "later". Refused registrations leave no row.
        EXPECT_EQ(store.db.number("SELECT count(*) FROM users"), 32);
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
            // Three steps of one second less than the idle time add up to far more than it, so the
            // token survives only because each use renews it.
            clocked.now += idle - 1;
            EXPECT_EQ(accounts.caller(carrying(used))->id, ann.id) << i;
        }
        EXPECT_THROW(accounts.caller(carrying(unused)), ApiError);
        // The full idle time without a use is enough to end the token; it need not be passed.
        clocked.now += idle;
        EXPECT_THROW(accounts.caller(carrying(used)), ApiError);

        // Signing in again on the phone ends the phone's token, and the tablet's stays.
        const std::string tablet = tokenOf(accounts.signIn(ann, "tablet"));
        const std::string first = tokenOf(accounts.signIn(ann, "phone"));
        const std::string again = tokenOf(accounts.signIn(ann, "phone"));
        EXPECT_THROW(accounts.caller(carrying(first)), ApiError);
        EXPECT_EQ(accounts.caller(carrying(again))->id, ann.id);
        EXPECT_EQ(accounts.caller(carrying(tablet))->id, ann.id);
        // The tablet's and the phone's second token. The two that ran idle and the phone's first
        // are gone from the table.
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
        // A user without a password is not let in by an empty one.
        EXPECT_FALSE(accounts.checkPassword("ann", "", "10.0.0.9").user);

        const std::string used = accounts.issueOneTimeToken(ann);
        // Issuing a second token leaves the first one valid, as the next check shows.
        const std::string late = accounts.issueOneTimeToken(ann);
        EXPECT_TRUE(accounts.redeemOneTimeToken(used));
        EXPECT_FALSE(accounts.redeemOneTimeToken(used));
        // This service runs on the real clock, so the stored expiry is moved back instead. That
        // the token then fails shows that it lives 301 seconds at most.
        store.db.run("UPDATE one_time_tokens SET expires = expires - 301");
        EXPECT_FALSE(accounts.redeemOneTimeToken(late));
    });
}

}
}
