#include "runtime/machine/LoopCompiler.h"

#include <fmt/format.h>

#include <cmath>

#include "runtime/blocks/FlowBlocks.h"
#include "runtime/blocks/FunctionBlocks.h"
#include "runtime/blocks/ListBlocks.h"
#include "runtime/blocks/OperatorBlocks.h"
#include "runtime/blocks/VariableBlocks.h"
#include "runtime/model/Label.h"

namespace runtime {

namespace {

/// A body larger than this stays with the interpreter: its source would cost more to make than its passes gain.
constexpr size_t kMaxBlocks = 64;
constexpr int kMaxDepth = 32;
constexpr size_t kMaxLocals = 150;
constexpr size_t kMaxInnerLoops = 8;

/// A compiled socket: Lua code that gives a number, as `getDouble` would read the socket's value, or a boolean, or
/// a pointer to a value of the runtime (a variable's, a constant, or one that the code made of texts).
struct Ex {
    enum class Kind { Number, Boolean, Value };
    /// What storing the value puts in a variable. `Temp` is a value that the code made, which is used once.
    enum class Stores { Double, Remainder, Boolean, Native, Raw, Constant, Temp };
    std::string code;
    Kind kind = Kind::Number;
    Stores stores = Stores::Double;
    int index = -1;         ///< Of the constant.
    std::string pointer;    ///< The value that a copy reads.
    bool integral = false;  ///< An integer within 32 bits, which `saturated` leaves as it is.
};

class Compiler {
public:
    explicit Compiler(Block& loop) : m_loop(loop) {}

    std::optional<CompiledLoop> compile(int kind) {
        Block* body = m_loop.getContainerAt(0);
        if (!body) return std::nullopt;
        // The counter of a for loop, where nothing in its body stores to it, is the code's own local too: what the
        // body reads of it as a variable of the script is what the loop stored, when that is the same entry.
        if (const Label* row = m_loop.getLabel(); kind == 2 && row) {
            const std::optional<Name> name = _targetName(*row, false);
            if (name && !name->empty() && !_mayStoreTo(body, *name, 1)) {
                m_out.counterVariable = _variable(CompiledLoop::Variable::Use::ReadScriptVariable, *name);
                m_localCounters.emplace_back(m_out.counterVariable, "cc");
            }
        }
        if (!_chain(body, 1)) return std::nullopt;
        // A Lua function has at most 200 locals; each variable takes three, and each loop inside four.
        if (m_out.variables.size() * 3 + m_out.numbers.size() + m_out.loops.size() * 4 > kMaxLocals)
            return std::nullopt;
        m_out.source = _source(kind);
        return std::move(m_out);
    }

private:
    bool _chain(Block* head, int depth) {
        if (depth > kMaxDepth) return false;
        size_t index = 0;
        for (Block* block = head; block; block = block->getNext(), ++index) {
            if (m_out.places.size() >= kMaxBlocks || block->getBlockType() != BlockType::Block) return false;
            if (!_command(*block, head, index, depth)) return false;
        }
        return true;
    }

    bool _command(Block& block, Block* head, size_t index, int depth) {
        const int place = static_cast<int>(m_out.places.size());
        m_out.places.push_back({&block, m_frames, head, index});
        const Label* row = block.getLabel();
        if (!row) return false;
        const StepFunction kind = block.getScriptFunc();
        // The checks of its sockets come first: a block that stops has done nothing yet.
        const auto ran = [&] { return m_pending + fmt::format("last = {}; steps = steps + 1\n", place); };
        if (kind == StepFunction(blockVarSet) || kind == StepFunction(blockVarChangeBy)) {
            const bool sets = kind == StepFunction(blockVarSet);
            const std::optional<Name> name = _targetName(*row, sets);
            if (!name || name->empty()) return false;
            using Use = CompiledLoop::Variable::Use;
            const int target = _variable(sets ? Use::Set : Use::Change, *name);
            if (sets) {
                if (const std::optional<bool> appended = _append(*row, target, place)) return *appended;
            }
            const std::optional<Ex> value = sets ? _storedValue(*row, 1, place) : _socket(*row, 1, place, 0);
            if (!value) return false;
            if (sets) {
                m_body += "do\n" + ran() + _store(target, *value) + "end\n";
            } else {
                // The amount is read first, then the variable, which must hold a number.
                m_pending += fmt::format("if not scalar(V{}) then {} end\n", target, _stop(place));
                m_body += "do\n" + ran() +
                          _storeNumber(target, fmt::format("{} + V{}.number", _asNumber(*value), target), 2) + "end\n";
            }
            m_pending.clear();
            return true;
        }
        if (kind == StepFunction(blockListAdd) || kind == StepFunction(blockListReplace)) {
            // One item added, or one replaced, of a list whose name is fixed; the value is read before the index.
            const bool adds = kind == StepFunction(blockListAdd);
            if (row->getNumSockets() != (adds ? 2 : 3)) return false;
            const std::optional<Name> name = _listName(*row, 1);
            if (!name || name->empty()) return false;
            const int list = _variable(CompiledLoop::Variable::Use::List, *name);
            const std::optional<Ex> value = _storedValue(*row, adds ? 0 : 2, place);
            if (!value) return false;
            if (value->stores == Ex::Stores::Remainder) return false;
            if (adds) {
                m_body +=
                    "do\n" + ran() +
                    fmt::format("if C.add(T{0}, E{0}, {1}) ~= 0 then Q[{0}] = seq; seq = seq + 1 end\n@LISTS@end\n",
                                list, _made(*value));
            } else {
                const std::optional<Ex> index = _socket(*row, 0, place, 0);
                if (!index) return false;
                // An item that holds a number, a boolean or nil takes a number, a boolean or a copy of one in place.
                m_body += "do\n" + ran() +
                          fmt::format(
                              "local x = {1}\n{4}local a = {5}; local slot = P{0} + (a - 1)\n"
                              "if not (a >= 1 and a <= S{0} and scalar(slot) and {2}) then\n"
                              "C.replace(V{0}, x, {3})\nend\nend\n",
                              list, _asNumber(*index), _putItem(*value), _made(*value), _items(list),
                              index->integral ? "x" : "saturated(x)");
            }
            m_pending.clear();
            return true;
        }
        if (kind == StepFunction(blockListDel)) {
            // One item deleted, or all, of a list whose name is fixed.
            if (row->getNumSockets() != 2) return false;
            const std::optional<Name> name = _listName(*row, 1);
            if (!name || name->empty()) return false;
            const int list = _variable(CompiledLoop::Variable::Use::List, *name);
            const std::optional<Ex> position = _value(*row, 0, place, 0);
            if (!position) return false;
            m_body += "do\n" + ran() + fmt::format("C.remove(V{}, {})\n@LISTS@end\n", list, _made(*position));
            m_pending.clear();
            return true;
        }
        if (kind == StepFunction(blockControlIf) || kind == StepFunction(blockControlIfElse)) {
            const int containers = block.getNumContainers();
            const bool hasElse = kind == StepFunction(blockControlIfElse);
            if (hasElse ? containers != 2 : containers < 1) return false;
            const std::optional<Ex> test = _socket(*row, 0, place, 0);
            if (!test) return false;
            const int condition = static_cast<int>(m_out.conditions.size());
            m_out.conditions.push_back(&block);
            m_body += "do\n" + ran();
            m_pending.clear();
            m_body += fmt::format("local c = {1}; A[{0}] = c and 1 or 2\nif c then\n", condition, _asBoolean(*test));
            m_frames.push_back({&block});
            if (Block* then = block.getContainerAt(0); then && !_chain(then, depth + 1)) return false;
            if (hasElse) {
                m_body += "else\n";
                if (Block* otherwise = block.getContainerAt(1); otherwise && !_chain(otherwise, depth + 1))
                    return false;
            }
            m_frames.pop_back();
            m_body += "end\nend\n";
            return true;
        }
        if (kind == StepFunction(blockControlRepeat) || kind == StepFunction(blockControlFor))
            return _innerLoop(block, kind == StepFunction(blockControlFor), place, depth);
        return false;
    }

    /// A loop of the body, whose passes run as its step runs them in place: its sockets are read at its first call,
    /// each pass begins as the step begins it, and between two passes the code asks whether it may go on.
    bool _innerLoop(Block& block, bool isFor, int place, int depth) {
        Block* body = block.getContainerAt(0);
        const Label* row = block.getLabel();
        if (!body || !row || m_out.loops.size() >= kMaxInnerLoops) return false;
        const int loop = static_cast<int>(m_out.loops.size());
        m_out.loops.push_back(
            {isFor ? CompiledLoop::Loop::Kind::For : CompiledLoop::Loop::Kind::Repeat, &block, {}, place});
        if (isFor) {
            // The counter is a variable of the script already, so that setting it adds no entry to any table.
            if (row->getNumSockets() != 4) return false;
            const std::optional<Name> name = _targetName(*row, false);
            if (!name || name->empty()) return false;
            m_out.loops.back().counter = *name;
            const int counter = _variable(CompiledLoop::Variable::Use::ReadScriptVariable, *name);
            const std::optional<Ex> start = _socket(*row, 1, place, 0);
            if (!start) return false;
            const std::optional<Ex> end = _socket(*row, 2, place, 0);
            if (!end) return false;
            const std::optional<Ex> step = _socket(*row, 3, place, 0);
            if (!step) return false;
            m_body += fmt::format(
                "do\n{0}last = {1}; steps = steps + 1\n"
                "local c{2}, e{2}, s{2} = saturated({3}), saturated({4}), saturated({5})\n"
                "if not (s{2} == 0 or (s{2} > 0 and c{2} > e{2}) or (s{2} < 0 and c{2} < e{2})) then\n"
                "{6}"
                "while true do\n"
                "do local v = V{7}\n"
                "if c{2} >= -2147483648 and c{2} <= 2147483647 and scalar(v) then seq = put(v, c{2}, 1, Q, {7}, seq)\n"
                "else if C.storeCounter(T{7}, E{7}, c{2}) ~= 0 then Q[{7}] = seq; seq = seq + 1 end\n@LISTS@end end\n"
                "if (s{2} > 0 and c{2} > e{2}) or (s{2} < 0 and c{2} < e{2}) then break end\n",
                m_pending, place, loop, _asNumber(*start), _asNumber(*end), _asNumber(*step), _mayBegin(place),
                counter);
            m_pending.clear();
            m_inner.push_back(loop);
            m_frames.push_back({&block, loop});
            // Where nothing in the body can store to the counter, the counter holds what the loop stored at the
            // start of the pass, and the body and the next pass read it from the code's own local.
            const bool local = !_mayStoreTo(body, *name, depth + 1);
            if (local) m_localCounters.emplace_back(counter, fmt::format("c{}", loop));
            if (!_chain(body, depth + 1)) return false;
            if (local) m_localCounters.pop_back();
            const std::string next = fmt::format(
                "do local v = V{0}; c{1} = (scalar(v) and saturated(v.number) or C.integerOf(v)) + s{1} end\n", counter,
                loop);
            m_body += _passEnd(place, loop) +
                      (local ? fmt::format("if c{0} >= -2147483648 and c{0} <= 2147483647 then c{0} = c{0} + s{0}\n"
                                           "else {1}end\n",
                                           loop, next)
                             : next);
        } else {
            const std::optional<Ex> count = _socket(*row, 0, place, 0);
            if (!count) return false;
            m_body += fmt::format(
                "do\n{0}last = {1}; steps = steps + 1\n"
                "local n{2}, b{2} = saturated({3}), 0\n"
                "{4}"
                "while true do\n"
                "if b{2} >= n{2} then R[{2}] = 1; break end\n"
                "b{2} = b{2} + 1\n",
                m_pending, place, loop, _asNumber(*count), _mayBegin(place));
            m_pending.clear();
            m_inner.push_back(loop);
            m_frames.push_back({&block, loop});
            if (!_chain(body, depth + 1)) return false;
            m_body += _passEnd(place, loop);
        }
        m_frames.pop_back();
        m_inner.pop_back();
        m_body += isFor ? "end\nend\nend\n" : "end\nend\n";
        return true;
    }

    /// Whether a block of the chain from `head`, or of the bodies in it, may store to the variable `name`: a set, a
    /// change, a block of lists or a for loop that names it, or one whose name is not fixed.
    static bool _mayStoreTo(const Block* head, const Name& name, int depth) {
        if (depth > kMaxDepth) return true;
        for (const Block* block = head; block; block = block->getNext()) {
            const Label* row = block->getLabel();
            if (!row) return true;
            const StepFunction kind = block->getScriptFunc();
            std::optional<Name> stored;
            if (kind == StepFunction(blockVarSet) || kind == StepFunction(blockVarChangeBy) ||
                kind == StepFunction(blockControlFor)) {
                stored = _targetName(*row, kind == StepFunction(blockVarSet));
            } else if (kind == StepFunction(blockListAdd) || kind == StepFunction(blockListReplace) ||
                       kind == StepFunction(blockListDel)) {
                stored = _listName(*row, 1);
            } else if (kind == StepFunction(blockControlIf) || kind == StepFunction(blockControlIfElse) ||
                       kind == StepFunction(blockControlRepeat)) {
                stored = Name();
            }
            if (!stored || *stored == name) return true;
            for (int i = 0; i < block->getNumContainers(); ++i) {
                if (_mayStoreTo(block->getContainerAt(i), name, depth + 1)) return true;
            }
        }
        return false;
    }

    /// Whether the passes of a loop of the body may begin: as its step asks at its first call. Else the code stops
    /// before it, which has done nothing yet but count its step.
    std::string _mayBegin(int place) const {
        return fmt::format("if C.pass(L, steps) == 0 then steps = 0; {} end\nsteps = 0\n", _stop(place));
    }

    /// The end of a pass of loop `loop` of the body, whose step is called again, and so counts a step.
    std::string _passEnd(int place, int loop) const {
        return fmt::format(
            "last = {0}; steps = steps + 1\n"
            "if steps >= 64 or moved[0] ~= 0 then\n"
            "if C.pass(L, steps) == 0 then {1}L.lastRun = last; L.pausedIn = {2}; return 3 end\n"
            "steps = 0\n"
            "end\n",
            place, _saves(), loop);
    }

    /// What the code keeps of the loops of the body that it is inside, for their steps' data when it stops there.
    std::string _saves() const {
        std::string saves;
        for (const int loop : m_inner) {
            if (m_out.loops[static_cast<size_t>(loop)].kind == CompiledLoop::Loop::Kind::Repeat) {
                saves += fmt::format("I[{0}] = b{1}; I[{2}] = n{1}; R[{1}] = 2; ", loop * 4, loop, loop * 4 + 1);
            } else {
                saves += fmt::format("I[{0}] = e{1}; I[{2}] = s{1}; ", loop * 4 + 2, loop, loop * 4 + 3);
            }
        }
        return saves;
    }

    /// The name that socket 0 of a set or change gives, when it is fixed.
    static std::optional<Name> _targetName(const Label& row, bool sets) {
        if (const Label* socket = row.findSocketAt(0)) {
            if (socket->isLiteral()) return socket->getValueAsName();
            ReporterStep* const reporter = socket->getScriptFunc().reporter();
            if (reporter == valueVar || reporter == valueParam || reporter == valueScriptVar ||
                (sets && reporter == valueList))
                return socket->getNameKey();
            return std::nullopt;
        }
        if (row.isLiteralAt(0)) return Name(row.getLiteralAt(0).getString());
        return std::nullopt;
    }

    /// The list that socket `index` names, when it is fixed.
    static std::optional<Name> _listName(const Label& row, int index) {
        if (const Label* socket = row.findSocketAt(index)) {
            if (socket->isLiteral()) return socket->getValueAsName();
            ReporterStep* const reporter = socket->getScriptFunc().reporter();
            if (reporter == valueVar || reporter == valueParam || reporter == valueScriptVar || reporter == valueList)
                return socket->getNameKey();
            return std::nullopt;
        }
        if (row.isLiteralAt(index)) return Name(row.getLiteralAt(index).getString());
        return std::nullopt;
    }

    int _variable(CompiledLoop::Variable::Use use, const Name& name) {
        for (size_t i = 0; i < m_out.variables.size(); ++i) {
            if (m_out.variables[i].use == use && m_out.variables[i].name == name) return static_cast<int>(i);
        }
        m_out.variables.push_back({use, name});
        return static_cast<int>(m_out.variables.size() - 1);
    }

    int _number(double value) {
        m_out.numbers.push_back(value);
        return static_cast<int>(m_out.numbers.size() - 1);
    }

    std::string _stop(int place) const { return fmt::format("{}return stop(L, {}, last, steps)", _saves(), place); }

    /// What a set stores: a constant as it is written, a copy of a variable, or a computed value.
    std::optional<Ex> _storedValue(const Label& row, int index, int place) { return _value(row, index, place, 0); }

    /// A set of a variable to `+` or join of a variable and a text: the runtime joins the piece to the text in
    /// place when the variable read is the one set, so that a text built up in a loop is not copied at each pass.
    /// Nothing when the set is of another form.
    std::optional<bool> _append(const Label& row, int target, int place) {
        const Label* socket = row.findSocketAt(1);
        if (!socket || socket->isLiteral() || socket->getNumSockets() != 2) return std::nullopt;
        ReporterStep* const reporter = socket->getScriptFunc().reporter();
        const bool joins = reporter == valueOpJoin;
        if (!joins && !(reporter == valueOpAdd && _isTextual(row, 1))) return std::nullopt;
        const Label* read = socket->findSocketAt(0);
        ReporterStep* const reads = read && !read->isLiteral() ? read->getScriptFunc().reporter() : nullptr;
        if (reads != valueVar && reads != valueScriptVar && reads != valueParam) return std::nullopt;
        const std::optional<Ex> a = _value(*socket, 0, place, 1);
        if (!a) return false;
        // A piece that is itself a text made of two sockets is made by the same call, which saves a value of the
        // run and, for a letter of a text, the letter's own value.
        std::string call;
        if (const std::optional<Made> piece = _made(*socket, 1, place, 1)) {
            if (!piece->first || !piece->second) return false;
            call = fmt::format("C.appendMade(T{}, E{}, {}, {}, {}, {}, {})", target, target, joins ? 1 : 0, _made(*a),
                               static_cast<int>(piece->how),
                               piece->how == Made::How::Letter ? fmt::format("0, {}, nil", _asNumber(*piece->first))
                                                               : _made(*piece->first),
                               _made(*piece->second));
        } else {
            const std::optional<Ex> b = _value(*socket, 1, place, 1);
            if (!b) return false;
            call = fmt::format("C.append(T{}, E{}, {}, {}, {})", target, target, joins ? 1 : 0, _made(*a), _made(*b));
        }
        m_body += "do\n" + m_pending + fmt::format("last = {}; steps = steps + 1\n", place) +
                  fmt::format("if {} ~= 0 then Q[{}] = seq; seq = seq + 1 end\n@LISTS@end\n", call, target);
        m_pending.clear();
        return true;
    }

    /// Whether socket `index` of `row` gives a text whatever the program's values: a literal that is not a number
    /// or a boolean, a join or a letter, or `+` of such a socket. Then `+` joins, which the code leaves to the runtime.
    static bool _isTextual(const Label& row, int index, int depth = 0) {
        if (depth > kMaxDepth || index >= row.getNumSockets()) return false;
        if (row.isLiteralAt(index)) {
            const BlockValue native = row.getLiteralAt(index).toNative();
            return !native.isNumber() && !native.isBoolean();
        }
        const Label* socket = row.findSocketAt(index);
        if (!socket || socket->isLiteral()) return false;
        ReporterStep* const reporter = socket->getScriptFunc().reporter();
        if (reporter == valueOpJoin || reporter == valueOpLetter) return true;
        return reporter == valueOpAdd && socket->getNumSockets() <= 2 &&
               (_isTextual(*socket, 0, depth + 1) || _isTextual(*socket, 1, depth + 1));
    }

    /// Socket `index` of `row` as a value: a constant, a variable's value as its reporter gives it, or what the
    /// runtime makes of texts by `+`, join and letter; else as a number or a boolean, as `_socket` gives it.
    std::optional<Ex> _value(const Label& row, int index, int place, int depth) {
        if (depth > kMaxDepth) return std::nullopt;
        if (row.isLiteralAt(index) || index >= row.getNumSockets()) {
            m_out.constants.push_back(index < row.getNumSockets() ? row.getLiteralAt(index).toNative() : BlockValue());
            const std::string constant = fmt::format("(K + {})", m_out.constants.size() - 1);
            return Ex{"", Ex::Kind::Value, Ex::Stores::Constant, static_cast<int>(m_out.constants.size() - 1),
                      constant};
        }
        const Label* socket = row.findSocketAt(index);
        if (!socket || socket->isLiteral()) return _socket(row, index, place, depth);
        ReporterStep* const reporter = socket->getScriptFunc().reporter();
        using Use = CompiledLoop::Variable::Use;
        const auto read = [&](Use use, Ex::Stores stores) {
            const std::string variable = fmt::format("V{}", _variable(use, socket->getNameKey()));
            return Ex{variable, Ex::Kind::Value, stores, -1, variable};
        };
        if (reporter == valueVar) return read(Use::Read, Ex::Stores::Native);
        if (reporter == valueScriptVar) return read(Use::ReadScriptVariable, Ex::Stores::Raw);
        if (reporter == valueParam) return read(Use::ReadParameter, Ex::Stores::Raw);
        const std::optional<Made> text = _made(row, index, place, depth);
        if (!text) return _socket(row, index, place, depth);
        if (!text->first || !text->second) return std::nullopt;
        const std::string temp = fmt::format("(X + {})", m_out.temps++);
        if (text->how == Made::How::Letter) {
            m_pending += fmt::format("C.letter({}, {}, {})\n", temp, _asNumber(*text->first), _made(*text->second));
        } else {
            m_pending += fmt::format("C.{}({}, {}, {})\n", text->how == Made::How::Join ? "join" : "sum", temp,
                                     _made(*text->first), _made(*text->second));
        }
        return Ex{temp, Ex::Kind::Value, Ex::Stores::Temp, -1, temp};
    }

    /// A text that the runtime makes of two sockets: a join, a `+` that joins, or a letter of a text, whose position
    /// is `first`. Either is empty when its socket is not taken.
    struct Made {
        enum class How { Sum, Join, Letter };
        How how;
        std::optional<Ex> first;
        std::optional<Ex> second;
    };

    /// Socket `index` of `row` as such a text, with its sockets compiled in the order of their steps; nothing for a
    /// socket of another kind.
    std::optional<Made> _made(const Label& row, int index, int place, int depth) {
        const Label* socket = row.findSocketAt(index);
        if (!socket || socket->isLiteral()) return std::nullopt;
        ReporterStep* const reporter = socket->getScriptFunc().reporter();
        if (reporter == valueOpLetter && socket->getNumSockets() == 2) {
            Made made{Made::How::Letter, _socket(*socket, 0, place, depth + 1), std::nullopt};
            if (made.first) made.second = _value(*socket, 1, place, depth + 1);
            return made;
        }
        const bool joins = reporter == valueOpJoin && socket->getNumSockets() == 2;
        if (!joins && !(reporter == valueOpAdd && _isTextual(row, index, depth))) return std::nullopt;
        Made made{joins ? Made::How::Join : Made::How::Sum, _value(*socket, 0, place, depth + 1), std::nullopt};
        if (made.first) made.second = _value(*socket, 1, place, depth + 1);
        return made;
    }

    /// Socket `index` of `row` as Lua code, with its checks put before the block; null for one that is not taken.
    std::optional<Ex> _socket(const Label& row, int index, int place, int depth) {
        if (depth > kMaxDepth) return std::nullopt;
        if (index >= row.getNumSockets()) return Ex{"0", Ex::Kind::Number, Ex::Stores::Double};  // nil
        if (row.isLiteralAt(index)) return _literal(row.getLiteralAt(index));
        const Label* socket = row.findSocketAt(index);
        if (!socket) return std::nullopt;
        ReporterStep* const reporter = socket->getScriptFunc().reporter();
        if (!reporter) return std::nullopt;

        using Use = CompiledLoop::Variable::Use;
        const auto read = [&](Use use, Ex::Stores stores) -> Ex {
            const int variable = _variable(use, socket->getNameKey());
            // The counter of a loop around the block, which nothing in that loop stores to, holds the integer that
            // the loop stored last: the code has it at hand.
            for (const auto& [counter, local] : m_localCounters) {
                if (counter == variable)
                    return Ex{local, Ex::Kind::Number, stores, -1, fmt::format("V{}", variable), true};
            }
            // A value that is not a number, a boolean or nil leaves the block to its step.
            m_pending += fmt::format("if not scalar(V{}) then {} end\n", variable, _stop(place));
            return Ex{fmt::format("V{}.number", variable), Ex::Kind::Number, stores, -1, fmt::format("V{}", variable)};
        };
        if (reporter == valueVar) return read(Use::Read, Ex::Stores::Native);
        if (reporter == valueScriptVar) return read(Use::ReadScriptVariable, Ex::Stores::Raw);
        if (reporter == valueParam) return read(Use::ReadParameter, Ex::Stores::Raw);

        const auto operand = [&](int which) { return _socket(*socket, which, place, depth + 1); };
        if (reporter == valueListItem) {
            // An item that is missing, or not a number, a boolean or nil, leaves the block to its step.
            if (socket->getNumSockets() != 2) return std::nullopt;
            const std::optional<Name> name = _listName(*socket, 1);
            if (!name || name->empty()) return std::nullopt;
            const int list = _variable(Use::List, *name);
            const std::optional<Ex> index = operand(0);
            if (!index) return std::nullopt;
            const int item = m_iItems++;
            m_pending += fmt::format(
                "{4}local a{0} = {2}; local i{0} = P{1} + (a{0} - 1)\n"
                "if not (a{0} >= 1 and a{0} <= S{1} and scalar(i{0})) then {3} end\n",
                item, list, _asInteger(*index), _stop(place), _items(list));
            return Ex{fmt::format("i{}.number", item), Ex::Kind::Number, Ex::Stores::Native, -1,
                      fmt::format("i{}", item)};
        }
        const auto binary = [&](const char* form, Ex::Kind kind, Ex::Stores stores,
                                bool asNumbers) -> std::optional<Ex> {
            if (socket->getNumSockets() > 2) return std::nullopt;
            const std::optional<Ex> a = operand(0);
            if (!a) return std::nullopt;
            const std::optional<Ex> b = operand(1);
            if (!b) return std::nullopt;
            const std::string left = asNumbers ? _asNumber(*a) : _asBoolean(*a);
            const std::string right = asNumbers ? _asNumber(*b) : _asBoolean(*b);
            return Ex{fmt::format(fmt::runtime(form), left, right), kind, stores};
        };
        using K = Ex::Kind;
        using S = Ex::Stores;
        if (reporter == valueOpAdd) return binary("({} + {})", K::Number, S::Double, true);
        if (reporter == valueOpSubtract) return binary("({} - {})", K::Number, S::Double, true);
        if (reporter == valueOpMultiply) return binary("({} * {})", K::Number, S::Double, true);
        if (reporter == valueOpDivide) return binary("({} / {})", K::Number, S::Double, true);
        if (reporter == valueOpMod)
            return binary(socket->isLiteralAt(1) ? "remainderBy({}, {})" : "remainder({}, {})", K::Number, S::Remainder,
                          true);
        if (reporter == valueOpLess) return binary("({} < {})", K::Boolean, S::Boolean, true);
        if (reporter == valueOpEqual) return binary("({} == {})", K::Boolean, S::Boolean, true);
        if (reporter == valueOpGreater) return binary("({} > {})", K::Boolean, S::Boolean, true);
        if (reporter == valueOpAnd) return binary("({} and {})", K::Boolean, S::Boolean, false);
        if (reporter == valueOpOr) return binary("({} or {})", K::Boolean, S::Boolean, false);
        if (reporter == valueOpLength) {
            if (socket->getNumSockets() != 1) return std::nullopt;
            const std::optional<Ex> text = _value(*socket, 0, place, depth + 1);
            if (!text) return std::nullopt;
            return Ex{fmt::format("C.length({})", _made(*text)), K::Number, S::Double};
        }
        if (reporter == valueOpNot) {
            if (socket->getNumSockets() > 1) return std::nullopt;
            const std::optional<Ex> a = operand(0);
            if (!a) return std::nullopt;
            return Ex{fmt::format("(not {})", _asBoolean(*a)), K::Boolean, S::Boolean};
        }
        return std::nullopt;
    }

    /// A literal operand, which evaluates to its native value: taken when that is a finite number or a boolean.
    std::optional<Ex> _literal(const BlockValue& value) {
        const BlockValue native = value.toNative();
        if (!(native.isNumber() || native.isBoolean()) || !std::isfinite(native.getDouble())) return std::nullopt;
        return Ex{fmt::format("N{}", _number(native.getDouble())), Ex::Kind::Number, Ex::Stores::Double};
    }

    /// What `saturatedInt` gives of a number, a boolean or nil.
    static std::string _asInteger(const Ex& ex) {
        return ex.integral ? ex.code : fmt::format("saturated({})", _asNumber(ex));
    }

    static std::string _asNumber(const Ex& ex) {
        return ex.kind == Ex::Kind::Boolean ? fmt::format("({} and 1 or 0)", ex.code) : ex.code;
    }
    /// What `getBoolean` gives of a number, a boolean or nil.
    static std::string _asBoolean(const Ex& ex) {
        return ex.kind == Ex::Kind::Boolean ? ex.code : fmt::format("({} ~= 0)", ex.code);
    }

    /// The arguments `kind, number, value` that the runtime's `store`, `add` and `replace` make a value of.
    static std::string _made(const Ex& value) {
        switch (value.stores) {
            case Ex::Stores::Double: return fmt::format("0, {}, nil", value.code);
            case Ex::Stores::Remainder: return fmt::format("remainderKind({0}), {0}", value.code) + ", nil";
            case Ex::Stores::Boolean: return fmt::format("2, {} and 1 or 0, nil", value.code);
            case Ex::Stores::Native: return fmt::format("4, 0, {}", value.pointer);
            case Ex::Stores::Raw: return fmt::format("3, 0, {}", value.pointer);
            case Ex::Stores::Constant: return fmt::format("3, 0, K + {}", value.index);
            case Ex::Stores::Temp: return fmt::format("5, 0, {}", value.pointer);
        }
        return {};
    }

    /// Where the items of list `list` are, found again after the runtime stored.
    static std::string _items(int list) {
        return fmt::format("if P{0} == nil then P{0}, S{0} = items(V{0}) end\n", list);
    }

    /// Lua that stores `value` in the item `slot` in place and is true, or is false when the runtime is to.
    std::string _putItem(const Ex& value) {
        switch (value.stores) {
            case Ex::Stores::Double: return fmt::format("putItem(slot, {}, 2)", value.code);
            case Ex::Stores::Boolean: return fmt::format("putItem(slot, ({}) and 1 or 0, 3)", value.code);
            case Ex::Stores::Remainder:
            case Ex::Stores::Temp: return "false";
            case Ex::Stores::Native:
            case Ex::Stores::Raw: return fmt::format("copyItem(slot, {})", value.pointer);
            case Ex::Stores::Constant: {
                // A number or a boolean is stored as `copyItem` would store it, without reading it at each pass.
                const BlockValue& constant = m_out.constants[static_cast<size_t>(value.index)];
                if ((constant.isNumber() || constant.isBoolean()) && !std::isnan(constant.getDouble())) {
                    const int type = constant.isBoolean() ? 3 : constant.getType() == BlockValue::Type::Integer ? 1 : 2;
                    return fmt::format("putItem(slot, N{}, {})", _number(constant.getDouble()), type);
                }
                return fmt::format("copyItem(slot, K + {})", value.index);
            }
        }
        return "false";
    }

    /// A store of a number of `type` (1 an integer, 2 a double, 3 a boolean), in place where the variable holds a
    /// number, a boolean or nil and the number is not NaN, else by the runtime. Either way the variable's place in
    /// the order of stores is noted when its value changed, which the runtime brings up to date when the code ends.
    static std::string _storeNumber(int target, const std::string& number, int type) {
        return fmt::format(
            "do local x, v = {1}, V{0}\n"
            "if x == x and scalar(v) then seq = put(v, x, {2}, Q, {0}, seq)\n"
            "else if C.store(T{0}, E{0}, {3}, x, nil) ~= 0 then Q[{0}] = seq; seq = seq + 1 end\n@LISTS@end end\n",
            target, number, type,
            type == 3   ? 2
            : type == 1 ? 1
                        : 0);
    }

    static std::string _store(int target, const Ex& value) {
        switch (value.stores) {
            case Ex::Stores::Double: return _storeNumber(target, value.code, 2);
            case Ex::Stores::Boolean: return _storeNumber(target, fmt::format("({}) and 1 or 0", value.code), 3);
            case Ex::Stores::Remainder:
                return fmt::format(
                    "do local r = {1}\n"
                    "if r ~= r then if C.store(T{0}, E{0}, 0, r, nil) ~= 0 then Q[{0}] = seq; seq = seq + 1 end; "
                    "@LISTS@\n"
                    "else {2} end end\n",
                    target, value.code, _storeNumber(target, "r", 1));
            default:
                return fmt::format("if C.store(T{0}, E{0}, {1}) ~= 0 then Q[{0}] = seq; seq = seq + 1 end\n@LISTS@",
                                   target, _made(value));
        }
    }

    /// The whole function: the passes, each begun as the loop's step begins it, with a look at the slice between.
    std::string _source(int kind) const {
        std::string locals;
        // The items of a list where the code found them, until a store of the runtime may have moved them.
        std::string lists;
        std::string forget;
        for (size_t i = 0; i < m_out.variables.size(); ++i) {
            locals += fmt::format("local V{0}, T{0}, E{0} = L.values[{0}], L.tables[{0}], L.entries[{0}]\n", i);
            if (m_out.variables[i].use != CompiledLoop::Variable::Use::List) continue;
            lists += fmt::format("local P{0}, S{0} = nil, 0\n", i);
            forget += fmt::format("P{} = nil; ", i);
        }
        locals += lists;
        for (size_t i = 0; i < m_out.numbers.size(); ++i) locals += fmt::format("local N{0} = L.numbers[{0}]\n", i);
        // What the run of a for loop keeps, which no pass changes; the present pass's counter is an integer.
        if (kind == 2) locals += "local LC, LS, LF = L.counter, L.step, L.finish\n";
        if (m_out.counterVariable >= 0) locals += "local cc = LC.number\n";
        std::string begin;
        if (kind == 1) {
            begin = "if L.begun >= L.passes then L.stepsRun = steps; return 0 end\nL.begun = L.begun + 1\n";
        } else if (kind == 2) {
            // The counter, as the step finds it, or as the code holds it.
            const std::string counter =
                m_out.counterVariable >= 0 ? "cc + LS" : "(scalar(v) and saturated(v.number) or C.integerOf(v)) + LS";
            begin = fmt::format(
                "do local v = LC\n"
                "local c = {}\n"
                "if c >= -2147483648 and c <= 2147483647 and scalar(v) then seq = put(v, c, 1, Q, COUNTER, seq)\n"
                "else if C.storeCounter(L.counterTable, L.counterEntry, c) ~= 0 then Q[COUNTER] = seq; seq = seq + 1 "
                "end\n@LISTS@end\n"
                "if (LS > 0 and c > LF) or (LS < 0 and c < LF) then L.stepsRun = steps; return 0 end\n"
                "{}end\n",
                counter, m_out.counterVariable >= 0 ? "cc = c\n" : "");
        }
        return fmt::format(
            R"(local ffi, C, stop, scalar, saturated, remainder, remainderKind, put, items, putItem, copyItem, remainderBy = ...
return function(run)
local L = ffi.cast("Run*", run)
local A, K, Q, I, R, X = L.conditions, L.constants, L.stored, L.inner, L.repeats, L.temps
local COUNTER, seq = {}, 1
-- The item at a number, as the list blocks find it; nil past the ends.

{}local last, steps = -1, 0
local moved = L.moved
while true do
{}steps = steps + 1
if steps >= 64 or moved[0] ~= 0 then
if C.pass(L, steps) == 0 then L.lastRun = last; return 1 end
steps = 0
end
{}end
end
)",
            m_out.variables.size(), locals, _withLists(m_body, forget), _withLists(begin, forget));
    }

    static std::string _withLists(std::string code, const std::string& forget) {
        constexpr std::string_view kMark = "@LISTS@";
        for (size_t at = code.find(kMark); at != std::string::npos; at = code.find(kMark, at + forget.size()))
            code.replace(at, kMark.size(), forget);
        return code;
    }

    Block& m_loop;
    CompiledLoop m_out;
    std::string m_body;
    std::string m_pending;                      // the checks of the sockets of the block that is being compiled
    std::vector<CompiledLoop::Frame> m_frames;  // of the block that is being compiled
    std::vector<int> m_inner;                   // the loops of the body that it is in
    std::vector<std::pair<int, std::string>> m_localCounters;  // variables that a loop around it holds in a local
    int m_iItems = 0;
};

}

std::optional<CompiledLoop> compileLoopBody(Block& loop, int kind) {
    return Compiler(loop).compile(kind);
}

void printLabel(const Label* label, std::vector<uint64_t>& print) {
    print.push_back(reinterpret_cast<uintptr_t>(label));
    if (!label) return;
    print.push_back(label->getStamp());
    print.push_back(reinterpret_cast<uintptr_t>(label->getScriptFunc().reporter()));
    print.push_back(static_cast<uint64_t>(label->getNumSockets()));
    for (int i = 0; i < label->getNumSockets(); ++i) printLabel(label->findSocketAt(i), print);
}

void printChain(const Block* block, std::vector<uint64_t>& print, int depth, size_t& blocks) {
    for (; block && depth <= kMaxDepth && blocks > 0; block = block->getNext()) {
        --blocks;
        print.push_back(reinterpret_cast<uintptr_t>(block));
        print.push_back(block->getStamp());
        print.push_back(reinterpret_cast<uintptr_t>(block->getScriptFunc().command()));
        printLabel(block->getLabel(), print);
        print.push_back(static_cast<uint64_t>(block->getNumContainers()));
        for (int i = 0; i < block->getNumContainers(); ++i)
            printChain(block->getContainerAt(i), print, depth + 1, blocks);
    }
    print.push_back(0);  // the end of a chain
}

std::vector<uint64_t> printOfLoopBody(const Block& loop) {
    std::vector<uint64_t> print;
    size_t blocks = kMaxBlocks + 1;
    printChain(loop.getContainerAt(0), print, 0, blocks);
    return print;
}

}
