/*
 * Reads, checks, repairs, cuts and converts UTF-8. `firstOf` is the base of nearly everything: it
 * reads one character from the front, and answers malformed input with a single byte that has no
 * code. Each step therefore advances by at least one byte, and loops over broken text still end.
 * The cutting functions also look at combining marks, so that a letter keeps the marks that follow
 * it.
 */
#include "util/text/Utf8.h"

#include <bit>

namespace util::utf8 {

namespace {

// With narrower elements, the casts in `decode` would lose the codes from 0x10000 on.
static_assert(sizeof(wchar_t) == sizeof(char32_t), "a wide text holds one code point an element");

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
constexpr size_t kMaxBytes = 4;
constexpr int kContinuationBits = 6;
constexpr unsigned kContinuationMark = 0x80;
constexpr unsigned kContinuationMask = 0x3F;

/// One character, or without a code one byte that belongs to none.
struct Character {
    size_t bytes = 1;
    std::optional<char32_t> code;
};

bool isContinuation(unsigned char byte) {
    return std::countl_one(byte) == 1;
}

bool isCodePoint(char32_t code) {
    const bool isSurrogate = code >= 0xD800 && code <= 0xDFFF;
    return code <= 0x10FFFF && !isSurrogate;
}

size_t bytesFor(char32_t code) {
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

Character firstOf(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    // The leading one bits of the first byte give the length: none for ASCII, two to four for
    // longer characters. Exactly one marks a continuation byte, which cannot begin a character.
    const size_t bytes = std::countl_one(lead);
    if (bytes == 0) return {1, lead};
    if (bytes == 1 || bytes > kMaxBytes || bytes > text.size()) return {};

    // Removes the length mark. For C3 A9 this leaves 3, and the loop makes 3 << 6 | 0x29 = 0xE9.
    char32_t code = lead & (0xFF >> bytes);
    for (const unsigned char byte : text.substr(1, bytes - 1)) {
        if (!isContinuation(byte)) return {};
        code = code << kContinuationBits | (byte & kContinuationMask);
    }
    // The length comparison refuses overlong forms: C0 80 would decode to 0, which needs just one
    // byte.
    return isCodePoint(code) && bytesFor(code) == bytes ? Character{bytes, code} : Character{};
}

void append(std::string& text, char32_t code) {
    const size_t bytes = bytesFor(code);
    // The low byte gets as many leading ones as there are bytes: for two, 0xFF00 >> 2 is 0x3FC0,
    // and the cast to `char` keeps 0xC0.
    const unsigned leadMark = bytes == 1 ? 0 : 0xFF00 >> bytes;
    size_t shift = (bytes - 1) * kContinuationBits;
    text += static_cast<char>(leadMark | code >> shift);
    while (shift > 0) {
        shift -= kContinuationBits;
        text += static_cast<char>(kContinuationMark | (code >> shift & kContinuationMask));
    }
}

struct Range {
    char32_t first;
    char32_t last;
};

/// Marks that are drawn with the letter before them.
constexpr Range kMarks[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0E31, 0x0E31},
    {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x0EB1, 0x0EB1}, {0x0EB4, 0x0EBC}, {0x0EC8, 0x0ECD}, {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF}, {0x200D, 0x200D}, {0x20D0, 0x20FF}, {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
};

bool isMark(std::optional<char32_t> code) {
    if (!code) return false;
    for (const Range& range : kMarks) {
        if (*code >= range.first && *code <= range.last) return true;
    }
    return false;
}

bool startsWithMark(std::string_view text, size_t at) {
    return at < text.size() && isMark(firstOf(text.substr(at)).code);
}

/// Calls `visit` with the bytes and the code of each character.
void forEachCharacter(std::string_view text, auto visit) {
    while (!text.empty()) {
        const Character character = firstOf(text);
        visit(text.substr(0, character.bytes), character.code);
        text.remove_prefix(character.bytes);
    }
}

}

std::string_view cut(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // Looks up to three bytes back for a character that begins before the limit and ends beyond
    // it. In "aé" with a limit of 2, the two-byte character at 1 would be split, so "a" remains.
    for (size_t back = 1; back < kMaxBytes && back <= maxBytes; ++back) {
        const size_t start = maxBytes - back;
        if (firstOf(text.substr(start)).bytes > back) return text.substr(0, letterStart(text, start));
    }
    // No character is split here, but a mark may follow the limit. For "e" and a combining accent
    // with a limit of 1, the letter goes too and the result is empty.
    return text.substr(0, letterStart(text, maxBytes));
}

// `end` must lie between two characters. While a mark follows it, the loop steps back over one
// whole character, so several marks in a row are passed until their letter is excluded too.
size_t letterStart(std::string_view text, size_t end) {
    while (end > 0 && startsWithMark(text, end)) {
        do {
            --end;
        } while (end > 0 && isContinuation(static_cast<unsigned char>(text[end])));
    }
    return end;
}

size_t letterEnd(std::string_view text, size_t end) {
    while (startsWithMark(text, end)) end += firstOf(text.substr(end)).bytes;
    return end;
}

bool joinsWords(std::string_view text, size_t at) {
    if (at >= text.size()) return false;
    const std::optional<char32_t> code = firstOf(text.substr(at)).code;
    // These scripts are written without spaces between words.
    return code && *code >= 0x0E00 && *code <= 0x0EFF;  // Thai and Lao
}

std::string_view firstCharacters(std::string_view text, size_t count) {
    size_t end = 0;
    // Counts code points, not letters, so a mark can be parted from its letter. A malformed byte
    // counts as one.
    for (; count > 0 && end < text.size(); --count) end += firstOf(text.substr(end)).bytes;
    return text.substr(0, end);
}

size_t length(std::string_view text) {
    size_t count = 0;
    forEachCharacter(text, [&](std::string_view, std::optional<char32_t>) { ++count; });
    return count;
}

bool isValid(std::string_view text) {
    bool valid = true;
    forEachCharacter(text, [&](std::string_view, std::optional<char32_t> code) { valid = valid && code; });
    return valid;
}

std::string repair(std::string_view text) {
    std::string repaired;
    forEachCharacter(text, [&](std::string_view bytes, std::optional<char32_t> code) {
        // Each malformed byte gets its own replacement: a character cut off after E2 82 becomes
        // two of them.
        repaired += code ? bytes : kReplacementCharacter;
    });
    return repaired;
}

std::optional<std::wstring> decode(std::string_view text) {
    // Checked first because the loop below reads `*code` without testing it.
    if (!isValid(text)) return std::nullopt;
    std::wstring wide;
    forEachCharacter(text,
                     [&](std::string_view, std::optional<char32_t> code) { wide += static_cast<wchar_t>(*code); });
    return wide;
}

std::optional<std::string> encode(std::wstring_view text) {
    std::string bytes;
    for (const wchar_t element : text) {
        const auto code = static_cast<char32_t>(element);
        // A single surrogate or value out of range discards the whole result. A negative element
        // becomes a huge one in the cast and is refused here as well.
        if (!isCodePoint(code)) return std::nullopt;
        append(bytes, code);
    }
    return bytes;
}

}
