#pragma once

#include "engine/core/Geometry.h"

namespace appui {

/// How far a finger may move, in points along either axis, and still tap: further, and it drags.
inline constexpr float kTapSlop = 20;

/// Whether a finger that went down at `from` and is now at `to` still taps.
bool staysATap(engine::Point from, engine::Point to);

}
