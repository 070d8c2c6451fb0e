/*
 * Trims, splits, joins, searches and replaces text byte by byte, and reads small formats such as
 * queries and versions. `split` and `join` are the base for several others: parameters and
 * versions are split into pieces and then judged by how many there are, and `replaceAll` is a
 * split followed by a join.
 */
#include "util/text/Text.h"

#include <algorithm>
#include <utility>

#include "util/text/Ascii.h"
#include "util/text/Numbers.h"

namespace runtime::Utils {

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

// Names are compared exactly, so both spellings of "minisystem" need an entry.
constexpr std::pair<std::string_view, std::string_view> kFontFiles[] = {
    {"HammersmithOne", "hammersmith.ttf"},      {"Happy Sans", "happysans.ttf"},  {"Exo", "exo-bold.ttf"},
    {"Exo-BlackItalic", "exo-blackitalic.ttf"}, {"minisystem", "minisystem.ttf"}, {"Minisystem", "minisystem.ttf"},
};

}

std::string& ltrim(std::string& text) {
    // For a text of white space only, the search gives `npos`, and erasing that many bytes empties
    // it.
    return text.erase(0, text.find_first_not_of(kWhiteSpace));
}

std::string& rtrim(std::string& text) {
    // When nothing but white space is found, `npos` + 1 wraps to 0 and the whole text goes.
    return text.erase(text.find_last_not_of(kWhiteSpace) + 1);
}

std::string trim(std::string_view text) {
    std::string trimmed(text);
    ltrim(rtrim(trimmed));
    return trimmed;
}

std::string toLower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), util::ascii::toLower);
    return lower;
}

std::string replace(std::string_view text, char from, char to) {
    std::string replaced(text);
    std::ranges::replace(replaced, from, to);
    return replaced;
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at 0 forever, so it skips the loop. "a,,b" gives "a", ""
    // and "b".
    for (size_t end = 0; !separator.empty() && (end = text.find(separator)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    // The rest is added even when empty, so "a," gives "a" and "".
    pieces.emplace_back(text);
    return pieces;
}

std::string join(std::span<const std::string> items, std::string_view separator, size_t count) {
    std::string joined;
    for (size_t index = 0; index < std::min(count, items.size()); ++index) {
        if (index > 0) joined += separator;
        joined += items[index];
    }
    return joined;
}

std::string ppIndent(size_t level) {
    return std::string(2 * level, ' ');
}

bool match(std::string_view text, std::string_view pattern) {
    // The search resumes one byte after a hit inside a word: for "art" in "cart art", the hit at 1
    // follows a letter and the one at 5 a space. Bytes from 128 on count as word boundaries.
    for (size_t at = text.find(pattern); at != std::string_view::npos; at = text.find(pattern, at + 1)) {
        if (at == 0 || !util::ascii::isLetterOrDigit(text[at - 1])) return true;
    }
    return false;
}

std::map<std::string, std::string> parseUriParameters(std::string_view query) {
    std::map<std::string, std::string> parameters;
    for (const std::string& piece : split(query, "&")) {
        const std::vector<std::string> parts = split(piece, "=");
        // "a=" has two parts and gives an empty value, while "a" and "a=b=c" are left out.
        if (parts.size() == 2) parameters[parts[0]] = parts[1];
    }
    return parameters;
}

std::string mapFont(std::string_view family) {
    for (const auto& [name, file] : kFontFiles) {
        if (name == family) return std::string(file);
    }
    return std::string(family);
}

bool debugMode(std::string_view version) {
    constexpr int kReleaseStep = 10;
    const std::vector<std::string> parts = split(version, ".");
    // "1.2.13" is a development version; "1.2.10" and "1.2" are not. A last part without a number
    // reads as 0, so it counts as a release.
    return parts.size() == 3 && parseInt(parts.back()) % kReleaseStep != 0;
}

}

namespace util {

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // Splitting comes before any insertion, so a `to` that contains `from` is not replaced again:
    // "a" to "aa" turns "aba" into "aabaa".
    text = runtime::Utils::join(runtime::Utils::split(text, from), to);
}

bool isASCII(std::string_view text) {
    // The unsigned parameter matters: as a negative `char`, a byte from 0x80 on would pass.
    return std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; });
}

}
