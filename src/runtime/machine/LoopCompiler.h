#pragma once

// Turns a loop's body into the Lua source of its passes. Only blocks whose every effect the source can do as their
// steps do are taken: setting and changing variables by arithmetic, comparisons and logic over numbers, adding one
// item to a list, replacing an item and reading one, the conditions if and if-else around them, and repeat and for
// loops of such blocks, whose counter is a variable of the script already. A project's names
// and literals never become source: the source reads them by index from the tables that the loop gets when it runs.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "runtime/model/Block.h"
#include "util/BlockValue.h"
#include "util/Name.h"

namespace runtime {

struct CompiledLoop {
    /// A variable that the body reads or stores, found anew each time the passes start, as the block would find it.
    struct Variable {
        enum class Use { Read, ReadScriptVariable, ReadParameter, Set, Change, List };
        Use use;
        Name name;
    };
    /// What a block of the body is inside: an if, or a loop of the body by its index in `loops`.
    struct Frame {
        Block* block;
        int loop = -1;
    };
    /// A block of the body, by the index that the source gives it when it stops before it.
    struct Place {
        Block* block;
        std::vector<Frame> frames;  ///< The ifs and loops whose bodies it is in, outermost first.
        Block* chainHead;           ///< Where the chain that it is in begins, and its index there.
        size_t index;
    };
    /// A repeat or a for loop inside the body, whose passes the code runs too. When the code stops inside one, its
    /// step's data is made from what the code kept of it: four numbers for each loop, the passes begun and all that
    /// it makes of a repeat, the end and the step of a for loop.
    struct Loop {
        enum class Kind { Repeat, For };
        Kind kind;
        Block* block;
        Name counter;  ///< Of a for loop.
        int place;     ///< Of its block.
    };

    std::string source;
    std::vector<Variable> variables;
    std::vector<BlockValue> constants;  ///< Values that a set stores as they are.
    std::vector<double> numbers;        ///< Literals as the operators read them.
    std::vector<Place> places;
    std::vector<Block*> conditions;  ///< The ifs, whose last answer the code notes by index.
    std::vector<Loop> loops;
    size_t temps = 0;  ///< Values that the code makes of texts.
    /// Of a for loop whose body stores nothing to its counter: the variable by which the body reads the counter, which
    /// the code holds in a local and so must be the loop's own entry; -1 for none.
    int counterVariable = -1;
};

/// Null when the body holds a block that is not taken, or none.
std::optional<CompiledLoop> compileLoopBody(Block& loop, int kind);

/// What the code of a loop's body depends on: its blocks, their kinds, labels, stamps and places, and those of all the
/// labels in their sockets. Two bodies with the same print compile to the same code.
std::vector<uint64_t> printOfLoopBody(const Block& loop);

/// The parts of a print: a label with its sockets, and a chain with all that its blocks hold, from `depth`. A chain
/// prints at most `blocks` blocks in all, which it counts down, and its chains one deeper than a loop's code takes:
/// with one block more than the compiler takes, all of a body that has code prints, and so does what an edit adds.
void printLabel(const Label* label, std::vector<uint64_t>& print);
void printChain(const Block* block, std::vector<uint64_t>& print, int depth, size_t& blocks);

}
