/*
 * Wraps the dragged node for the time of a drag: init takes the node over, then either
 * releaseObject hands it back at the payload's last position or discard ends the payload and tells
 * the current drag layer.
 */
#include "designer/dnd/DragObject.h"

#include "designer/dnd/DragLayer.h"
#include "engine/actions/Actions.h"

namespace editor {

namespace {
constexpr float kDiscardSeconds = 0.25f;
constexpr float kDiscardScale = 0.1f;
}

bool DragObject::init(engine::Node* object, DragObjectType type, Draggable* source, bool adopt) {
    if (!object || !Node::init()) return false;
    m_pObject = object;
    m_eObjType = type;
    m_pSource = source;
    // Copied before adoption sets the node to (0, 0): a node at (30, 50) gives a payload at (30,
    // 50).
    setPosition(object->getPosition());
    if (adopt) {
        const engine::Ref<engine::Node> keep = object;
        if (object->getParent()) object->removeFromParent(false);
        object->setPosition({0, 0});
        addChild(object);
    }
    return true;
}

DragObject::~DragObject() = default;

engine::Node* DragObject::releaseObject() {
    // Leaving the parent may drop the last other reference, so this one keeps the payload alive
    // until the method returns.
    const engine::Ref<DragObject> self = this;
    // Emptying the field makes a second call return null.
    const engine::Ref<engine::Node> object = std::exchange(m_pObject, nullptr);
    if (!object) return nullptr;
    if (object->getParent()) object->removeFromParent(true);
    object->setPosition(getPosition());
    if (getParent()) removeFromParent(true);
    return engine::autorelease(object);
}

void DragObject::discard(bool animated) {
    const engine::Ref<DragObject> self = this;
    if (animated) {
        runAction(
            engine::act::sequence(engine::act::scaleTo(kDiscardSeconds, kDiscardScale), engine::act::removeSelf()));
        if (DragLayer* layer = DragLayer::getCurrent()) layer->onCancelDragComplete(this);
    } else {
        if (DragLayer* layer = DragLayer::getCurrent()) layer->onCancelDragComplete(this);
        if (getParent()) removeFromParent(true);
    }
}

}
