#include "runtime/machine/MachineCode.h"

#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "runtime/blocks/FlowBlocks.h"
#include "runtime/blocks/ListBlocks.h"
#include "runtime/blocks/OperatorSupport.h"
#include "runtime/blocks/Scopes.h"
#include "runtime/machine/ExecutableMemory.h"
#include "runtime/machine/FunctionCompiler.h"
#include "runtime/machine/LoopCompiler.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Code.h"
#include "runtime/scheduler/Script.h"
#include "runtime/scheduler/StackMonitor.h"
#include "runtime/scheduler/TimeLimit.h"

namespace runtime {

namespace {

/// A `BlockValue` as the compiled code reads it: its number, and its type in the byte after. `Lua::start` checks
/// that a value is laid out so before any code runs.
struct Value {
    double number;
    uint8_t type;
    uint8_t rest[7];
    void* payload;
};
static_assert(sizeof(Value) == sizeof(BlockValue), "the code steps through arrays of values");

constexpr uint8_t kText = 0;
constexpr uint8_t kList = 4;

/// What the runtime does for the compiled code, called through pointers that the code receives. A value to store is
/// made from `kind`: 0 the double `number` as arithmetic gives it, 1 the integer, 2 the boolean, 3 `value` itself,
/// 4 its native value and 5 `value` itself, which is one of the run's own and is left nil.
struct Api {
    int32_t (*pass)(void* loop, int32_t steps);
    int32_t (*store)(ValueTable*, ValueTable::Entry*, int32_t kind, double number, const BlockValue* value);
    int32_t (*add)(ValueTable*, ValueTable::Entry*, int32_t kind, double number, const BlockValue* value);
    void (*replace)(const BlockValue* list, double index, int32_t kind, double number, const BlockValue* value);
    const BlockValue* (*item)(const BlockValue* list, double index);
    int32_t (*storeCounter)(ValueTable*, ValueTable::Entry*, double);
    double (*integerOf)(const BlockValue*);
    int32_t (*overtime)(void* call, int32_t steps);
    BlockValue* (*items)(const BlockValue* list, int32_t* size);
    // Texts: what `+` and join make of two values, a letter of one and its length, into a value of the run's own.
    void (*sum)(BlockValue* out, int32_t, double, const BlockValue*, int32_t, double, const BlockValue*);
    void (*join)(BlockValue* out, int32_t, double, const BlockValue*, int32_t, double, const BlockValue*);
    void (*letter)(BlockValue* out, double position, int32_t, double, const BlockValue*);
    double (*length)(int32_t, double, const BlockValue*);
    /// A set of a variable to itself with a piece joined to it, by `+` (0) or join (1); as `store` otherwise.
    int32_t (*append)(ValueTable*, ValueTable::Entry*, int32_t op, int32_t, double, const BlockValue*, int32_t, double,
                      const BlockValue*);
    void (*remove)(const BlockValue* list, int32_t, double, const BlockValue*);
    /// The same as `append`, where the piece is what `made` (0 `+`, 1 join, 2 a letter) makes of two more values, so
    /// that the piece is made in the same call, and a letter of a text of ASCII characters not made at all.
    int32_t (*appendMade)(ValueTable*, ValueTable::Entry*, int32_t op, int32_t, double, const BlockValue*, int32_t made,
                          int32_t, double, const BlockValue*, int32_t, double, const BlockValue*);
    /// A function's statement once the call's time is over: `known` holds the numbers and types of its parameters and
    /// of the calls that it made, and `returned` whether a call of an earlier if returned. Its result goes to the call.
    void (*overRest)(void* call, int32_t statement, int32_t returned, const double* known, int32_t count);
};

/// One call of a compiled function: its arguments and its result. The last answers of its ifs are where the code
/// was given them when it was made.
struct FunctionRun {
    const double* numbers;
    const uint8_t* types;
    double result;
    int32_t type;
    int32_t limit;  // how deep its calls may nest
    int32_t steps;
    // Not read by the code.
    TimeLimit* timeLimit;
    bool over;  // the time ran out, and every call since gives the empty text
    const CompiledFunctions* compiled;
    int32_t* answers;
    /// Once the time is over, values that are not numbers or booleans, which the code holds as their index here with
    /// the type -1. The type -2 is the empty text of a call cut off at its start, -3 nil, and -4 the empty text of a
    /// call that ran, whose body ended without a return once the time was over.
    std::vector<BlockValue>* held;
};

/// A value of a function's code as the runtime's.
BlockValue functionValue(const FunctionRun& call, double number, double type) {
    switch (static_cast<int>(type)) {
        case -1: return (*call.held).at(static_cast<size_t>(number));
        case -2:
        case -4: return BlockValue::emptyText();
        case -3: return {};
        case 1: return BlockValue(static_cast<int>(number));
        case 3: return BlockValue(number != 0);
        default: return BlockValue::computed(number);
    }
}

/// One run of a loop's passes: what the code reads and writes, and what it tells when it ends.
struct Run {
    const BlockValue** values;
    ValueTable** tables;
    ValueTable::Entry** entries;
    const BlockValue* constants;
    const double* numbers;
    int32_t* conditions;  // each if's last answer: 0 not tested, 1 true, 2 false
    const BlockValue* counter;
    ValueTable* counterTable;
    ValueTable::Entry* counterEntry;
    int32_t begun;
    int32_t passes;
    int32_t finish;
    int32_t step;
    int32_t lastRun;
    int32_t stoppedAt;
    int32_t stepsRun;
    const int32_t* moved;  // not 0 once the tables of values changed
    double* stored;        // of each variable and the counter, when the code last changed its value; 0 for never
    int32_t* inner;        // what the code keeps of the loops of the body, four numbers each
    int32_t* repeats;      // of each of those: 1 when it ended last, 2 when the code stopped inside it
    int32_t pausedIn;      // the loop of the body between whose passes the code paused
    BlockValue* temps;     // the values that the code makes of texts, one for each socket that makes one
    // Not read by the code.
    Script* script;
    uint64_t epoch;
    uint64_t changes;
};

constexpr const char* kDeclarations = R"(
typedef struct Value { union { double number; int32_t half[2]; }; uint8_t type; uint8_t rest[7]; void* payload; } Value;
typedef struct Run {
    Value** values; void** tables; void** entries; const Value* constants; const double* numbers;
    int32_t* conditions; Value* counter; void* counterTable; void* counterEntry;
    int32_t begun, passes, finish, step, lastRun, stoppedAt, stepsRun;
    const int32_t* moved;
    double* stored;
    int32_t* inner;
    int32_t* repeats;
    int32_t pausedIn;
    Value* temps;
} Run;
typedef struct Api {
    int32_t (*pass)(Run*, int32_t);
    int32_t (*store)(void*, void*, int32_t, double, const Value*);
    int32_t (*add)(void*, void*, int32_t, double, const Value*);
    void (*replace)(const Value*, double, int32_t, double, const Value*);
    const Value* (*item)(const Value*, double);
    int32_t (*storeCounter)(void*, void*, double);
    double (*integerOf)(const Value*);
    int32_t (*overtime)(void*, int32_t);
    Value* (*items)(const Value*, int32_t*);
    void (*sum)(Value*, int32_t, double, const Value*, int32_t, double, const Value*);
    void (*join)(Value*, int32_t, double, const Value*, int32_t, double, const Value*);
    void (*letter)(Value*, double, int32_t, double, const Value*);
    double (*length)(int32_t, double, const Value*);
    int32_t (*append)(void*, void*, int32_t, int32_t, double, const Value*, int32_t, double, const Value*);
    void (*remove)(const Value*, int32_t, double, const Value*);
    int32_t (*appendMade)(void*, void*, int32_t, int32_t, double, const Value*, int32_t, int32_t, double, const Value*,
                          int32_t, double, const Value*);
    void (*overRest)(void*, int32_t, int32_t, const double*, int32_t);
} Api;
typedef struct FunctionRun {
    const double* numbers; const uint8_t* types;
    double result; int32_t type, limit, steps;
} Call;
)";

/// What every loop's source receives: the runtime's functions and the helpers that mirror `BlockValue`'s own.
constexpr const char* kPrelude = R"(
local ffi, api = ...
local C = ffi.cast("const Api*", api)
local floor, ceil = math.floor, math.ceil
local band, lshift = bit.band, bit.lshift
local function stop(L, place, last, steps)
    L.stoppedAt = place; L.lastRun = last; L.stepsRun = steps
    return 2
end
-- Numbers, booleans and nil, whose number is what `getDouble` gives: types 1, 2, 3 and 6, in one test rather than
-- four, so that a value that changes between them leaves the machine code on its path.
local function scalar(v)
    return band(lshift(1, v.type), 0x4e) ~= 0
end
-- `saturatedInt`: toward zero, the nearest limit beyond them, and 0 for NaN.
local function saturated(x)
    if x >= -2147483648 and x <= 2147483647 then
        if x >= 0 then return floor(x) end
        return ceil(x)
    end
    if x > 0 then return 2147483647 elseif x < 0 then return -2147483648 end
    return 0
end
-- `integerRemainder`: of the truncated integers, with the dividend's sign; exact below 2^31.
local function remainder(a, b)
    local by = saturated(b)
    if by == 0 then return 0 / 0 end
    if by == -1 then return 0 end
    local x = saturated(a)
    local q = x / by
    if q >= 0 then q = floor(q) else q = ceil(q) end
    return x - q * by
end
-- The same by a divisor that stays the same from pass to pass, as a literal does: the product by its inverse, which
-- LuaJIT computes once, in place of a division at each pass. The product may land on the other side of a whole
-- quotient, by one at most below 2^31; the quotient is then set right, and the remainder is the very one above.
local function remainderBy(a, b)
    local by = saturated(b)
    if by == 0 then return 0 / 0 end
    if by == -1 then return 0 end
    local x = saturated(a)
    local q = x * (1 / by)
    if q >= 0 then q = floor(q) else q = ceil(q) end
    local r = x - q * by
    local size, sign = by, 1
    if by < 0 then size, sign = -by, -1 end
    if x >= 0 then
        if r < 0 then q = q - sign; r = x - q * by elseif r >= size then q = q + sign; r = x - q * by end
    elseif r > 0 then
        q = q + sign; r = x - q * by
    elseif r <= -size then
        q = q - sign; r = x - q * by
    end
    return r
end
-- How a remainder is stored: NaN as a double, any other as an integer.
local function remainderKind(r)
    if r ~= r then return 0 end
    return 1
end
-- Stores a number that is not NaN, of type t, where a number, a boolean or nil is, as `ValueTable::replaceAt` would,
-- and notes the store as the seq'th in Q[k] when the value changed, which a zero of the other sign does: the next seq.
-- Whether it changed is found from the bits of the two values with no test: a test is a branch of the trace, which a
-- store that changes its variable at some passes and not at others takes both ways, and each way taken often grows a
-- trace of its own, which LuaJIT records and compiles as the project plays.
-- The bits are two halves of 32, as LuaJIT's arm64 code mixed 64-bit integers with 32-bit ones wrongly (an or of an
-- int64 0 and a 0 gave -1), and their or d is told from 0 without negating it: the negation of an integer 0 is -0,
-- a double, which LuaJIT tests for, and the test is again a branch of the trace.
local bits = ffi.new("union { double number; int32_t half[2]; }")
local bor, bxor, rshift, max = bit.bor, bit.bxor, bit.rshift, math.max
local function put(v, x, t, Q, k, seq)
    bits.number = x
    local d = bor(bxor(v.half[0], bits.half[0]), bxor(v.half[1], bits.half[1]), bxor(v.type, t))
    local changed = rshift(bor(rshift(d, 1), band(d, 1)) + 0x7fffffff, 31)
    v.number = x; v.type = t
    Q[k] = max(Q[k], seq * changed)
    return seq + changed
end
-- The items of a list and their count, where they are until the list grows or is replaced; nil for another value.
local count = ffi.new("int32_t[1]")
local function items(v)
    local p = C.items(v, count)
    return p, count[0]
end
-- An item that takes a number in place, which an item that holds a number, a boolean or nil can: false for NaN, whose
-- bits only the runtime keeps. An item has no place in an order of stores, and so is written without a test.
local function putItem(slot, x, t)
    if x ~= x then return false end
    slot.number = x; slot.type = t
    return true
end
-- The same for a copy of a number or a boolean.
local function copyItem(slot, v)
    local t, x = v.type, v.number
    if t < 1 or t > 3 or x ~= x then return false end
    slot.number = x; slot.type = t
    return true
end
return ffi, C, stop, scalar, saturated, remainder, remainderKind, put, items, putItem, copyItem, remainderBy
)";

BlockValue made(int32_t kind, double number, const BlockValue* value) {
    switch (kind) {
        case 1: return BlockValue(static_cast<int>(number));
        case 2: return BlockValue(number != 0);
        case 3: return *value;
        case 4: return value->toNative();
        case 5: return std::exchange(*const_cast<BlockValue*>(value), BlockValue());
        default: return BlockValue::computed(number);
    }
}

/// The item of a list at a number, as the list blocks find it; null past its ends.
BlockValue* itemAt(const BlockValue& list, double index) {
    ValueList* items = list.getList();
    if (!items) return nullptr;
    const auto at = static_cast<size_t>(std::max(saturatedInt(index), 0)) - 1;
    return at < items->size() ? &(*items)[at] : nullptr;
}

/// The count of `ValueTable::changes` as a run of loop code began, and whether a store of the code has moved it
/// since: then the code asks the runtime whether it may go on at the end of the pass, as it does now and then.
uint64_t s_iRunChanges = 0;
int32_t s_iMoved = 0;

void noteMoves() {
    if (ValueTable::changes() != s_iRunChanges) s_iMoved = 1;
}

/// Whether a set of `held` to `op` (0 `+`, 1 join) of itself, read as `a` of `kind`, and a piece whose value is
/// `piece` joins the piece's text form to the text where it is.
template <class Piece>
bool joinsInPlace(const BlockValue& held, int32_t op, int32_t kind, const BlockValue* a, const Piece& piece) {
    return a == &held && (kind == 3 || kind == 4) && held.isText() &&
           (op == 1 || held.toNative().isText() || piece().toNative().isText());
}

int32_t grewInPlace(ValueTable* table, ValueTable::Entry* entry, std::string_view piece) {
    const bool changes = entry->value.growText(piece);
    if (changes) table->noteStoreAt(*entry);
    noteMoves();
    return changes;
}

int32_t storeJoined(ValueTable* table, ValueTable::Entry* entry, int32_t op, const BlockValue& left,
                    const BlockValue& right) {
    const bool changes = table->replaceAt(*entry, op == 1 ? joinOf(left, right) : sumOf(left, right));
    noteMoves();
    return changes;
}

Api makeApi() {
    Api api{};
    api.pass = [](void* loop, int32_t steps) -> int32_t {
        Run& run = *static_cast<Run*>(loop);
        TimeLimit::countSteps(static_cast<unsigned>(steps));
        return Code::currentEpoch() == run.epoch && ValueTable::changes() == run.changes &&
               run.script->mayRunPassesInPlace();
    };
    api.store = [](ValueTable* table, ValueTable::Entry* entry, int32_t kind, double number,
                   const BlockValue* value) -> int32_t {
        const bool changes = table->replaceAt(*entry, made(kind, number, value));
        noteMoves();
        return changes;
    };
    api.add = [](ValueTable* table, ValueTable::Entry* entry, int32_t kind, double number,
                 const BlockValue* value) -> int32_t {
        BlockValue item = made(kind, number, value);
        const bool made = entry->value.isNil();
        if (made) table->replaceAt(*entry, BlockValue::createList());
        ValueList* items = entry->value.getList();
        if (items && items->size() < BlockValue::kMaxItems) appendItem(*items, std::move(item));
        noteMoves();
        return made;
    };
    api.replace = [](const BlockValue* list, double index, int32_t kind, double number, const BlockValue* value) {
        BlockValue item = made(kind, number, value);
        if (BlockValue* slot = itemAt(*list, index)) *slot = std::move(item);
        noteMoves();
    };
    api.item = [](const BlockValue* list, double index) -> const BlockValue* { return itemAt(*list, index); };
    api.storeCounter = [](ValueTable* table, ValueTable::Entry* entry, double counter) -> int32_t {
        const BlockValue value =
            counter >= std::numeric_limits<int>::min() && counter <= std::numeric_limits<int>::max()
                ? BlockValue(static_cast<int>(counter))
                : BlockValue(counter);
        const bool changes = table->replaceAt(*entry, value);
        noteMoves();
        return changes;
    };
    api.integerOf = [](const BlockValue* value) { return static_cast<double>(value->getInteger()); };
    api.items = [](const BlockValue* list, int32_t* size) -> BlockValue* {
        ValueList* items = list->getList();
        *size = items ? static_cast<int32_t>(std::min<size_t>(items->size(), INT32_MAX)) : 0;
        return items && !items->empty() ? items->data() : nullptr;
    };
    api.sum = [](BlockValue* out, int32_t ka, double xa, const BlockValue* a, int32_t kb, double xb,
                 const BlockValue* b) {
        const BlockValue left = made(ka, xa, a);
        *out = sumOf(left, made(kb, xb, b));
    };
    api.join = [](BlockValue* out, int32_t ka, double xa, const BlockValue* a, int32_t kb, double xb,
                  const BlockValue* b) {
        const BlockValue left = made(ka, xa, a);
        *out = joinOf(left, made(kb, xb, b));
    };
    api.letter = [](BlockValue* out, double position, int32_t kind, double number, const BlockValue* value) {
        *out = letterOf(saturatedInt(position), made(kind, number, value));
    };
    api.length = [](int32_t kind, double number, const BlockValue* value) {
        return textLengthOf(made(kind, number, value));
    };
    api.append = [](ValueTable* table, ValueTable::Entry* entry, int32_t op, int32_t ka, double xa, const BlockValue* a,
                    int32_t kb, double xb, const BlockValue* b) -> int32_t {
        // The other side, made once: a value that the code made is left nil by making it. It shares the text when
        // it is the variable itself, which then is not joined in place.
        const BlockValue right = made(kb, xb, b);
        // A text that the variable itself is read from: what the op makes of it, when it joins, is the text with the
        // other side's text form after it.
        if (joinsInPlace(entry->value, op, ka, a, [&]() -> const BlockValue& { return right; }))
            return grewInPlace(table, entry, TextForm(right).view());
        return storeJoined(table, entry, op, made(ka, xa, a), right);
    };
    api.appendMade = [](ValueTable* table, ValueTable::Entry* entry, int32_t op, int32_t ka, double xa,
                        const BlockValue* a, int32_t how, int32_t kc, double xc, const BlockValue* c, int32_t kd,
                        double xd, const BlockValue* d) -> int32_t {
        if (how == 2) {
            // A letter of a text is a view of the text's own character, which a value of the run or a copy keeps
            // while it is joined; the letter is made as a value only where one is needed.
            BlockValue copy;
            const BlockValue* text = d;
            if (kd != 3) text = &(copy = made(kd, xd, d));
            const int position = saturatedInt(xc);
            const std::optional<std::string_view> letter = asciiLetterIn(position, *text);
            const BlockValue piece = letter ? BlockValue() : letterOf(position, *text);
            const auto value = [&] { return letter ? BlockValue(*letter) : piece; };
            if (joinsInPlace(entry->value, op, ka, a, value))
                return grewInPlace(table, entry, letter ? *letter : piece.textView());
            return storeJoined(table, entry, op, made(ka, xa, a), value());
        }
        // As `sum` and `join` make it into a value of the run, and `append` then takes it.
        const BlockValue first = made(kc, xc, c);
        const BlockValue right = how == 1 ? joinOf(first, made(kd, xd, d)) : sumOf(first, made(kd, xd, d));
        if (joinsInPlace(entry->value, op, ka, a, [&]() -> const BlockValue& { return right; }))
            return grewInPlace(table, entry, TextForm(right).view());
        return storeJoined(table, entry, op, made(ka, xa, a), right);
    };
    api.remove = [](const BlockValue* list, int32_t kind, double number, const BlockValue* value) {
        const BlockValue items = *list;
        deleteListItem(items, made(kind, number, value));
        noteMoves();
    };
    // With no steps, a call that would be abandoned asks, and the clock is read afresh: the interpreter makes an
    // abandoned call only while time remains.
    api.overtime = [](void* call, int32_t steps) -> int32_t {
        FunctionRun& run = *static_cast<FunctionRun*>(call);
        if (run.over) return 1;
        if (steps > 0) {
            TimeLimit::countSteps(static_cast<unsigned>(steps));
        } else {
            TimeLimit::readClock();
        }
        run.over = run.timeLimit->isOver();
        return run.over;
    };
    api.overRest = [](void* call, int32_t statement, int32_t returned, const double* known, int32_t count) {
        FunctionRun& run = *static_cast<FunctionRun*>(call);
        const CompiledFunctions::Statement& at = run.compiled->statements.at(static_cast<size_t>(statement));
        const size_t parameters = run.compiled->parameterNames.at(static_cast<size_t>(at.function)).size();
        std::vector<BlockValue> values;
        for (int32_t i = 0; i + 1 < count; i += 2) values.push_back(functionValue(run, known[i], known[i + 1]));
        const std::span<const BlockValue> all(values);
        const BlockValue value =
            evaluateOverTime(*run.compiled, statement, all.first(parameters), all.subspan(parameters));
        BlockValue result = value;
        if (at.condition >= 0) {
            // The if is done, and the call stops before its next block. What it gives is what the interpreter finds
            // where a call keeps its return value: the empty text once a call that was made before ran, which any
            // call but one cut off at its start did.
            run.answers[at.condition] = value.getBoolean() ? 1 : 2;
            bool anyReturned = returned != 0;
            for (size_t i = parameters * 2 + 1; i < static_cast<size_t>(count); i += 2) anyReturned |= known[i] != -2;
            result = anyReturned ? BlockValue::emptyText() : BlockValue();
        }
        run.held->push_back(std::move(result));
        run.result = static_cast<double>(run.held->size() - 1);
        run.type = -1;
    };
    return api;
}

/// Whether a `BlockValue` is laid out as `Value` says, on this machine and with this compiler.
bool valuesReadAsDeclared() {
    const auto check = [](const BlockValue& value, double number, uint8_t type) {
        Value seen;
        std::memcpy(static_cast<void*>(&seen), static_cast<const void*>(&value), sizeof seen);
        return std::memcmp(&seen.number, &number, sizeof number) == 0 && seen.type == type;
    };
    const BlockValue text = BlockValue::emptyText();
    const BlockValue list = BlockValue::createList();
    return check(BlockValue(), 0, 6) && check(BlockValue(2.5), 2.5, 2) && check(BlockValue(7), 7, 1) &&
           check(BlockValue(true), 1, 3) && check(text, 0, kText) && check(list, 0, kList);
}

/// The one Lua state, made at the first loop that is compiled.
class Lua {
public:
    static Lua& instance() {
        static Lua lua;
        return lua;
    }

    bool isUp() const { return m_pState != nullptr; }
    lua_State* state() const { return m_pState; }
    const Api& api() const { return m_api; }

    /// The function of a loop's source, kept in the registry; LUA_NOREF when it does not compile. The source gets
    /// the helpers, and `data` and `more` after them when there is `data`.
    /// What the code of functions is given beside the helpers: the numbers of its literals and where the answers of
    /// its ifs go. Either may be null, for a function with no literal or no if.
    struct FunctionTables {
        const void* numbers = nullptr;
        void* answers = nullptr;
    };

    int load(const std::string& source, std::optional<FunctionTables> function = std::nullopt) {
        if (m_watcher) m_watcher(source);
        lua_State* L = m_pState;
        if (luaL_loadbuffer(L, source.data(), source.size(), function ? "=function" : "=loop") != 0) {
            engine::log("a loop's code does not compile: {}", lua_tostring(L, -1));
            lua_pop(L, 1);
            return LUA_NOREF;
        }
        for (int i = 1; i <= kHelpers; ++i) lua_rawgeti(L, LUA_REGISTRYINDEX, m_helpers[i - 1]);
        if (function) {
            lua_pushlightuserdata(L, const_cast<void*>(function->numbers));
            lua_pushlightuserdata(L, function->answers);
        }
        if (lua_pcall(L, kHelpers + (function ? 2 : 0), 1, 0) != 0 || !lua_isfunction(L, -1)) {
            engine::log("a loop's code does not start: {}", lua_tostring(L, -1));
            lua_pop(L, 1);
            return LUA_NOREF;
        }
        return luaL_ref(L, LUA_REGISTRYINDEX);
    }
    void release(int function) const {
        if (m_pState && function != LUA_NOREF) luaL_unref(m_pState, LUA_REGISTRYINDEX, function);
    }
    /// Runs a loop's function on `run`: 0 ended, 1 paused, 2 stopped, and -1 for an error.
    int call(int function, Run& run) const {
        lua_State* L = m_pState;
        lua_rawgeti(L, LUA_REGISTRYINDEX, function);
        lua_pushlightuserdata(L, &run);
        if (lua_pcall(L, 1, 1, 0) != 0) {
            engine::log("a loop's code failed: {}", lua_tostring(L, -1));
            lua_pop(L, 1);
            return -1;
        }
        const int result = static_cast<int>(lua_tointeger(L, -1));
        lua_pop(L, 1);
        return result;
    }
    /// Runs functions' code on `call`: 0 done, 1 abandoned, which the code does with the error 0, and -1 for a
    /// failure.
    int call(int function, FunctionRun& call) const {
        lua_State* L = m_pState;
        lua_rawgeti(L, LUA_REGISTRYINDEX, function);
        lua_pushlightuserdata(L, &call);
        if (lua_pcall(L, 1, 0, 0) == 0) return 0;
        const bool abandoned = lua_type(L, -1) == LUA_TNUMBER && lua_tonumber(L, -1) == 0;
        if (!abandoned) engine::log("a function's code failed: {}", lua_tostring(L, -1));
        lua_pop(L, 1);
        return abandoned ? 1 : -1;
    }
    size_t heapBytes() const { return m_pState ? static_cast<size_t>(lua_gc(m_pState, LUA_GCCOUNT, 0)) * 1024 : 0; }
    size_t machineCodeBytes() const {
        if (!m_pState) return 0;
        constexpr const char* kSum = R"(
            local util, bytes = require('jit.util'), 0
            for trace = 1, 65535 do
                local mcode = util.traceinfo(trace) and util.tracemc(trace)
                if mcode then bytes = bytes + #mcode end
            end
            return bytes
        )";
        if (luaL_dostring(m_pState, kSum) != 0) {
            lua_pop(m_pState, 1);
            return 0;
        }
        const auto bytes = static_cast<size_t>(lua_tonumber(m_pState, -1));
        lua_pop(m_pState, 1);
        return bytes;
    }
    void watch(std::function<void(std::string_view)> watcher) { m_watcher = std::move(watcher); }
    /// Whether Lua's heap holds more than `bytes` once its garbage is collected.
    bool holdsMoreThan(size_t bytes) const {
        if (heapBytes() <= bytes) return false;
        lua_gc(m_pState, LUA_GCCOLLECT, 0);
        return heapBytes() > bytes;
    }
    /// Frees what no loop holds any longer: the traces first, which keep the functions they were made from, and their
    /// machine code with them.
    void collect() const {
        if (!m_pState) return;
        lua_getglobal(m_pState, "jit");
        lua_getfield(m_pState, -1, "flush");
        if (lua_pcall(m_pState, 0, 0, 0) != 0) lua_pop(m_pState, 1);
        lua_pop(m_pState, 1);
        lua_gc(m_pState, LUA_GCCOLLECT, 0);
    }

private:
    static constexpr int kHelpers = 12;

    Lua() : m_api(makeApi()) {
        if (!valuesReadAsDeclared()) {
            engine::log("values are laid out otherwise than the compiled code reads them: loops stay interpreted");
            return;
        }
        lua_State* L = luaL_newstate();
        if (!L) return;
        luaL_openlibs(L);
        // The machine code of all loops together stays within 8 MB; past it LuaJIT starts its traces afresh. So it
        // does past its count of traces, which a loop makes some ten of, with the side traces of its tests: 4,000
        // rather than 1,000, at which a project of a hundred loops made all its traces again at every edit. A loop
        // becomes a trace after 16 passes rather than 56: before, each pass runs on LuaJIT's interpreter, where every
        // read through the FFI makes an object, some microseconds a pass. Where its compiler is off (a processor
        // that it does not know, or a build without it), LuaJIT's interpreter would run the loops slower than the
        // block interpreter does.
        const std::string setup = std::string("local ffi = require('ffi')\nffi.cdef[[") + kDeclarations +
                                  "]]\njit.opt.start('maxmcode=8192', 'maxtrace=4000', 'hotloop=16')\n"
                                  "assert(jit.status(), 'its compiler is off')\n";
        if (luaL_dostring(L, setup.c_str()) != 0 ||
            luaL_loadbuffer(L, kPrelude, std::strlen(kPrelude), "=prelude") != 0) {
            engine::log("LuaJIT could not start: {}", lua_tostring(L, -1));
            lua_close(L);
            return;
        }
        lua_getglobal(L, "require");
        lua_pushstring(L, "ffi");
        lua_call(L, 1, 1);
        lua_pushlightuserdata(L, &m_api);
        if (lua_pcall(L, 2, kHelpers, 0) != 0) {
            engine::log("LuaJIT could not start: {}", lua_tostring(L, -1));
            lua_close(L);
            return;
        }
        for (int i = kHelpers; i >= 1; --i) m_helpers[i - 1] = luaL_ref(L, LUA_REGISTRYINDEX);
        m_pState = L;
    }
    ~Lua() {
        if (m_pState) lua_close(m_pState);
    }

    Api m_api;
    lua_State* m_pState = nullptr;
    std::function<void(std::string_view)> m_watcher;
    int m_helpers[kHelpers] = {};
};

/// A loop's code, made again when the program was edited since.
struct Entry {
    engine::Ref<Block> loop;  // keeps the address from being reused while the entry is kept
    uint64_t epoch = 0;
    MachineCode::Loop::Kind kind{};
    int function = LUA_NOREF;
    std::optional<CompiledLoop> compiled;
    std::vector<uint64_t> print;  // of the body it was made from
};

/// At most this many loops have code; past it all are compiled again as they next run.
constexpr size_t kMaxLoops = 4096;
/// Nor does Lua's heap, which holds the loops' functions and LuaJIT's records of their traces, grow past this: with
/// the machine code's 8 MB, the code of a project takes 20 MB at most. Ten thousand blocks of loops take some 6 MB.
constexpr size_t kMaxHeapBytes = 12 << 20;

bool s_bOn = true;
bool s_bInterpreterChosen = false;
/// Whether machine code can be made, once asked.
std::optional<bool> s_bAvailable;
uint64_t s_iRuns = 0;
uint64_t s_iCompilations = 0;
double s_fCompileSeconds = 0;
/// A loop's pass that runs on the interpreter only because a for loop of its body has yet to make its counter, which
/// the walk makes as that loop first starts: the loop's code takes over at its next pass, the loops of its body with
/// it. Meanwhile those loops wait for it, each for so many passes at most in all, rather than make code of their own
/// for the rest of the pass: a short loop runs its passes on the interpreter faster than its code is made and becomes a
/// trace, and the code of a long one is made after its first passes.
struct Waiting {
    const Script* script = nullptr;
    const Block* loop = nullptr;
    std::unordered_map<const Block*, int> waited;  // the passes of each loop that waited
};
constexpr int kMostPassesWaited = 256;
Waiting s_waiting;

std::unordered_map<const Block*, Entry>& entries() {
    static std::unordered_map<const Block*, Entry> all;
    return all;
}

/// The loop's code, or null when it has none.
Entry* codeFor(Block& loop, MachineCode::Loop::Kind kind) {
    auto& all = entries();
    auto found = all.find(&loop);
    const bool known = found != all.end() && found->second.epoch == Code::currentEpoch() && found->second.kind == kind;
    // The traces that loops make as they run grow the heap as much as their functions do, and so the bound is looked
    // at before every run of code, not only before new code is made; a loop known to have none skips it.
    if ((!known || found->second.compiled) && Lua::instance().holdsMoreThan(kMaxHeapBytes)) {
        MachineCode::forgetAll();
        found = all.end();
    } else if (known) {
        return found->second.compiled ? &found->second : nullptr;
    }
    if (found == all.end()) {
        if (all.size() >= kMaxLoops) MachineCode::forgetAll();
        found = all.emplace(&loop, Entry{&loop}).first;
        found->second.print = {1};  // no body prints so, as every print ends a chain with 0
    }
    Entry& entry = found->second;
    // An edit elsewhere leaves the code as it is.
    std::vector<uint64_t> print = printOfLoopBody(loop);
    entry.epoch = Code::currentEpoch();
    if (entry.kind == kind && entry.print == print) return entry.compiled ? &entry : nullptr;
    const auto start = std::chrono::steady_clock::now();
    Lua::instance().release(std::exchange(entry.function, LUA_NOREF));
    entry.kind = kind;
    entry.print = std::move(print);
    entry.compiled = compileLoopBody(loop, static_cast<int>(kind));
    if (entry.compiled) entry.function = Lua::instance().load(entry.compiled->source);
    if (entry.function == LUA_NOREF) entry.compiled.reset();
    ++s_iCompilations;
    s_fCompileSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return entry.compiled ? &entry : nullptr;
}

/// A function's code, with those that it calls, made again when one of them was edited since.
struct FunctionEntry {
    engine::Ref<Block> definition;
    uint64_t epoch = 0;
    int function = LUA_NOREF;
    std::optional<CompiledFunctions> compiled;
    std::vector<uint64_t> print;
    std::vector<int32_t> answers;  // each if's last answer in a call: 0 not tested, 1 true, 2 false
};

/// Calls nest at most so deep on machine code, the interpreter's among them: far from where its stack could end.
constexpr unsigned kMaxCallDepth = 64;

uint64_t s_iCalls = 0;
uint64_t s_iAbandonedCalls = 0;
std::unordered_map<const Block*, FunctionEntry>& functionEntries() {
    static std::unordered_map<const Block*, FunctionEntry> all;
    return all;
}

/// Whether the callees of `compiled` are what `actor` finds by their names now.
bool calleesStand(const Sprite& actor, const CompiledFunctions& compiled) {
    return std::ranges::all_of(compiled.callees, [&](const CompiledFunctions::Callee& callee) {
        return actor.findFunction(callee.name) == callee.definition.get();
    });
}

/// The code of `definition` as `actor` calls it, or null when it has none.
FunctionEntry* functionCodeFor(const Sprite& actor, Block& definition) {
    auto& all = functionEntries();
    auto found = all.find(&definition);
    const bool hasNone = found != all.end() && found->second.epoch == Code::currentEpoch() && !found->second.compiled;
    if (!hasNone && Lua::instance().holdsMoreThan(kMaxHeapBytes)) {
        MachineCode::forgetAll();
        found = all.end();
    }
    if (found == all.end()) {
        if (all.size() >= kMaxLoops) MachineCode::forgetAll();
        found = all.emplace(&definition, FunctionEntry{&definition}).first;
    }
    FunctionEntry& entry = found->second;
    if (entry.epoch == Code::currentEpoch() && (!entry.compiled || calleesStand(actor, *entry.compiled)))
        return entry.compiled ? &entry : nullptr;
    // An edit elsewhere, or another actor that finds the same callees, leaves the code as it is.
    entry.epoch = Code::currentEpoch();
    if (entry.compiled && calleesStand(actor, *entry.compiled) &&
        printOfFunctions(entry.compiled->bodies) == entry.print)
        return &entry;
    const auto start = std::chrono::steady_clock::now();
    Lua::instance().release(std::exchange(entry.function, LUA_NOREF));
    entry.compiled = compileFunction(actor, definition);
    if (entry.compiled) {
        entry.print = printOfFunctions(entry.compiled->bodies);
        // The code keeps where the answers are, and so they stay there as long as the code.
        entry.answers.assign(std::max<size_t>(entry.compiled->conditions.size(), 1), 0);
        entry.function = Lua::instance().load(
            entry.compiled->source, Lua::FunctionTables{entry.compiled->numbers.data(), entry.answers.data()});
    }
    if (entry.function == LUA_NOREF) entry.compiled.reset();
    ++s_iCompilations;
    s_fCompileSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return entry.compiled ? &entry : nullptr;
}

/// Where a variable is for this run, as its block would find it; false when it is nowhere.
bool find(Script& script, const CompiledLoop::Variable& variable, ValueTable*& table, ValueTable::Entry*& entry) {
    using Use = CompiledLoop::Variable::Use;
    const Name& name = variable.name;
    Sprite& actor = actorOf(script);
    Sprite& stage = background();
    table = nullptr;
    switch (variable.use) {
        case Use::Read:
            entry = entryIn(name, table, script.getScriptVars(), script.getFnArgs(), actor.getVariables(),
                            actor.getLists(), stage.getVariables(), stage.getLists(), actor.getVarTransient());
            break;
        case Use::ReadScriptVariable: entry = entryIn(name, table, script.getScriptVars()); break;
        case Use::ReadParameter: entry = entryIn(name, table, script.getFnArgs()); break;
        case Use::Set:
            entry = entryIn(name, table, script.getScriptVars(), script.getFnArgs(), actor.getVariables(),
                            actor.getLists(), stage.getLists(), stage.getVariables());
            break;
        case Use::Change:
            entry = entryIn(name, table, script.getScriptVars(), script.getFnArgs(), actor.getVariables(),
                            stage.getVariables(), actor.getVarTransient());
            break;
        case Use::List:
            entry = entryIn(name, table, script.getScriptVars(), script.getFnArgs(), actor.getLists(),
                            actor.getVariables(), stage.getLists(), stage.getVariables(), actor.getVarTransient());
            break;
    }
    return entry != nullptr;
}

}

bool MachineCode::isOn() {
    return s_bOn && !s_bInterpreterChosen;
}

void MachineCode::setOn(bool on) {
    s_bOn = on;
}

void MachineCode::chooseInterpreter(bool chosen) {
    s_bInterpreterChosen = chosen;
}

bool MachineCode::isAvailable() {
    // LuaJIT is not even started where its traces could not be made.
    if (!s_bAvailable) s_bAvailable = ExecutableMemory::mayBeMade() && Lua::instance().isUp();
    return *s_bAvailable;
}

int MachineCode::fewestPasses() {
    return s_iFewestPasses;
}

void MachineCode::setFewestPasses(int passes) {
    s_iFewestPasses = std::max(0, passes);
}

namespace {

/// The passes that `state`'s loop has left, the one just begun among them; as many as an int holds for one that ends
/// only when its body says so.
int64_t passesLeft(const MachineCode::Loop& state) {
    using Kind = MachineCode::Loop::Kind;
    if (state.kind == Kind::Repeat && state.begun) return int64_t{state.passes} - *state.begun + 1;
    if (state.kind != Kind::For || !state.counterEntry || state.step == 0) return INT32_MAX;
    const double counter = state.counterEntry->value.getDouble();
    if (!std::isfinite(counter)) return INT32_MAX;
    return static_cast<int64_t>(std::floor((state.end - counter) / state.step)) + 1;
}

}

MachineCode::Passes MachineCode::runPasses(Script& script, Block& loop, Loop& state) {
    if (!isOn() || passesLeft(state) < s_iFewestPasses || !isAvailable()) return Passes::NotRun;
    if (s_waiting.loop == &loop) {
        s_waiting.script = nullptr;
        s_waiting.loop = nullptr;
    } else if (s_waiting.script == &script && s_waiting.waited.size() < kMaxLoops &&
               s_waiting.waited[&loop]++ < kMostPassesWaited) {
        return Passes::NotRun;
    }
    Entry* entry = codeFor(loop, state.kind);
    if (!entry) return Passes::NotRun;
    const CompiledLoop& compiled = *entry->compiled;

    // Each variable where its block would find it now. One that is nowhere would be made or read as a text.
    const size_t count = compiled.variables.size();
    std::vector<const BlockValue*> values(count);
    std::vector<ValueTable*> tables(count);
    std::vector<ValueTable::Entry*> found(count);
    for (size_t i = 0; i < count; ++i) {
        if (!find(script, compiled.variables[i], tables[i], found[i])) {
            const CompiledLoop::Variable& missing = compiled.variables[i];
            if (missing.use == CompiledLoop::Variable::Use::ReadScriptVariable &&
                std::ranges::any_of(compiled.loops, [&](const CompiledLoop::Loop& inside) {
                    return inside.kind == CompiledLoop::Loop::Kind::For && inside.counter == missing.name;
                })) {
                s_waiting.script = &script;
                s_waiting.loop = &loop;
            }
            return Passes::NotRun;
        }
        values[i] = &found[i]->value;
    }
    std::vector<int32_t> conditions(compiled.conditions.size(), 0);
    std::vector<double> stored(count + 1, 0);
    std::vector<int32_t> inner(compiled.loops.size() * 4, 0);
    std::vector<int32_t> repeats(compiled.loops.size(), 0);
    std::vector<BlockValue> temps(compiled.temps);
    Run run{};
    run.temps = temps.data();
    run.stored = stored.data();
    run.inner = inner.data();
    run.repeats = repeats.data();
    run.values = values.data();
    run.tables = tables.data();
    run.entries = found.data();
    run.constants = compiled.constants.data();
    run.numbers = compiled.numbers.data();
    run.conditions = conditions.data();
    if (state.kind == Loop::Kind::For) {
        if (!state.counterEntry) return Passes::NotRun;
        // The code holds the counter that the body reads; another entry of that name is left to the interpreter.
        if (compiled.counterVariable >= 0 && found[static_cast<size_t>(compiled.counterVariable)] != state.counterEntry)
            return Passes::NotRun;
        run.counter = &state.counterEntry->value;
        run.counterTable = state.counterTable;
        run.counterEntry = state.counterEntry;
    }
    run.begun = state.begun ? *state.begun : 0;
    run.passes = state.passes;
    run.finish = state.end;
    run.step = state.step;
    run.lastRun = -1;
    run.stoppedAt = -1;
    run.script = &script;
    run.epoch = Code::currentEpoch();
    run.changes = ValueTable::changes();
    const uint64_t outerChanges = std::exchange(s_iRunChanges, run.changes);
    const int32_t outerMoved = std::exchange(s_iMoved, 0);
    run.moved = &s_iMoved;

    const int result = Lua::instance().call(entry->function, run);
    s_iRunChanges = outerChanges;
    s_iMoved = outerMoved;
    // The code stored in place, and so the variables take their places in the order of stores now, as they were
    // last changed.
    std::vector<size_t> changed;
    for (size_t i = 0; i <= count; ++i) {
        if (stored[i] > 0) changed.push_back(i);
    }
    std::ranges::sort(changed, {}, [&](size_t i) { return stored[i]; });
    for (const size_t i : changed) {
        if (i < count) {
            tables[i]->noteStoreAt(*found[i]);
        } else if (run.counterTable) {
            run.counterTable->noteStoreAt(*run.counterEntry);
        }
    }
    // The code of a loop that failed is dropped, and the loop goes on in the interpreter from its start of a pass.
    if (result < 0) {
        Lua::instance().release(std::exchange(entry->function, LUA_NOREF));
        entry->compiled.reset();
        return Passes::NotRun;
    }
    ++s_iRuns;

    if (state.begun) {
        *state.begun = run.begun;
        if (result == 0) {
            loop.clearAnnotation();
        } else if (result > 0) {
            loop.setAnnotation(run.begun, run.passes);
        }
    }
    for (size_t i = 0; i < conditions.size(); ++i) {
        if (conditions[i] != 0) compiled.conditions[i]->setAnnotation(conditions[i] == 1);
    }
    for (size_t i = 0; i < repeats.size(); ++i) {
        Block& repeat = *compiled.loops[i].block;
        if (repeats[i] == 1) repeat.clearAnnotation();
        if (repeats[i] == 2) repeat.setAnnotation(inner[i * 4], inner[i * 4 + 1]);
    }
    const auto placeOf = [&](int32_t index) { return index >= 0 ? compiled.places[size_t(index)].block : nullptr; };
    // The return points that the steps would have left by now, with the data of the loops of the body.
    const auto framesOf = [&](const CompiledLoop::Place& place) {
        std::vector<Script::InPlaceFrame> frames;
        for (const CompiledLoop::Frame& frame : place.frames) {
            if (frame.loop < 0) {
                frames.push_back({frame.block, {}, false});
                continue;
            }
            const auto at = static_cast<size_t>(frame.loop);
            const CompiledLoop::Loop& inside = compiled.loops[at];
            frames.push_back({frame.block,
                              inside.kind == CompiledLoop::Loop::Kind::Repeat
                                  ? repeatData(inner[at * 4 + 1], inner[at * 4])
                                  : forData(inside.counter, inner[at * 4 + 2], inner[at * 4 + 3]),
                              true});
        }
        return frames;
    };
    switch (result) {
        case 0:
            TimeLimit::countSteps(static_cast<unsigned>(run.stepsRun));
            script.endPassesInPlace(nullptr);
            return Passes::Ended;
        case 1: script.endPassesInPlace(placeOf(run.lastRun)); return Passes::Paused;
        case 3: {
            // Between two passes of a loop of the body, which the script goes on with as after a pass.
            const auto at = static_cast<size_t>(run.pausedIn);
            const CompiledLoop::Loop& paused = compiled.loops[at];
            std::vector<Script::InPlaceFrame> frames = framesOf(compiled.places[static_cast<size_t>(paused.place)]);
            StepData data = paused.kind == CompiledLoop::Loop::Kind::Repeat
                                ? repeatData(inner[at * 4 + 1], inner[at * 4])
                                : forData(paused.counter, inner[at * 4 + 2], inner[at * 4 + 3]);
            script.leavePassesAt(loop, frames, *paused.block, std::move(data), true, placeOf(run.lastRun));
            return Passes::Stopped;
        }
        default: {
            TimeLimit::countSteps(static_cast<unsigned>(run.stepsRun));
            const CompiledLoop::Place& place = compiled.places[static_cast<size_t>(run.stoppedAt)];
            std::vector<Script::InPlaceFrame> frames = framesOf(place);
            script.leavePassesAt(loop, frames, *place.block, {}, false, placeOf(run.lastRun));
            return Passes::Stopped;
        }
    }
}

MachineCode::Call MachineCode::callFunction(const Sprite& actor, Block& definition,
                                            std::span<const BlockValue> arguments, TimeLimit& limit,
                                            BlockValue& result) {
    if (!isOn() || s_iInterpreted > 0 || !Code::usesOwnCompiler() || !isAvailable()) return Call::NotRun;
    const unsigned depth = StackMonitor::depth();
    if (depth >= kMaxCallDepth) return Call::NotRun;
    // Arguments of other types are left to the interpreter; a missing one would be a text.
    constexpr size_t kFew = 8;
    if (arguments.size() > kFew) return Call::NotRun;
    double numbers[kFew];
    uint8_t types[kFew];
    for (size_t i = 0; i < arguments.size(); ++i) {
        const BlockValue& argument = arguments[i];
        if (!argument.isNumber() && !argument.isBoolean()) return Call::NotRun;
        numbers[i] = argument.getDouble();
        types[i] = static_cast<uint8_t>(argument.getType());
    }
    FunctionEntry* entry = functionCodeFor(actor, definition);
    if (!entry || static_cast<size_t>(entry->compiled->parameters) != arguments.size()) return Call::NotRun;

    std::vector<int32_t>& conditions = entry->answers;
    std::ranges::fill(conditions, 0);
    FunctionRun call{};
    call.numbers = numbers;
    call.types = types;
    call.limit = static_cast<int32_t>(kMaxCallDepth - depth + 1);
    call.timeLimit = &limit;
    call.over = false;
    call.compiled = &*entry->compiled;
    call.answers = conditions.data();
    std::vector<BlockValue> held;
    call.held = &held;
    const int outcome = Lua::instance().call(entry->function, call);
    if (outcome < 0) {
        Lua::instance().release(std::exchange(entry->function, LUA_NOREF));
        entry->compiled.reset();
        return Call::NotRun;
    }
    if (outcome > 0) {
        ++s_iAbandonedCalls;
        return Call::Abandoned;
    }
    ++s_iCalls;
    TimeLimit::countSteps(static_cast<unsigned>(call.steps));
    for (size_t i = 0; i < entry->compiled->conditions.size(); ++i) {
        if (conditions[i] != 0) entry->compiled->conditions[i]->setAnnotation(conditions[i] == 1);
    }
    result = functionValue(call, call.result, call.type);
    return Call::Done;
}

uint64_t MachineCode::calls() {
    return s_iCalls;
}

uint64_t MachineCode::abandonedCalls() {
    return s_iAbandonedCalls;
}

void MachineCode::forgetAll() {
    for (auto& [block, entry] : entries()) Lua::instance().release(entry.function);
    entries().clear();
    for (auto& [block, entry] : functionEntries()) Lua::instance().release(entry.function);
    functionEntries().clear();
    Lua::instance().collect();
    s_bAvailable.reset();
    s_waiting = {};
}

size_t MachineCode::compiledLoops() {
    size_t count = 0;
    for (const auto& [block, entry] : entries()) count += entry.compiled.has_value();
    return count;
}

uint64_t MachineCode::runs() {
    return s_iRuns;
}

uint64_t MachineCode::compilations() {
    return s_iCompilations;
}

double MachineCode::compileSeconds() {
    return s_fCompileSeconds;
}

size_t MachineCode::heapBytes() {
    return Lua::instance().heapBytes();
}

size_t MachineCode::machineCodeBytes() {
    return Lua::instance().machineCodeBytes();
}

void MachineCode::watchSources(std::function<void(std::string_view source)> watcher) {
    Lua::instance().watch(std::move(watcher));
}

}
