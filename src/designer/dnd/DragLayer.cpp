/*
 * Carries one payload at a time from the view it was picked in to the view that takes it. A pick
 * goes through `_hold`, which makes the payload a child of this layer, and moves go through
 * `_moveHeld`. On release `_findTaker` looks for a view to drop on, and if there is none the
 * source's `dragCanceled` gets the payload back. Two sets of touch handlers drive this:
 * `onTouchesBegan` waits `kPickDelay` before picking, `onTouchBegan` picks at once. Both share
 * `m_pDragObject` and `m_tDragOffset`.
 */
#include "designer/dnd/DragLayer.h"

#include <algorithm>
#include <cmath>

#include "designer/dnd/Draggable.h"
#include "editor/blocks/RenderBlock.h"
#include "editor/values/inline/InputBase.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "util/RenderConstants.h"

namespace editor {

namespace {

float m() {
    return static_cast<float>(RenderConstants::getMultiplier());
}

int truncated(float value) {
    return static_cast<int>(value);
}

}

bool DragLayer::init() {
    if (!Layer::init()) return false;
    setContentSize(engine::Director::sharedInstance()->getWinSize());
    setTouchMode(engine::TouchMode::AllAtOnce);
    setTouchEnabled(true);
    s_pCurrent = this;
    return true;
}

DragLayer::~DragLayer() = default;

void DragLayer::addDraggable(Draggable* draggable, int position) {
    const int count = getDraggableCount();
    auto container = engine::Ref<DragContainer>(DragContainer::create(draggable));
    // Order is precedence, since picking and dropping stop at the first view that accepts. With
    // three views held, positions 0 and 1 insert; any other value appends.
    if (position >= 0 && position <= count - 2) {
        m_pDraggables.insert(m_pDraggables.begin() + position, container);
    } else {
        m_pDraggables.push_back(container);
    }
}

void DragLayer::removeDraggable(const Draggable* draggable) {
    // The containers hold bare pointers, so a view has to be taken out here before it is
    // destroyed. A view that is not registered is ignored.
    const auto found = std::ranges::find_if(m_pDraggables, [&](const auto& c) { return c->m_pDraggable == draggable; });
    if (found != m_pDraggables.end()) m_pDraggables.erase(found);
}

Draggable* DragLayer::getDraggableAt(int index) const {
    return index >= 0 && index < getDraggableCount() ? m_pDraggables[static_cast<size_t>(index)]->m_pDraggable
                                                     : nullptr;
}

DragLayer::Views DragLayer::_views() const {
    // A copy, because a view may add or remove views while it is being called, which would upset a
    // loop over `m_pDraggables` itself.
    Views views;
    views.reserve(m_pDraggables.size());
    for (const auto& container : m_pDraggables) views.push_back(container->m_pDraggable);
    return views;
}

engine::Point DragLayer::_toLayer(const engine::Touch& touch) const {
    return convertToNodeSpace(touch.getLocation());
}

bool DragLayer::_inBox(engine::Point point) const {
    const engine::Size size = getContentSize();
    return point.x >= 0 && point.y >= 0 && point.x < size.width && point.y < size.height;
}

engine::Point DragLayer::_local(Draggable* view, engine::Point point) {
    // With bounds at (100, 50), the layer's (130.6, 80) becomes (30, 30). The cut is towards zero,
    // so a point less than one unit left of the view still gives x = 0.
    const engine::Point origin = view->getBounds().origin;
    return {truncated(point.x - origin.x), truncated(point.y - origin.y)};
}

engine::Rect DragLayer::_hitRect() const {
    const engine::Point at = m_pDragObject->getPosition();
    if (m_pDragObject->getObjType() == DragObjectType::Block) {
        if (auto* block = dynamic_cast<RenderBlock*>(m_pDragObject->getObject())) {
            const float w = static_cast<float>(block->getBlockWidth()) * block->getScale();
            const float h = static_cast<float>(block->getBlockHeight()) * block->getScale();
            // A block's position is its top left corner and the box reaches down from it: at (100,
            // 300), 80 by 40 as scaled, it starts at (100, 260).
            return {{at.x, at.y - h}, {w, h}};
        }
    }
    return {at, {0, 0}};
}

void DragLayer::_hold(DragObject* drag, engine::Point start, float lowering) {
    _releaseHeld();
    m_pDragObject = drag;
    const engine::Point origin = m_pDragObject->getPosition();
    // Keeps the grip: a payload at (100, 300) touched at (110, 290) gets the offset (-10, 10), and
    // later positions are the touch plus that. `lowering` is left out of the offset, so it shows
    // until the first move and no longer.
    m_tDragOffset = origin - start;
    m_pDragObject->setPosition({start.x + m_tDragOffset.x, start.y + m_tDragOffset.y - lowering});
    if (drag->getParent()) drag->removeFromParent(false);
    addChild(drag, 0);
}

void DragLayer::_releaseHeld() {
    m_pDragObject = nullptr;
}

// Lends the payload to a view in that view's space and then undoes the shift. The origin is read
// once, so both shifts match even if the view moves meanwhile, and the shift is relative, so a
// change made by `ask` survives. The local reference covers an `ask` that ends the drag.
template <class Ask>
auto DragLayer::_askInViewSpace(Draggable* view, Ask ask) {
    const engine::Ref<DragObject> drag = m_pDragObject;
    const engine::Point origin = view->getBounds().origin;
    drag->setPosition(drag->getPosition() - origin);
    const auto answer = ask();
    drag->setPosition(drag->getPosition() + origin);
    return answer;
}

void DragLayer::_moveHeld(engine::Point point) {
    m_pDragObject->setPosition(point + m_tDragOffset);
    const engine::Rect hit = _hitRect();
    for (Draggable* view : _views()) {
        // A view's `dragOver` may end the drag, and then there is nothing left to show the others.
        if (!m_pDragObject) return;
        if (!view->viewVisible() || !view->getBounds().intersects(hit)) {
            // Views that the payload misses hear of it too, with null; that is how
            // `DeleteDropTarget` knows to put its panel away.
            view->dragOver(nullptr, 0, 0);
            continue;
        }
        const engine::Point local = _local(view, point);
        _askInViewSpace(view, [&] {
            view->dragOver(m_pDragObject, static_cast<int>(local.x), static_cast<int>(local.y));
            return true;
        });
    }
}

Draggable* DragLayer::_findTaker(engine::Point point, bool& taken) {
    // There are three outcomes: null when no view accepts, a view with `taken` true when its
    // `drop` succeeds, and a view with `taken` false when `canDrop` agreed but `drop` refused. The
    // search stops at the first `canDrop` that agrees, whatever `drop` says.
    taken = false;
    const engine::Rect hit = _hitRect();
    const engine::Ref<DragObject> drag = m_pDragObject;
    for (Draggable* view : _views()) {
        if (!view->viewVisible() || !view->getBounds().intersects(hit)) continue;
        // The finger may be outside a view that the block's outline touches. With the block from x
        // = 180 to 260, the view from 200 and the finger at 190, `canDrop` gets x = -10 and has to
        // judge that itself.
        const engine::Point local = _local(view, point);
        const int x = static_cast<int>(local.x);
        const int y = static_cast<int>(local.y);
        if (!_askInViewSpace(view, [&] { return view->canDrop(drag, x, y); })) continue;
        // The taker leaves the payload where it wants it, so it is not moved back.
        const engine::Point origin = view->getBounds().origin;
        drag->setPosition(drag->getPosition() - origin);
        taken = view->drop(drag, x, y);
        return view;
    }
    return nullptr;
}

void DragLayer::_resetAll(const engine::Touch* touch) {
    for (Draggable* view : _views()) view->onTouchCancelled(touch);
    for (Draggable* view : _views()) view->dragReset();
}

void DragLayer::_cancelAll(const engine::Touch* touch) {
    stopAllActions();
    if (const engine::Ref<DragObject> drag = m_pDragObject) {
        // Let go first, so that a cancel coming from inside `dragCanceled` finds nothing held and
        // does not report the same drag twice.
        _releaseHeld();
        if (Draggable* source = drag->getSource()) source->dragCanceled(drag, true);
    }
    _resetAll(touch);
}

void DragLayer::cancelDrag() {
    const engine::Ref<DragLayer> self = this;
    _cancelAll(nullptr);
}

void DragLayer::onCancelDragComplete(DragObject* drag) {
    if (!m_bTrackCanceledObjects) return;
    if (!drag) {
        engine::log("DragLayer error: missing drag object");
        return;
    }
    const auto found = std::ranges::find_if(m_pCanceledObjects, [&](const auto& held) { return held.get() == drag; });
    if (found != m_pCanceledObjects.end()) m_pCanceledObjects.erase(found);
}

// All at once

void DragLayer::onTouchesBegan(const engine::Touches& touches) {
    if (touches.empty()) return;
    const engine::Point point = _toLayer(touches.front());
    m_tTouchStart = point;
    InputBase::dismissCurrentEditor();
    if (m_pDragObject || !_inBox(point)) return;
    // A pick still waiting from an earlier touch is dropped, so at most one is pending. Moving too
    // far or lifting the finger stops it in the same way, which leaves short taps and swipes
    // without a drag.
    stopAllActions();
    runAction(engine::act::after(kPickDelay, this, &DragLayer::pick));
}

void DragLayer::pick() {
    const engine::Ref<DragLayer> self = this;
    const engine::Point start = m_tTouchStart;
    for (Draggable* view : _views()) {
        if (!view->isDraggableEnabled() || !view->viewVisible() || !view->getBounds().contains(start)) continue;
        const engine::Point local = _local(view, start);
        const int x = static_cast<int>(local.x);
        const int y = static_cast<int>(local.y);
        // Editing wins over dragging and ends the search. A view that agrees to `canDrag` but
        // returns no drag object passes the touch on to the next view.
        if (engine::Node* node = view->getEditNode(x, y)) {
            _releaseHeld();
            view->edit(node, x, y);
            return;
        }
        if (!view->canDrag(x, y)) continue;
        _releaseHeld();
        if (DragObject* drag = view->getDragObject(x, y)) {
            // The payload's position is in the view's space; the layer's is the window's.
            drag->setPosition(drag->getPosition() + view->getBounds().origin);
            _hold(drag, start, kPickLowering * m());
            return;
        }
    }
}

void DragLayer::onTouchesMoved(const engine::Touches& touches) {
    if (touches.empty()) return;
    const engine::Ref<DragLayer> self = this;
    const engine::Touch& touch = touches.front();
    const engine::Point point = _toLayer(touch);
    if (std::abs(point.x - m_tTouchStart.x) > kStrayAcross * m() ||
        std::abs(point.y - m_tTouchStart.y) > kStrayDown * m()) {
        stopAllActions();
    }
    if (!m_pDragObject) return;
    _moveHeld(point);
    // The touch now belongs to the drag, so the views are told to give it up.
    for (Draggable* view : _views()) view->onTouchCancelled(&touch);
}

void DragLayer::onTouchesEnded(const engine::Touches& touches) {
    if (touches.empty()) return;
    const engine::Ref<DragLayer> self = this;
    const engine::Touch& touch = touches.front();
    stopAllActions();
    if (const engine::Ref<DragObject> drag = m_pDragObject) {
        const engine::Point point = _toLayer(touch);
        drag->setPosition(point + m_tDragOffset);
        bool taken = false;
        Draggable* taker = _findTaker(point, taken);
        if (taker && taken) {
            drag->setDest(taker);
            for (Draggable* view : _views()) view->dragDropped(drag);
        } else if (!taker) {
            if (Draggable* source = drag->getSource()) source->dragCanceled(drag, true);
        }
        _releaseHeld();
    }
    _resetAll(&touch);
}

void DragLayer::onTouchesCancelled(const engine::Touches& touches) {
    const engine::Ref<DragLayer> self = this;
    _cancelAll(touches.empty() ? nullptr : &touches.front());
}

// One at a time

bool DragLayer::onTouchBegan(const engine::Touch& touch) {
    const engine::Ref<DragLayer> self = this;
    const engine::Point point = _toLayer(touch);
    InputBase::dismissCurrentEditor();
    if (m_pDragObject || !_inBox(point)) return false;
    for (Draggable* view : _views()) {
        if (!view->viewVisible() || !view->getBounds().contains(point)) continue;
        const engine::Point local = _local(view, point);
        const int x = static_cast<int>(local.x);
        const int y = static_cast<int>(local.y);
        if (engine::Node* node = view->getEditNode(x, y)) {
            _releaseHeld();
            view->edit(node, x, y);
            return true;
        }
        if (view->canDrag(x, y)) {
            if (DragObject* drag = view->getDragObject(x, y)) {
                drag->setPosition(drag->getPosition() + view->getBounds().origin);
                _hold(drag, point, 0);
                return true;
            }
        }
        // Asked last, when the view has offered neither an editor nor a drag; a refusal passes the
        // touch to the next view.
        if (view->onTouchBegan(touch)) return true;
    }
    return false;
}

void DragLayer::onTouchMoved(const engine::Touch& touch) {
    const engine::Ref<DragLayer> self = this;
    const engine::Point point = _toLayer(touch);
    if (m_pDragObject) {
        _moveHeld(point);
        return;
    }
    for (Draggable* view : _views()) {
        if (view->viewVisible() && view->getBounds().contains(point)) view->onTouchMoved(touch);
    }
}

void DragLayer::onTouchEnded(const engine::Touch& touch) {
    const engine::Ref<DragLayer> self = this;
    const engine::Point point = _toLayer(touch);
    if (const engine::Ref<DragObject> drag = m_pDragObject) {
        drag->setPosition(point + m_tDragOffset);
        bool taken = false;
        if (!_findTaker(point, taken)) {
            // Stored before the source is told, because `onCancelDragComplete` may be called from
            // within `dragCanceled` and has to find the drag in the list.
            if (m_bTrackCanceledObjects) m_pCanceledObjects.push_back(drag);
            if (Draggable* source = drag->getSource()) source->dragCanceled(drag, true);
        }
        _releaseHeld();
    } else {
        for (Draggable* view : _views()) {
            if (view->viewVisible() && view->getBounds().contains(point)) view->onTouchEnded(touch);
        }
    }
    for (Draggable* view : _views()) view->dragReset();
}

void DragLayer::onTouchCancelled(const engine::Touch* touch) {
    if (touch) {
        // A cancel that still has its touch ends like a release, so the payload may be dropped
        // where it is. Without a touch there is no point to drop at, and it goes back to its
        // source.
        onTouchEnded(*touch);
        return;
    }
    const engine::Ref<DragLayer> self = this;
    if (const engine::Ref<DragObject> drag = m_pDragObject) {
        if (m_bTrackCanceledObjects) m_pCanceledObjects.push_back(drag);
        _releaseHeld();
        if (Draggable* source = drag->getSource()) source->dragCanceled(drag, true);
    }
    for (Draggable* view : _views()) view->dragReset();
}

}
