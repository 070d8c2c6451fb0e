#pragma once

#include "engine/core/Geometry.h"

namespace runtime {

struct Bubble;

/// The side of the bubble that the speaker is on.
enum class BubbleTail { Left = -1, None = 0, Right = 1 };

/// Draws a bubble without its text, in the renderer's current space. The round shapes pass through the corners of
/// `box`.
void drawBubbleShape(const engine::Rect& box, BubbleTail tail, const Bubble& style);
/// Where that shape reaches, border and tail included: the round shapes reach well beyond their box.
engine::Rect bubbleShapeBounds(const engine::Rect& box, BubbleTail tail, const Bubble& style);

}
