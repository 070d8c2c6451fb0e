#pragma once

// Lists and objects.

#include "runtime/model/StepFunction.h"

namespace runtime {

class Block;
class Code;
struct Expr;

BlockValue valueListNew(Script& script, const Args& args);
Step blockListAdd(Script& script, const Args& args);
Step blockListDel(Script& script, const Args& args);
Step blockListInsert(Script& script, const Args& args);
Step blockListReplace(Script& script, const Args& args);
/// What the delete block does to a list, once its sockets are read: "all", "last" or a number.
void deleteListItem(const BlockValue& list, const BlockValue& position);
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

// The same in compiled code, where the name of the list needs no evaluation: the command's name or the reporter's,
// found where it was found last (`FoundVariable`).
Step addToNamedList(const Code& code, Script& script, Block& block);
Step deleteFromNamedList(const Code& code, Script& script, Block& block);
Step replaceInNamedList(const Code& code, Script& script, Block& block);
BlockValue itemOfNamedList(const Expr& self, Script& script);
BlockValue lengthOfNamedList(const Expr& self, Script& script);

}
