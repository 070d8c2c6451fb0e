#pragma once

// What the operator blocks and the operator menu of the binary block share, so that "+" or "<" gives the same in both.

#include <compare>
#include <limits>
#include <optional>
#include <string_view>

#include "util/BlockValue.h"

namespace runtime {

/// The sum of two numbers, or the two joined when either reads as text once texts that print as numbers are numbers.
BlockValue addOrJoin(const BlockValue& left, const BlockValue& right);
/// Two texts compare byte by byte, anything else as numbers (unordered when either is NaN).
std::partial_ordering compareValues(const BlockValue& left, const BlockValue& right);
/// The text forms one after the other, as join gives two pieces.
BlockValue joinOf(const BlockValue& a, const BlockValue& b);
/// The character at a 1-based position of a value's text form; empty beyond its ends.
BlockValue letterOf(int position, const BlockValue& value);
/// The same without making a value, where `value` is a text of ASCII characters alone: a view of its own character, or
/// an empty one. Nothing for another value.
std::optional<std::string_view> asciiLetterIn(int position, const BlockValue& value);
/// The number of characters of a value's text form; 0 for a text that is not valid UTF-8.
double textLengthOf(const BlockValue& value);

// What the operator blocks compute once their sockets are read, for their steps and for compiled sockets alike. A
// condition of numbers alone computes the same on doubles (`NumberTest`), and its test compares the two.

inline BlockValue sumOf(const BlockValue& a, const BlockValue& b) {
    return a.isText() || b.isText() ? addOrJoin(a, b) : BlockValue::computed(a.getDouble() + b.getDouble());
}
inline BlockValue differenceOf(double a, double b) {
    return BlockValue::computed(a - b);
}
inline BlockValue productOf(double a, double b) {
    return BlockValue::computed(a * b);
}
inline BlockValue quotientOf(double a, double b) {
    return BlockValue::computed(a / b);
}
/// The remainder of the truncated integers, with the sign of the dividend; NaN for a divisor of 0.
inline BlockValue integerRemainder(const BlockValue& dividend, const BlockValue& divisor) {
    const int by = divisor.getInteger();
    if (by == 0) return std::numeric_limits<double>::quiet_NaN();
    return by == -1 ? 0 : dividend.getInteger() % by;  // the lowest int divided by -1 would overflow
}
inline BlockValue isLess(const BlockValue& a, const BlockValue& b) {
    return std::is_lt(compareValues(a, b));
}
inline BlockValue isEqual(const BlockValue& a, const BlockValue& b) {
    return std::is_eq(compareValues(a, b));
}
inline BlockValue isGreater(const BlockValue& a, const BlockValue& b) {
    return std::is_gt(compareValues(a, b));
}
inline BlockValue bothOf(bool a, bool b) {
    return a && b;
}
inline BlockValue eitherOf(bool a, bool b) {
    return a || b;
}

}
