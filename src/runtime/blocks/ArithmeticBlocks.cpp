// The operators of arithmetic, comparison and logic. All of them evaluate every socket, from left to right.

#include "engine/core/Random.h"
#include "runtime/blocks/OperatorBlocks.h"
#include "runtime/blocks/OperatorSupport.h"
#include "runtime/scheduler/Args.h"

namespace runtime {

// Adds when neither native form is text, and joins otherwise. The choice rests on what toNative
// returns, not on the form the operands arrive in. One remaining text is enough to join, so 3 and
// the text "a" are never added.
[[gnu::noinline]] BlockValue addOrJoin(const BlockValue& left, const BlockValue& right) {
    const BlockValue a = left.toNative();
    const BlockValue b = right.toNative();
    if (!a.isText() && !b.isText()) return BlockValue::computed(a.getDouble() + b.getDouble());

    // Named locals keep the text forms alive while joined reads the views taken from them.
    const TextForm first(a);
    const TextForm second(b);
    return BlockValue::joined({first.view(), second.view()});
}

// Two texts compare character by character, so the text "10" comes before the text "9". As soon as
// one side is not text, both are read as numbers. The ordering is partial because a NaN is neither
// less than, equal to nor greater than anything.
std::partial_ordering compareValues(const BlockValue& left, const BlockValue& right) {
    if (left.isText() && right.isText()) return left.textView() <=> right.textView();
    return left.getDouble() <=> right.getDouble();
}

namespace {

/// Reads two sockets as they are, in order.
BlockValue ofValues(const Args& args, BlockValue (*op)(const BlockValue&, const BlockValue&)) {
    // Separate statements fix the order of evaluation; as arguments of one call to op, the sockets
    // could be read in either order.
    const BlockValue a = args.value(0);
    const BlockValue b = args.value(1);
    return op(a, b);
}

}

BlockValue valueOpAdd(Script&, const Args& args) {
    return ofValues(args, sumOf);
}

BlockValue valueOpSubtract(Script&, const Args& args) {
    const auto [a, b] = args.numbers<2>();
    return differenceOf(a, b);
}

BlockValue valueOpMultiply(Script&, const Args& args) {
    const auto [a, b] = args.numbers<2>();
    return productOf(a, b);
}

BlockValue valueOpDivide(Script&, const Args& args) {
    const auto [a, b] = args.numbers<2>();
    return quotientOf(a, b);
}

BlockValue valueOpMod(Script&, const Args& args) {
    return ofValues(args, integerRemainder);
}

BlockValue valueOpRound(Script&, const Args& args) {
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return BlockValue::computed(std::round(args.number(0)));
}

BlockValue valueOpRandom(Script&, const Args& args) {
    auto [low, high] = args.numbers<2>();
    // The bounds may come in either order.
    if (low > high) std::swap(low, high);
    const double draw = engine::Random::next();
    // One fractional bound is enough to make the result fractional: 0.5 to 2 with half of kMax
    // drawn gives 0.5 + 1.5 * 0.5 = 1.25.
    if (low != std::floor(low) || high != std::floor(high)) {
        return BlockValue::computed(low + (high - low) * draw / engine::Random::kMax);
    }
    // The + 1 gives the upper bound a share equal to the others. From 1 to 6, half of kMax gives
    // floor(1 + 6 * 0.5) = 4. A draw of kMax itself would give 7, which min brings back to 6.
    return saturatedInt(std::min(std::floor(low + (high - low + 1) * draw / engine::Random::kMax), high));
}

BlockValue valueOpLess(Script&, const Args& args) {
    return ofValues(args, isLess);
}

BlockValue valueOpEqual(Script&, const Args& args) {
    return ofValues(args, isEqual);
}

BlockValue valueOpGreater(Script&, const Args& args) {
    return ofValues(args, isGreater);
}

BlockValue valueOpAnd(Script&, const Args& args) {
    // Reading both into locals keeps a reporter in the second socket running even when the first
    // is false; && on the two calls would skip it.
    const bool a = args.boolean(0);
    const bool b = args.boolean(1);
    return bothOf(a, b);
}

BlockValue valueOpOr(Script&, const Args& args) {
    const bool a = args.boolean(0);
    const bool b = args.boolean(1);
    return eitherOf(a, b);
}

BlockValue valueOpNot(Script&, const Args& args) {
    return !args.boolean(0);
}

}
