#pragma once

// Reading UTF-8 one code point at a time, as PostgreSQL accepts it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace service {

struct CodePoint {
    char32_t code;
    std::size_t bytes;
};

/// The code point that begins at `at`; nothing for a byte that begins none, an overlong form, a surrogate or a point
/// beyond Unicode.
std::optional<CodePoint> codePointAt(std::string_view text, std::size_t at);

/// Whether the whole text is UTF-8 without a NUL.
bool isUtf8(std::string_view text);

/// At most so many bytes of a text, cut between its characters.
std::string cutText(std::string text, std::size_t most);

}
