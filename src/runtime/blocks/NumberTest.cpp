/*
 * Compiles a condition into a postfix row of operations and runs that row over many scripts at
 * once. The expression tree is walked by _append, which writes operands before their operator and
 * refuses a part that does not fit, so that no row is made. Then test replays the row on a stack
 * whose entries are columns, one number a script, until one column is left and becomes the truths.
 * The row points into the Expr tree it was made from, so the tree must outlive it.
 */
#include "runtime/blocks/NumberTest.h"

#include <array>
#include <limits>

#include "runtime/blocks/FunctionBlocks.h"
#include "runtime/blocks/MotionBlocks.h"
#include "runtime/blocks/OperatorBlocks.h"
#include "runtime/blocks/VariableBlocks.h"

namespace runtime {

namespace {

/// Deeper conditions keep their tree; the row's numbers then fit in a small array.
constexpr int kMaxDepth = 16;

/// A value that the operators read as a number: as `getDouble` gives it, `getInteger` truncates it and `getBoolean`
/// tests it against 0.
bool isScalar(const BlockValue& value) {
    return value.isNumber() || value.isBoolean() || value.isNil();
}

// A text or list literal gives null here, which makes _append refuse the whole condition.
const BlockValue* constantOf(const Expr& expr) {
    return expr.eval == Expr::literal && isScalar(expr.constant) ? &expr.constant : nullptr;
}

}

std::unique_ptr<NumberTest> NumberTest::of(const Expr& condition) {
    auto test = std::make_unique<NumberTest>();
    // A refusal can leave a partial row behind; it is dropped together with the test.
    if (!test->_append(condition, 0)) return nullptr;
    return test;
}

bool NumberTest::_append(const Expr& expr, int depth) {
    // Also bounds the stack: a leaf at depth d finds at most d columns below it, so depth 16 needs
    // no more than 17.
    if (depth > kMaxDepth) return false;
    if (expr.eval == Expr::literal) {
        const BlockValue* constant = constantOf(expr);
        if (constant) m_vOperations.push_back({Op::Constant, Operand::Stack, constant->getDouble()});
        return constant != nullptr;
    }
    // A missing socket reads as nil.
    if (!expr.label || expr.reporter == valueVar || expr.reporter == valueParam || expr.reporter == valueScriptVar) {
        m_vOperations.push_back({Op::Read, Operand::Stack, 0, &expr});
        return true;
    }
    if (expr.reporter == valueMotionXPosition || expr.reporter == valueMotionYPosition) {
        m_vOperations.push_back({expr.reporter == valueMotionXPosition ? Op::XPosition : Op::YPosition});
        return true;
    }

    // The operators whose steps read nothing but their sockets, all of them.
    struct Kind {
        // Serves as the operator's identity: it is compared with the expression's reporter and not
        // called.
        ReporterStep* step;
        size_t sockets;
        Op op;
    };
    static constexpr std::array kOperators{
        Kind{valueOpAdd, 2, Op::Add},           Kind{valueOpSubtract, 2, Op::Subtract},
        Kind{valueOpMultiply, 2, Op::Multiply}, Kind{valueOpDivide, 2, Op::Divide},
        Kind{valueOpMod, 2, Op::Remainder},     Kind{valueOpLess, 2, Op::Less},
        Kind{valueOpEqual, 2, Op::Equal},       Kind{valueOpGreater, 2, Op::Greater},
        Kind{valueOpAnd, 2, Op::And},           Kind{valueOpOr, 2, Op::Or},
        Kind{valueOpNot, 1, Op::Not},
    };
    const auto kind = std::ranges::find_if(kOperators, [&](const Kind& each) {
        // The count must match too, since the code below takes children[0] and children[1]
        // unchecked.
        return each.step == expr.reporter && each.sockets == expr.children.size();
    });
    if (kind == kOperators.end()) return false;
    if (kind->sockets == 1) {
        if (!_append(expr.children[0], depth + 1)) return false;
        m_vOperations.push_back({kind->op});
        return true;
    }

    // A constant operand is taken from the operation itself.
    const Expr& left = expr.children[0];
    const Expr& right = expr.children[1];
    // "x position > 100" becomes XPosition, then Greater with 100 on the right, and needs no
    // second column. With two constants, the left one is appended as an operation of its own.
    if (const BlockValue* constant = constantOf(right)) {
        if (!_append(left, depth + 1)) return false;
        m_vOperations.push_back({kind->op, Operand::RightConstant, constant->getDouble()});
    } else if (const BlockValue* first = constantOf(left)) {
        if (!_append(right, depth + 1)) return false;
        // The side is recorded because order matters: 10 - x must not turn into x - 10.
        m_vOperations.push_back({kind->op, Operand::LeftConstant, first->getDouble()});
    } else {
        if (!_append(left, depth + 1) || !_append(right, depth + 1)) return false;
        m_vOperations.push_back({kind->op});
    }
    return true;
}

namespace {

bool truth(double number) {
    return number != 0;
}

}

void NumberTest::test(std::span<Script* const> scripts, std::span<int8_t> truths) const {
    // Scripts past the limit are ignored and their truths stay untouched. `truths` needs at least
    // this many places.
    const size_t count = std::min(scripts.size(), kMaxScripts);
    // The stack of values, a column for each: one row a script.
    std::array<std::array<double, kMaxScripts>, kMaxDepth + 2> columns;
    size_t top = 0;
    const auto column = [&](size_t index) { return std::span<double>(columns[index].data(), count); };
    // 0 means undecided until the end; before that, only a value that cannot be taken changes it.
    std::ranges::fill(truths.first(count), int8_t{0});

    for (const Operation& operation : m_vOperations) {
        switch (operation.op) {
            case Op::Constant: std::ranges::fill(column(top++), operation.constant); continue;
            case Op::Read: {
                const std::span<double> values = column(top++);
                for (size_t i = 0; i < count; ++i) {
                    const BlockValue read = (*operation.read)(*scripts[i]);
                    values[i] = read.getDouble();
                    // The mark outlasts the rest of the row, which still computes on with the
                    // number stored for this script.
                    if (!isScalar(read)) truths[i] = -1;
                }
                continue;
            }
            case Op::XPosition: xPositionsOf(scripts.first(count), column(top++)); continue;
            case Op::YPosition: yPositionsOf(scripts.first(count), column(top++)); continue;
            case Op::Not:
                // NaN differs from 0 and so counts as true; its negation is 0.
                for (double& value : column(top - 1)) value = !truth(value);
                continue;
            default: break;
        }

        // Where both are computed, the first lies below and takes the result.
        const bool onStack = operation.operand == Operand::Stack;
        // A constant takes no column, so the one on top is overwritten in place; otherwise two
        // columns become one.
        const std::span<double> into = column(onStack ? top - 2 : top - 1);
        const std::span<const double> other = onStack ? column(top - 1) : std::span<double>();
        if (onStack) --top;
        // `into[i] = compute(into[i], other[i])` where both are computed, or with the constant on its side.
        const auto each = [&, operand = operation.operand, constant = operation.constant](const auto& compute) {
            switch (operand) {
                case Operand::Stack:
                    for (size_t i = 0; i < count; ++i) into[i] = compute(into[i], other[i]);
                    return;
                case Operand::RightConstant:
                    for (double& value : into) value = compute(value, constant);
                    return;
                case Operand::LeftConstant:
                    for (double& value : into) value = compute(constant, value);
                    return;
            }
        };
        // As the operator blocks compute for values that are not texts (`sumOf`, `differenceOf`, `productOf`,
        // `quotientOf`, `integerRemainder`, `compareValues`, `bothOf`, `eitherOf`), without a value for each clone.
        switch (operation.op) {
            case Op::Add: each([](double a, double b) { return a + b; }); break;
            case Op::Subtract: each([](double a, double b) { return a - b; }); break;
            case Op::Multiply: each([](double a, double b) { return a * b; }); break;
            // Dividing by 0 gives infinity or NaN, and either counts as true.
            case Op::Divide: each([](double a, double b) { return a / b; }); break;
            case Op::Remainder:
                each([](double a, double b) {
                    // Works on ints. A divisor of 0 gives NaN, and -1 is answered directly because
                    // the smallest int % -1 overflows. The sign follows the dividend: -7 by 3
                    // gives -1.
                    const int by = saturatedInt(b);
                    if (by == 0) return std::numeric_limits<double>::quiet_NaN();
                    return by == -1 ? 0.0 : static_cast<double>(saturatedInt(a) % by);
                });
                break;
            case Op::Less: each([](double a, double b) { return a < b ? 1.0 : 0.0; }); break;
            case Op::Equal: each([](double a, double b) { return a == b ? 1.0 : 0.0; }); break;
            case Op::Greater: each([](double a, double b) { return a > b ? 1.0 : 0.0; }); break;
            // Both sides are already computed, so nothing is skipped when the first one decides.
            case Op::And: each([](double a, double b) { return truth(a) && truth(b) ? 1.0 : 0.0; }); break;
            case Op::Or: each([](double a, double b) { return truth(a) || truth(b) ? 1.0 : 0.0; }); break;
            default: break;
        }
    }
    // Every operator leaves one column in place of its operands, so a complete row ends with the
    // answer at the bottom.
    const std::span<const double> results = column(0);
    for (size_t i = 0; i < count; ++i) {
        // Scripts marked -1 keep the mark, whatever number came out.
        if (truths[i] == 0) truths[i] = truth(results[i]) ? 1 : 0;
    }
}

}
