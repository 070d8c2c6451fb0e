#pragma once

// Texts as characters. Whatever shortens a text that someone will see does it here.

#include <optional>
#include <string>
#include <string_view>

namespace util::utf8 {

/// The longest start of `text` that has at most `maxBytes` bytes and splits no character, nor takes a letter without
/// the marks that follow it.
std::string_view cut(std::string_view text, size_t maxBytes);

/// Thai vowels above and below the line, tone marks and accents follow their letter and are drawn with it: a text that
/// ends between them shows the letter alone. `letterStart` moves `end` back before such a letter, `letterEnd` on past
/// its marks; both leave an `end` that cuts no letter from its marks as it is.
size_t letterStart(std::string_view text, size_t end);
size_t letterEnd(std::string_view text, size_t end);

/// Whether the character at `at` is of a script that writes a phrase without spaces and breaks lines only between
/// its words, as Thai does.
bool joinsWords(std::string_view text, size_t at);

/// The first `count` characters. Here and in `length` a byte that belongs to no character counts as one.
std::string_view firstCharacters(std::string_view text, size_t count);
size_t length(std::string_view text);

bool isValid(std::string_view text);
/// The text with U+FFFD for each byte that belongs to no character.
std::string repair(std::string_view text);

/// One code point an element. Nothing for a text that is not valid UTF-8.
std::optional<std::wstring> decode(std::string_view text);
/// Nothing when an element is no code point.
std::optional<std::string> encode(std::wstring_view text);

}
