#pragma once

#include "designer/canvas/UndoRedoAction.h"
#include "editor/blocks/RenderBlock.h"
#include "engine/core/WeakRef.h"

namespace editor {

class CodeCanvas;

/// The record of one block taken from the canvas, to put it back where it hung when nobody takes it. It holds the block
/// and its former parent, so both survive whatever happens to the canvas meanwhile.
class CodeCanvasAction : public UndoRedoAction {
public:
    static CodeCanvasAction* create(RenderBlock* block, CodeCanvas* canvas) {
        return engine::create<CodeCanvasAction>(block, canvas);
    }
    CodeCanvasAction(RenderBlock* block, CodeCanvas* canvas);

    RenderBlock* getBlock() const { return m_pBlock; }
    void setOrigPos(engine::Point position) { m_tOrigPos = position; }
    engine::Point getOrigPos() const { return m_tOrigPos; }
    const AttachSpecs& getAttachSpecs() const { return m_tAttachSpecs; }
    /// A copy, as of a function's parameter, goes nowhere when nobody takes it.
    void setDiscardOnCancel(bool discard) { m_bDiscardOnCancel = discard; }
    bool isDiscardOnCancel() const { return m_bDiscardOnCancel; }

    /// Animated, the block first flies back over half a second.
    void doUndo(DragObject* drag, bool animated) override;
    void doRedo(bool /*animated*/) override {}
    /// Puts the block back now. Does nothing once it is back.
    void _doUndo();
    bool isDone() const { return m_bDone; }

private:
    engine::Ref<RenderBlock> m_pBlock;
    engine::Ref<RenderBlock> m_pParent;  // the target of `m_tAttachSpecs`, kept alive
    engine::WeakRef<CodeCanvas> m_pCanvas;
    engine::Point m_tOrigPos;
    AttachSpecs m_tAttachSpecs;
    engine::Ref<DragObject> m_pDragObject;
    bool m_bDiscardOnCancel = false;
    bool m_bDone = false;
};

}
