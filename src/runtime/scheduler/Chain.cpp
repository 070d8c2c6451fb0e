#include "runtime/scheduler/Chain.h"

#include <algorithm>

#include "runtime/blocks/FunctionBlocks.h"

namespace runtime {

size_t Chain::find(const Block* block) const {
    const auto found = std::ranges::find(m_vOps, block, &Op::block);
    return static_cast<size_t>(found - m_vOps.begin());
}

const Chain& Chain::_refresh(Block& head) {
    if (!head.m_pChain) head.m_pChain.reset(new Chain);
    Chain& chain = *head.m_pChain;
    if (chain.m_iCompiler != Code::compilerChanges()) chain.m_vOps.clear();
    chain._compile(head);
    chain.m_iEpoch = Code::currentEpoch();
    chain.m_iCompiler = Code::compilerChanges();
    return chain;
}

/// Reuses the array. The ops that have run keep their code, which is compiled again only where a label was edited.
void Chain::_compile(Block& head) {
    const bool followsNext = Code::compiler().chainsCommands();
    size_t count = 0;
    for (Block* block = &head; block; block = followsNext ? block->getNext() : nullptr) {
        if (count == m_vOps.size()) m_vOps.emplace_back();
        Op& op = m_vOps[count];
        const bool hasRun = op.resolved && op.block == block;
        op = {.block = block, .next = block->getNext(), .step = block->getScriptFunc().command()};
        if (hasRun) _resolve(count);
        ++count;
    }
    m_vOps.resize(count);
}

const Chain::Op& Chain::_resolve(size_t index) const {
    Op& op = m_vOps[index];
    const Label* label = op.block->getLabel();
    const StepFunction kind = op.block->getScriptFunc();
    op.code = label ? &Code::of(*label) : nullptr;
    op.command = op.code ? op.code->commandFor(kind) : nullptr;
    op.branch = op.code ? op.code->branchFor(kind) : nullptr;
    op.inPlace = op.code && op.code->runsInPlace(kind);
    op.returns = op.step == blockControlReturn;
    op.resolved = true;
    return op;
}

void Block::FreeChain::operator()(Chain* chain) const {
    delete chain;
}

}
