#pragma once

#include <string>

#include "designer/players/ProjectState.h"
#include "engine/core/Geometry.h"

namespace editor {

/// What play saved of the project editor, to be put back at stop.
struct ProjectRunState {
    engine::Point canvasOffset;
    float canvasZoom = 1;
    std::string actorName;  ///< empty for the stage
    bool showingCode = false;
    /// The stage and the actors as they were when the run began, put back at stop.
    ProjectStates editStates;
};

}
