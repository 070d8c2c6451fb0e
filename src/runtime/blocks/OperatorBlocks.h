/*
 * Declares the operator reporters, which compute a BlockValue from the arguments of their block.
 * They share one signature, script and arguments in and value out, so a single function type can
 * refer to any of them, and a change to one signature has to be made to all. This sets them apart
 * from the statement blocks, which give back a Step. Results that must agree with the operator
 * menu of the binary block, such as sums, comparisons and remainders, come from the helpers in
 * OperatorSupport.h.
 */
#pragma once

// Arithmetic, comparisons, logic and texts.

#include "runtime/model/StepFunction.h"

namespace runtime {

BlockValue valueOpAdd(Script& script, const Args& args);
BlockValue valueOpSubtract(Script& script, const Args& args);
BlockValue valueOpMultiply(Script& script, const Args& args);
BlockValue valueOpDivide(Script& script, const Args& args);
BlockValue valueOpRandom(Script& script, const Args& args);
BlockValue valueOpLess(Script& script, const Args& args);
BlockValue valueOpEqual(Script& script, const Args& args);
BlockValue valueOpGreater(Script& script, const Args& args);
BlockValue valueOpAnd(Script& script, const Args& args);
BlockValue valueOpOr(Script& script, const Args& args);
BlockValue valueOpNot(Script& script, const Args& args);
BlockValue valueOpJoin(Script& script, const Args& args);
BlockValue valueOpLetter(Script& script, const Args& args);
BlockValue valueOpLength(Script& script, const Args& args);
BlockValue valueOpMod(Script& script, const Args& args);
BlockValue valueOpRound(Script& script, const Args& args);
BlockValue valueOpMath(Script& script, const Args& args);
BlockValue valueOpMath2(Script& script, const Args& args);
BlockValue valueOpConstants(Script& script, const Args& args);
BlockValue valueOpBinary(Script& script, const Args& args);
BlockValue valueOpBitNot(Script& script, const Args& args);
BlockValue valueOpExpression(Script& script, const Args& args);
BlockValue valueOpTextSplit(Script& script, const Args& args);
BlockValue valueOpTextReplace(Script& script, const Args& args);
BlockValue valueOpTextIndex(Script& script, const Args& args);
BlockValue valueOpTextLastIndex(Script& script, const Args& args);
BlockValue valueOpTextOrd(Script& script, const Args& args);
BlockValue valueOpTextOrdAsLetter(Script& script, const Args& args);
BlockValue valueOpTextSubstring(Script& script, const Args& args);
BlockValue valueOpTextTransform(Script& script, const Args& args);
BlockValue valueOpTextFormat(Script& script, const Args& args);

}
