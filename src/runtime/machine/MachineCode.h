#pragma once

// Loops turned into machine code. A loop whose script ignores yields runs its passes within its own step
// (`Script::runPassInPlace`); where its body holds only blocks that the loop compiler knows, those passes run as
// LuaJIT's machine code instead, many passes in one call. The code reads the runtime's values in place and stores
// through the same tables as the steps; whatever it meets that it was not made for (a text where it reads a number,
// an edit, the end of the slice's time) makes it stop before the block it was at, and the script goes on from there
// block by block, with the return points that the steps would have left. The interpreter is the reference: the
// compiled passes do nothing that it would not. A loop's code is made at its first run, and again at its next run after
// an edit of its body; edits elsewhere leave it. A repeat or a for loop with only a few passes to make stays on the
// interpreter (`fewestPasses`).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "util/ValueTable.h"

namespace runtime {

class Block;
class Script;
class Sprite;
class TimeLimit;

class MachineCode {
public:
    /// How a loop's passes went.
    enum class Passes {
        NotRun,   ///< Nothing ran: the loop has no compiled code, or it cannot run now.
        Ended,    ///< The loop is done, as its step would have found at the start of a pass.
        Paused,   ///< At the end of a pass, which may not be followed at once.
        Stopped,  ///< Before a block of the body, where the script goes on block by block.
    };

    /// What a loop's step keeps of its passes, which the compiled passes go on with and bring up to date.
    struct Loop {
        enum class Kind : int32_t { Forever, Repeat, For };
        Kind kind = Kind::Forever;
        int* begun = nullptr;  ///< Of a repeat: the passes begun, kept by its step, and all it will make.
        int32_t passes = 0;
        ValueTable* counterTable = nullptr;  ///< Of a for loop: where its counter is, its end and its step.
        ValueTable::Entry* counterEntry = nullptr;
        int32_t end = 0;
        int32_t step = 0;
    };

    /// Whether loops and functions run on machine code: on unless turned off, and not kept to the interpreter. Off,
    /// or where no machine code can be made (`isAvailable`), the interpreter runs everything.
    static bool isOn();
    static void setOn(bool on);
    /// Keeps every script on the interpreter, whatever `setOn` says, as the desktop programs' `--interpreter` asks.
    static void chooseInterpreter(bool chosen);
    /// Whether machine code can be made here: this process may make memory executable, and LuaJIT started with its
    /// compiler on. Asked at the first loop that would run on machine code, and again after `forgetAll`.
    static bool isAvailable();

    /// The passes of `loop` that follow the one just begun, on machine code, for a loop whose script may run passes
    /// in place. The loop's step has begun the present pass; the code begins the next ones as the step would.
    static Passes runPasses(Script& script, Block& loop, Loop& state);
    /// A repeat or a for loop with fewer passes than this left, its present one among them, stays on the interpreter,
    /// where a pass costs a fraction of a microsecond: a call of a loop's code costs some microseconds first. The
    /// loops inside a loop on machine code are in its code, whatever their passes.
    static int fewestPasses();
    /// For the tests that run every loop that machine code can take there.
    static void setFewestPasses(int passes);

    /// How a call of a reporter function went.
    enum class Call {
        NotRun,     ///< The function has no compiled code, or its arguments are not numbers or booleans.
        Abandoned,  ///< The code gave up (too deep, or out of time) having done nothing: the interpreter makes it.
        Done,       ///< `result` is the call's value.
    };
    /// A call of `definition` as `actor` runs it, on machine code where the function has no effects. Within a call
    /// that the interpreter makes after code gave it up, no call runs on machine code: the same would give up again.
    static Call callFunction(const Sprite& actor, Block& definition, std::span<const BlockValue> arguments,
                             TimeLimit& limit, BlockValue& result);
    /// While one lives, calls stay on the interpreter.
    class Interpreted {
    public:
        Interpreted() { ++s_iInterpreted; }
        Interpreted(const Interpreted&) = delete;
        Interpreted& operator=(const Interpreted&) = delete;
        ~Interpreted() { --s_iInterpreted; }
    };
    /// How many calls ran on machine code, and how many it gave up.
    static uint64_t calls();
    static uint64_t abandonedCalls();

    /// Frees all the code, as when a project closes.
    static void forgetAll();
    /// How many loops have code now, and the bytes of Lua's heap: their functions and what they keep. The machine
    /// code itself lies beside it, within LuaJIT's own bound.
    static size_t compiledLoops();
    /// How many times compiled passes have run, for the tests that must know that they did.
    static uint64_t runs();
    /// How many times a loop's code was made, and the time that took, in seconds of real time.
    static uint64_t compilations();
    static double compileSeconds();
    static size_t heapBytes();
    /// The bytes of machine code that LuaJIT's traces hold now, within its bound.
    static size_t machineCodeBytes();
    /// Hands each source that LuaJIT is given to `watcher`, for the tests that read what the compiler made. An empty
    /// one stops it.
    static void watchSources(std::function<void(std::string_view source)> watcher);

private:
    static inline int s_iInterpreted = 0;
    static inline int s_iFewestPasses = 100;
};

}
