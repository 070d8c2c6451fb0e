#pragma once

// The classes of ASCII characters, whatever the locale. Bytes from 128 on belong to none.

namespace util::ascii {

constexpr bool isDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

constexpr char toLower(char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

constexpr bool isLetter(char byte) {
    return toLower(byte) >= 'a' && toLower(byte) <= 'z';
}

constexpr bool isLetterOrDigit(char byte) {
    return isLetter(byte) || isDigit(byte);
}

constexpr bool isHexDigit(char byte) {
    return isDigit(byte) || (toLower(byte) >= 'a' && toLower(byte) <= 'f');
}

}
