#pragma once

#include <cstddef>

namespace runtime {

class Args;
class BlockValue;
class Script;

/// What the step of a command or a hat tells its script.
enum class Step {
    Done,          ///< Go on with the next block.
    DoneAndYield,  ///< Go on with the next block, at the script's next turn.
    Stay,          ///< Run the current block at once: this one again, or the one that the step jumped to.
    Wait,          ///< Run the current block at the script's next turn.
};

/// The two shapes of a step function. Every kind whose name begins with "value" is a reporter.
///
///     Step blockVarShow(Script& script, const Args& args);
///     BlockValue valueOpNot(Script& script, const Args& args);
using CommandStep = Step(Script& script, const Args& args);
using ReporterStep = BlockValue(Script& script, const Args& args);

/// A step function of either shape, or none. Kinds are told apart by it: `block.getScriptFunc() == blockControlIf`.
class StepFunction {
public:
    constexpr StepFunction() = default;
    constexpr StepFunction(std::nullptr_t) {}
    constexpr StepFunction(CommandStep* command) : m_pCommand(command) {}
    constexpr StepFunction(ReporterStep* reporter) : m_pReporter(reporter) {}

    constexpr CommandStep* command() const { return m_pCommand; }
    constexpr ReporterStep* reporter() const { return m_pReporter; }

    constexpr explicit operator bool() const { return m_pCommand || m_pReporter; }
    constexpr bool operator==(const StepFunction&) const = default;

private:
    CommandStep* m_pCommand = nullptr;
    ReporterStep* m_pReporter = nullptr;
};

}
