/*
 * Turns the variable blocks into calls on the scope helpers, which look the name up and store the
 * value.
 */
#include "runtime/blocks/VariableBlocks.h"

#include "runtime/blocks/Scopes.h"

namespace runtime {

BlockValue valueVar(Script& script, const Args& args) {
    // The name sits on the block itself, not in a socket, so no argument is read.
    return readVariable(script, args.block().getNameKey());
}

Step blockVarSet(Script& script, const Args& args) {
    const Name name = variableOrListName(args, 0);
    assignVariable(script, name, args.value(1));
    return Step::Done;
}

Step blockVarChangeBy(Script& script, const Args& args) {
    const Name name = variableName(args, 0);
    const double amount = args.number(1);
    changeVariable(script, name, amount);
    return Step::Done;
}

Step blockVarShow(Script&, const Args&) {
    return Step::Done;
}

Step blockVarHide(Script&, const Args&) {
    return Step::Done;
}

}
