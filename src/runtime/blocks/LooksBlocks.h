#pragma once

// Graphic effects, size, visibility and layers.

#include <string_view>

#include "runtime/model/StepFunction.h"

namespace runtime {

class Sprite;

Step blockLooksChangeEffect(Script& script, const Args& args);
Step blockLooksSetEffect(Script& script, const Args& args);
Step blockLooksClearEffects(Script& script, const Args& args);
Step blockLooksChangeSizeBy(Script& script, const Args& args);
Step blockLooksSetSize(Script& script, const Args& args);
BlockValue valueLooksSize(Script& script, const Args& args);
Step blockLooksShow(Script& script, const Args& args);
Step blockLooksHide(Script& script, const Args& args);
BlockValue valueLooksIsHidden(Script& script, const Args& args);
Step blockLooksLayer(Script& script, const Args& args);
BlockValue valueLooksLayer(Script& script, const Args& args);
Step blockLooksGoFront(Script& script, const Args& args);
Step blockLooksGoBack(Script& script, const Args& args);
Step blockLooksMoveBack(Script& script, const Args& args);
Step blockLooksMoveFront(Script& script, const Args& args);

/// Sets one effect: "ghost" and "opacity" make the actor `amount` per cent transparent; any other name is a shader,
/// shown at `amount` per cent. Each kind removes the other.
void _blockLooksSetEffect(Sprite& actor, std::string_view name, int amount);
/// `percent` must be finite.
void _doBlockLooksSetSize(Sprite& actor, double percent);

}
