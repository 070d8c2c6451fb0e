#pragma once

// The names that a child gives to a function and to script variables, and the rules for them.
// A check answers the reason for refusing, or an empty text.

#include <string>
#include <string_view>
#include <vector>

namespace runtime {
class Block;
class Sprite;
}

namespace editor {

struct FunctionDef {
    std::string name;
    std::vector<std::string> parameters;
};

struct ScriptVarDef {
    std::vector<std::string> names;
};

/// `actor`, which may be null, is to own the function. One that is being renamed may keep its `currentName`.
std::string checkFunction(const FunctionDef& function, const runtime::Sprite* actor, std::string_view currentName = {});
/// Gives a "registerFunction" hat its name and its parameters.
void defineFunction(runtime::Block& hat, const FunctionDef& function);

std::string checkScriptVars(const ScriptVarDef& variables);
/// Gives a "blockControlScriptVar" block its variables, sorted.
void defineScriptVars(runtime::Block& block, const ScriptVarDef& variables);

}
