#include "service/support/Secrets.h"

#include <fmt/format.h>
#include <sodium.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace service {
namespace {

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

}
