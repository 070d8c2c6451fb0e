#pragma once

// What the operator blocks and the operator menu of the binary block share, so that "+" or "<" gives the same in both.

#include <compare>

#include "util/BlockValue.h"

namespace runtime {

/// The sum of two numbers, or the two joined when either reads as text once texts that print as numbers are numbers.
BlockValue addOrJoin(const BlockValue& left, const BlockValue& right);
/// Two texts compare byte by byte, anything else as numbers (unordered when either is NaN).
std::partial_ordering compareValues(const BlockValue& left, const BlockValue& right);
/// The remainder of the truncated integers, with the sign of the dividend; NaN for a divisor of 0.
BlockValue integerRemainder(const BlockValue& dividend, const BlockValue& divisor);

}
