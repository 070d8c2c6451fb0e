/*
 * Declares the functions behind the camera blocks; a Step result tells whether the script may go
 * on or has to wait, a BlockValue is an answer.
 */
#pragma once

// The camera picture: showing it and sensing it.

#include "runtime/model/StepFunction.h"

namespace runtime {

Step blockLooksVideo(Script& script, const Args& args);
Step blockLooksVideoTransparency(Script& script, const Args& args);
Step blockLooksVideoMask(Script& script, const Args& args);
// Takes many steps: it answers Wait until the user has picked a colour.
Step blockLooksVideoGetColor(Script& script, const Args& args);
Step blockLooksTakeScreenshot(Script& script, const Args& args);
BlockValue valueSensingVideo(Script& script, const Args& args);
Step blockSensingVideoFindColor(Script& script, const Args& args);
BlockValue valueSensingVideoLastColorCenterX(Script& script, const Args& args);
BlockValue valueSensingVideoLastColorCenterY(Script& script, const Args& args);
BlockValue valueSensingVideoGetColor(Script& script, const Args& args);

}
