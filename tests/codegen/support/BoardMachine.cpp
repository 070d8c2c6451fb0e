/*
 * Interprets a compiled board image so that tests can watch a program without the hardware. The
 * constructor unpacks and checks the words, `start` and `fire` turn matching script headers into
 * threads, and `run` gives the threads turns in rounds until the step budget is spent or nothing
 * is left to wake. In its turn a thread goes through `_slice`, which works on that thread's own
 * stack and frames and passes numbered routines to `_invoke`. Threads share the globals, the LEDs,
 * the clock and the logs of calls and serial lines. Malformed code ends in an exception from
 * `fault`.
 */
#include "tests/codegen/support/BoardMachine.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace test {

namespace {

using Value = BoardMachine::Value;

// Being `[[noreturn]]`, it can close a function or a case that has no value to return.
[[noreturn]] void fault(const std::string& what) {
    throw std::runtime_error(what);
}

// The upper 24 bits are a signed operand. The shift carries the sign down, so 0xFFFFFE0F gives -2
// and jumps can go backwards.
int32_t operandOf(uint32_t word) {
    return static_cast<int32_t>(word) >> 8;
}

Value boolean(bool value) {
    return Value::ofInt(value ? 1 : 0);
}

// A text counts as numeric if `strtod` consumes all of it: "12" does, "12a" and "" do not. A list
// never does.
bool isNumeric(const Value& value) {
    if (value.kind == Value::Int || value.kind == Value::Float) return true;
    if (value.kind != Value::Text || value.s.empty()) return false;
    char* end = nullptr;
    std::strtod(value.s.c_str(), &end);
    return *end == 0;
}

// Two ints stay ints where the result allows it; any other pair is computed in double and narrowed
// to float. Texts take part through `number()`, so "abc" counts as 0.
Value arithmetic(int opcode, const Value& a, const Value& b) {
    // The names follow the opcodes 36 to 40, so `_slice` can pass its opcode straight through.
    enum { ADD = 36, SUB, MUL, DIV, MOD };
    if (a.kind == Value::Int && b.kind == Value::Int) {
        // 64 bits hold any sum, difference or product of two 32-bit values, so overflow happens
        // only in the cast back, which wraps around.
        const int64_t x = a.i, y = b.i;
        switch (opcode) {
            case ADD: return Value::ofInt(static_cast<int32_t>(x + y));
            case SUB: return Value::ofInt(static_cast<int32_t>(x - y));
            case MUL: return Value::ofInt(static_cast<int32_t>(x * y));
            case DIV:
                if (y == 0) return Value::ofInt(0);
                // An exact quotient stays an int, others become a float: 6 / 2 is 3, 7 / 2 is 3.5.
                if (x % y == 0) return Value::ofInt(static_cast<int32_t>(x / y));
                return Value::ofFloat(static_cast<float>(static_cast<double>(x) / static_cast<double>(y)));
            case MOD: {
                if (y == 0) return Value::ofInt(0);
                int64_t r = x % y;
                // C++ gives the remainder the sign of the dividend; here it takes the sign of the
                // divisor. For -7 mod 3, r is -1 and becomes 2; for 7 mod -3, r is 1 and becomes
                // -2.
                if (r != 0 && ((r < 0) != (y < 0))) r += y;
                return Value::ofInt(static_cast<int32_t>(r));
            }
        }
    }
    const double x = a.number(), y = b.number();
    switch (opcode) {
        case ADD: return Value::ofFloat(static_cast<float>(x + y));
        case SUB: return Value::ofFloat(static_cast<float>(x - y));
        case MUL: return Value::ofFloat(static_cast<float>(x * y));
        case DIV: return Value::ofFloat(y == 0 ? 0.0f : static_cast<float>(x / y));
        default: {
            if (y == 0) return Value::ofFloat(0);
            double r = std::fmod(x, y);
            if (r != 0 && ((r < 0) != (y < 0))) r += y;
            return Value::ofFloat(static_cast<float>(r));
        }
    }
}

/// -1, 0 or 1: numbers by value, anything else by its text.
int compare(const Value& a, const Value& b) {
    // Numeric texts compare as numbers, so "10" is greater than "9". Once one side is not numeric
    // both go by text, and "10" sorts before "9a".
    if (isNumeric(a) && isNumeric(b)) {
        const double x = a.number(), y = b.number();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int order = a.text().compare(b.text());
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

Value fromDouble(double value) {
    return Value::ofFloat(static_cast<float>(value));
}

}

bool Value::truthy() const {
    switch (kind) {
        case Int: return i != 0;
        case Float: return f != 0;
        case Text: return !s.empty();
        case List: return true;
    }
    return false;
}

double Value::number() const {
    switch (kind) {
        case Int: return i;
        case Float: return f;
        case Text: {
            char* end = nullptr;
            const double parsed = std::strtod(s.c_str(), &end);
            // A text with anything left over after the number is worth 0 as a whole, not the part
            // that parsed.
            return s.empty() || *end ? 0 : parsed;
        }
        case List: return list ? static_cast<double>(list->size()) : 0;
    }
    return 0;
}

std::string Value::text() const {
    switch (kind) {
        case Int: return std::to_string(i);
        case Float: return fmt::format("{}", f);
        case Text: return s;
        case List: {
            std::string joined;
            for (const Value& item : *list) joined += (joined.empty() ? "" : " ") + item.text();
            return joined;
        }
    }
    return {};
}

// Word 0 holds the script count in its low ten bits and two flags in bits 10 and 11. One header
// per script follows, then the code. Everything is checked here, so `_spawn` can use a header's
// start without looking again.
BoardMachine::BoardMachine(const std::vector<uint8_t>& image) {
    if (image.size() % 4 != 0 || image.empty()) fault("the image is not whole words");
    for (size_t at = 0; at < image.size(); at += 4) {
        m_vWords.push_back(static_cast<uint32_t>(image[at]) << 24 | static_cast<uint32_t>(image[at + 1]) << 16 |
                           static_cast<uint32_t>(image[at + 2]) << 8 | image[at + 3]);
    }
    const uint32_t count = m_vWords[0] & 0x3FF;
    if ((m_vWords[0] & 0xC00) == 0xC00) fault("both the keyboard and the radio flag are set");
    if (count + 1 > m_vWords.size()) fault("more script headers than words");
    for (uint32_t k = 1; k <= count; ++k) {
        // The low byte is the script type and the rest its start: 0x00000203 is type 3 at offset
        // 2.
        const Header header{static_cast<int>(m_vWords[k] & 0xFF), static_cast<int>(m_vWords[k] >> 8)};
        // Offsets count from the word after word 0, so the headers themselves take offsets 0 to
        // count - 1. With two scripts the earliest valid start is 2, which is word 3.
        if (header.start < static_cast<int>(count) || header.start + 1 >= static_cast<int>(m_vWords.size())) {
            fault(fmt::format("script {} starts outside the code", k));
        }
        m_vHeaders.push_back(header);
    }
}

// All reads of code and data come through here, so a jump or text reference that leaves the image
// faults instead of reading past the vector.
uint32_t BoardMachine::_word(int offset) const {
    if (offset < 0 || offset + 1 >= static_cast<int>(m_vWords.size()))
        fault(fmt::format("offset {} is outside", offset));
    return m_vWords[static_cast<size_t>(offset) + 1];
}

// Reads a text object: a header with 4 in its low four bits and the number of data words above
// them, then the characters up to a zero byte. The zero must lie within those words, so four
// characters need two words.
BoardMachine::Value BoardMachine::_object(int offset) const {
    const uint32_t header = _word(offset);
    if ((header & 0xF) != 4) fault(fmt::format("object at {} is not a text", offset));
    const int words = static_cast<int>(header >> 4);
    std::string text;
    for (int k = 0; k < words * 4; ++k) {
        // Characters are packed from the low byte up, though the image stores its words high byte
        // first: "Hi!" is the word 0x00216948.
        const char c = static_cast<char>(_word(offset + 1 + k / 4) >> (8 * (k % 4)));
        if (c == 0) return Value::ofText(text);
        text += c;
    }
    fault(fmt::format("text at {} has no end", offset));
}

// A global that was never stored reads as 0, and reading it adds no entry.
BoardMachine::Value BoardMachine::global(int index) const {
    const auto found = m_globals.find(index);
    return found == m_globals.end() ? Value::ofInt(0) : found->second;
}

int BoardMachine::runningScripts() const {
    // Sleeping and waiting threads count too, as they are not done.
    return static_cast<int>(std::ranges::count_if(m_vThreads, [](const auto& t) { return !t->done; }));
}

// Appends a thread at the script's start. `run` and `_slice` hold references to a thread while
// this may grow the vector; they stay valid because each thread is allocated on its own.
void BoardMachine::_spawn(int headerIndex, std::vector<Value> stack) {
    auto thread = std::make_unique<Thread>();
    thread->id = m_iNextId++;
    thread->pc = m_vHeaders[static_cast<size_t>(headerIndex)].start;
    thread->stack = std::move(stack);
    // The base frame has no caller, hence the return address -1. Stack base 0 lets the script pop
    // the values it was started with.
    thread->frames.push_back(Frame{-1, 0, {}, {}});
    m_vThreads.push_back(std::move(thread));
}

void BoardMachine::start(int steps) {
    // Goes from the last header to the first, so of several start scripts the one with the highest
    // index gets the first turn. `fire` goes the other way.
    for (int k = static_cast<int>(m_vHeaders.size()) - 1; k >= 0; --k) {
        if (m_vHeaders[static_cast<size_t>(k)].type == 1) _spawn(k, {});
    }
    run(steps);
}

void BoardMachine::fire(int scriptType, int gesture, int steps) {
    // Stays set after the run, so routine 51 tests the gesture of the latest `fire`.
    m_iGesture = gesture;
    for (size_t k = 0; k < m_vHeaders.size(); ++k) {
        if (m_vHeaders[k].type == scriptType) _spawn(static_cast<int>(k), {});
    }
    run(steps);
}

// Runs rounds in which each ready thread gets one turn. `steps` counts instructions over all
// threads together. Threads that are unfinished when it runs out stay in place, and a later call
// goes on with them.
void BoardMachine::run(int steps) {
    int budget = steps;
    while (budget > 0) {
        bool ran = false;
        int64_t nextWake = std::numeric_limits<int64_t>::max();
        // The size is read anew at each pass, so a thread spawned during the round still gets its
        // turn in it.
        for (size_t k = 0; k < m_vThreads.size(); ++k) {
            Thread& thread = *m_vThreads[k];
            if (thread.done) continue;
            if (!thread.waitingFor.empty()) {
                const bool finished = std::ranges::all_of(thread.waitingFor, [&](int id) {
                    // An id that is no longer in the list counts as finished, since done threads
                    // are erased after each round.
                    return std::ranges::all_of(m_vThreads, [&](const auto& t) { return t->id != id || t->done; });
                });
                if (!finished) continue;
                thread.waitingFor.clear();
            }
            if (thread.wakeAt > m_iNow) {
                nextWake = std::min(nextWake, thread.wakeAt);
                continue;
            }
            // The call has to stand left of `||`; the other way round, the first thread to run
            // would keep the later ones from their turn.
            ran = _slice(thread, budget) || ran;
        }
        // Waits until the round is over, because erasing inside the loop would shift the indices
        // and destroy threads still referred to.
        std::erase_if(m_vThreads, [](const auto& t) { return t->done; });
        if (ran) {
            ++m_iNow;  // a round of the scheduler takes a millisecond
        } else {
            // Nothing ran and nobody sleeps: the remaining threads, if there are any, wait for
            // each other and no further round could change that.
            if (nextWake == std::numeric_limits<int64_t>::max()) return;
            // Jumps over idle time without spending budget. A lone thread that sleeps 500 ms from
            // time 10 gets time 11 after its own round, then 510.
            m_iNow = std::max(m_iNow, nextWake);
        }
    }
}

BoardMachine::Value BoardMachine::_pop(Thread& thread) {
    // The limit is the base of the current frame, not the bottom of the stack, so a function
    // cannot eat its caller's values. `pc` has already moved on, hence the - 1.
    if (thread.stack.size() <= _frame(thread).stackBase) fault(fmt::format("stack underflow at {}", thread.pc - 1));
    Value value = std::move(thread.stack.back());
    thread.stack.pop_back();
    return value;
}

// Turns a value that is not a list into a new empty one in place. The list routines that add or
// remove items return their argument, so that the program can store a list made here.
std::vector<BoardMachine::Value>& BoardMachine::_list(Value& value) {
    if (value.kind != Value::List) {
        value = Value{Value::List, 0, 0, {}, std::make_shared<std::vector<Value>>()};
    }
    return *value.list;
}

// Executes one thread until it suspends, ends, yields in a routine or uses up the budget. The
// result is true in each case, which tells `run` that the round did something.
bool BoardMachine::_slice(Thread& thread, int& budget) {
    while (budget-- > 0) {
        ++m_iExecuted;
        const uint32_t word = _word(thread.pc);
        const int opcode = static_cast<int>(word & 0xFF);
        const int operand = operandOf(word);
        const int next = thread.pc + 1;
        // Moves on before the instruction runs: jumps overwrite this value, and opcode 4 reads its
        // literal from it.
        thread.pc = next;
        // Valid until `frames` changes, so calls and returns must be done with it before they push
        // or pop.
        Frame& frame = _frame(thread);
        // Relative to the following word: operand 3 at offset 10 leads to 14, and operand -1 back
        // to the instruction itself.
        auto target = [&] { return next + operand; };
        // Serves loads and stores of both locals and arguments, which is why the reference it
        // returns can be written to.
        auto checkIndex = [&](const std::vector<Value>& slots) -> Value& {
            if (operand < 0 || operand >= static_cast<int>(slots.size())) {
                fault(fmt::format("slot {} of {} at {}", operand, slots.size(), next - 1));
            }
            return const_cast<Value&>(slots[static_cast<size_t>(operand)]);
        };
        switch (opcode) {
            case 0: return true;  // OP_SUSPEND
            case 1:               // OP_HALT
                // A clean end needs the script's own frame and an empty stack. This catches code
                // that leaves a value behind, such as an unused result or a message that was not
                // popped.
                if (thread.frames.size() != 1 || !thread.stack.empty()) {
                    fault(fmt::format("script ends with {} values on its stack", thread.stack.size()));
                }
                thread.done = true;
                return true;
            case 2: break;
            case 3: thread.stack.push_back(Value::ofInt(operand)); break;
            case 4: {
                const uint32_t raw = _word(thread.pc++);
                // The lowest bit tells the two kinds of literal apart. Set, the upper 31 bits are
                // an int: 7 is 3. Clear, the word is a float once its two low bits are zeroed:
                // 0x3F800002 is 1.0.
                if (raw & 1) {
                    thread.stack.push_back(Value::ofInt(static_cast<int32_t>(raw) >> 1));
                } else {
                    thread.stack.push_back(Value::ofFloat(std::bit_cast<float>(raw & ~3u)));
                }
                break;
            }
            case 5: {
                // Operand 0 copies the top value. As in `_pop`, the reach ends at the frame's
                // base.
                if (operand < 0 || operand >= static_cast<int>(thread.stack.size() - frame.stackBase)) {
                    fault(fmt::format("peek {} past the stack at {}", operand, next - 1));
                }
                thread.stack.push_back(thread.stack[thread.stack.size() - 1 - static_cast<size_t>(operand)]);
                break;
            }
            case 6: thread.stack.push_back(_object(target())); break;
            case 7: thread.stack.push_back(global(operand)); break;
            case 8: m_globals[operand] = _pop(thread); break;
            case 9:
                for (int k = 0; k < operand; ++k) _pop(thread);
                break;
            case 10: thread.stack.push_back(checkIndex(frame.locals)); break;
            case 11: {
                Value value = _pop(thread);
                checkIndex(frame.locals) = std::move(value);
                break;
            }
            case 12: thread.stack.push_back(checkIndex(frame.args)); break;
            case 13: {
                Value value = _pop(thread);
                checkIndex(frame.args) = std::move(value);
                break;
            }
            case 14: {
                // Adds the operand in one instruction; 36 is ADD, so a float or a text is treated
                // as in a normal addition.
                Value value = _pop(thread);
                thread.stack.push_back(arithmetic(36, value, Value::ofInt(operand)));
                break;
            }
            case 15: thread.pc = target(); break;
            case 16:
                // The condition is popped whether or not the jump is taken.
                if (_pop(thread).truthy()) thread.pc = target();
                break;
            case 17:
                if (!_pop(thread).truthy()) thread.pc = target();
                break;
            // Calls a function. The argument count lies on top with the arguments below it, the
            // last one uppermost, so they are filled in from the end. Once they are popped, the
            // stack height becomes the new frame's base.
            case 18: {
                const int count = _pop(thread).i;
                std::vector<Value> args(static_cast<size_t>(std::max(count, 0)));
                for (int k = count - 1; k >= 0; --k) args[static_cast<size_t>(k)] = _pop(thread);
                thread.frames.push_back(Frame{next, thread.stack.size(), std::move(args), {}});
                thread.pc = target();
                // The script's own frame is counted, so the 200th nested call faults instead of
                // recursing until the budget is gone.
                if (thread.frames.size() > 200) fault("calls nest too deep");
                break;
            }
            // Sets the number of locals and zeroes them. Until this has run a frame has none, and
            // touching a slot faults.
            case 19: frame.locals.assign(static_cast<size_t>(operand), Value::ofInt(0)); break;
            case 20: {
                Value result = _pop(thread);
                if (thread.frames.size() == 1) {
                    thread.done = true;  // a return outside a function ends the script
                    return true;
                }
                // Drops whatever the function left above its base, so the caller finds just the
                // result. Base and return address must be read before the frame is popped.
                thread.stack.resize(frame.stackBase);
                thread.pc = frame.returnPc;
                thread.frames.pop_back();
                thread.stack.push_back(std::move(result));
                break;
            }
            case 21:
            case 22:
            case 23:
            case 24:
            case 25:
            case 26: {
                // The right operand was pushed last, so it is popped first.
                const Value b = _pop(thread), a = _pop(thread);
                const int order = compare(a, b);
                const bool results[] = {order<0, order <= 0, order == 0, order != 0, order> 0, order >= 0};
                // The table is in opcode order: 21 is less than, 23 equal, 26 greater or equal.
                thread.stack.push_back(boolean(results[opcode - 21]));
                break;
            }
            case 27: thread.stack.push_back(boolean(!_pop(thread).truthy())); break;
            case 30: thread.stack.push_back(Value::ofInt(~static_cast<int32_t>(_pop(thread).number()))); break;
            case 31:
            case 32:
            case 33:
            case 34:
            case 35: {
                const int32_t b = static_cast<int32_t>(_pop(thread).number());
                const int32_t a = static_cast<int32_t>(_pop(thread).number());
                // All five results are computed whichever is wanted, so the shift count is masked
                // to 0..31 even for AND. A shift by 33 moves by 1. The left shift goes through
                // unsigned to let bits drop off the top.
                const int32_t results[] = {a & b, a | b, a ^ b,
                                           static_cast<int32_t>(static_cast<uint32_t>(a) << (b & 31)), a >> (b & 31)};
                thread.stack.push_back(Value::ofInt(results[opcode - 31]));
                break;
            }
            case 36:
            case 37:
            case 38:
            case 39:
            case 40: {
                const Value b = _pop(thread), a = _pop(thread);
                thread.stack.push_back(arithmetic(opcode, a, b));
                break;
            }
            case 42: {
                const int count = _pop(thread).i;
                if (count < 0) fault("negative argument count");
                std::vector<Value> args(static_cast<size_t>(count));
                for (int k = count - 1; k >= 0; --k) args[static_cast<size_t>(k)] = _pop(thread);
                bool yield = false;
                // The result is pushed before yielding, so a thread that sleeps or waits resumes
                // at the next instruction with its stack complete.
                thread.stack.push_back(_invoke(thread, operand, std::move(args), yield));
                if (yield) return true;
                break;
            }
            case 43:
            case 45:
            case 47:
            // Each is logged as opcode and arguments, for example "43(1, 0)", and pushes nothing.
            case 49: {  // pin, I2C and SPI writes
                const int arity = opcode == 47 ? 3 : (opcode == 49 ? 1 : 2);
                std::vector<std::string> args(static_cast<size_t>(arity));
                for (int k = arity - 1; k >= 0; --k) args[static_cast<size_t>(k)] = _pop(thread).text();
                m_vCalls.push_back(fmt::format("{}({})", opcode, fmt::join(args, ", ")));
                break;
            }
            case 44:
            case 46:
            case 48:
            case 50: {  // reads
                const int arity = opcode == 48 ? 2 : (opcode == 50 ? 0 : 1);
                std::vector<Value> args(static_cast<size_t>(arity));
                for (int k = arity - 1; k >= 0; --k) args[static_cast<size_t>(k)] = _pop(thread);
                std::vector<std::string> texts;
                for (const Value& arg : args) texts.push_back(arg.text());
                m_vCalls.push_back(fmt::format("{}({})", opcode, fmt::join(texts, ", ")));
                // Offset by 1000 to keep opcodes apart from routine numbers in the same map: the
                // reply for opcode 44 is under 1044. With no reply the read gives 0.
                const auto reply = m_replies.find(1000 + opcode);
                thread.stack.push_back(reply == m_replies.end() ? Value::ofInt(0) : reply->second(args));
                break;
            }
            default: fault(fmt::format("unknown opcode {} at {}", opcode, next - 1));
        }
    }
    // The budget is used up between two instructions, and `pc` points at the one to run next.
    return true;
}

// Carries out a built-in routine. Setting `yield` ends the thread's turn after the result is
// pushed. Replies are looked up for routine 3 and for numbers without a case of their own; the
// other routines compute their result here.
BoardMachine::Value BoardMachine::_invoke(Thread& thread, int routine, std::vector<Value> args, bool& yield) {
    auto arg = [&](size_t k) -> Value& {
        if (k >= args.size()) fault(fmt::format("routine {} lacks argument {}", routine, k));
        return args[k];
    };
    // Turns a 1-based index into a 0-based one, with -1 for the last item: in a list of four, 3
    // gives 2 and -1 gives 3. The result may lie outside, as -1 does on an empty list, so callers
    // check or clamp it.
    auto position = [&](std::vector<Value>& list, const Value& index) -> int {
        const int n = static_cast<int>(index.number());
        if (n == -1) return static_cast<int>(list.size()) - 1;
        return (n == 0 ? 1 : n) - 1;  // 0 ("any") is the first item
    };
    switch (routine) {
        case 0:
        case 1: {
            std::vector<int> started;
            for (size_t k = 0; k < m_vHeaders.size(); ++k) {
                if (m_vHeaders[k].type != 3) continue;
                // Scripts of type 3 start whatever the message is, and find it as the one value on
                // their stack.
                _spawn(static_cast<int>(k), {arg(0)});
                started.push_back(m_vThreads.back()->id);
            }
            if (routine == 1) {
                // With no receivers the list is empty and the thread goes on in the next round.
                thread.waitingFor = started;
                yield = true;
            }
            return Value::ofInt(0);
        }
        case 2:
            // A time of 0 or less just gives up the rest of the turn, since the thread is due
            // again in the next round.
            thread.wakeAt = m_iNow + static_cast<int64_t>(arg(0).number());
            yield = true;
            return Value::ofInt(0);
        case 3: {
            const auto reply = m_replies.find(3);
            return reply == m_replies.end() ? arg(0) : reply->second(args);
        }
        case 4: return Value::ofInt(static_cast<int32_t>(m_iNow));
        case 5: {
            const double x = arg(1).number();
            // Absolute value and negation keep an int an int; going through float would lose
            // digits above 24 bits.
            const bool whole = arg(1).kind == Value::Int;
            switch (arg(0).i) {
                case 0: return whole ? Value::ofInt(std::abs(arg(1).i)) : fromDouble(std::fabs(x));
                case 1: return Value::ofInt(static_cast<int32_t>(std::floor(x)));
                case 2: return Value::ofInt(static_cast<int32_t>(std::ceil(x)));
                case 3: return Value::ofInt(static_cast<int32_t>(std::lround(x)));
                case 4: return Value::ofInt(static_cast<int32_t>(std::trunc(x)));
                case 5: return fromDouble(std::sqrt(x));
                case 6: return fromDouble(std::sin(x));
                case 7: return fromDouble(std::cos(x));
                case 8: return fromDouble(std::tan(x));
                case 9: return fromDouble(std::asin(x));
                case 10: return fromDouble(std::acos(x));
                case 11: return fromDouble(std::atan(x));
                case 12: return fromDouble(std::log(x));
                case 13: return fromDouble(std::log10(x));
                case 14: return fromDouble(std::exp(x));
                case 15: return fromDouble(std::pow(10, x));
                case 16: return Value::ofInt(x > 0 ? 1 : (x < 0 ? -1 : 0));
                case 17: return whole ? Value::ofInt(-arg(1).i) : fromDouble(-x);
            }
            fault("unknown math function");
        }
        case 6: {
            const double a = arg(1).number(), b = arg(2).number();
            switch (arg(0).i) {
                case 0: return fromDouble(std::atan2(a, b));
                // Decided by `compare`, so texts work too, and the chosen argument comes back with
                // its kind unchanged.
                case 1: return compare(arg(1), arg(2)) >= 0 ? arg(1) : arg(2);
                case 2: return compare(arg(1), arg(2)) <= 0 ? arg(1) : arg(2);
                case 3: return fromDouble(std::pow(a, b));
            }
            fault("unknown math function");
        }
        case 7: {
            using namespace std::numbers;
            const double constants[] = {pi,  pi / 2, pi / 4, inv_pi, 2 * inv_pi, 2 * inv_sqrtpi, e,
                                        ln2, ln10,   log2e,  log10e, sqrt2 / 2,  sqrt2};
            const int k = arg(0).i;
            if (k < 0 || k > 12) fault("unknown constant");
            return fromDouble(constants[k]);
        }
        case 8: {
            std::string joined;
            for (const Value& value : args) joined += value.text();
            return Value::ofText(joined);
        }
        case 9: {
            const std::string text = arg(0).text();
            const int at = static_cast<int>(arg(1).number());
            // Positions start at 1 and count bytes; one outside the text gives "".
            return Value::ofText(at >= 1 && at <= static_cast<int>(text.size()) ? text.substr(at - 1, 1) : "");
        }
        case 10: return Value::ofInt(static_cast<int32_t>(arg(0).text().size()));
        case 11: {
            const std::string text = arg(0).text();
            // Both ends are included and cut to the text: 2 to 4 of "hello" is "ell", and 0 to 99
            // is all of it. If the start ends up past the end, the result is "".
            const int from = std::max(1, static_cast<int>(arg(1).number()));
            const int to = std::min(static_cast<int>(text.size()), static_cast<int>(arg(2).number()));
            return Value::ofText(from <= to ? text.substr(from - 1, to - from + 1) : "");
        }
        case 12: {
            std::vector<Value>& list = _list(arg(0));
            list.insert(list.end(), args.begin() + 1, args.end());
            return arg(0);
        }
        case 13: {
            std::vector<Value>& list = _list(arg(0));
            const int n = static_cast<int>(arg(1).number());
            // Must be tested before `position`, which would turn 0 into the first item.
            if (n == 0) {
                list.clear();  // "all"
            } else {
                const int at = position(list, arg(1));
                if (at >= 0 && at < static_cast<int>(list.size())) list.erase(list.begin() + at);
            }
            return arg(0);
        }
        case 14: {
            std::vector<Value>& list = _list(arg(0));
            // Here -1 means behind the last item, where `position` would give the place before it:
            // in a list of two, -1 inserts at 2, not 1. Other indices are clamped, so 9 appends as
            // well.
            int at = static_cast<int>(arg(1).number()) == -1 ? static_cast<int>(list.size()) : position(list, arg(1));
            at = std::clamp(at, 0, static_cast<int>(list.size()));
            list.insert(list.begin() + at, args.begin() + 2, args.end());
            return arg(0);
        }
        case 15: {
            std::vector<Value>& list = _list(arg(0));
            const int at = position(list, arg(1));
            // An index outside the list changes nothing; the list does not grow.
            if (at >= 0 && at < static_cast<int>(list.size())) list[static_cast<size_t>(at)] = arg(2);
            return Value::ofInt(0);
        }
        case 16: {
            // Reading does not go through `_list`, so a value that is no list stays as it is and
            // yields "".
            if (arg(0).kind != Value::List) return Value::ofText("");
            std::vector<Value>& list = *arg(0).list;
            const int at = position(list, arg(1));
            return at >= 0 && at < static_cast<int>(list.size()) ? list[static_cast<size_t>(at)] : Value::ofText("");
        }
        case 17: return Value::ofInt(arg(0).kind == Value::List ? static_cast<int32_t>(arg(0).list->size()) : 0);
        case 18: {
            if (arg(0).kind != Value::List) return boolean(false);
            // Uses the equality of `compare`, so the text "1" matches the number 1.
            return boolean(std::ranges::any_of(*arg(0).list, [&](const Value& v) { return compare(v, arg(1)) == 0; }));
        }
        case 21: {
            const std::string text = arg(0).text();
            // The cast keeps bytes from 128 up positive where `char` is signed.
            return Value::ofInt(text.empty() ? 0 : static_cast<unsigned char>(text[0]));
        }
        case 22: return Value::ofText(std::string(1, static_cast<char>(arg(0).number())));
        case 36: {
            const int x = static_cast<int>(arg(0).number()), y = static_cast<int>(arg(1).number());
            // Points off the 5 by 5 grid are ignored; routine 37 reads them as dark.
            if (x >= 0 && x < 5 && y >= 0 && y < 5) m_leds[y][x] = arg(2).truthy();
            return Value::ofInt(0);
        }
        case 37: {
            const int x = static_cast<int>(arg(0).number()), y = static_cast<int>(arg(1).number());
            return boolean(x >= 0 && x < 5 && y >= 0 && y < 5 && m_leds[y][x]);
        }
        case 38: {
            const int32_t bits = static_cast<int32_t>(arg(0).number());
            // Bit 24 is the top left LED and bit 0 the bottom right, row by row: k = 7 is row 1,
            // column 2, taken from bit 17.
            for (int k = 0; k < 25; ++k) m_leds[k / 5][k % 5] = (bits >> (24 - k)) & 1;
            return Value::ofInt(0);
        }
        case 39:
            for (auto& row : m_leds) std::fill(std::begin(row), std::end(row), false);
            return Value::ofInt(0);
        case 51: return boolean((m_iGesture & static_cast<int>(arg(0).number())) != 0);
        case 59: {
            std::string line;
            for (const Value& value : args) line += value.text();
            m_vSerial.push_back(line);
            return Value::ofInt(0);
        }
        default: {
            std::vector<std::string> texts;
            for (const Value& value : args) texts.push_back(value.text());
            // Routines without a case of their own are logged by number and arguments, so a test
            // can check that they were called and in what order.
            m_vCalls.push_back(fmt::format("{}({})", routine, fmt::join(texts, ", ")));
            const auto reply = m_replies.find(routine);
            return reply == m_replies.end() ? Value::ofInt(0) : reply->second(args);
        }
    }
}

}
