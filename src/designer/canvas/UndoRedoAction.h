#pragma once

#include "engine/core/AutoreleasePool.h"

namespace editor {

class DragObject;

/// One step that the canvas can take back.
class UndoRedoAction : public engine::Object {
public:
    virtual void doUndo(DragObject* drag, bool animated) = 0;
    virtual void doRedo(bool animated) = 0;
};

}
