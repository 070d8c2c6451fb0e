#pragma once

namespace runtime {
class Sprite;
class Block;
}

namespace editor {

class CodeCanvas;
class DragObject;
class RenderBlock;

/// How the canvas gives and takes blocks: it takes a block out of its script when a drag starts, previews where a
/// dragged block would hang, joins it to a script or makes it a script of its own when it is dropped, and puts it
/// back when nobody takes it. Program and views change together, so the canvas always shows the actor's scripts.
/// The canvas's operations of the same names come here.
class ScriptDrops {
public:
    explicit ScriptDrops(CodeCanvas& canvas) : m_canvas(canvas) {}

    DragObject* getDragObject(int x, int y);
    void dragOver(DragObject* drag, int x, int y);
    bool drop(DragObject* drag, int x, int y);
    void dragCanceled(DragObject* drag, bool animated);
    void dragDropped(DragObject* drag);
    void addToCanvas(RenderBlock* block, int index);
    void undoScriptDrag(RenderBlock* block, int index);
    void onActorSelectorCodeDropped(runtime::Sprite* actor, runtime::Block* top, DragObject* drag);
    void settleDrag();
    void _removePlaceholder();
    void _autoscrollTo(RenderBlock* dropped);
    /// Moves a block about to become a script, in content coordinates, into the visible part of the canvas.
    void _keepInView(RenderBlock* dropped);
    /// Moves a script, as little as it can, off the blocks of the other scripts, so that it does not look joined to
    /// them. In content coordinates.
    void _keepApart(RenderBlock* script);
    /// Moves the scripts that a script reaches over, after it grew, off it and the others.
    void _clearAround(RenderBlock* grown);

private:
    CodeCanvas& m_canvas;
};

}
