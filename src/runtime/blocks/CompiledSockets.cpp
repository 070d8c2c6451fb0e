#include "runtime/blocks/CompiledSockets.h"

#include <algorithm>
#include <optional>

#include "runtime/blocks/FlowBlocks.h"
#include "runtime/blocks/ListBlocks.h"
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

constexpr Expr::Eval constant = Expr::literal;

/// `nop` stands for reporters too: it holds its script until the next turn and reads as true.
BlockValue holdOn(const Expr&, Script& script) {
    script.setYield(true);
    return true;
}

BlockValue callReporter(const Expr& self, Script& script) {
    return self.reporter(script, Args(script, *self.label, self.label, self.children));
}

BlockValue variable(const Expr& self, Script& script) {
    return readVariable(script, self.name, *self.found);
}

BlockValue parameter(const Expr& self, Script& script) {
    return readParameter(script, self.name);
}

BlockValue scriptVariable(const Expr& self, Script& script) {
    return script.getScriptVars().get(self.name);
}

/// Evaluates a socket; for folding, a constant one, without a script.
struct Evaluated {
    static BlockValue of(const Expr& socket, Script* script) { return socket(*script); }
};
struct Folded {
    static const BlockValue& of(const Expr& socket, Script*) { return socket.constant; }
};

template <BlockValue (*Op)(const BlockValue&, const BlockValue&), class Read>
BlockValue ofValues(const Expr& self, Script* script) {
    const BlockValue a = Read::of(self.children[0], script);
    const BlockValue b = Read::of(self.children[1], script);
    return Op(a, b);
}

template <BlockValue (*Op)(double, double), class Read>
BlockValue ofNumbers(const Expr& self, Script* script) {
    const double a = Read::of(self.children[0], script).getDouble();
    const double b = Read::of(self.children[1], script).getDouble();
    return Op(a, b);
}

template <BlockValue (*Op)(bool, bool), class Read>
BlockValue ofTruths(const Expr& self, Script* script) {
    const bool a = Read::of(self.children[0], script).getBoolean();
    const bool b = Read::of(self.children[1], script).getBoolean();
    return Op(a, b);
}

template <class Read>
BlockValue ofTruth(const Expr& self, Script* script) {
    return !Read::of(self.children[0], script).getBoolean();
}

using Fold = BlockValue (*)(const Expr& self);

template <BlockValue (*Form)(const Expr&, Script*)>
BlockValue evaluated(const Expr& self, Script& script) {
    return Form(self, &script);
}

template <BlockValue (*Form)(const Expr&, Script*)>
BlockValue folded(const Expr& self) {
    return Form(self, nullptr);
}

/// A kind whose step reads nothing but its sockets, with what evaluates it in their place.
/// `fold` computes the same from constant sockets.
struct Pure {
    ReporterStep* step;
    int sockets;
    Expr::Eval eval;
    Fold fold;
};

constexpr Pure kPure[] = {
    {valueOpAdd, 2, evaluated<ofValues<sumOf, Evaluated>>, folded<ofValues<sumOf, Folded>>},
    {valueOpSubtract, 2, evaluated<ofNumbers<differenceOf, Evaluated>>, folded<ofNumbers<differenceOf, Folded>>},
    {valueOpMultiply, 2, evaluated<ofNumbers<productOf, Evaluated>>, folded<ofNumbers<productOf, Folded>>},
    {valueOpDivide, 2, evaluated<ofNumbers<quotientOf, Evaluated>>, folded<ofNumbers<quotientOf, Folded>>},
    {valueOpMod, 2, evaluated<ofValues<integerRemainder, Evaluated>>, folded<ofValues<integerRemainder, Folded>>},
    {valueOpLess, 2, evaluated<ofValues<isLess, Evaluated>>, folded<ofValues<isLess, Folded>>},
    {valueOpEqual, 2, evaluated<ofValues<isEqual, Evaluated>>, folded<ofValues<isEqual, Folded>>},
    {valueOpGreater, 2, evaluated<ofValues<isGreater, Evaluated>>, folded<ofValues<isGreater, Folded>>},
    {valueOpAnd, 2, evaluated<ofTruths<bothOf, Evaluated>>, folded<ofTruths<bothOf, Folded>>},
    {valueOpOr, 2, evaluated<ofTruths<eitherOf, Evaluated>>, folded<ofTruths<eitherOf, Folded>>},
    {valueOpNot, 1, evaluated<ofTruth<Evaluated>>, folded<ofTruth<Folded>>},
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
};

/// The name that the first socket of a variable's block stands for, as `variableName` and `variableOrListName` find
/// it, when finding it needs no evaluation.
std::optional<Name> nameIn(const Code& code, bool orList) {
    const Label* row = code.root().label;
    const Label* label = code.sockets()[0].label;
    if (!label) return row->isLiteralAt(0) ? std::optional<Name>(row->getLiteralAt(0).getString()) : std::nullopt;
    if (label->isLiteral()) return label->getValueAsName();
    ReporterStep* const reporter = label->getScriptFunc().reporter();
    if ((orList && reporter == valueList) || reporter == valueVar || reporter == valueParam ||
        reporter == valueScriptVar) {
        return label->getNameKey();
    }
    return std::nullopt;
}

Step setNamed(const Code& code, Script& script, Block&) {
    const BlockValue value = code.sockets()[1](script);
    assignVariable(script, code.commandName(), value, code.commandFound());
    return Step::Done;
}

Step changeNamed(const Code& code, Script& script, Block&) {
    const double amount = code.sockets()[1](script).getDouble();
    changeVariable(script, code.commandName(), amount, code.commandFound());
    return Step::Done;
}

/// Commands of a variable whose name needs no evaluation, with what runs them.
struct OnNamed {
    CommandStep* step;
    bool orList;
    Code::Command command;
};

constexpr OnNamed kOnNamed[] = {
    {blockVarSet, true, setNamed},
    {blockVarChangeBy, false, changeNamed},
};

/// Commands that finish at once and change only variables and lists, which loops run in place.
constexpr CommandStep* kInPlace[] = {
    blockVarSet, blockVarChangeBy, blockListAdd, blockListInsert, blockListDel, blockListReplace,
};

class OwnCompiler final : public Code::Compiler {
public:
    bool runsInPlace(StepFunction kind) const override {
        CommandStep* const command = kind.command();
        return command && std::ranges::find(kInPlace, command) != std::end(kInPlace);
    }
    Code::Branch branch(StepFunction kind) const override {
        if (kind.command() == blockControlIf) return chooseIf;
        if (kind.command() == blockControlIfElse) return chooseIfElse;
        return nullptr;
    }
    bool runsPassesInPlace() const override { return true; }
    bool chainsCommands() const override { return true; }

    Code::Command command(StepFunction kind, const Code& code) const override {
        if (code.sockets().size() < 2) return nullptr;
        for (const OnNamed& each : kOnNamed) {
            if (kind.command() != each.step) continue;
            const std::optional<Name> name = nameIn(code, each.orList);
            if (!name) return nullptr;
            code.setCommandName(*name);
            return each.command;
        }
        return nullptr;
    }

    Expr compile(Label* socket) const override {
        Expr expr;
        expr.label = socket;
        if (!socket) {
            expr.eval = nothing;
            return expr;
        }
        expr.stamp = socket->getStamp();
        if (socket->isLiteral()) {
            expr.eval = constant;
            expr.constant = socket->getNativeValue();
            return expr;
        }
        expr.children = compileSockets(*socket);

        const StepFunction function = socket->getScriptFunc();
        ReporterStep* const reporter = function.reporter();
        if (!reporter) {
            expr.eval = function == nop ? holdOn : nothing;
            return expr;
        }
        expr.reporter = reporter;
        expr.eval = callReporter;
        for (const Named& named : kNamed) {
            if (named.step != reporter) continue;
            expr.eval = named.eval;
            expr.name = socket->getNameKey();
            if (reporter == valueVar) expr.found = std::make_unique<FoundVariable>();
        }
        for (const Pure& pure : kPure) {
            if (pure.step != reporter || std::ssize(expr.children) != pure.sockets) continue;
            expr.eval = pure.eval;
            if (std::ranges::all_of(expr.children, [](const Expr& child) { return child.eval == constant; })) {
                expr.constant = pure.fold(expr);
                expr.eval = constant;
            }
        }
        return expr;
    }
};

}

const Code::Compiler& ownCompiler() {
    static const OwnCompiler compiler;
    return compiler;
}

}
