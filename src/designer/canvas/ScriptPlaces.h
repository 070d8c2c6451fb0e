#pragma once

#include "engine/core/Geometry.h"

namespace editor {

/// A script's place as the project file keeps it: whole units of 1.8 and 2.4 times the multiplier, from the content's
/// top left corner.
struct ScriptPlace {
    int x = 0;
    int y = 0;
    bool operator==(const ScriptPlace&) const = default;
};

/// Converts between places and content coordinates. A place is truncated, but a point that lies on a place, give or
/// take the rounding of a node's position, keeps that place: storing again never moves an untouched script.
class ScriptPlaces {
public:
    static ScriptPlace toPlace(engine::Point position, double contentHeight);
    static engine::Point toPoint(ScriptPlace place, double contentHeight);
    static double unitX();
    static double unitY();
    /// Toward zero, unless within rounding error of the next whole number.
    static int truncate(double units);
};

}
