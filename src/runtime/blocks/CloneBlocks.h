/*
 * Declares the commands that make and delete clones, which return Step, and the reporters that
 * describe them, which return BlockValue.
 */
#pragma once

// Making and deleting clones while a project runs.

#include "runtime/model/StepFunction.h"

namespace runtime {

BlockValue valueControlIsClone(Script& script, const Args& args);
Step blockControlCloneActor(Script& script, const Args& args);
BlockValue valueControlLastClonedActor(Script& script, const Args& args);
BlockValue valueControlCloneName(Script& script, const Args& args);
Step blockControlDeleteActor(Script& script, const Args& args);

}
