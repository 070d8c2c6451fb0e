/*
 * Decodes UTF-8 strictly and builds two helpers on it. codePointAt reads one character and reports
 * its length in bytes, which isUtf8 and cutText use to step to the next one. On a malformed byte
 * isUtf8 gives up, while cutText goes on.
 */
#include "service/support/Utf8.h"

namespace service {

std::optional<CodePoint> codePointAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text.at(at));
    if (lead < 0x80) return CodePoint{lead, 1};
    const std::size_t bytes = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (bytes == 0 || at + bytes > text.size()) return std::nullopt;
    char32_t code = bytes == 2 ? lead & 0x1F : bytes == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; k < bytes; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (next & 0x3F);
    }
    // The least point for each length, indexed by byte count: C0 AF decodes to 0x2F, below the
    // 0x80 of two bytes, so it is refused as overlong.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[bytes] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    return CodePoint{code, bytes};
}

bool isUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<CodePoint> point = codePointAt(text, at);
        if (!point || point->code == 0) return false;
        at += point->bytes;
    }
    return true;
}

std::string cutText(std::string text, std::size_t most) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::optional<CodePoint> point = codePointAt(text, at);
        // A malformed byte counts as one character, so the walk still moves on. With `most` 4,
        // characters of 1, 2 and 3 bytes are cut to 3 bytes.
        const std::size_t bytes = point ? point->bytes : 1;
        if (at + bytes > most) break;
        at += bytes;
    }
    text.resize(at);
    return text;
}

}
