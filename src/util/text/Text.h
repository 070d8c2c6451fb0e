#pragma once

// Texts as bytes. Letters, digits and white space are those of ASCII; for characters see Utf8.h.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runtime::Utils {

/// Remove white space in place.
std::string& ltrim(std::string& text);
std::string& rtrim(std::string& text);
/// The text without the white space at either end.
std::string trim(std::string_view text);
std::string toLower(std::string_view text);

constexpr bool startsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}

constexpr bool endsWith(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}

std::string replace(std::string_view text, char from, char to);

/// Keeps empty pieces, so there is always at least one. An empty separator splits nothing.
std::vector<std::string> split(std::string_view text, std::string_view separator);
/// Joins at most the first `count` items.
std::string join(std::span<const std::string> items, std::string_view separator, size_t count = SIZE_MAX);

/// Two spaces a level.
std::string ppIndent(size_t level);

/// Whether `pattern` occurs at the start of a word of `text`.
bool match(std::string_view text, std::string_view pattern);

/// The pairs of "a=1&b=2", not decoded. The last of a name wins; pieces without exactly one "=" are left out.
std::map<std::string, std::string> parseUriParameters(std::string_view query);

/// The file of one of the app's own font families; any other name unchanged.
std::string mapFont(std::string_view family);

/// Whether this is the version of a development build: three parts, the last not a multiple of 10.
bool debugMode(std::string_view version);

}

namespace util {

/// Replaces every occurrence that the text held before the call. An empty `from` changes nothing.
void replaceAll(std::string& text, std::string_view from, std::string_view to);

bool isASCII(std::string_view text);

}
