/*
 * Converts numbers to text and back through {fmt} and the C library, with colour parsing and small
 * arithmetic beside it. The parsing functions report no errors, so a caller that must tell "0"
 * from other text asks `isLong` or `isDouble` first. Those run the same C readers and look at
 * where they stopped.
 */
#include "util/text/Numbers.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "util/BlockValue.h"
#include "util/text/Ascii.h"

namespace runtime::Utils {

namespace {

constexpr int kDecimal = 10;
constexpr int kDefaultDecimals = 6;
constexpr size_t kColorDigits = 6;

uint32_t hexDigitValue(char digit) {
    if (!util::ascii::isHexDigit(digit)) return 0;
    // For "b" this is 1 + 10 = 11.
    return util::ascii::isDigit(digit) ? digit - '0' : util::ascii::toLower(digit) - 'a' + kDecimal;
}

/// Whether one of the C library's readers, which tell where they stopped, takes the whole text.
bool readsWhole(std::string_view text, auto reader) {
    // The readers need a terminating zero, which a view need not have.
    const std::string terminated(text);
    char* end = nullptr;
    reader(terminated.c_str(), &end);
    // A reader also stops at the end of an empty text, hence the first test. " 12" passes and "12
    // " does not, since only leading white space is skipped. A number out of range passes too, as
    // all its digits are consumed.
    return !text.empty() && end == terminated.c_str() + terminated.size();
}

}

std::string getInt(int value) {
    return std::to_string(value);
}

std::string getLong(int64_t value) {
    return std::to_string(value);
}

std::string getUnsignedLong(uint64_t value) {
    return std::to_string(value);
}

std::string getFloat(float value, int decimals) {
    return fmt::format("{:.{}f}", double{value}, decimals >= 1 ? decimals : kDefaultDecimals);
}

int parseInt(std::string_view text) {
    return static_cast<int>(parseLong(text));
}

int64_t parseLong(std::string_view text) {
    // Beyond 64 bits the result is the nearest limit. `parseInt` keeps the low 32 bits of it.
    return std::strtoll(std::string(text).c_str(), nullptr, kDecimal);
}

uint64_t parseUnsignedLong(std::string_view text) {
    return std::strtoull(std::string(text).c_str(), nullptr, kDecimal);
}

double parseFloat(std::string_view text) {
    return std::strtod(std::string(text).c_str(), nullptr);
}

bool isLong(std::string_view text) {
    return readsWhole(text, [](const char* start, char** end) { return std::strtoll(start, end, kDecimal); });
}

bool isDouble(std::string_view text) {
    // `strtod` also takes "inf", "nan" and hexadecimal forms, so these count as numbers here.
    return readsWhole(text, [](const char* start, char** end) { return std::strtod(start, end); });
}

uint32_t parseHex(std::string_view text) {
    if (text.size() < kColorDigits) return 0;
    uint32_t color = 0;
    // Each digit moves the earlier ones up by four bits. A leading "#" is not skipped but takes a
    // place as 0: "#FF8000" gives 0x0FF800.
    for (const char digit : text.substr(0, kColorDigits)) color = color << 4 | hexDigitValue(digit);
    return color;
}

bool isHex(std::string_view text) {
    return std::ranges::all_of(text, util::ascii::isHexDigit);
}

double coerceToNumber(const BlockValue& value) {
    return value.getDouble();
}

BlockValue valueToNative(const BlockValue& value) {
    return value.toNative();
}

int floatToPartialByteRange(float fraction) {
    return saturatedInt(fraction * PARTIAL_BYTE_RANGE);
}

uint64_t prevPOT(uint64_t n) {
    // For example, 100 gives 64, and 64 stays 64.
    return std::bit_floor(n);
}

}
