#pragma once

// Variables, and the properties of actors by name.

#include <string_view>

#include "runtime/model/StepFunction.h"

namespace runtime {

class Name;
class Sprite;

Step blockVarPropSet(Script& script, const Args& args);
BlockValue valueVarPropGet(Script& script, const Args& args);
Step blockVarSet(Script& script, const Args& args);
Step blockVarChangeBy(Script& script, const Args& args);
BlockValue valueVar(Script& script, const Args& args);
Step blockVarShow(Script& script, const Args& args);
Step blockVarHide(Script& script, const Args& args);

/// Sets a built-in property of an actor or of the stage. False when `name` is none, and so may be a variable.
bool _blockFuncSet(std::string_view name, Sprite& target, const BlockValue& value);
/// Sets the target's variable, else the stage's, else a transient one of the target.
void _blockVarSet(const Name& name, Sprite& target, const BlockValue& value);
/// The property, or else the variable.
void _blockVarPropSet(std::string_view name, Sprite& target, const BlockValue& value);

}
