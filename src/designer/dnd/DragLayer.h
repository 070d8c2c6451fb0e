#pragma once

#include <vector>

#include "designer/dnd/DragContainer.h"
#include "designer/dnd/DragObject.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Layer.h"

namespace editor {

class Draggable;

/// Lies over the views of one editor screen and routes its touches: a press held for a moment opens a value editor or
/// picks up a payload; the payload follows the finger, the views under it hear that it hovers, and the first that
/// takes it at the end gets it, or else it goes back to where it came from.
///
/// All at once (the default), it hears the touches that no other handler claimed; one at a time, it claims them itself
/// at priority 0, picks without delay, and hands touches that start nothing to the views' own handlers.
class DragLayer : public engine::Layer {
public:
    /// How long a finger must rest before it picks, and how far it may stray meanwhile, in points times the multiplier.
    static constexpr float kPickDelay = 0.1f;
    static constexpr float kStrayAcross = 500;
    static constexpr float kStrayDown = 20;
    /// A freshly picked payload sits this far below the finger until it first moves.
    static constexpr float kPickLowering = 5;

    static DragLayer* create() { return engine::create<DragLayer>(); }
    bool init() override;
    ~DragLayer() override;

    /// The layer of the editor screen that was made last and still lives; null when none does.
    static DragLayer* getCurrent() { return s_pCurrent.get(); }

    /// A position from 0 to two less than the count inserts there; any other appends.
    void addDraggable(Draggable* draggable, int position = -1);
    void removeDraggable(const Draggable* draggable);
    int getDraggableCount() const { return static_cast<int>(m_pDraggables.size()); }
    Draggable* getDraggableAt(int index) const;

    /// Ends any drag at once; the payload goes back to its source.
    void cancelDrag();
    DragObject* getDragObject() const { return m_pDragObject; }

    void setTrackCanceledObjects(bool track) { m_bTrackCanceledObjects = track; }
    /// Whether a cancelled payload is still on its way back (only while tracking).
    bool isCancelingDrags() const { return m_bTrackCanceledObjects && !m_pCanceledObjects.empty(); }
    void onCancelDragComplete(DragObject* drag);

    void onTouchesBegan(const engine::Touches& touches) override;
    void onTouchesMoved(const engine::Touches& touches) override;
    void onTouchesEnded(const engine::Touches& touches) override;
    void onTouchesCancelled(const engine::Touches& touches) override;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch* touch) override;

    /// The delayed start of an edit or a drag at the point where the finger went down.
    void pick();

private:
    using Views = std::vector<Draggable*>;

    /// A copy, so that views may register and unregister while they are asked.
    Views _views() const;
    engine::Point _toLayer(const engine::Touch& touch) const;
    bool _inBox(engine::Point point) const;
    static engine::Point _local(Draggable* view, engine::Point point);
    /// The payload's hit rectangle, in the layer's space.
    engine::Rect _hitRect() const;
    void _hold(DragObject* drag, engine::Point start, float lowering);
    void _releaseHeld();
    void _moveHeld(engine::Point point);
    template <class Ask>
    auto _askInViewSpace(Draggable* view, Ask ask);
    /// Asks the views in turn; the first that says yes gets the drop. Null when none did.
    Draggable* _findTaker(engine::Point point, bool& taken);
    void _resetAll(const engine::Touch* touch);
    void _cancelAll(const engine::Touch* touch);

    std::vector<engine::Ref<DragContainer>> m_pDraggables;
    engine::Ref<DragObject> m_pDragObject;
    std::vector<engine::Ref<DragObject>> m_pCanceledObjects;
    engine::Point m_tDragOffset;
    engine::Point m_tTouchStart;
    bool m_bTrackCanceledObjects = false;

    static inline engine::WeakRef<DragLayer> s_pCurrent;
};

}
