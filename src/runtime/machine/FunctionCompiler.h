#pragma once

// Turns a reporter function into the Lua source of its calls, with the functions that it calls. Only functions
// without effects are taken: their bodies hold conditions and returns, over parameters, literals that are numbers or
// booleans, arithmetic, comparisons, logic and calls of such functions. Such a call can be begun again from its start
// at no cost but time, and so whatever the code was not made for (a call too deep, the end of the call's time, a body
// that ends without a return) abandons the whole call, which the interpreter then makes itself. A project's names and
// literals never become source: the source reads literals by index from an array that it gets once.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "runtime/model/Block.h"
#include "util/Name.h"

namespace runtime {

class Sprite;

struct CompiledFunctions {
    /// A function that the code calls, found by its name in the actor that runs the call.
    struct Callee {
        Name name;
        engine::Ref<Block> definition;
    };

    std::string source;
    int parameters = 0;                      ///< Of the function called, which is the first.
    std::vector<engine::Ref<Block>> bodies;  ///< Every function compiled, the one called first.
    std::vector<Callee> callees;
    std::vector<double> numbers;     ///< Literals as the operators read them.
    std::vector<Block*> conditions;  ///< The ifs, whose last answer the code notes by index.

    /// A return or an if whose socket makes calls. Once the call's time is over, the code ends the statement that it
    /// is in as the interpreter would: calls made meanwhile give the empty text, and the statement's socket is
    /// evaluated by the operators' own functions over the results of the calls that were made before.
    struct Statement {
        Block* block;
        int function;
        int condition = -1;  ///< Of an if, the index of its answer.
    };
    std::vector<Statement> statements;
    std::vector<std::vector<Name>> parameterNames;  ///< Of each function, in the order of its arguments.
};

/// Null when a body holds what is not taken, or when the function calls a function that is not.
std::optional<CompiledFunctions> compileFunction(const Sprite& actor, Block& definition);

/// The value of `statement`'s socket once the call's time is over, as the interpreter evaluates it then: its calls
/// give what `made` holds, in the order in which they are made, and the empty text after those.
BlockValue evaluateOverTime(const CompiledFunctions& compiled, int statement, std::span<const BlockValue> parameters,
                            std::span<const BlockValue> made);

/// What the code of those functions depends on: their labels and bodies, as `printOfLoopBody` prints a loop's.
std::vector<uint64_t> printOfFunctions(const std::vector<engine::Ref<Block>>& bodies);

}
