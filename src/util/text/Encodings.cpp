/*
 * Hashes content the way Git names blobs, and turns bytes into Base64 or percent-encoded text.
 * Both hash functions drive a `ContentHash` in a fixed order: the length at construction, then the
 * content, then one `finish`. Both Base64 directions regroup bits through a `BitQueue`: encoding
 * pushes 8 and pops 6, decoding pushes 6 and pops 8.
 */
#include "util/text/Encodings.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <mbedtls/sha1.h>

#include <algorithm>
#include <array>

#include "util/files/Files.h"
#include "util/files/OpenFile.h"
#include "util/text/Ascii.h"

namespace runtime::Utils {

namespace {

constexpr size_t kDigestBytes = 20;
constexpr int kByteBits = 8;
constexpr int kBase64Bits = 6;
constexpr size_t kBase64Group = 4;
constexpr std::string_view kUnescapedMarks = "!'()*~";

/// The SHA-1 of a header that gives the content's length, and the content.
class ContentHash {
public:
    explicit ContentHash(int64_t length) {
        mbedtls_sha1_init(&m_context);
        mbedtls_sha1_starts_ret(&m_context);
        // The header comes first, so the length must be known before any content: "hello" is
        // hashed as "blob 5", a zero byte, then "hello". The zero is passed as an argument so that
        // it becomes part of the text.
        add(fmt::format("blob {}{}", length, '\0'));
    }

    bool add(std::string_view bytes) {
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        return mbedtls_sha1_update_ret(&m_context, data, bytes.size()) == 0;
    }

    // Ends the calculation, so nothing may be added afterwards. The 20 bytes become 40 lower-case
    // digits, the form that `looksLikeSha` accepts.
    std::string finish() {
        std::array<unsigned char, kDigestBytes> digest{};
        mbedtls_sha1_finish_ret(&m_context, digest.data());
        return fmt::format("{:02x}", fmt::join(digest, ""));
    }

private:
    mbedtls_sha1_context m_context;
};

/// Takes bits in groups of one size and gives them in groups of another, the high ones first.
class BitQueue {
public:
    void push(unsigned bits, int count) {
        // `bits` must fit in `count` bits. Bits already popped stay above the live ones and drift
        // out at the top; at most 12 are live in the uses below, so none of those is lost.
        m_iBits = m_iBits << count | bits;
        m_iCount += count;
    }
    unsigned pop(int count) {
        m_iCount -= count;
        // The shift drops the bits still waiting and the mask those already taken. After pushing
        // 0x4D as 8 bits, popping 6 gives 19 and leaves the bits 01. The caller checks `size`
        // first.
        return m_iBits >> m_iCount & ((1U << count) - 1);
    }
    int size() const { return m_iCount; }

private:
    unsigned m_iBits = 0;
    int m_iCount = 0;
};

}

std::string sha(std::string_view path) {
    util::OpenFile file(path, O_RDONLY);
    if (!file.isOpen()) return {};
    ContentHash hash(fileSizeUsingStat(file.descriptor()));
    // Unless the read reports success the result is empty, never the hash of a part.
    return file.read([&](std::string_view bytes) { return hash.add(bytes); }) ? hash.finish() : std::string();
}

std::string shaForString(std::string_view content) {
    ContentHash hash(std::ssize(content));
    hash.add(content);
    return hash.finish();
}

bool looksLikeSha(std::string_view text) {
    return text.size() == 2 * kDigestBytes && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string base64_encode(std::string_view bytes) {
    std::string text;
    BitQueue bits;
    for (const unsigned char byte : bytes) {
        bits.push(byte, kByteBits);
        while (bits.size() >= kBase64Bits) text += base64_chars[bits.pop(kBase64Bits)];
    }
    // 2 or 4 bits can be left over, and zeros fill them up to 6. "M" gives T, then 01 becomes
    // 010000, which is Q, and the padding makes it "TQ==".
    if (bits.size() > 0) {
        bits.push(0, kBase64Bits - bits.size());
        text += base64_chars[bits.pop(kBase64Bits)];
    }
    while (text.size() % kBase64Group != 0) text += '=';
    return text;
}

std::string base64_decode(std::string_view text) {
    std::string bytes;
    BitQueue bits;
    for (const char character : text) {
        const size_t value = base64_chars.find(character);
        // "=" is not in the alphabet, so padding ends the loop, as does a line break. Fewer than 8
        // bits left over are dropped: "TQ==" yields 12 bits, hence one byte.
        if (value == std::string_view::npos) break;
        bits.push(value, kBase64Bits);
        if (bits.size() >= kByteBits) bytes += static_cast<char>(bits.pop(kByteBits));
    }
    return bytes;
}

std::string urlencode(std::string_view text) {
    std::string encoded;
    for (const char byte : text) {
        // Works byte by byte, so a character of several bytes becomes several escapes: "é" in
        // UTF-8 gives "%C3%A9".
        if (util::ascii::isLetterOrDigit(byte) || kUnescapedMarks.find(byte) != std::string_view::npos) {
            encoded += byte;
        } else {
            encoded += '%' + char2hex(byte);
        }
    }
    return encoded;
}

std::string char2hex(char byte) {
    return fmt::format("{:02X}", static_cast<unsigned char>(byte));
}

}
