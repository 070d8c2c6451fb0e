#include "service/support/Secrets.h"

#include <fmt/format.h>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <semaphore>
#include <stdexcept>
#include <thread>
#include <vector>

namespace service {
namespace {

/// Each hash takes tens of megabytes for a tenth of a second: more at once than there are cores would only take
/// more memory.
std::counting_semaphore<1024>& hashingTurns() {
    static std::counting_semaphore<1024> turns(
        std::clamp<std::ptrdiff_t>(std::thread::hardware_concurrency(), 2, 1024));
    return turns;
}

/// Waits for a turn to hash, and gives it back at the end of its scope.
class HashingTurn {
public:
    HashingTurn() { hashingTurns().acquire(); }
    ~HashingTurn() { hashingTurns().release(); }
    HashingTurn(const HashingTurn&) = delete;
    HashingTurn& operator=(const HashingTurn&) = delete;
};

void requireSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium cannot start");
}

}

std::string randomHex(std::size_t bytes) {
    requireSodium();
    std::vector<unsigned char> random(bytes);
    randombytes_buf(random.data(), random.size());
    return fmt::format("{:02x}", fmt::join(random, ""));
}

std::string digestOf(std::string_view bytes) {
    requireSodium();
    std::array<unsigned char, crypto_generichash_BYTES> digest{};
    const auto* input = reinterpret_cast<const unsigned char*>(bytes.data());
    crypto_generichash(digest.data(), digest.size(), input, bytes.size(), nullptr, 0);
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string hashPassword(const std::string& password) {
    requireSodium();
    std::array<char, crypto_pwhash_STRBYTES> hash;
    const HashingTurn turn;
    if (crypto_pwhash_str_alg(hash.data(), password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("no memory to hash a password");
    }
    return hash.data();
}

bool passwordMatches(const std::string& password, const std::string& hash) {
    requireSodium();
    const HashingTurn turn;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}
