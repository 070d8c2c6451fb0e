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

/// Reuses the array. Each label's code is compiled again only where the label was edited.
void Chain::_compile(Block& head) {
    const bool followsNext = Code::compiler().chainsCommands();
    size_t count = 0;
    for (Block* block = &head; block; block = followsNext ? block->getNext() : nullptr) {
        if (count == m_vOps.size()) m_vOps.emplace_back();
        _compileOp(m_vOps[count++], *block);
    }
    m_vOps.resize(count);
}

void Chain::_compileOp(Op& op, Block& block) {
    const Label* label = block.getLabel();
    const StepFunction kind = block.getScriptFunc();
    op.block = &block;
    op.next = block.getNext();
    op.code = label ? &Code::of(*label) : nullptr;
    op.step = kind.command();
    op.command = op.code ? op.code->commandFor(kind) : nullptr;
    op.branch = op.code ? op.code->branchFor(kind) : nullptr;
    op.inPlace = op.code && op.code->runsInPlace(kind);
    op.returns = op.step == blockControlReturn;
}

void Block::FreeChain::operator()(Chain* chain) const {
    delete chain;
}

}
