/*
 * Checks password hashing against libsodium itself: what hashPassword makes must verify there, and
 * what libsodium makes must be accepted by passwordMatches. Damaged hashes must count as no match.
 * The last two tests start many threads at once, to see that results are not mixed up and that
 * callers from different addresses take turns.
 */
#include "service/support/Secrets.h"

#include <gmock/gmock.h>
#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace service {
namespace {

TEST(PasswordHashes, AreArgon2idOfTheSameCostAsBeforeAndReadBothWays) {
    ASSERT_GE(sodium_init(), 0);
    const std::string hash = hashPassword("open sesame");
    EXPECT_THAT(hash, testing::StartsWith("$argon2id$v=19$m=65536,t=2,p=1$"));
    EXPECT_NE(hashPassword("open sesame"), hash) << "each has a salt of its own";
    // 11 is the length of the password, which libsodium takes beside the pointer.
    EXPECT_EQ(crypto_pwhash_str_verify(hash.c_str(), "open sesame", 11), 0);
    EXPECT_NE(crypto_pwhash_str_verify(hash.c_str(), "open sesamE", 11), 0);
    // 0 means that the cost written in the hash equals the interactive limits.
    EXPECT_EQ(crypto_pwhash_str_needs_rehash(hash.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                             crypto_pwhash_MEMLIMIT_INTERACTIVE),
              0);

    // Those that the tables hold already.
    char stored[crypto_pwhash_STRBYTES];
    ASSERT_EQ(crypto_pwhash_str_alg(stored, "open sesame", 11, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                    crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13),
              0);
    EXPECT_TRUE(passwordMatches("open sesame", stored));
    EXPECT_FALSE(passwordMatches("open sesame ", stored));
    EXPECT_FALSE(passwordMatches("", stored));
}

TEST(PasswordHashes, ThatAreDamagedMatchNothing) {
    const std::string hash = hashPassword("open sesame");
    std::string flipped = hash;
    // The last character is sure to change: an A becomes B, anything else becomes A.
    flipped.back() = flipped.back() == 'A' ? 'B' : 'A';
    for (const std::string& damaged : {
             std::string(),
             std::string("open sesame"),
             hash.substr(0, hash.size() - 4),
             flipped,
             hash + "$",
             hash.substr(0, hash.rfind('$')),
             std::string("$argon2id$v=19$m=4294967295,t=2,p=1$") + hash.substr(hash.find("p=1$") + 4),
             std::string("$argon2id$v=16$m=65536,t=2,p=1$") + hash.substr(hash.find("p=1$") + 4),
             std::string("$argon2id$v=19$m=65536,t=0,p=1$") + hash.substr(hash.find("p=1$") + 4),
             std::string("$scrypt$v=19$m=65536,t=2,p=1$") + hash.substr(hash.find("p=1$") + 4),
         }) {
        EXPECT_FALSE(passwordMatches("open sesame", damaged)) << damaged;
    }
}

TEST(PasswordHashes, ComeOutRightWhenMoreArriveAtOnceThanThereAreHashers) {
    // hardware_concurrency may return 0, hence the floor of 2: eight cores give 17 calls, an
    // unknown number gives 5.
    const std::size_t count = 2 * std::max(std::thread::hardware_concurrency(), 2U) + 1;
    std::vector<std::future<std::string>> made;
    for (std::size_t i = 0; i < count; ++i) {
        made.push_back(std::async(std::launch::async, [i] { return hashPassword("word " + std::to_string(i)); }));
    }
    std::vector<std::string> hashes;
    for (auto& hash : made) hashes.push_back(hash.get());
    std::vector<std::future<bool>> checked;
    for (std::size_t i = 0; i < count; ++i) {
        checked.push_back(std::async(std::launch::async, [&, i] {
            // A word must match its own hash and fail on the next one, which shows up swapped
            // results; the modulo pairs the last word with the first hash.
            return passwordMatches("word " + std::to_string(i), hashes[i]) &&
                   !passwordMatches("word " + std::to_string(i), hashes[(i + 1) % count]);
        }));
    }
    for (std::size_t i = 0; i < count; ++i) EXPECT_TRUE(checked[i].get()) << i;
}

/// Many tries at once from one address, as from a child who guesses, and one from another: that one waits for a hash
/// or two of theirs, not for all of them.
TEST(PasswordHashes, QueuesTakeTurns) {
    const std::size_t hashers = std::clamp(std::thread::hardware_concurrency(), 2U, 64U);
    const std::string hash = hashPassword("open sesame");
    const std::size_t flood = 4 * hashers;
    std::atomic<std::size_t> asked = 0;
    std::atomic<std::size_t> done = 0;
    std::vector<std::future<std::size_t>> guesses;
    for (std::size_t i = 0; i < flood; ++i) {
        guesses.push_back(std::async(std::launch::async, [&] {
            ++asked;
            passwordMatches("guess", hash, "10.0.0.66");
            // The place in the order of finishing is what counts here, not whether the guess
            // matched.
            return ++done;
        }));
    }
    while (asked < flood) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // until their hashes wait in their queue
    const std::size_t ownTurn = std::async(std::launch::async, [&] {
                                    EXPECT_TRUE(passwordMatches("open sesame", hash, "10.0.0.7"));
                                    return ++done;
                                }).get();
    for (auto& guess : guesses) guess.get();
    // With 8 hashers there are 32 guesses, and the other address must be among the first 17 of 33
    // to finish; one queue in order of arrival would put it near the end.
    EXPECT_LE(ownTurn, 2 * hashers + 1) << "of " << flood + 1;
}

}
}
