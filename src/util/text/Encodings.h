#pragma once

// Content hashes, and the forms in which bytes travel.

#include <string>
#include <string_view>

namespace runtime::Utils {

inline constexpr std::string_view base64_chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// The content hash of a file, which is the id that Git gives it as a blob. Empty when the file cannot be read.
std::string sha(std::string_view path);
std::string shaForString(std::string_view content);
/// Exactly 40 lower-case hexadecimal digits.
bool looksLikeSha(std::string_view text);

std::string base64_encode(std::string_view bytes);
/// Stops at the padding, or at the first character outside the alphabet.
std::string base64_decode(std::string_view text);

/// Percent-encodes all but letters, digits and !'()*~ (so "-", "." and "_" too).
std::string urlencode(std::string_view text);
/// Two upper-case hexadecimal digits.
std::string char2hex(char byte);

}
