#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace editor {

/// How the project editor looked when play was pressed, to be put back at stop.
struct RunViewState {
    engine::Point canvasOffset;
    float canvasZoom = 1;
    std::string actorName;  ///< empty for the stage
    bool showingCode = false;
};

}
