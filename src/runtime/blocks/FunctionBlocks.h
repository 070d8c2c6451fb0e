#pragma once

// Functions: their definitions, calls, parameters and script variables.

#include "runtime/model/StepFunction.h"

namespace runtime {

struct Expr;

Step blockControlCall(Script& script, const Args& args);
BlockValue valueControlCall(Script& script, const Args& args);
Step blockControlCallMember(Script& script, const Args& args);
BlockValue valueControlCallMember(Script& script, const Args& args);
Step blockControlCallLibrary(Script& script, const Args& args);
BlockValue valueControlCallLibrary(Script& script, const Args& args);
Step blockControlReturn(Script& script, const Args& args);
Step _valueControlReturn(Script& script, const Args& args);
Step blockControlScriptVar(Script& script, const Args& args);
Step registerFunction(Script& script, const Args& args);
BlockValue valueParam(Script& script, const Args& args);
BlockValue valueScriptVar(Script& script, const Args& args);

/// What compiled code runs for `valueControlCall`: the same, with the call's sockets and the function's name that
/// `call` holds, without going through `Args`.
BlockValue callOwnFunction(const Expr& call, Script& script);

}
