#pragma once

// Graphic effects, size, visibility and layers.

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

/// `percent` must be finite.
void _doBlockLooksSetSize(Sprite& actor, double percent);

}
