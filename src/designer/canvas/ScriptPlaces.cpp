#include "designer/canvas/ScriptPlaces.h"

#include <cmath>

#include "util/RenderConstants.h"

namespace editor {

namespace {
/// Far above the error of a float position in a content of some million units, far below a pixel's worth of units.
constexpr double kTolerance = 1e-3;
}

double ScriptPlaces::unitX() {
    return 1.8 * RenderConstants::getMultiplier();
}

double ScriptPlaces::unitY() {
    return 2.4 * RenderConstants::getMultiplier();
}

int ScriptPlaces::truncate(double units) {
    const double nearest = std::round(units);
    if (std::abs(units - nearest) < kTolerance) return static_cast<int>(nearest);
    return static_cast<int>(units);
}

ScriptPlace ScriptPlaces::toPlace(engine::Point position, double contentHeight) {
    return {truncate(position.x / unitX()), truncate((contentHeight - position.y) / unitY())};
}

engine::Point ScriptPlaces::toPoint(ScriptPlace place, double contentHeight) {
    return {unitX() * place.x, contentHeight - unitY() * place.y};
}

}
