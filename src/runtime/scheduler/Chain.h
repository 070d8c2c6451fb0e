#pragma once

// Chains of commands compiled once. A chain (a script under its hat, a container's body, a function's body) becomes
// at its first run an array of ops, one for each command in order: its block, the next block, its label's code and
// what runs it. A script goes down the array rather than down the tree, and a control block's body is a chain of its
// own. Any edit of the program (a block put in or taken out, a label edited) makes each chain look over its blocks
// again before it next runs, a walk that allocates nothing unless the chain grew; of the labels, only those that were
// edited compile again. A running project goes on with the new chains at its next step. An op's code is compiled at
// its first run, so that a chain whose hat runs at once, when it is registered, compiles no more than the hat.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "runtime/scheduler/Code.h"

namespace runtime {

class Chain {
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

    /// The chain that begins at `head`, compiled afresh where the program was edited since. The block keeps it.
    static const Chain& of(Block& head) {
        const Chain* chain = head.m_pChain.get();
        return chain && chain->m_iEpoch == Code::currentEpoch() ? *chain : _refresh(head);
    }

    bool isCurrent() const { return m_iEpoch == Code::currentEpoch(); }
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
    static const Chain& _refresh(Block& head);
    void _compile(Block& head);
    const Op& _resolve(size_t index) const;

    mutable std::vector<Op> m_vOps;
    uint64_t m_iEpoch = 0;
    uint64_t m_iCompiler = 0;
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
