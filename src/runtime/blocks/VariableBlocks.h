#pragma once

// Variables, and the properties of actors by name.

#include "runtime/model/StepFunction.h"

namespace runtime {

Step blockVarPropSet(Script& script, const Args& args);
BlockValue valueVarPropGet(Script& script, const Args& args);
Step blockVarSet(Script& script, const Args& args);
Step blockVarChangeBy(Script& script, const Args& args);
BlockValue valueVar(Script& script, const Args& args);
Step blockVarShow(Script& script, const Args& args);
Step blockVarHide(Script& script, const Args& args);

}
