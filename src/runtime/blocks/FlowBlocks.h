#pragma once

// Waits, loops, conditionals, stopping and comments.

#include "runtime/scheduler/Code.h"
#include "runtime/scheduler/State.h"

namespace runtime {

Step blockControlWait(Script& script, const Args& args);
Step blockControlForever(Script& script, const Args& args);
Step blockControlRepeat(Script& script, const Args& args);
Step blockControlForeverIf(Script& script, const Args& args);
Step blockControlIf(Script& script, const Args& args);
Step blockControlIfElse(Script& script, const Args& args);
/// The containers that those two enter, for a loop that runs in place.
int chooseIf(const Code& code, Script& script, Block& block);
int chooseIfElse(const Code& code, Script& script, Block& block);
BlockValue valueControlIfElse(Script& script, const Args& args);
Step blockControlWaitUntil(Script& script, const Args& args);
Step blockControlWhile(Script& script, const Args& args);
Step blockControlRepeatUntil(Script& script, const Args& args);
Step blockControlStop(Script& script, const Args& args);
Step blockControlStopScript(Script& script, const Args& args);
Step blockControlStopAll(Script& script, const Args& args);
Step blockControlFor(Script& script, const Args& args);
Step blockControlForEach(Script& script, const Args& args);
Step blockControlBreak(Script& script, const Args& args);
Step blockControlContinue(Script& script, const Args& args);
Step blockControlRequestBlocking(Script& script, const Args& args);
/// What the steps of a repeat and of a for loop keep between passes, for code that ran their passes elsewhere.
StepData repeatData(int passes, int begun);
StepData forData(Name variable, int end, int step);
Step blockControlPrint(Script& script, const Args& args);
BlockValue valueControlLanguageWithDefault(Script& script, const Args& args);
Step blockComment(Script& script, const Args& args);
Step blockInlineComment(Script& script, const Args& args);
Step blockControlDebugBreak(Script& script, const Args& args);
Step blockControlDebugBreakOn(Script& script, const Args& args);

}
