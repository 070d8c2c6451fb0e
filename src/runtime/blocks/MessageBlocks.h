/*
 * Declares four steps, which return a Step that says how the script goes on, and two reporters,
 * which return a BlockValue; all take the running script and its arguments.
 */
#pragma once

// Broadcasts and messages: how scripts start one another.

#include "runtime/model/StepFunction.h"

namespace runtime {

Step blockControlBroadcast(Script& script, const Args& args);
Step blockControlBroadcastWait(Script& script, const Args& args);
Step blockControlPostMessage(Script& script, const Args& args);
Step blockControlPostMessageAndWait(Script& script, const Args& args);
BlockValue valueControlMessageValue(Script& script, const Args& args);
BlockValue valueControlMessageSource(Script& script, const Args& args);

}
