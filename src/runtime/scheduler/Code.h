#pragma once

// Sockets compiled once. A row of sockets (a block's label, a label between containers, a reporter run on its own)
// is turned at its first use into a tree of `Expr`s, which evaluates without reading the labels again: literals are
// values already, names are found once, and pure operators over literals are folded. An edit of a label makes the
// rows that contain it compile again when they next run; all other rows keep their code.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "runtime/model/Label.h"
#include "runtime/model/StepFunction.h"
#include "util/BlockValue.h"
#include "util/Name.h"
#include "util/ValueTable.h"

namespace runtime {

class NumberTest;
class Sprite;

/// Where a variable was found last beyond its script's own scopes (its script variables and its call's
/// parameters): the table and the entry, or none. It holds for the same actor while no table has changed since.
struct FoundVariable {
    const Sprite* actor = nullptr;
    uint64_t changes = 0;  ///< `ValueTable::changes` then, which is never 0
    ValueTable* table = nullptr;
    ValueTable::Entry* entry = nullptr;

    bool holdsFor(const Sprite& sprite) const { return changes == ValueTable::changes() && actor == &sprite; }
    void note(const Sprite& sprite, ValueTable* where, ValueTable::Entry* found) {
        actor = &sprite;
        changes = ValueTable::changes();
        table = where;
        entry = found;
    }
};

/// One compiled socket.
struct Expr {
    using Eval = BlockValue (*)(const Expr& self, Script& script);

    Eval eval = nullptr;
    /// The socket it was compiled from; null for one that is missing and for a literal kept as its value in its row,
    /// whose edits are the row's.
    Label* label = nullptr;
    uint64_t stamp = 0;  ///< The label's stamp then: a different one means that it was edited since.
    ReporterStep* reporter = nullptr;
    BlockValue constant;
    /// What a variable's or a parameter's reporter names, or a call the function; a literal's text as a name, once
    /// something asked for it.
    mutable Name name;
    std::vector<Expr> children;  ///< The sockets of a row or a reporter, compiled too.
    /// For a variable's reporter; the others have none, so that their code stays small.
    std::unique_ptr<FoundVariable> found;

    BlockValue operator()(Script& script) const { return eval(*this, script); }

    /// What a literal evaluates with: its value, kept in `constant`.
    static BlockValue literal(const Expr& self, Script&) { return self.constant; }
};

/// The compiled form of one label, which the label keeps. Clones share their blocks, and so their code.
class Code final : public Block::Compiled {
public:
    Code();
    ~Code() override;

    /// What a command whose label this is runs in place of its step; it does just what the step does.
    using Command = Step (*)(const Code& code, Script& script, Block& block);
    /// For a condition inside a loop that runs in place: it tests and notes as the kind's step does, and gives the
    /// container that the step would enter, or -1 when it would go on with the next block.
    using Branch = int (*)(const Code& code, Script& script, Block& block);

    /// Turns a socket into an `Expr`. The app has one; a test may put in another to compare what the two give.
    class Compiler {
    public:
        virtual ~Compiler() = default;
        virtual Expr compile(Label* socket) const = 0;
        /// A literal that its row keeps as a value, without a label object, evaluates to that value, and compiling
        /// it makes no object.
        virtual Expr compileLiteral(const Label& row, int index) const;
        /// Null leaves the command to its step, through `Args`. It may note a name in the code.
        virtual Command command(StepFunction, const Code&) const { return nullptr; }
        /// Whether a command of this kind always finishes at once and touches nothing of its script but variables
        /// and lists, so that a loop may run it inside its own step (`Script::runPassInPlace`).
        virtual bool runsInPlace(StepFunction) const { return false; }
        /// Null unless a block of this kind only chooses a container, as `Branch` says, so that it may run in place.
        virtual Branch branch(StepFunction) const { return nullptr; }
        /// Whether loops run their passes in place at all.
        virtual bool runsPassesInPlace() const { return false; }
        /// Whether a chain of commands is compiled whole (`Chain`), or each block alone, its next one found when it
        /// is done.
        virtual bool chainsCommands() const { return false; }
        /// Null leaves a condition that a hat polls to its tree; or it may give it as a row of operations on numbers.
        virtual std::unique_ptr<NumberTest> numberTest(const Code&) const;

        /// Its own sockets, each through `compile`.
        std::vector<Expr> compileSockets(const Label& row) const;
    };

    /// The code of `label`, compiled afresh when the label or one of its sockets was edited since.
    static const Code& of(const Label& label) {
        const auto* code = static_cast<const Code*>(label.m_pCompiled.get());
        return code && code->m_iEpoch == _epoch() ? *code : _refresh(label);
    }
    /// As the compiler in use says.
    static bool runsPassesInPlace() { return s_bPassesInPlace; }
    /// Null puts back the app's own. Every label compiles again at its next use.
    static void useCompiler(const Compiler* compiler);
    /// The compiler in use.
    static const Compiler& compiler();
    /// Whether that is the app's own, which machine code stands in for: another one (the reference walk) runs alone.
    static bool usesOwnCompiler();
    /// Changes with each edit of the program and each change of compiler: code and chains of another are stale.
    static uint64_t currentEpoch() { return _epoch(); }
    static uint64_t compilerChanges() { return s_iCompilerChanges; }
    /// Frees code that was replaced. Call where no step is under way, since one may still be reading it.
    static void collectRetired();

    const Expr& root() const { return m_root; }
    std::span<const Expr> sockets() const { return m_root.children; }

    /// The command that runs a block of kind `kind` with this label, chosen at its first use.
    Command commandFor(StepFunction kind) const {
        if (!m_bChosen || kind != m_commandKind) _choose(kind);
        return m_command;
    }
    /// Whether a block of kind `kind` with this label may run inside a loop's step, as `Compiler::runsInPlace` says.
    bool runsInPlace(StepFunction kind) const {
        if (!m_bChosen || kind != m_commandKind) _choose(kind);
        return m_bInPlace;
    }
    /// Its `Compiler::branch`.
    Branch branchFor(StepFunction kind) const {
        if (!m_bChosen || kind != m_commandKind) _choose(kind);
        return m_branch;
    }
    /// The condition as a row of operations on numbers, where the compiler makes one (at the first call).
    const NumberTest* numberTest() const {
        if (!m_bTestChosen) _chooseTest();
        return m_pNumberTest.get();
    }
    /// The name of the variable that such a command found once.
    const Name& commandName() const { return m_commandName; }
    void setCommandName(Name name) const {
        m_commandName = std::move(name);
        m_pCommandFound = std::make_unique<FoundVariable>();
    }
    /// Where that variable was found last.
    FoundVariable& commandFound() const { return *m_pCommandFound; }

private:
    static uint64_t _epoch() { return Block::getEditCount() + s_iCompilerChanges; }
    static const Code& _refresh(const Label& label);
    void _choose(StepFunction kind) const;
    void _chooseTest() const;
    static bool _isCurrent(const Expr& expr, const Label* label);

    static inline uint64_t s_iCompilerChanges = 0;  // a change of compiler makes all code stale
    static bool s_bPassesInPlace;                   // as the compiler in use says

    Expr m_root;
    uint64_t m_iEpoch = 0;     // the count of edits when it was last found current
    uint64_t m_iCompiler = 0;  // the compiler that made it, by the count of changes of compiler then
    // The label may move to a block of another kind, so the command is chosen for a kind.
    mutable StepFunction m_commandKind;
    mutable Command m_command = nullptr;
    mutable bool m_bChosen = false;
    mutable bool m_bInPlace = false;
    mutable Branch m_branch = nullptr;
    mutable Name m_commandName;
    mutable std::unique_ptr<FoundVariable> m_pCommandFound;
    mutable std::unique_ptr<NumberTest> m_pNumberTest;
    mutable bool m_bTestChosen = false;
};

}
