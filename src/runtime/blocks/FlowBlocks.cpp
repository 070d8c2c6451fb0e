/*
 * Runs waits, loops, branches and early exits as steps that the scheduler calls, possibly many
 * times for one block. What a block must remember between calls lies in the script's step data:
 * absent on the first call, found again later. Entering a body pushes a state that names the block
 * to resume afterwards, and the returned Step says whether the script stays, waits, yields or
 * moves on. The loops share `runPasses`, while break, continue and stop work by popping the pushed
 * states.
 */
#include "runtime/blocks/FlowBlocks.h"

#include <optional>

#include "data/i18n/Formatters.h"
#include "runtime/blocks/Scopes.h"
#include "runtime/machine/MachineCode.h"
#include "runtime/scheduler/TimeLimit.h"

namespace runtime {

namespace {

// The number of passes is evaluated once, on the first call, so a change of the socket's value
// during the loop has no effect. `begun` counts passes started, not finished.
struct Repeat {
    int passes;
    int begun = 0;
};

// End and step stay as first evaluated. The counter itself is not kept here but in the script
// variable, which is why the body can steer the loop by setting it.
struct For {
    Name variable;
    int end;
    int step;
    // Where the counter is among the script's variables: the table and the entry, good while no table has changed
    // since (`ValueTable::changes`). The body may set the counter, which moves no entry.
    ValueTable* table = nullptr;
    ValueTable::Entry* entry = nullptr;
    uint64_t changes = 0;

    // Looks the variable up again only if some table has changed or the script now uses another
    // table. The null `table` forces the lookup on the first call. Gives null when the variable
    // does not exist, and callers must allow for that.
    ValueTable::Entry* counter(Script& script) {
        ValueTable& variables = script.getScriptVars();
        if (changes != ValueTable::changes() || table != &variables) {
            table = &variables;
            entry = variables.findEntry(variable);
            changes = ValueTable::changes();
        }
        return entry;
    }
};

// `index` is the item that the next pass will take, so it is already one ahead while a body runs.
struct ForEach {
    Name variable;
    BlockValue list;
    size_t index = 0;
};

/// The passes of a loop, each begun by `begin`, which gives `Step::Stay` for a pass and the loop's result when there is
/// none. At the end of a pass the script yields, and the loop's step is called again; passes that run in place follow
/// each other within this call, on machine code where the loop has it: `machine` tells it what the step keeps.
template <class Begin, class Machine>
Step runPasses(Script& script, Block& loop, Begin begin, Machine machine) {
    // Here one call begins one pass. The loop block itself is pushed as the place to return to, so
    // its step runs again after the body and begins the next pass.
    if (!script.mayRunPassesInPlace()) {
        if (const Step end = begin(); end != Step::Stay) return end;
        script.pushState(ContainerType::Loop, &loop, loop.getContainerAt(0));
        return Step::Stay;
    }
    for (;;) {
        if (const Step end = begin(); end != Step::Stay) return end;
        std::optional<MachineCode::Loop> state;
        // Asked for after `begin`, so the state handed over already includes the pass that is
        // about to run. It is built anew for each pass, as the body may have moved the counter's
        // entry.
        if (MachineCode::isOn()) state = machine();
        if (state) {
            switch (MachineCode::runPasses(script, loop, *state)) {
                case MachineCode::Passes::Ended: return Step::DoneAndYield;
                case MachineCode::Passes::Paused:
                case MachineCode::Passes::Stopped: return Step::Stay;
                // This leaves only the switch: the pass that has been begun still has to run, and
                // does so below without machine code.
                case MachineCode::Passes::NotRun: break;
            }
        }
        if (!script.runPassInPlace(loop, loop.getContainerAt(0))) return Step::Stay;
        TimeLimit::countStep();  // the loop's own step, called again
    }
}

template <class Begin>
Step runPasses(Script& script, Block& loop, Begin begin) {
    // For loops without a machine code form: the empty state sends every pass to the ordinary
    // path.
    return runPasses(script, loop, begin, [] { return std::optional<MachineCode::Loop>(); });
}

Step runBranch(Script& script, Block& block, int container) {
    Block* body = block.getContainerAt(container);
    if (!body) return Step::Done;
    // The block after this one is pushed as the return point, unlike in a loop, so the condition
    // is not tested again when the body ends.
    script.pushState(ContainerType::Body, block.getNext(), body);
    return Step::Stay;
}

/// Evaluates socket 0, and notes the answer on the block.
bool testCondition(const Args& args) {
    const bool holds = args.boolean(0);
    args.block().setAnnotation(holds);
    return holds;
}

/// What the counter holds now, as an integer; 0 when the script has no such variable.
int64_t counterOf(Script& script, For& loop) {
    const ValueTable::Entry* entry = loop.counter(script);
    return entry ? entry->value.getInteger() : 0;
}

/// Sets the counter for a pass; the loop's result when it is out of range.
Step beginPassAt(Script& script, For& loop, int64_t counter) {
    // The counter is 64 bits wide so that stepping past the end cannot overflow. With an end of
    // 2147483647 and a step of 1, the last call gets 2147483648, which does not fit an int, is
    // stored as a double and then ends the loop.
    const auto exact = static_cast<double>(counter);
    const BlockValue value = std::in_range<int>(counter) ? BlockValue(saturatedInt(exact)) : BlockValue(exact);
    // The variable is set before the range is checked, so it keeps the first value beyond the end:
    // after 1 to 3 by 1 it holds 4. If the body's changes left no such entry, it is created again.
    if (ValueTable::Entry* entry = loop.counter(script)) {
        loop.table->replaceAt(*entry, value);
    } else {
        script.getScriptVars().set(loop.variable, value);
    }
    const bool isInRange = loop.step > 0 ? counter <= loop.end : counter >= loop.end;
    return isInRange ? Step::Stay : Step::DoneAndYield;
}

// Requires a loop state on the stack, since the search does not check for an empty one. Callers
// make sure with `runningInLoop`. The loop's own state is left for them to pop.
void leaveBodiesInsideLoop(Script& script) {
    while (script.peekState()->type != ContainerType::Loop) script.popState();
}

/// What "break" and "continue" do where there is no loop.
Step leaveInnermostBody(Script& script) {
    // A call state is a border: a break inside a function must not unwind into its caller.
    if (!script.peekState() || script.peekState()->type == ContainerType::Call) return Step::Done;
    script.popState();
    const Block* resumed = script.getCurrentBlock();
    return resumed && resumed->getStepInfo().requiresNextOnBreak() ? Step::Done : Step::Stay;
}

/// Goes on at the outermost return point.
Step leaveCallChain(Script& script) {
    // Each turn overwrites the result, so the state popped last, the outermost, decides it: Wait
    // if that was a loop, otherwise Stay. With no states at all, the current block stays null and
    // the result is Stay.
    Step result = Step::Stay;
    script.setCurrentBlock(nullptr);
    while (const State* state = script.peekState()) {
        result = state->type == ContainerType::Loop ? Step::Wait : Step::Stay;
        script.popState();
    }
    return result;
}

}

// Waits

Step blockControlWait(Script& script, const Args& args) {
    // Later calls find the stored condition and only test it, so the seconds are evaluated once.
    if (const auto* end = script.getData<WaitCondition>()) return waitUntil(end->isSatisfied());

    // A duration that is not finite counts as 0, and like a negative one ends the wait at once,
    // though still with a yield.
    const double seconds = args.finite(0).value_or(0);
    if (seconds <= 0) return Step::DoneAndYield;
    script.setData(WaitCondition::afterScaledSeconds(seconds));
    return Step::Wait;
}

Step blockControlWaitUntil(Script&, const Args& args) {
    // Nothing is stored: the condition is evaluated anew on every call.
    return waitUntil(args.boolean(0));
}

// Loops

Step blockControlForever(Script& script, const Args& args) {
    return runPasses(
        script, args.block(), [] { return Step::Stay; },
        [] { return std::optional(MachineCode::Loop{.kind = MachineCode::Loop::Kind::Forever}); });
}

Step blockControlRepeat(Script& script, const Args& args) {
    Repeat* loop = script.getData<Repeat>();
    if (!loop) loop = &script.setData(Repeat{.passes = args.integer(0)});

    return runPasses(
        script, args.block(),
        [&] {
            // With 3 passes, `begun` goes 0 to 1, 1 to 2 and 2 to 3, and the fourth attempt finds
            // 3 >= 3 and ends. Zero or negative passes end on the first attempt, before any body
            // runs.
            if (loop->begun >= loop->passes) {
                args.block().clearAnnotation();
                return Step::DoneAndYield;
            }
            args.block().setAnnotation(++loop->begun, loop->passes);
            return Step::Stay;
        },
        [&] {
            // Machine code gets the address of `begun`, not a copy, so both ways of running passes
            // share one count.
            return std::optional(MachineCode::Loop{
                .kind = MachineCode::Loop::Kind::Repeat, .begun = &loop->begun, .passes = loop->passes});
        });
}

Step blockControlWhile(Script& script, const Args& args) {
    return runPasses(script, args.block(), [&] { return testCondition(args) ? Step::Stay : Step::DoneAndYield; });
}

Step blockControlRepeatUntil(Script& script, const Args& args) {
    return runPasses(script, args.block(), [&] { return testCondition(args) ? Step::DoneAndYield : Step::Stay; });
}

Step blockControlForeverIf(Script& script, const Args& args) {
    // Waits whether or not the condition holds, so this step never reports the block as done. The
    // state is pushed as a Body, not a Loop, so a break that unwinds to an enclosing loop pops it
    // on the way.
    Block& block = args.block();
    if (args.boolean(0) && block.getContainerAt(0))
        script.pushState(ContainerType::Body, &block, block.getContainerAt(0));
    return Step::Wait;
}

Step blockControlFor(Script& script, const Args& args) {
    For* loop = script.getData<For>();
    int64_t first = 0;
    if (!loop) {
        const Name variable = variableName(args, 0);
        if (variable.empty()) return Step::Done;
        const int start = args.integer(1);
        const int end = args.integer(2);
        const int step = args.integer(3);
        // An empty range, such as 5 to 1 by 1, or a step of 0 ends here, before the variable is
        // touched.
        if (step == 0 || (step > 0 ? start > end : start < end)) return Step::DoneAndYield;
        loop = &script.setData(For{variable, end, step});
        first = start;
    } else {
        // A later call continues from what the variable holds now. If the body set it to 8 and the
        // step is 2, the next pass gets 10.
        first = counterOf(script, *loop) + int64_t{loop->step};
    }

    // `first` was worked out above for the first pass of this call only. Further passes in place
    // must read the variable again, or they would repeat the same value. From 1 to 10 by 3 the
    // passes get 1, 4, 7 and 10, and 13 ends the loop.
    bool isFirst = true;
    return runPasses(
        script, args.block(),
        [&] {
            const int64_t counter = isFirst ? first : counterOf(script, *loop) + int64_t{loop->step};
            isFirst = false;
            return beginPassAt(script, *loop, counter);
        },
        [&] {
            // Must come before `loop->table` is read below, because this call is what brings both
            // table and entry up to date.
            ValueTable::Entry* counter = loop->counter(script);
            return std::optional(MachineCode::Loop{.kind = MachineCode::Loop::Kind::For,
                                                   .counterTable = loop->table,
                                                   .counterEntry = counter,
                                                   .end = loop->end,
                                                   .step = loop->step});
        });
}

Step blockControlForEach(Script& script, const Args& args) {
    ForEach* loop = script.getData<ForEach>();
    if (!loop) {
        const Name variable = variableName(args, 1);
        if (variable.empty()) return Step::Done;
        // The list socket is evaluated once, here, and not again for later passes.
        loop = &script.setData(ForEach{variable, args.value(0)});
        // Clears the variable up front, so that it is empty rather than stale when the list has no
        // items.
        script.getScriptVars().set(variable, {});
    }

    return runPasses(script, args.block(), [&] {
        // Both list and size are read anew for each pass. A value that is no list ends the loop
        // like an empty one.
        const ValueList* items = loop->list.getList();
        if (!items || loop->index >= items->size()) return Step::Done;
        script.getScriptVars().set(loop->variable, (*items)[loop->index++]);
        return Step::Stay;
    });
}

StepData repeatData(int passes, int begun) {
    StepData data;
    // Has to store the same type that `blockControlRepeat` asks for; finding it, that step resumes
    // after `begun` passes instead of evaluating its socket.
    data.set(Repeat{.passes = passes, .begun = begun});
    return data;
}

StepData forData(Name variable, int end, int step) {
    StepData data;
    data.set(For{std::move(variable), end, step});
    return data;
}

Step blockControlRequestBlocking(Script& script, const Args& args) {
    Block* body = args.block().getContainerAt(0);
    // The block is its own return point, so it runs twice: the first call turns blocking on and
    // enters the body, the second turns it off and finishes. Without a body, the first call
    // already does the latter.
    const bool entersBody = script.isFirstCall() && body;
    script.setRequestBlocking(entersBody);
    if (!entersBody) return Step::Done;
    script.pushState(ContainerType::Blocking, &args.block(), body);
    return Step::Stay;
}

// Conditions

/// The container that a condition enters, or -1.
int chosenBranch(Script& script, const Args& args) {
    if (testCondition(args)) return 0;
    Block& block = args.block();
    // Both kinds of block share this function. A plain "if" is told apart by its step function and
    // has no branch to fall back on.
    if (block.getScriptFunc() == blockControlIf) return -1;

    // The last container is the "else", and each one between has its condition on the label of the
    // container before it. With 4 containers, body 1 is tested from label 0, body 2 from label 1,
    // and 3 is the fallback. Conditions after the first that holds are not evaluated.
    const int elseBody = block.getNumContainers() - 1;
    for (int body = 1; body < elseBody; ++body) {
        if (testCondition(Args(script, block, block.getContainerLabelAt(body - 1)))) return body;
    }
    return elseBody;
}

Step blockControlIf(Script& script, const Args& args) {
    const int body = chosenBranch(script, args);
    return body < 0 ? Step::Done : runBranch(script, args.block(), body);
}

Step blockControlIfElse(Script& script, const Args& args) {
    const int body = chosenBranch(script, args);
    return body < 0 ? Step::Done : runBranch(script, args.block(), body);
}

int chooseIf(const Code& code, Script& script, Block& block) {
    // Builds the arguments from the compiled sockets, so that a loop running in place picks its
    // branch by the same rules as the ordinary step.
    return chosenBranch(script, Args(script, block, block.getLabel(), code.sockets()));
}

int chooseIfElse(const Code& code, Script& script, Block& block) {
    return chosenBranch(script, Args(script, block, block.getLabel(), code.sockets()));
}

BlockValue valueControlIfElse(Script&, const Args& args) {
    // Evaluates only the chosen socket, so effects of the other do not happen.
    return args.value(args.boolean(0) ? 1 : 2);
}

// Leaving early

Step blockControlBreak(Script& script, const Args&) {
    if (!script.runningInLoop()) return leaveInnermostBody(script);
    leaveBodiesInsideLoop(script);
    script.popState();
    return Step::DoneAndYield;  // for the loop, which is the current block now
}

Step blockControlContinue(Script& script, const Args&) {
    if (!script.runningInLoop()) return leaveInnermostBody(script);
    leaveBodiesInsideLoop(script);
    // Popping the loop's state makes the loop the current block, as in a break. Here the result
    // does not finish it, so its step is called again and begins the next pass, counting and
    // testing as usual.
    script.popState();
    return Step::Wait;
}

Step blockControlStop(Script& script, const Args& args) {
    const std::string option = args.text(0);
    if (option == "function call chain") return leaveCallChain(script);
    if (option == "this script") {
        script.leaveFunction();
        return Step::Wait;
    }
    if (option == "all") return blockControlStopAll(script, args);
    // The script passes itself as the one to spare and then carries on. An unknown option falls
    // through to Done and does nothing.
    if (option == "other scripts in actor") theRuntime().stopScripts(script.getSprite(), &script);
    return Step::Done;
}

Step blockControlStopScript(Script& script, const Args&) {
    script.setCurrentBlock(nullptr);
    return Step::Stay;
}

Step blockControlStopAll(Script& script, const Args&) {
    theRuntime().stopScripts();
    // Without a current block this script has nothing left to run either.
    script.setCurrentBlock(nullptr);
    return Step::Stay;
}

// Texts, comments and breakpoints

Step blockControlPrint(Script&, const Args& args) {
    args.joinedText(0, args.size());  // there is no console, but the sockets may have effects
    return Step::Done;
}

BlockValue valueControlLanguageWithDefault(Script&, const Args& args) {
    const std::string identifier = args.text(0);
    const std::string pattern = args.text(1);
    return BlockValue::boundedText(util::ResourceFormatter::format(identifier, pattern, args.texts(2)));
}

Step nop(Script&, const Args&) {
    return Step::Wait;
}

Step blockComment(Script& script, const Args& args) {
    return nop(script, args);
}

Step blockInlineComment(Script&, const Args&) {
    return Step::Done;
}

Step blockControlDebugBreak(Script&, const Args&) {
    return Step::Done;
}

Step blockControlDebugBreakOn(Script&, const Args& args) {
    // Evaluated only for the effects its socket may have; the answer is dropped.
    args.boolean(0);
    return Step::Done;
}

}
