#include "runtime/scheduler/Chain.h"

#include <algorithm>
#include <unordered_map>

#include "runtime/blocks/FunctionBlocks.h"

namespace runtime {

size_t Chain::find(const Block* block) const {
    const auto found = std::ranges::find(m_vOps, block, &Op::block);
    return static_cast<size_t>(found - m_vOps.begin());
}

std::unique_ptr<Chain> Chain::apart(Block& head) {
    auto chain = std::make_unique<Chain>();
    chain->m_bApart = true;
    chain->_update(head);
    return chain;
}

namespace {

/// The chains by their numbers, and the numbers free again. Never destroyed, since blocks may outlive it at exit.
struct Numbers {
    std::vector<Chain*> chains{nullptr};  // 0 is no chain
    std::vector<uint16_t> free;
};

Numbers& numbers() {
    static auto* numbers = new Numbers;
    return *numbers;
}

/// The chains that begin at a label: a reporter that a document put into a chain of commands.
/// Never destroyed, since labels may outlive it at exit.
std::unordered_map<const Block*, std::unique_ptr<Chain>>& chainsAtLabels() {
    static auto* chains = new std::unordered_map<const Block*, std::unique_ptr<Chain>>;
    return *chains;
}

}

Chain::Chain() {
    ++s_iLive;
    Numbers& all = numbers();
    if (!all.free.empty()) {
        m_iNumber = all.free.back();
        all.free.pop_back();
        all.chains[m_iNumber] = this;
    } else if (all.chains.size() < kUnnumbered) {
        m_iNumber = static_cast<uint16_t>(all.chains.size());
        all.chains.push_back(this);
    } else {
        m_iNumber = kUnnumbered;
    }
}

// A block may still note the number when another chain has it: that one then only looks itself over once for
// nothing.
Chain::~Chain() {
    --s_iLive;
    if (m_iNumber == kUnnumbered) return;
    Numbers& all = numbers();
    all.chains[m_iNumber] = nullptr;
    all.free.push_back(m_iNumber);
}

void Chain::_makeLookOver(uint16_t id) {
    if (id == kUnnumbered) {
        ++s_iEditsOfUnnumbered;
    } else if (Chain* chain = numbers().chains[id]) {
        chain->m_iEpoch = 0;
    }
}

void Chain::_take(Block& block) const {
    if (block.m_iChainHolder == m_iNumber) return;
    if (block.m_iChainHolder) _makeLookOver(block.m_iChainHolder);
    block.m_iChainHolder = m_iNumber;
}

void Chain::_takeLabel(Label& label) const {
    _take(label);
    for (int i = 0; i < label.getNumSockets(); ++i) {
        if (Label* socket = label.findSocketAt(i)) _takeLabel(*socket);
    }
}

void Block::_chainEdited() const {
    Chain::_makeLookOver(m_iChainHolder);
}

const Chain& Chain::_refresh(Block& head) {
    if (head.m_eType != BlockType::Block) {
        std::unique_ptr<Chain>& chain = chainsAtLabels()[&head];
        if (!chain) chain = std::make_unique<Chain>();
        head.m_bBeginsChainApart = true;
        chain->_update(head);
        return *chain;
    }
    if (!head.m_pCompiled) head.m_pCompiled = std::make_unique<Chain>();
    auto& chain = static_cast<Chain&>(*head.m_pCompiled);
    chain._update(head);
    return chain;
}

void Chain::_update(Block& head) {
    if (m_iCompiler != Code::compilerChanges()) m_vOps.clear();
    _compile(head);
    m_iEpoch = _generation();
    m_iCompiler = Code::compilerChanges();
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
        _take(*block);
        if (hasRun) _resolve(count);
        ++count;
    }
    m_vOps.resize(count);
}

const Chain::Op& Chain::_resolve(size_t index) const {
    Op& op = m_vOps[index];
    Label* label = op.block->getLabel();
    const StepFunction kind = op.block->getScriptFunc();
    if (label) _takeLabel(*label);
    op.code = label ? &Code::of(*label) : nullptr;
    op.command = op.code ? op.code->commandFor(kind) : nullptr;
    op.branch = op.code ? op.code->branchFor(kind) : nullptr;
    op.inPlace = op.code && op.code->runsInPlace(kind);
    op.returns = op.step == blockControlReturn;
    op.resolved = true;
    return op;
}

void Block::_dropChainApart() const {
    chainsAtLabels().erase(this);
}

}
