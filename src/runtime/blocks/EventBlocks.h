/*
 * Declares one registering step per kind of hat, all with the signature of ordinary block steps,
 * so a hat can be run like any other block.
 */
#pragma once

// The hats. Each enters its script in the trigger list of its event.

#include "runtime/model/StepFunction.h"

namespace runtime {

Step registerFlagTrigger(Script& script, const Args& args);
Step registerKeyTrigger(Script& script, const Args& args);
Step registerTiltTrigger(Script& script, const Args& args);
Step registerTrigger(Script& script, const Args& args);
Step registerSpriteTrigger(Script& script, const Args& args);
Step registerScreenTrigger(Script& script, const Args& args);
Step registerBackgroundChange(Script& script, const Args& args);
Step registerBroadcastTrigger(Script& script, const Args& args);
// The exception among these: it adds no trigger and only returns Done.
Step registerCloned(Script& script, const Args& args);
Step registerAnimationDone(Script& script, const Args& args);
Step registerHardwareTrigger(Script& script, const Args& args);

}
