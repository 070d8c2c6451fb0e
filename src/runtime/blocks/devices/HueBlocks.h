#pragma once

// Retired blocks for Hue lights, kept so that old projects still open.

#include "runtime/model/StepFunction.h"

namespace runtime {

Step blockHueState(Script& script, const Args& args);
BlockValue valueHueState(Script& script, const Args& args);
Step blockHueColor(Script& script, const Args& args);
Step blockHueSetHue(Script& script, const Args& args);
Step blockHueChangeHue(Script& script, const Args& args);
Step blockHueBrightness(Script& script, const Args& args);
BlockValue valueHueBrightness(Script& script, const Args& args);

}
