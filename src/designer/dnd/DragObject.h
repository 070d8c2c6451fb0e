#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace editor {

class Draggable;

enum class DragObjectType : int32_t {
    /// A `RenderBlock` or `RenderLabel`.
    Block = 0,
};

/// What the finger carries during a drag: a node without size of its own, which holds the carried node and remembers
/// where it came from.
class DragObject : public engine::Node {
public:
    /// With `adopt` the node becomes the payload's child at (0, 0), and the payload takes the node's place.
    static DragObject* create(engine::Node* object, DragObjectType type, Draggable* source, bool adopt) {
        return engine::create<DragObject>(object, type, source, adopt);
    }
    bool init(engine::Node* object, DragObjectType type, Draggable* source, bool adopt);
    ~DragObject() override;

    engine::Node* getObject() const { return m_pObject; }
    DragObjectType getObjType() const { return m_eObjType; }
    Draggable* getSource() const { return m_pSource; }
    Draggable* getDest() const { return m_pDest; }
    void setDest(Draggable* dest) { m_pDest = dest; }
    void setDragStartRenderBlockIndex(int index) { m_iDragStartRenderBlockIndex = index; }
    int getDragStartRenderBlockIndex() const { return m_iDragStartRenderBlockIndex; }
    void setDragStartSpriteName(std::string name) { m_sDragStartSpriteName = std::move(name); }
    const std::string& getDragStartSpriteName() const { return m_sDragStartSpriteName; }

    /// Takes the carried node out, at the payload's position, and the payload off its parent. Autoreleased; null when
    /// nothing was carried.
    engine::Node* releaseObject();
    /// Ends a payload that goes nowhere. Animated, it shrinks before it goes; the drag layer hears of the end at once.
    void discard(bool animated);

private:
    engine::Ref<engine::Node> m_pObject;
    DragObjectType m_eObjType = DragObjectType::Block;
    Draggable* m_pSource = nullptr;
    Draggable* m_pDest = nullptr;
    int m_iDragStartRenderBlockIndex = -1;
    std::string m_sDragStartSpriteName;
};

}
