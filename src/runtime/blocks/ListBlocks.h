#pragma once

// Lists and objects.

#include "runtime/model/StepFunction.h"

namespace runtime {

BlockValue valueListNew(Script& script, const Args& args);
Step blockListAdd(Script& script, const Args& args);
Step blockListDel(Script& script, const Args& args);
Step blockListInsert(Script& script, const Args& args);
Step blockListReplace(Script& script, const Args& args);
BlockValue valueListItem(Script& script, const Args& args);
BlockValue valueListLength(Script& script, const Args& args);
BlockValue valueListContains(Script& script, const Args& args);
BlockValue valueList(Script& script, const Args& args);
BlockValue valueObjNew(Script& script, const Args& args);
Step blockObjDel(Script& script, const Args& args);
Step blockObjSet(Script& script, const Args& args);
BlockValue valueObjGet(Script& script, const Args& args);
BlockValue valueObjLength(Script& script, const Args& args);
BlockValue valueObjKeys(Script& script, const Args& args);
BlockValue valueObjValues(Script& script, const Args& args);

}
