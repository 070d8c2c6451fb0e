#pragma once

#include "engine/core/AutoreleasePool.h"

namespace editor {

class Draggable;

/// The drag layer's record of one registered view.
class DragContainer : public engine::Object {
public:
    static DragContainer* create(Draggable* draggable) { return engine::create<DragContainer>(draggable); }
    explicit DragContainer(Draggable* draggable) : m_pDraggable(draggable) {}

    Draggable* m_pDraggable;
};

}
