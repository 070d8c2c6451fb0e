#pragma once

// The pictures that blocks are made of; content/blocks/shapes.py draws them. All but the inputs are white, to be
// tinted.

#include "editor/blocks/Sketch.h"

namespace editor::shapes {

inline constexpr Shape kHat{"blocks/-start.png", {100, 54}};
inline constexpr Shape kBracketHat{"blocks/-start-closed.png", {100, 54}};
inline constexpr Shape kStep{"blocks/-step.png", {60, 17}};
inline constexpr Shape kLastStep{"blocks/-stepfull.png", {60, 17}};
inline constexpr Shape kTop{"blocks/-ctop.png", {80, 17}};
inline constexpr Shape kArm{"blocks/-cspacer.png", {1, 0}, {18, 34}};
inline constexpr Shape kBar{"blocks/-cmiddle.png", {80, 2}};
inline constexpr Shape kBottom{"blocks/-cbottom.png", {60, 2}};
inline constexpr Shape kLastBottom{"blocks/-cbottomfull.png", {60, 2}};
inline constexpr Shape kValue{"blocks/-value.png", {3, 3}};
inline constexpr Shape kInput{"blocks/input.png", {8, 8}};
inline constexpr Shape kDisabledInput{"blocks/input-disabled.png", {8, 8}};

}
