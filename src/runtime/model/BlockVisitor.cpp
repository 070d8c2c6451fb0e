/*
 * Holds what the walkers do at each node: find the largest id, fill in or clear ids, or spell out
 * a signature. Each of these returns false, so none of them cuts the walk short.
 */
#include "runtime/model/BlockVisitor.h"

#include <algorithm>

#include "runtime/model/Label.h"
#include "runtime/scheduler/Runtime.h"

namespace runtime {

// The index must hold a literal, since a missing socket would give null here.
bool BlockVisitor::visitLiteral(Label& row, int index) {
    return visit(*row.getSocketAt(index));
}

bool MaxIdBlockVisitor::visit(Block& block) {
    m_iMaxId = std::max(m_iMaxId, block.getWebId());
    return false;
}

bool AssignIdBlockVisitor::visit(Block& block) {
    if (block.getWebId() < 0) block.setWebId(m_runtime.getNextBlockId());
    return false;
}

bool ClearIdBlockVisitor::visit(Block& block) {
    block.setWebId(Block::kNoWebId);
    return false;
}

bool CodeSignatureBlockVisitor::visitLiteral(Label& row, int index) {
    m_sSignature += row.getLiteralAt(index).getString();
    return false;
}

bool CodeSignatureBlockVisitor::visit(Block& block) {
    if (block.getBlockType() == BlockType::Literal) {
        m_sSignature += static_cast<const Label&>(block).getValue().getString();
    } else if (block.getScriptFunc()) {
        m_sSignature += block.getStepName();
        // The kind alone would not tell two library calls apart, so the name follows: step `call`
        // with name `f` gives `call::f`.
        if (block.getBlockType() == BlockType::Block && block.getStepInfo().isLibraryFunctionCall()) {
            m_sSignature += "::" + block.getName();
        }
    }
    return false;
}

}
