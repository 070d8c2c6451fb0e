#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/Touch.h"

namespace engine {
class Node;
}

namespace editor {

class DragObject;

/// A view of an editor screen that takes part in touch editing: it may open value editors, give payloads to drag, and
/// take payloads that are dropped on it. The screen's `DragLayer` asks it; each view answers for itself.
///
/// Points handed to the first seven operations are in the view's own space: the finger less the origin of
/// `getBounds`, truncated to whole units. Views unregister from the layer before they die.
class Draggable {
public:
    /// The editable element (a socket) at the point, or null.
    virtual engine::Node* getEditNode(int x, int y) = 0;
    virtual void edit(engine::Node* node, int x, int y) = 0;
    virtual bool canDrag(int x, int y) = 0;
    /// Autoreleased; the layer holds it while it is dragged.
    virtual DragObject* getDragObject(int x, int y) = 0;
    /// A null payload means that the payload no longer hovers over this view.
    virtual void dragOver(DragObject* drag, int x, int y) = 0;
    virtual bool canDrop(DragObject* drag, int x, int y) = 0;
    /// True when the view took the payload.
    virtual bool drop(DragObject* drag, int x, int y) = 0;
    /// The payload came from here and nobody took it: put it back or discard it.
    virtual void dragCanceled(DragObject* drag, bool animated) = 0;
    virtual bool viewVisible() = 0;
    /// In the layer's space.
    virtual engine::Rect getBounds() = 0;
    /// A touch sequence ended.
    virtual void dragReset() = 0;
    /// Some view took `drag`; every view hears of it.
    virtual void dragDropped(DragObject* /*drag*/) {}

    // One touch at a time: touches that neither edit nor drag. The same names as the engine's, so that a view that is
    // also a touch layer answers both with one function.

    virtual bool onTouchBegan(const engine::Touch& touch) = 0;
    virtual void onTouchMoved(const engine::Touch& touch) = 0;
    virtual void onTouchEnded(const engine::Touch& touch) = 0;
    /// Stops any tracking of the view's own; `touch` may be null.
    virtual void onTouchCancelled(const engine::Touch* touch) = 0;

    virtual void setDraggableEnabled(bool enabled) { m_bDraggableEnabled = enabled; }
    virtual bool isDraggableEnabled() { return m_bDraggableEnabled; }

protected:
    Draggable() = default;
    Draggable(const Draggable&) = default;
    Draggable& operator=(const Draggable&) = default;
    ~Draggable() = default;

    bool m_bDraggableEnabled = true;
};

}
