#pragma once

// Values kept on the device, and web requests.

#include "runtime/model/StepFunction.h"

namespace runtime {

Step blockNetworkSaveValue(Script& script, const Args& args);
Step blockNetworkLoadValue(Script& script, const Args& args);
Step blockNetworkAPI(Script& script, const Args& args);
BlockValue valueNetworkParse(Script& script, const Args& args);
BlockValue valueNetworkResult(Script& script, const Args& args);

}
