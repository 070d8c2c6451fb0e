/*
 * Seals a text under a key of any length and opens it again. The result is laid out as marker,
 * nonce and box. Both directions hash the key and share the offsets, so a change to either makes
 * existing documents unreadable.
 */
#include "desktop/java/Cipher.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace desktop {

namespace {

constexpr std::array<uint8_t, 4> kMarker = {'V', 'X', 'C', '1'};
constexpr size_t kNonceAt = kMarker.size();
constexpr size_t kBoxAt = kNonceAt + crypto_secretbox_NONCEBYTES;
// 4 bytes of marker, 24 of nonce and 16 of authentication tag: an empty text becomes 44 bytes.
constexpr size_t kOverhead = kBoxAt + crypto_secretbox_MACBYTES;

std::array<uint8_t, crypto_secretbox_KEYBYTES> stretch(const Cipher::Bytes& key) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium did not start");
    std::array<uint8_t, crypto_secretbox_KEYBYTES> stretched;
    crypto_generichash(stretched.data(), stretched.size(), key.data(), key.size(), nullptr, 0);
    return stretched;
}

}

Cipher::Bytes Cipher::encrypt(const std::string& text, const Bytes& key) {
    const auto stretched = stretch(key);
    Bytes bytes(kOverhead + text.size());
    std::ranges::copy(kMarker, bytes.begin());
    // A nonce must not repeat under one key, so each call draws a new one, and equal texts give
    // different bytes.
    randombytes_buf(&bytes[kNonceAt], crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(&bytes[kBoxAt], reinterpret_cast<const uint8_t*>(text.data()), text.size(), &bytes[kNonceAt],
                          stretched.data());
    return bytes;
}

std::string Cipher::decrypt(const Bytes& bytes, const Bytes& key) {
    // Shorter input has no room for the tag, and the subtraction below would wrap around.
    if (bytes.size() < kOverhead || !std::equal(kMarker.begin(), kMarker.end(), bytes.begin())) return {};
    std::string text(bytes.size() - kOverhead, '\0');
    const int status = crypto_secretbox_open_easy(reinterpret_cast<uint8_t*>(text.data()), &bytes[kBoxAt],
                                                  bytes.size() - kBoxAt, &bytes[kNonceAt], stretch(key).data());
    return status == 0 ? text : std::string();
}

}
