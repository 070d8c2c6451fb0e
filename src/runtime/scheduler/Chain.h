#pragma once

// Chains of commands compiled once. A chain (a script under its hat, a container's body, a function's body) becomes
// at its first run an array of ops, one for each command in order: its block, the next block, its label's code and
// what runs it. A script goes down the array rather than down the tree, and a control block's body is a chain of its
// own. An edit of the program (a block put in or taken out, a label edited) makes the chains that hold what it changed
// look over their blocks again before they next run, a walk that allocates nothing unless the chain grew; of the
// labels, only those that were edited compile again. A block, and each label of a command's label, notes the chain
// that took it last; a chain that takes it from another makes that one look itself over too, so that every chain
// that holds a block is either the one that it notes or one that looks itself over anyway. A running project goes on
// with the new chains at its next step. An op's code is compiled at its first run, so that a chain whose hat runs at
// once, when it is registered, compiles no more than the hat.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "runtime/scheduler/Code.h"

namespace runtime {

class Chain final : public Block::Compiled {
public:
    /// One command of the chain.
    struct Op {
        Block* block = nullptr;
        Block* next = nullptr;            ///< `block->getNext()` when it was compiled.
        const Code* code = nullptr;       ///< Its label's; null without a label.
        CommandStep* step = nullptr;      ///< Null for a reporter in the chain, or a block of an unknown kind.
        Code::Command command = nullptr;  ///< What runs it in place of its step, or null.
        Code::Branch branch = nullptr;    ///< For a condition inside a loop that runs in place.
        bool inPlace = false;             ///< Whether a loop may run it inside its own step.
        bool returns = false;             ///< A return, which a reporter call may run in place.
        bool resolved = false;            ///< Whether `code`, `command`, `branch` and `inPlace` are set yet.

        Label* label() const { return code ? code->root().label : nullptr; }
    };

    /// The chain that begins at `head`, compiled afresh where the program was edited since. A block keeps it; one that
    /// begins at a label is kept apart.
    static const Chain& of(Block& head) {
        const auto* chain =
            head.m_eType == BlockType::Block ? static_cast<const Chain*>(head.m_pCompiled.get()) : nullptr;
        return chain && chain->m_iEpoch == _generation() ? *chain : _refresh(head);
    }

    Chain();
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;
    ~Chain() override;

    /// How many chains there are, for the tests of how many are kept.
    static size_t liveCount() { return s_iLive; }

    /// A chain that begins at `head` and that the block does not keep: one that a script keeps while it may go on in
    /// it, where a return point that an edit made stale named a block that is now in no chain of its own.
    static std::unique_ptr<Chain> apart(Block& head);
    /// `chain`, which begins at `head`, compiled afresh where the program was edited since.
    static const Chain& current(const Chain& chain, Block& head) {
        if (!chain.m_bApart) return of(head);
        if (!chain.isCurrent()) const_cast<Chain&>(chain)._update(head);  // made as not const by `apart`
        return chain;
    }
    /// Whether `block` keeps a chain that begins at it.
    static bool isKeptAt(const Block& block) {
        return block.m_eType == BlockType::Block ? block.m_pCompiled != nullptr : block.m_bBeginsChainApart;
    }
    /// Whether it is one that a block does not keep.
    bool isApart() const { return m_bApart; }

    bool isCurrent() const { return m_iEpoch == _generation(); }
    size_t size() const { return m_vOps.size(); }
    /// Of an op, `block`, `next` and `step` are there from the start; the rest is null or false until it is resolved,
    /// so that an op that never ran does not run in place.
    const Op& operator[](size_t index) const { return m_vOps[index]; }
    /// The op with its code, which is compiled at the op's first run, as a label's is at its first use.
    const Op& resolved(size_t index) const {
        const Op& op = m_vOps[index];
        return op.resolved ? op : _resolve(index);
    }
    /// The index of `block` in the chain, or `size()`.
    size_t find(const Block* block) const;

private:
    friend class Block;

    /// Too many chains for each to have a number: an edit of a block that such a chain took makes all look over.
    static constexpr uint16_t kUnnumbered = UINT16_MAX;

    /// What a chain that nothing made look over since it was compiled has: it changes with the compiler, and with
    /// each edit of a block that an unnumbered chain took.
    static uint64_t _generation() { return Code::compilerChanges() + s_iEditsOfUnnumbered + 1; }
    /// Makes the chain numbered `id`, if there is one, look over its blocks before it next runs.
    static void _makeLookOver(uint16_t id);
    /// Notes this chain in `block`.
    void _take(Block& block) const;
    /// The same for a command's label and all the labels in its sockets.
    void _takeLabel(Label& label) const;

    static const Chain& _refresh(Block& head);
    void _update(Block& head);
    void _compile(Block& head);
    const Op& _resolve(size_t index) const;

    static inline size_t s_iLive = 0;
    static inline uint64_t s_iEditsOfUnnumbered = 0;

    mutable std::vector<Op> m_vOps;
    uint64_t m_iEpoch = 0;
    uint64_t m_iCompiler = 0;
    uint16_t m_iNumber;
    bool m_bApart = false;
};

/// Where a script is in its chains: op `index` of the chain that begins at `head`. The head keeps the chain, and so
/// the blocks of the ops, alive as long as nothing was edited since.
struct ChainPosition {
    engine::Ref<Block> head;
    const Chain* chain = nullptr;
    size_t index = 0;

    /// The op of `block` when it is where this position says and its chain is current; else null.
    const Chain::Op* opFor(const Block* block) const {
        if (!chain || !chain->isCurrent() || index >= chain->size()) return nullptr;
        const Chain::Op& op = (*chain)[index];
        return op.block == block ? &op : nullptr;
    }
    /// At the first op of the chain that begins at `block`.
    void enter(Block* block) {
        head = block;
        chain = block ? &Chain::of(*block) : nullptr;
        index = 0;
    }
    void clear() {
        head.reset();
        chain = nullptr;
        index = 0;
    }
};

}
