#pragma once

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Geometry.h"

namespace editor {

/// How the editor last showed an actor's code. The actor keeps it while another one is edited.
class ProjectEditorViewState : public engine::Object {
public:
    static ProjectEditorViewState* create() { return engine::create<ProjectEditorViewState>(); }

    /// The content offset of the code canvas.
    void setCodeCanvasViewState(engine::Point offset) { m_offset = offset; }
    engine::Point getCodeCanvasViewState() const { return m_offset; }

private:
    engine::Point m_offset;
};

}
