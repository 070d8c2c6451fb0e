// The math functions and constants, chosen by name from a menu, and the block whose operator is chosen from one.
// Any other name gives 0, or nil for an operator.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "runtime/blocks/OperatorBlocks.h"
#include "runtime/blocks/OperatorSupport.h"
#include "runtime/blocks/StepSupport.h"

namespace runtime {

namespace {

constexpr double kPi = 3.141592653589793;

// 180 degrees give pi; the menu's plain trigonometric names work in degrees, and those ending in
// "rad" skip this conversion.
double toRadians(double degrees) {
    return degrees * kPi / 180;
}

double toDegrees(double radians) {
    return radians * 180 / kPi;
}

// A NaN fails both comparisons and gives 0, as zero itself does.
double sign(double x) {
    return x < 0 ? -1 : x > 0 ? 1 : 0;
}

// The functions are lambdas without captures, which turn into plain function pointers, so the
// whole table can be constexpr.
struct MathFunction {
    std::string_view name;
    double (*apply)(double);
    bool isWhole;  // reported as an integer
};

// The names must match the menu's text exactly. "round" takes halves away from zero, so -2.5 gives
// -3, and its result stays a double. For the same -2.5, "floor" gives -3, while "ceiling" and
// "int" give -2, all three as integers. "ln" is the natural logarithm and "log" the one to base
// 10. Input outside a function's domain, such as the square root of -1, yields a NaN that is
// handed to `BlockValue::computed`.
constexpr MathFunction kMathFunctions[] = {
    {"abs", [](double x) { return std::fabs(x); }, false},
    {"round", [](double x) { return std::round(x); }, false},
    {"ceiling", [](double x) { return std::ceil(x); }, true},
    {"floor", [](double x) { return std::floor(x); }, true},
    {"int", [](double x) { return std::trunc(x); }, true},
    {"ln", [](double x) { return std::log(x); }, false},
    {"log", [](double x) { return std::log10(x); }, false},
    {"e^", [](double x) { return std::exp(x); }, false},
    {"10^", [](double x) { return std::pow(10.0, x); }, false},
    {"sign", sign, false},
    {"sqrt", [](double x) { return std::sqrt(x); }, false},
    {"sin", [](double x) { return std::sin(toRadians(x)); }, false},
    {"cos", [](double x) { return std::cos(toRadians(x)); }, false},
    {"tan", [](double x) { return std::tan(toRadians(x)); }, false},
    {"sinrad", [](double x) { return std::sin(x); }, false},
    {"cosrad", [](double x) { return std::cos(x); }, false},
    {"tanrad", [](double x) { return std::tan(x); }, false},
    {"asin", [](double x) { return toDegrees(std::asin(x)); }, false},
    {"acos", [](double x) { return toDegrees(std::acos(x)); }, false},
    {"atan", [](double x) { return toDegrees(std::atan(x)); }, false},
    {"asinrad", [](double x) { return std::asin(x); }, false},
    {"acosrad", [](double x) { return std::acos(x); }, false},
    {"atanrad", [](double x) { return std::atan(x); }, false},
};

struct MathFunction2 {
    std::string_view name;
    double (*apply)(double, double);
};

// The order of the operands matters for "atan2", whose first one is the y coordinate: 1 and 0 give
// 90 degrees. "pow" raises the first to the second.
constexpr MathFunction2 kMathFunctions2[] = {
    {"atan2", [](double a, double b) { return toDegrees(std::atan2(a, b)); }},
    {"atan2rad", [](double a, double b) { return std::atan2(a, b); }},
    {"max", [](double a, double b) { return std::fmax(a, b); }},  // a NaN gives way to the other
    {"min", [](double a, double b) { return std::fmin(a, b); }},
    {"pow", [](double a, double b) { return std::pow(a, b); }},
};

struct Constant {
    std::string_view name;
    double value;
};

// "log2e" and "log10e" are the logarithms of e to base 2 and 10. The root of one half is written
// out because `std::numbers` has no constant for it.
constexpr Constant kConstants[] = {
    {"pi", std::numbers::pi},        {"e", std::numbers::e},         {"ln2", std::numbers::ln2},
    {"ln10", std::numbers::ln10},    {"log2e", std::numbers::log2e}, {"log10e", std::numbers::log10e},
    {"sqrt1/2", 0.7071067811865476}, {"sqrt2", std::numbers::sqrt2},
};

/// Shifts and bit operations work on 32 bits, and shift by the count modulo 32, as the processor does.
uint32_t bitsOf(const BlockValue& value) {
    // Unsigned, so that a left shift drops its high bits without overflowing: -1 becomes
    // 0xFFFFFFFF.
    return static_cast<uint32_t>(value.getInteger());
}

// The inverse of `bitsOf`: 0xFFFFFFFF becomes -1 again.
int fromBits(uint32_t bits) {
    return static_cast<int>(bits);
}

// Keeps the count within 0 to 31, since C++ leaves a shift of a 32-bit value by 32 or more, or by
// a negative count, undefined. A count of 33 shifts by 1, and -1 shifts by 31.
int shiftCount(const BlockValue& count) {
    return count.getInteger() & 31;
}

int shiftRight(const BlockValue& left, const BlockValue& right) {
    return left.getInteger() >> shiftCount(right);  // keeps the sign
}

// `apply` gets operands that are already evaluated, so "&&" and "||" can't skip the socket on
// their right.
struct Operator {
    std::string_view name;
    BlockValue (*apply)(const BlockValue&, const BlockValue&);
};

using Value = const BlockValue&;

// Several operators have two spellings that must stay alike, such as "%" and "mod", "=" and "==",
// or "^" and "xor". All comparisons rest on `compareValues`, and "!=" is the exact opposite of
// "=". "/" doesn't test for a zero divisor: the floating-point result, infinite or NaN, goes to
// `BlockValue::computed`. For ">>>", -16 by 4 gives 2147483647: the shift yields -1, and the mask
// then clears its sign bit.
constexpr Operator kOperators[] = {
    {"+", [](Value a, Value b) { return addOrJoin(a, b); }},
    {"-", [](Value a, Value b) { return BlockValue::computed(a.getDouble() - b.getDouble()); }},
    {"*", [](Value a, Value b) { return BlockValue::computed(a.getDouble() * b.getDouble()); }},
    {"/", [](Value a, Value b) { return BlockValue::computed(a.getDouble() / b.getDouble()); }},
    {"%", [](Value a, Value b) { return integerRemainder(a, b); }},
    {"mod", [](Value a, Value b) { return integerRemainder(a, b); }},
    {"=", [](Value a, Value b) { return BlockValue(std::is_eq(compareValues(a, b))); }},
    {"==", [](Value a, Value b) { return BlockValue(std::is_eq(compareValues(a, b))); }},
    {"!=", [](Value a, Value b) { return BlockValue(!std::is_eq(compareValues(a, b))); }},
    {"<", [](Value a, Value b) { return BlockValue(std::is_lt(compareValues(a, b))); }},
    {"<=", [](Value a, Value b) { return BlockValue(std::is_lteq(compareValues(a, b))); }},
    {">", [](Value a, Value b) { return BlockValue(std::is_gt(compareValues(a, b))); }},
    {">=", [](Value a, Value b) { return BlockValue(std::is_gteq(compareValues(a, b))); }},
    {"&", [](Value a, Value b) { return BlockValue(fromBits(bitsOf(a) & bitsOf(b))); }},
    {"|", [](Value a, Value b) { return BlockValue(fromBits(bitsOf(a) | bitsOf(b))); }},
    {"^", [](Value a, Value b) { return BlockValue(fromBits(bitsOf(a) ^ bitsOf(b))); }},
    {"xor", [](Value a, Value b) { return BlockValue(fromBits(bitsOf(a) ^ bitsOf(b))); }},
    {"&&", [](Value a, Value b) { return BlockValue(a.getBoolean() && b.getBoolean()); }},
    {"and", [](Value a, Value b) { return BlockValue(a.getBoolean() && b.getBoolean()); }},
    {"||", [](Value a, Value b) { return BlockValue(a.getBoolean() || b.getBoolean()); }},
    {"or", [](Value a, Value b) { return BlockValue(a.getBoolean() || b.getBoolean()); }},
    {"<<", [](Value a, Value b) { return BlockValue(fromBits(bitsOf(a) << shiftCount(b))); }},
    {">>", [](Value a, Value b) { return BlockValue(shiftRight(a, b)); }},
    {">>>", [](Value a, Value b) { return BlockValue(shiftRight(a, b) & 0x7FFFFFFF); }},  // only the sign bit goes
};

// Searches the table in order, so the first of two equal names would win. The pointer leads into
// the table itself and stays valid; null means that the name is unknown.
template <class Entry, size_t Count>
const Entry* find(const Entry (&table)[Count], std::string_view name) {
    const auto found = std::ranges::find(table, name, &Entry::name);
    return found == std::end(table) ? nullptr : found;
}

}

BlockValue valueOpMath(Script&, const Args& args) {
    // The text is a temporary that ends with this statement, which does no harm because the entry
    // found doesn't refer to it.
    const MathFunction* function = find(kMathFunctions, args.text(0));
    // Read before the name is checked, so a block in this socket runs even when the function is
    // unknown.
    const double x = args.number(1);
    if (!function) return 0.0;
    const double result = function->apply(x);
    // Whole results become integers, held to the int range: "floor" of 2.5 is the integer 2, and
    // 1e20 gives the largest int.
    return function->isWhole ? BlockValue(saturatedInt(result)) : BlockValue::computed(result);
}

BlockValue valueOpMath2(Script&, const Args& args) {
    const MathFunction2* function = find(kMathFunctions2, args.text(0));
    // The operands start at socket 1, after the name, and are read even if the name is unknown.
    const auto [a, b] = args.numbers<2>(1);
    return function ? BlockValue::computed(function->apply(a, b)) : 0.0;
}

BlockValue valueOpConstants(Script&, const Args& args) {
    const Constant* constant = find(kConstants, args.text(0));
    return constant ? constant->value : 0.0;
}

BlockValue valueOpBinary(Script&, const Args& args) {
    // The operator sits in the middle socket but is read first, then the left operand, then the
    // right. Blocks with side effects in these sockets depend on that order.
    const Operator* operation = find(kOperators, args.text(1));
    const BlockValue left = args.value(0);
    const BlockValue right = args.value(2);
    return operation ? operation->apply(left, right) : BlockValue();
}

BlockValue valueOpBitNot(Script&, const Args& args) {
    // Flips all 32 bits, so 0 gives -1 and 5 gives -6.
    return fromBits(~bitsOf(args.value(0)));
}

// The expression editor that would fill this block is not part of the app, so it has nothing to compute. Blocks that
// read it still need a value, and nil is the one that changes least.
BlockValue valueOpExpression(Script&, const Args&) {
    return {};
}

}
