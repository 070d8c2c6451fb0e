#pragma once

// A condition that computes only with numbers, as one flat row of operations on doubles rather than a tree of values.
//
// Every clone of an actor polls the condition of its "when ... occurs" hat at every frame, and all of them share its
// code. The tree makes and drops a value at each operator and calls each reporter through its sockets, clone after
// clone; the row reads the places of many actors and their variables straight into columns of numbers, then computes
// each operation for all of them at once, as the operator blocks compute. It reads and changes nothing else, so that
// it can run where no step may, and a value that it cannot take (a text, a list) leaves the answer to the tree, which
// then reads the same values again.

#include <memory>
#include <span>
#include <vector>

#include "runtime/scheduler/Code.h"

namespace runtime {

class NumberTest {
public:
    /// The row for a compiled condition, or null when some part of it is no reporter that the row has.
    static std::unique_ptr<NumberTest> of(const Expr& condition);

    /// The most scripts that one call of `test` takes.
    static constexpr size_t kMaxScripts = 64;
    /// What the condition gives for each script's actor, column by column: 1 where it holds, 0 where it does not, -1
    /// where a value read was neither a number, a boolean nor nil.
    void test(std::span<Script* const> scripts, std::span<int8_t> truths) const;

private:
    enum class Op : uint8_t {
        Constant,
        Read,       ///< A variable or a parameter, through its compiled form.
        XPosition,  ///< The actor's place, as "x position" and "y position" give it.
        YPosition,
        Add,
        Subtract,
        Multiply,
        Divide,
        Remainder,
        Less,
        Equal,
        Greater,
        And,
        Or,
        Not,
    };
    /// Where the operands of a binary operation come from.
    enum class Operand : uint8_t {
        Stack,          ///< Both are computed: the first lies below the second.
        RightConstant,  ///< `constant` is the second.
        LeftConstant,   ///< `constant` is the first.
    };
    struct Operation {
        Op op;
        Operand operand = Operand::Stack;
        double constant = 0;
        const Expr* read = nullptr;
    };

    /// Appends `expr` after its operands, which come first, in order. False when it cannot.
    bool _append(const Expr& expr, int depth);

    std::vector<Operation> m_vOperations;
};

}
