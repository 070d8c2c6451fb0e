#pragma once

// Texts as characters. Whatever shortens a text that someone will see does it here.

#include <optional>
#include <string>
#include <string_view>

namespace util::utf8 {

/// The longest start of `text` that has at most `maxBytes` bytes and splits no character.
std::string_view cut(std::string_view text, size_t maxBytes);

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
