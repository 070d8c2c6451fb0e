/*
 * Puts a block taken from the canvas back at its old joint or, if it had none, among the canvas's
 * scripts. The constructor reads position and joint from the block as it hangs, so the record has
 * to be made before the block is detached. Animated or not, an undo ends in the same final step,
 * which tells the drag layer that the cancel is complete.
 */
#include "designer/canvas/CodeCanvasAction.h"

#include "designer/canvas/CodeCanvas.h"
#include "designer/dnd/DragLayer.h"
#include "editor/blocks/RenderLabel.h"
#include "editor/blocks/RenderLabelInput.h"
#include "engine/actions/Actions.h"

namespace editor {

namespace {
constexpr float kFlyBackSeconds = 0.5f;
constexpr float kFlyBackRate = 0.3f;
constexpr int kFlyBackTag = 0x5eed;
}

CodeCanvasAction::CodeCanvasAction(RenderBlock* block, CodeCanvas* canvas)
    : m_pBlock(block),
      m_pCanvas(canvas),
      m_tOrigPos(block->getBlockPosition()),
      m_tAttachSpecs(block->getAttachSpecs()) {
    m_pParent = m_tAttachSpecs.target;
}

void CodeCanvasAction::doUndo(DragObject* drag, bool animated) {
    m_pDragObject = drag;
    if (!animated) return _doUndo();
    auto* flight =
        engine::act::sequence(engine::act::easeIn(engine::act::moveTo(kFlyBackSeconds, m_tOrigPos), kFlyBackRate),
                              engine::act::call(engine::Ref<CodeCanvasAction>(this).get(), &CodeCanvasAction::_doUndo));
    flight->setTag(kFlyBackTag);
    m_pBlock->runAction(flight);
}

void CodeCanvasAction::_doUndo() {
    if (m_bDone) return;
    m_bDone = true;
    // Stopping the flight or erasing the record from the canvas's list may drop the last other
    // reference, so this one keeps the object alive to the end.
    const engine::Ref<CodeCanvasAction> self = this;
    const engine::Ref<RenderBlock> block = m_pBlock;
    block->stopActionByTag(kFlyBackTag);
    if (block->getParent()) block->removeFromParent(false);
    block->setScale(1);
    block->setPosition(m_tOrigPos);
    CodeCanvas* canvas = m_pCanvas.get();

    RenderBlock* parent = m_pParent;
    if (parent && parent->isLabel() && m_tAttachSpecs.slot == AttachSpecs::kInSocket) {
        if (auto* socket = dynamic_cast<RenderLabelInput*>(parent)) {
            socket->setLabel(dynamic_cast<RenderLabel*>(block.get()));
            block->render();
        }
    } else if (parent && !parent->isLabel() && m_tAttachSpecs.slot == AttachSpecs::kAfter) {
        parent->attach(block);
        block->render();
    } else if (parent && !parent->isLabel() && m_tAttachSpecs.slot >= 0) {
        parent->attachToContainer(m_tAttachSpecs.slot, block);
        block->render();
    } else if (canvas) {
        // Reached when the block was a script of its own or its parent matched no branch above; -1
        // is passed when no drag is known. If the canvas is gone as well, the block stays
        // unattached.
        canvas->undoScriptDrag(block, m_pDragObject ? m_pDragObject->getDragStartRenderBlockIndex() : -1);
    }
    if (canvas) {
        auto& returning = canvas->m_vReturning;
        std::erase_if(returning, [&](const auto& record) { return record.get() == this; });
    }
    if (DragLayer* layer = DragLayer::getCurrent()) layer->onCancelDragComplete(m_pDragObject);
    m_pDragObject = nullptr;
}

}
