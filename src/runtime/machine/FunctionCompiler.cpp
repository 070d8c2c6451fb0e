#include "runtime/machine/FunctionCompiler.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "runtime/blocks/FlowBlocks.h"
#include "runtime/blocks/FunctionBlocks.h"
#include "runtime/blocks/OperatorBlocks.h"
#include "runtime/blocks/OperatorSupport.h"
#include "runtime/machine/LoopCompiler.h"
#include "runtime/model/Label.h"
#include "runtime/model/Sprite.h"

namespace runtime {

namespace {

/// Past these, a function stays with the interpreter: LuaJIT gives a function at most 60 upvalues and 200 locals.
constexpr size_t kMaxFunctions = 12;
constexpr size_t kMaxBlocks = 256;
constexpr size_t kMaxNumbers = 32;
constexpr int kMaxDepth = 16;
constexpr int kMaxParameters = 8;
constexpr int kMaxTemporaries = 60;
/// The depth of a call is counted up to this, from where the call's limit puts its first: a literal of the code
/// rather than a value that each call reads.
constexpr int kDeepest = 1000;
/// The calls between two looks at the call's time, some tenths of a millisecond of calls. A look is a branch that
/// LuaJIT's traces leave now and then, and each place where they leave it often grows a trace of its own: a look
/// every 256 calls made some forty traces in a run of a function that calls itself three times, most of them there.
constexpr int kCallsPerLook = 65536;

/// A socket as Lua code: a number, as `getDouble` reads the value, or a boolean; and the Lua code of the type that
/// the value has where it is handed on as it is (1 an integer, 2 a double, 3 a boolean).
struct Ex {
    enum class Kind { Number, Boolean };
    std::string code;
    Kind kind = Kind::Number;
    std::string type = "2";
};

class Compiler {
public:
    explicit Compiler(const Sprite& actor) : m_actor(actor) {}

    std::optional<CompiledFunctions> compile(Block& definition) {
        if (_index(definition) != 0) return std::nullopt;
        // Each function found is compiled in turn; compiling one may find more.
        for (size_t i = 0; i < m_out.bodies.size(); ++i) {
            if (!_function(i)) return std::nullopt;
        }
        if (m_out.numbers.size() > kMaxNumbers) return std::nullopt;
        m_out.parameters = m_arity[0];
        m_out.parameterNames = m_parameters;
        m_out.source = _source();
        return std::move(m_out);
    }

private:
    /// The index of a function among those compiled, given it at its first sight; -1 when it cannot be taken.
    int _index(Block& definition) {
        for (size_t i = 0; i < m_out.bodies.size(); ++i) {
            if (m_out.bodies[i] == &definition) return static_cast<int>(i);
        }
        if (m_out.bodies.size() >= kMaxFunctions) return -1;
        const Label* parameters = definition.getLabel();
        if (!parameters || parameters->getNumSockets() > kMaxParameters) return -1;
        std::vector<Name> names;
        for (int i = 0; i < parameters->getNumSockets(); ++i) {
            const Label* parameter = parameters->findSocketAt(i);
            // Two parameters of one name make one entry, and a literal one has none.
            if (!parameter || parameter->isLiteral() || parameter->getNameKey().empty() ||
                std::ranges::find(names, parameter->getNameKey()) != names.end())
                return -1;
            names.push_back(parameter->getNameKey());
        }
        m_out.bodies.emplace_back(&definition);
        m_parameters.push_back(std::move(names));
        m_arity.push_back(parameters->getNumSockets());
        return static_cast<int>(m_out.bodies.size() - 1);
    }

    bool _function(size_t index) {
        m_iFunction = index;
        m_iTemporaries = 0;
        std::string body;
        if (!_chain(m_out.bodies[index]->getNext(), body, 1)) return false;
        std::string parameters;
        for (int i = 0; i < m_arity[index]; ++i) parameters += fmt::format("p{}, t{}, ", i, i);
        // A body that ends without a return gives what the interpreter makes of it. The depth of the call comes as its
        // last argument, and the calls are counted in memory of the code's own: LuaJIT's traces of functions that call
        // themselves run several times as slow where each call changes an upvalue. Once the time is over, every call
        // is told so at its start and gives the empty text, as the interpreter's calls do then; `u` tells whether a
        // call of an if's condition returned, which leaves the empty text where the interpreter keeps a call's value; a
        // body that ends so gives that text as a call that ran (-4), not as one cut off at its start (-2).
        // A call is only abandoned while time remains, so that the interpreter has some to make it.
        m_functions += fmt::format(
            "{0}\n"
            "local m = count[0] + 1; count[0] = m\n"
            "if d > {1} then if C.overtime(L, 0) ~= 0 then count[0] = {2}; return 0, -2 end; error(0, 0) end\n"
            "if m >= {2} then if C.overtime(L, m) ~= 0 then return 0, -2 end; count[0] = 0 end\n"
            "local u = false\n"
            "{3}if C.overtime(L, 0) ~= 0 then count[0] = {2}; return 0, u and -4 or -3 end\nerror(0, 0)\nend\n",
            fmt::format("F{} = function({}d)", index, parameters), kDeepest, kCallsPerLook, body);
        return true;
    }

    bool _chain(Block* head, std::string& out, int depth) {
        if (depth > kMaxDepth) return false;
        for (Block* block = head; block; block = block->getNext()) {
            if (++m_iBlocks > kMaxBlocks || block->getBlockType() != BlockType::Block) return false;
            if (!_command(*block, out, depth)) return false;
        }
        return true;
    }

    bool _command(Block& block, std::string& out, int depth) {
        const Label* row = block.getLabel();
        if (!row) return false;
        const StepFunction kind = block.getScriptFunc();
        std::string statement;
        m_iStatement = static_cast<int>(m_out.statements.size());
        m_vCalls.clear();
        if (kind == StepFunction(blockControlReturn)) {
            if (row->getNumSockets() < 1) return false;
            m_out.statements.push_back({&block, static_cast<int>(m_iFunction)});
            const std::optional<Ex> value = _socket(*row, 0, statement, 0);
            if (!value) return false;
            out +=
                fmt::format("do\n{}local v, t = {}, {}\nreturn v, t\nend\n", statement, _asNumber(*value), value->type);
            return true;
        }
        if (kind == StepFunction(blockControlIf) || kind == StepFunction(blockControlIfElse)) {
            const bool hasElse = kind == StepFunction(blockControlIfElse);
            if (hasElse ? block.getNumContainers() != 2 : block.getNumContainers() < 1) return false;
            const int condition = static_cast<int>(m_out.conditions.size());
            m_out.conditions.push_back(&block);
            m_out.statements.push_back({&block, static_cast<int>(m_iFunction), condition});
            const std::optional<Ex> test = _socket(*row, 0, statement, 0);
            if (!test) return false;
            if (!m_vCalls.empty()) statement += "u = true\n";
            out += fmt::format("do\n{}local c = {}\nA[{}] = c and 1 or 2\nif c then\n", statement, _asBoolean(*test),
                               condition);
            if (!_chain(block.getContainerAt(0), out, depth + 1)) return false;
            if (hasElse) {
                out += "else\n";
                if (!_chain(block.getContainerAt(1), out, depth + 1)) return false;
            }
            out += "end\nend\n";
            return true;
        }
        return false;
    }

    /// Socket `index` of `row`, where calls are made first into temporaries of `before`, in the order in which the
    /// interpreter evaluates them; the rest, which has no effect, evaluates in place.
    std::optional<Ex> _socket(const Label& row, int index, std::string& before, int depth) {
        if (depth > kMaxDepth || index >= row.getNumSockets()) return std::nullopt;
        if (row.isLiteralAt(index)) return _literal(row.getLiteralAt(index));
        const Label* socket = row.findSocketAt(index);
        if (!socket) return std::nullopt;
        if (socket->isLiteral()) return _literal(socket->getNativeValue());
        ReporterStep* const reporter = socket->getScriptFunc().reporter();
        if (!reporter) return std::nullopt;

        if (reporter == valueParam) {
            const std::vector<Name>& names = m_parameters[m_iFunction];
            const auto found = std::ranges::find(names, socket->getNameKey());
            if (found == names.end()) return std::nullopt;
            const auto at = found - names.begin();
            return Ex{fmt::format("p{}", at), Ex::Kind::Number, fmt::format("t{}", at)};
        }
        if (reporter == valueControlCall) {
            Block* callee = m_actor.findFunction(socket->getNameKey());
            if (!callee) return std::nullopt;
            const int function = _index(*callee);
            if (function < 0 || socket->getNumSockets() != m_arity[static_cast<size_t>(function)]) return std::nullopt;
            if (std::ranges::none_of(m_out.callees, [&](const auto& known) { return known.definition == callee; }))
                m_out.callees.push_back({socket->getNameKey(), engine::Ref<Block>(callee)});
            std::string arguments;
            for (int i = 0; i < socket->getNumSockets(); ++i) {
                const std::optional<Ex> argument = _socket(*socket, i, before, depth + 1);
                if (!argument) return std::nullopt;
                const int temporary = _temporary();
                if (temporary < 0) return std::nullopt;
                before += fmt::format("local a{0}, b{0} = {1}, {2}\n", temporary, _asNumber(*argument), argument->type);
                arguments += fmt::format("{}a{}, b{}", i ? ", " : "", temporary, temporary);
            }
            const int result = _temporary();
            if (result < 0) return std::nullopt;
            before += fmt::format("local a{0}, b{0} = F{1}({2}{3}d + 1)\n", result, function, arguments,
                                  arguments.empty() ? "" : ", ");
            // A call whose time ran out ends the statement with the interpreter's operators, on the parameters and
            // what the calls before gave.
            m_vCalls.push_back(result);
            std::string known;
            for (int i = 0; i < m_arity[m_iFunction]; ++i) known += fmt::format(", p{0}, t{0}", i);
            for (const int made : m_vCalls) known += fmt::format(", a{0}, b{0}", made);
            before += fmt::format("if b{} < 1 then return over({}, u{}) end\n", result, m_iStatement, known);
            return Ex{fmt::format("a{}", result), Ex::Kind::Number, fmt::format("b{}", result)};
        }

        const auto operand = [&](int which) { return _socket(*socket, which, before, depth + 1); };
        const auto binary = [&](const char* form, Ex::Kind kind, bool asNumbers) -> std::optional<Ex> {
            if (socket->getNumSockets() != 2) return std::nullopt;
            const std::optional<Ex> a = operand(0);
            if (!a) return std::nullopt;
            const std::optional<Ex> b = operand(1);
            if (!b) return std::nullopt;
            const std::string left = asNumbers ? _asNumber(*a) : _asBoolean(*a);
            const std::string right = asNumbers ? _asNumber(*b) : _asBoolean(*b);
            return Ex{fmt::format(fmt::runtime(form), left, right), kind, kind == Ex::Kind::Boolean ? "3" : "2"};
        };
        using K = Ex::Kind;
        if (reporter == valueOpAdd) return binary("({} + {})", K::Number, true);
        if (reporter == valueOpSubtract) return binary("({} - {})", K::Number, true);
        if (reporter == valueOpMultiply) return binary("({} * {})", K::Number, true);
        if (reporter == valueOpDivide) return binary("({} / {})", K::Number, true);
        if (reporter == valueOpLess) return binary("({} < {})", K::Boolean, true);
        if (reporter == valueOpEqual) return binary("({} == {})", K::Boolean, true);
        if (reporter == valueOpGreater) return binary("({} > {})", K::Boolean, true);
        if (reporter == valueOpAnd) return binary("({} and {})", K::Boolean, false);
        if (reporter == valueOpOr) return binary("({} or {})", K::Boolean, false);
        if (reporter == valueOpMod) {
            // An integer, or NaN as a double: its type needs the value, which a temporary keeps.
            std::optional<Ex> remainder =
                binary(socket->isLiteralAt(1) ? "remainderBy({}, {})" : "remainder({}, {})", K::Number, true);
            const int temporary = _temporary();
            if (!remainder || temporary < 0) return std::nullopt;
            before +=
                fmt::format("local a{0} = {1}; local b{0} = a{0} ~= a{0} and 2 or 1\n", temporary, remainder->code);
            return Ex{fmt::format("a{}", temporary), K::Number, fmt::format("b{}", temporary)};
        }
        if (reporter == valueOpNot) {
            if (socket->getNumSockets() != 1) return std::nullopt;
            const std::optional<Ex> a = operand(0);
            if (!a) return std::nullopt;
            return Ex{fmt::format("(not {})", _asBoolean(*a)), K::Boolean, "3"};
        }
        return std::nullopt;
    }

    /// A literal, which evaluates to its native value: taken when that is a finite number or a boolean.
    std::optional<Ex> _literal(const BlockValue& value) {
        const BlockValue native = value.toNative();
        if (!(native.isNumber() || native.isBoolean()) || !std::isfinite(native.getDouble())) return std::nullopt;
        m_out.numbers.push_back(native.getDouble());
        const char* type = native.isBoolean() ? "3" : native.getType() == BlockValue::Type::Integer ? "1" : "2";
        return Ex{fmt::format("N{}", m_out.numbers.size() - 1), Ex::Kind::Number, type};
    }

    int _temporary() { return m_iTemporaries < kMaxTemporaries ? m_iTemporaries++ : -1; }

    static std::string _asNumber(const Ex& ex) {
        return ex.kind == Ex::Kind::Boolean ? fmt::format("({} and 1 or 0)", ex.code) : ex.code;
    }
    /// What `getBoolean` gives of a number or a boolean.
    static std::string _asBoolean(const Ex& ex) {
        return ex.kind == Ex::Kind::Boolean ? ex.code : fmt::format("({} ~= 0)", ex.code);
    }

    /// The functions as locals of the chunk, and the call of the first: its arguments and its result in the `Call`.
    std::string _source() const {
        std::string numbers;
        for (size_t i = 0; i < m_out.numbers.size(); ++i) numbers += fmt::format("local N{0} = Np[{0}]\n", i);
        std::string functions;
        for (size_t i = 0; i < m_out.bodies.size(); ++i) functions += fmt::format("{}F{}", i ? ", " : "", i);
        std::string arguments;
        for (int i = 0; i < m_arity[0]; ++i) arguments += fmt::format("L.numbers[{0}], L.types[{0}], ", i);
        return fmt::format(
            R"(local ffi, C, stop, scalar, saturated, remainder, remainderKind, put, items, putItem, copyItem, remainderBy, numbers, answers = ...
local Np = ffi.cast("const double*", numbers)
local A = ffi.cast("int32_t*", answers)
{}local L
local count = ffi.new("int32_t[1]")
local known = ffi.new("double[{}]")
-- The rest of a statement once the time is over, which the runtime evaluates: its result is in the call.
local function over(statement, u, ...)
local n = select('#', ...)
for i = 1, n do known[i - 1] = (select(i, ...)) end
C.overRest(L, statement, u and 1 or 0, known, n)
return L.result, L.type
end
local {}
{}return function(call)
L = ffi.cast("Call*", call)
count[0] = 0
local v, t = F0({}{} - L.limit)
L.result = v; L.type = t; L.steps = count[0]
return 0
end
)",
            numbers, 2 * (kMaxParameters + kMaxTemporaries), functions, m_functions, arguments, kDeepest + 1);
    }

    const Sprite& m_actor;
    CompiledFunctions m_out;
    std::vector<std::vector<Name>> m_parameters;
    std::vector<int> m_arity;
    std::string m_functions;
    size_t m_iFunction = 0;
    int m_iStatement = 0;
    std::vector<int> m_vCalls;  // the temporaries of the calls of the statement so far
    size_t m_iBlocks = 0;
    int m_iTemporaries = 0;
};

}

namespace {

/// The sockets that the compiler takes, evaluated by the operators' own functions, left to right.
class OverTime {
public:
    OverTime(const std::vector<Name>& names, std::span<const BlockValue> parameters, std::span<const BlockValue> made)
        : m_names(names), m_parameters(parameters), m_made(made) {}

    BlockValue socket(const Label& row, int index) {
        if (index >= row.getNumSockets()) return {};
        if (row.isLiteralAt(index)) return row.getLiteralAt(index).toNative();
        const Label* socket = row.findSocketAt(index);
        if (!socket) return {};
        if (socket->isLiteral()) return socket->getNativeValue().toNative();
        ReporterStep* const reporter = socket->getScriptFunc().reporter();
        const auto operand = [&](int which) { return this->socket(*socket, which); };
        if (reporter == valueParam) {
            const auto found = std::ranges::find(m_names, socket->getNameKey());
            const auto at = static_cast<size_t>(found - m_names.begin());
            return at < m_parameters.size() ? m_parameters[at] : BlockValue::emptyText();
        }
        if (reporter == valueControlCall) {
            for (int i = 0; i < socket->getNumSockets(); ++i) operand(i);
            return m_next < m_made.size() ? m_made[m_next++] : BlockValue::emptyText();
        }
        if (reporter == valueOpNot) return !operand(0).getBoolean();
        const BlockValue a = operand(0);
        const BlockValue b = operand(1);
        if (reporter == valueOpAdd) return sumOf(a, b);
        if (reporter == valueOpSubtract) return differenceOf(a.getDouble(), b.getDouble());
        if (reporter == valueOpMultiply) return productOf(a.getDouble(), b.getDouble());
        if (reporter == valueOpDivide) return quotientOf(a.getDouble(), b.getDouble());
        if (reporter == valueOpMod) return integerRemainder(a, b);
        if (reporter == valueOpLess) return isLess(a, b);
        if (reporter == valueOpEqual) return isEqual(a, b);
        if (reporter == valueOpGreater) return isGreater(a, b);
        if (reporter == valueOpAnd) return bothOf(a.getBoolean(), b.getBoolean());
        if (reporter == valueOpOr) return eitherOf(a.getBoolean(), b.getBoolean());
        return {};  // not compiled, and so never here
    }

private:
    const std::vector<Name>& m_names;
    std::span<const BlockValue> m_parameters;
    std::span<const BlockValue> m_made;
    size_t m_next = 0;
};

}

BlockValue evaluateOverTime(const CompiledFunctions& compiled, int statement, std::span<const BlockValue> parameters,
                            std::span<const BlockValue> made) {
    const CompiledFunctions::Statement& at = compiled.statements.at(static_cast<size_t>(statement));
    OverTime rest(compiled.parameterNames.at(static_cast<size_t>(at.function)), parameters, made);
    return rest.socket(*at.block->getLabel(), 0);
}

std::optional<CompiledFunctions> compileFunction(const Sprite& actor, Block& definition) {
    return Compiler(actor).compile(definition);
}

std::vector<uint64_t> printOfFunctions(const std::vector<engine::Ref<Block>>& bodies) {
    std::vector<uint64_t> print;
    size_t blocks = kMaxBlocks + 1;
    for (const engine::Ref<Block>& definition : bodies) {
        print.push_back(reinterpret_cast<uintptr_t>(definition.get()));
        print.push_back(definition->getStamp());
        printLabel(definition->getLabel(), print);
        printChain(definition->getNext(), print, 0, blocks);
    }
    return print;
}

}
