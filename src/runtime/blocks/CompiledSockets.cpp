/*
 * Compiles the sockets of blocks into trees of Expr nodes, each holding the function that
 * evaluates it, and picks direct forms for some commands on variables and lists. Children are
 * compiled before their parent, so the parent can see which are constant and either fold itself or
 * choose a form that reads constants in place. Tables pair the step function of a block with its
 * replacement. A replacement has to give the result of that step, since scripts may run through
 * either. The compiler has no state of its own and is shared through one accessor.
 */
#include "runtime/blocks/CompiledSockets.h"

#include <algorithm>
#include <optional>

#include "runtime/blocks/FlowBlocks.h"
#include "runtime/blocks/ListBlocks.h"
#include "runtime/blocks/NumberTest.h"
#include "runtime/blocks/OperatorBlocks.h"
#include "runtime/blocks/OperatorSupport.h"
#include "runtime/blocks/Scopes.h"
#include "runtime/blocks/VariableBlocks.h"

namespace runtime {

namespace {

// Each reads its sockets in the order and the form that the kind's step does, and computes what it computes.

BlockValue nothing(const Expr&, Script&) {
    return {};
}

// This address is also the mark of a constant: compile and command compare eval with it before
// they rely on the constant field.
constexpr Expr::Eval constant = Expr::literal;

/// `nop` stands for reporters too: it holds its script until the next turn and reads as true.
BlockValue holdOn(const Expr&, Script& script) {
    script.setYield(true);
    return true;
}

// The general form, for a reporter with no replacement in the tables: it calls the step itself,
// through Args built over the compiled children.
BlockValue callReporter(const Expr& self, Script& script) {
    return self.reporter(script, Args(script, *self.label, self.label, self.children));
}

// Needs self.found, which compile creates in the same branch that chooses this function.
BlockValue variable(const Expr& self, Script& script) {
    return readVariable(script, self.name, *self.found);
}

BlockValue parameter(const Expr& self, Script& script) {
    return readParameter(script, self.name);
}

BlockValue scriptVariable(const Expr& self, Script& script) {
    return script.getScriptVars().get(self.name);
}

/// Evaluates a socket; for a constant one, and for folding, without a script, its value as it is, with no copy.
struct Evaluated {
    // Dereferences the script, so a form that uses Evaluated can never be folded, where the script
    // is null.
    static BlockValue of(const Expr& socket, Script* script) { return socket(*script); }
};
struct Constant {
    // Ignores the script, which is what lets folding pass null. The reference points into the
    // Expr, so nothing is copied at run time.
    static const BlockValue& of(const Expr& socket, Script*) { return socket.constant; }
};

// Passes both values to Op unconverted, for operators that look at the type themselves, such as
// adding or joining.
template <BlockValue (*Op)(const BlockValue&, const BlockValue&)>
struct OfValues {
    template <class A, class B>
    static BlockValue form(const Expr& self, Script* script) {
        // A reference fits both readers: it binds to the stored constant in place, or extends the
        // life of the temporary that Evaluated returns to the end of the function.
        const BlockValue& a = A::of(self.children[0], script);
        const BlockValue& b = B::of(self.children[1], script);
        return Op(a, b);
    }
};

// Converts each operand to a number as soon as it is read, so the first conversion comes before
// the second socket is evaluated.
template <BlockValue (*Op)(double, double)>
struct OfNumbers {
    template <class A, class B>
    static BlockValue form(const Expr& self, Script* script) {
        const double a = A::of(self.children[0], script).getDouble();
        const double b = B::of(self.children[1], script).getDouble();
        return Op(a, b);
    }
};

template <BlockValue (*Op)(bool, bool)>
struct OfTruths {
    template <class A, class B>
    static BlockValue form(const Expr& self, Script* script) {
        // Both sockets are evaluated before Op combines them, so a false first operand of an "and"
        // does not skip the second, just as in valueOpAnd.
        const bool a = A::of(self.children[0], script).getBoolean();
        const bool b = B::of(self.children[1], script).getBoolean();
        return Op(a, b);
    }
};

template <class Read>
BlockValue ofTruth(const Expr& self, Script* script) {
    return !Read::of(self.children[0], script).getBoolean();
}

using Fold = BlockValue (*)(const Expr& self);

// Adapts a form, which takes a script pointer, to the signature of Expr::Eval. The form is a
// template argument, so each combination becomes a function of its own with an address for the
// tables.
template <BlockValue (*Form)(const Expr&, Script*)>
BlockValue evaluated(const Expr& self, Script& script) {
    return Form(self, &script);
}

// Runs a form without a script, while compiling. Only forms built entirely on Constant may be
// passed, because Evaluated would dereference the null pointer.
template <BlockValue (*Form)(const Expr&, Script*)>
BlockValue folded(const Expr& self) {
    return Form(self, nullptr);
}

/// A kind whose step reads nothing but its sockets, with what evaluates it in their place: in general, when its
/// first socket is a constant, when its second is, and `fold` from constant sockets.
struct Pure {
    // Also the key: compile looks a reporter up by this address.
    ReporterStep* step;
    // A block with a different number of sockets keeps its general form, so the forms can index
    // children without a check.
    int sockets;
    Expr::Eval eval;
    Expr::Eval firstConstant;
    Expr::Eval secondConstant;
    Fold fold;
};

// Builds the four variants of a two-socket operator from one Op. The order in the braces has to
// follow the fields of Pure: the three evaluators share a type, so a swap would compile and read
// the wrong socket as a constant.
template <class Op>
constexpr Pure binary(ReporterStep* step) {
    return {step,
            2,
            evaluated<Op::template form<Evaluated, Evaluated>>,
            evaluated<Op::template form<Constant, Evaluated>>,
            evaluated<Op::template form<Evaluated, Constant>>,
            folded<Op::template form<Constant, Constant>>};
}

// Only reporters whose result depends on nothing but their sockets belong here. Random numbers
// must stay out, since folding two constant bounds would freeze a single draw. The "not" entry
// needs no partly constant forms: with one socket, a constant there means the whole block folds.
constexpr Pure kPure[] = {
    binary<OfValues<sumOf>>(valueOpAdd),
    binary<OfNumbers<differenceOf>>(valueOpSubtract),
    binary<OfNumbers<productOf>>(valueOpMultiply),
    binary<OfNumbers<quotientOf>>(valueOpDivide),
    binary<OfValues<integerRemainder>>(valueOpMod),
    binary<OfValues<isLess>>(valueOpLess),
    binary<OfValues<isEqual>>(valueOpEqual),
    binary<OfValues<isGreater>>(valueOpGreater),
    binary<OfTruths<bothOf>>(valueOpAnd),
    binary<OfTruths<eitherOf>>(valueOpOr),
    {valueOpNot, 1, evaluated<ofTruth<Evaluated>>, nullptr, nullptr, folded<ofTruth<Constant>>},
};

/// Reporters that read a name of their own.
struct Named {
    ReporterStep* step;
    Expr::Eval eval;
};

constexpr Named kNamed[] = {
    {valueVar, variable},
    {valueParam, parameter},
    {valueScriptVar, scriptVariable},
    {valueControlCall, callOwnFunction},
};

/// The name that socket `index` of a row stands for, as `variableName` and `variableOrListName` find it, when finding
/// it needs no evaluation.
std::optional<Name> nameIn(const Label& row, std::span<const Expr> sockets, size_t index, bool orList) {
    // Covers an index past the end, so callers can ask without checking the row first.
    if (index >= sockets.size()) return std::nullopt;
    const Label* label = sockets[index].label;
    const auto at = static_cast<int>(index);
    // A socket compiled without a label may still have a literal in the row, and that literal is
    // then the name.
    if (!label) return row.isLiteralAt(at) ? std::optional<Name>(row.getLiteralAt(at).getString()) : std::nullopt;
    if (label->isLiteral()) return label->getValueAsName();
    ReporterStep* const reporter = label->getScriptFunc().reporter();
    // A variable reporter dropped into a name socket stands for the variable's own name, not for
    // its value. List reporters count only when orList is set.
    if ((orList && reporter == valueList) || reporter == valueVar || reporter == valueParam ||
        reporter == valueScriptVar) {
        return label->getNameKey();
    }
    // Any other reporter would have to run to yield a name, so the caller keeps the general form.
    return std::nullopt;
}

Step setNamed(const Code& code, Script& script, Block&) {
    // Index 1 exists because command refuses rows with fewer than two sockets. The value is
    // evaluated in full before the assignment, so a new value that reads the same variable sees
    // the old one.
    const BlockValue value = code.sockets()[1](script);
    assignVariable(script, code.commandName(), value, code.commandFound());
    return Step::Done;
}

Step changeNamed(const Code& code, Script& script, Block&) {
    const double amount = code.sockets()[1](script).getDouble();
    changeVariable(script, code.commandName(), amount, code.commandFound());
    return Step::Done;
}

/// The same by a constant, read in place.
Step changeNamedByConstant(const Code& code, Script& script, Block&) {
    // No socket is evaluated here, so this form may be chosen only when socket 1 is constant.
    changeVariable(script, code.commandName(), code.sockets()[1].constant.getDouble(), code.commandFound());
    return Step::Done;
}

/// Commands of a variable or a list whose name needs no evaluation, with the socket of the name, counted from the
/// end when negative, and what runs them.
struct OnNamed {
    CommandStep* step;
    bool orList;
    int socket;
    Code::Command command;
};

// For blockListAdd the name is in the last socket: with two sockets, -1 means 2 - 1 = 1.
// blockVarChangeBy does not accept a list reporter as its name. blockListInsert has no direct
// form, although loops may run it in place.
constexpr OnNamed kOnNamed[] = {
    {blockVarSet, true, 0, setNamed},
    {blockVarChangeBy, false, 0, changeNamed},
    {blockListAdd, true, -1, addToNamedList},
    {blockListDel, true, 1, deleteFromNamedList},
    {blockListReplace, true, 1, replaceInNamedList},
};

/// Reporters of a list whose name needs no evaluation, with its socket and what evaluates them.
struct OfNamedList {
    ReporterStep* step;
    size_t socket;
    size_t sockets;
    Expr::Eval eval;
};

// Each row gives the socket of the list name and the exact number of sockets: an item has its list
// in socket 1 of 2, a length in socket 0 of 1.
constexpr OfNamedList kOfNamedList[] = {
    {valueListItem, 1, 2, itemOfNamedList},
    {valueListLength, 0, 1, lengthOfNamedList},
};

/// Commands that finish at once and change only variables and lists, which loops run in place.
constexpr CommandStep* kInPlace[] = {
    blockVarSet, blockVarChangeBy, blockListAdd, blockListInsert, blockListDel, blockListReplace,
};

class OwnCompiler final : public Code::Compiler {
public:
    bool runsInPlace(StepFunction kind) const override {
        // Null for a reporter, which therefore never counts as a command to run in place.
        CommandStep* const command = kind.command();
        return command && std::ranges::find(kInPlace, command) != std::end(kInPlace);
    }
    // Only the two "if" kinds have a chooser; null stands for every other kind.
    Code::Branch branch(StepFunction kind) const override {
        if (kind.command() == blockControlIf) return chooseIf;
        if (kind.command() == blockControlIfElse) return chooseIfElse;
        return nullptr;
    }
    bool runsPassesInPlace() const override { return true; }
    bool chainsCommands() const override { return true; }
    std::unique_ptr<NumberTest> numberTest(const Code& code) const override { return NumberTest::of(code.root()); }

    // Chooses the direct form of a command, or null when none fits. The name is stored in the code
    // before the form is returned, because forms such as setNamed read it from there when they
    // run.
    Code::Command command(StepFunction kind, const Code& code) const override {
        const std::span<const Expr> sockets = code.sockets();
        if (sockets.size() < 2) return nullptr;
        for (const OnNamed& each : kOnNamed) {
            if (kind.command() != each.step) continue;
            const size_t socket = each.socket < 0 ? sockets.size() - 1 : static_cast<size_t>(each.socket);
            const std::optional<Name> name = nameIn(*code.root().label, sockets, socket, each.orList);
            // A name that has to be evaluated, such as one joined from two texts, rules out the
            // direct form.
            if (!name) return nullptr;
            code.setCommandName(*name);
            if (each.command == changeNamed && sockets[1].eval == constant) return changeNamedByConstant;
            return each.command;
        }
        return nullptr;
    }

    // Starts from the most general evaluator and replaces it with narrower ones as the tables
    // match. A socket that matches no table stays correct, because callReporter is already in
    // place.
    Expr compile(Label* socket) const override {
        Expr expr;
        expr.label = socket;
        // An empty socket still gets an evaluator, so callers can invoke it without a null test.
        if (!socket) {
            expr.eval = nothing;
            return expr;
        }
        expr.stamp = socket->getStamp();
        if (socket->isLiteral()) {
            expr.eval = constant;
            // The native value is taken once, here, and not again at each evaluation.
            expr.constant = socket->getNativeValue();
            return expr;
        }
        // Has to come before the table lookups, which inspect the names and the evaluators of the
        // children.
        expr.children = compileSockets(*socket);

        const StepFunction function = socket->getScriptFunc();
        ReporterStep* const reporter = function.reporter();
        if (!reporter) {
            // What is no reporter gives an empty value, except nop, which has to hold its script.
            expr.eval = function == nop ? holdOn : nothing;
            return expr;
        }
        expr.reporter = reporter;
        expr.eval = callReporter;
        for (const Named& named : kNamed) {
            if (named.step != reporter) continue;
            expr.eval = named.eval;
            expr.name = socket->getNameKey();
            // Only the variable form dereferences found; parameters and script variables are
            // looked up by name alone.
            if (reporter == valueVar) expr.found = std::make_unique<FoundVariable>();
        }
        for (const OfNamedList& list : kOfNamedList) {
            // With an unexpected number of sockets the reporter stays on callReporter.
            if (list.step != reporter || expr.children.size() != list.sockets) continue;
            const std::optional<Name> name = nameIn(*socket, expr.children, list.socket, true);
            // The same fallback applies when the list name is only known at run time.
            if (!name) continue;
            expr.eval = list.eval;
            expr.name = *name;
            expr.found = std::make_unique<FoundVariable>();
        }
        for (const Pure& pure : kPure) {
            if (pure.step != reporter || std::ssize(expr.children) != pure.sockets) continue;
            const auto isConstant = [](const Expr& child) { return child.eval == constant; };
            expr.eval = pure.eval;
            // Tested first, so that 2 + 3 becomes the constant 5 and is not computed again on
            // every run. Folding climbs the tree: in (2 + 3) * x the sum is already constant when
            // the product is compiled, so the product takes its firstConstant form.
            if (std::ranges::all_of(expr.children, isConstant)) {
                expr.constant = pure.fold(expr);
                expr.eval = constant;
            } else if (pure.firstConstant && isConstant(expr.children[0])) {
                expr.eval = pure.firstConstant;
            } else if (pure.secondConstant && isConstant(expr.children[1])) {
                expr.eval = pure.secondConstant;
            }
        }
        return expr;
    }
};

}

const Code::Compiler& ownCompiler() {
    // Built on the first call and kept until the program ends, so the reference stays valid for
    // its holders.
    static const OwnCompiler compiler;
    return compiler;
}

}
