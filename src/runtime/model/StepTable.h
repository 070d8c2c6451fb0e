#pragma once

#include <vector>

#include "runtime/model/StepInfo.h"

namespace runtime {

/// Every kind of block in its English wording, in catalogue order. Only the catalogue needs this.
std::vector<StepInfo> makeStepTable();

}
