#pragma once

// Numbers to text and back, and small arithmetic.

#include <cstdint>
#include <string>
#include <string_view>

namespace runtime {
class BlockValue;
}

namespace runtime::Utils {

inline constexpr int PARTIAL_BYTE_RANGE = 100;

std::string getInt(int value);
std::string getLong(int64_t value);
std::string getUnsignedLong(uint64_t value);
/// With exactly `decimals` decimals, or six when that is less than 1.
std::string getFloat(float value, int decimals);

/// These read as the C library does: leading white space and a sign, then as much as makes a number; else 0.
int parseInt(std::string_view text);
int64_t parseLong(std::string_view text);
uint64_t parseUnsignedLong(std::string_view text);
double parseFloat(std::string_view text);

/// Whether the text is not empty and such a reading takes all of it.
bool isLong(std::string_view text);
bool isDouble(std::string_view text);

/// 0xRRGGBB from the first six characters, of which any but a hexadecimal digit counts as 0. A shorter text gives 0.
uint32_t parseHex(std::string_view text);
/// True for the empty text too.
bool isHex(std::string_view text);

double coerceToNumber(const BlockValue& value);
/// The boolean or number that prints as exactly this text; any other value unchanged.
BlockValue valueToNative(const BlockValue& value);

/// Maps 0..1 to 0..100, truncating.
int floatToPartialByteRange(float fraction);
/// The largest power of two not above `n`; 0 for 0.
uint64_t prevPOT(uint64_t n);

constexpr int positiveIntCeil(int dividend, int divisor) {
    return dividend / divisor + (dividend % divisor != 0);
}

}
