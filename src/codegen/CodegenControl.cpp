// Control blocks: loops, conditions, waiting and comments.

#include "codegen/Codegen.h"
#include "codegen/CodegenSupport.h"
#include "engine/core/Log.h"

using namespace codegen_support;
using runtime::Block;
using runtime::Label;

// Top and next mark the same spot, as there is no counter to move on, so a continue simply starts
// the body again. The code ahead of exit jumps back unconditionally, which leaves a break as the
// way to reach it.
void Codegen::blockControlForever(Codegen* cg, Block* block) {
    cg->comment("Forever");
    CodegenLabel* top = cg->makeUniqueLabel();
    CodegenLabel* exit = cg->makeUniqueLabel();
    CodegenLabel* next = cg->makeUniqueLabel();
    LoopScope loop(cg, exit, next);
    cg->append(top);
    cg->append(next);
    cg->generate(block->getContainerAt(0));
    cg->yieldPoint();
    cg->emitTo(OP_JMP, top);
    cg->append(exit);
    cg->comment("End Forever");
    loop.close();
    if (block->getNext()) engine::log("Warning: forever has next block");
}

void Codegen::blockControlRepeat(Codegen* cg, Block* block) {
    cg->comment("Repeat");
    CodegenLabel* top = cg->makeUniqueLabel();
    CodegenLabel* end = cg->makeUniqueLabel();
    CodegenLabel* exit = cg->makeUniqueLabel();
    CodegenLabel* next = cg->makeUniqueLabel();
    LoopScope loop(cg, exit, next);
    // The count is evaluated once, ahead of top, and stays on the stack as the counter. The body
    // must therefore leave the stack as it found it.
    cg->generateSocket(block->getLabel(), 0);
    cg->append(top);
    cg->generate(block->getContainerAt(0));
    cg->yieldPoint();
    // A continue lands here and not at top, so that the counter still goes down.
    cg->append(next);
    cg->comment("Repeat - Reached Count?");
    cg->emit(OP_INC, -1);
    // The comparison uses up a copy and the counter survives. A count of 3 becomes 2, 1 and 0, and
    // 0 > 0 fails after the third pass.
    cg->emit(OP_PEEK, 0);
    cg->emit(OP_PUSH, 0);
    cg->emit(OP_GT, 0);
    cg->emitTo(OP_JMPTRUE, top);
    cg->append(exit);
    // The normal end and a break both come through here, so the counter is dropped on either way
    // out.
    cg->emit(OP_POP, 1);
    cg->append(end);
    cg->comment("End Repeat");
    // Closed before the following blocks are compiled, so that a break among them does not pick up
    // this loop's labels.
    loop.close();
    cg->generateNext(block);
}

// A false condition does not end this loop, as it would a while loop: the body is skipped and the
// condition is tested again after the yield. A continue also goes back to the test, not straight
// into the body.
void Codegen::blockControlForeverIf(Codegen* cg, Block* block) {
    cg->comment("Forever If");
    CodegenLabel* top = cg->makeUniqueLabel();
    CodegenLabel* exit = cg->makeUniqueLabel();
    CodegenLabel* next = cg->makeUniqueLabel();
    CodegenLabel* pause = cg->makeUniqueLabel();
    LoopScope loop(cg, exit, next);
    cg->append(top);
    cg->append(next);
    cg->generateSocket(block->getLabel(), 0);
    // While false it still yields, so that another script can make it true.
    cg->emitTo(OP_JMPFALSE, pause);
    cg->generate(block->getContainerAt(0));
    cg->append(pause);
    cg->yieldPoint();
    cg->emitTo(OP_JMP, top);
    cg->append(exit);
    cg->comment("End Forever If");
    loop.close();
    if (block->getNext()) engine::log("Warning: forever-if has next block");
}

void Codegen::blockControlIf(Codegen* cg, Block* block) {
    cg->comment("If");
    CodegenLabel* end = cg->makeUniqueLabel();
    cg->generateSocket(block->getLabel(), 0);
    cg->emitTo(OP_JMPFALSE, end);
    cg->generate(block->getContainerAt(0));
    // Belongs to the taken branch; a false condition jumps past it.
    cg->yieldPoint();
    cg->append(end);
    cg->generateNext(block);
}

void Codegen::blockControlIfElse(Codegen* cg, Block* block) {
    cg->comment("If - Else");
    CodegenLabel* next = cg->makeUniqueLabel();
    CodegenLabel* end = cg->makeUniqueLabel();
    // Container 0 is the first branch, the last one is the else, and those between are else-ifs.
    // With 4 containers, i runs over 1 and 2, taking conditions from container labels 0 and 1, and
    // container 3 is the else. With 2 the loop below adds nothing.
    const int branches = std::max(block->getNumContainers(), 2);
    cg->generateSocket(block->getLabel(), 0);
    cg->emitTo(OP_JMPFALSE, next);
    cg->generate(block->getContainerAt(0));
    cg->yieldPoint();
    cg->emitTo(OP_JMP, end);
    cg->append(next);
    for (int i = 1; i <= branches - 2; ++i) {
        CodegenLabel* skip = cg->makeUniqueLabel();
        cg->generateSocket(block->getContainerLabelAt(i - 1), 0);
        cg->emitTo(OP_JMPFALSE, skip);
        cg->generate(block->getContainerAt(i));
        cg->yieldPoint();
        // Leaves the whole chain, so at most one branch runs and the conditions after a match are
        // not evaluated.
        cg->emitTo(OP_JMP, end);
        cg->append(skip);
    }
    cg->generate(block->getContainerAt(branches - 1));
    cg->yieldPoint();
    cg->append(end);
    cg->generateNext(block);
}

// Sockets 1 and 2 are alternatives: the jumps let just one of them be evaluated, so either path
// leaves a single value for the enclosing expression.
void Codegen::valueControlIfElse(Codegen* cg, Block* block) {
    Label* label = socketsOf(block);
    cg->comment("Trinary If - Else");
    CodegenLabel* otherwise = cg->makeUniqueLabel();
    CodegenLabel* end = cg->makeUniqueLabel();
    cg->generateSocket(label, 0);
    cg->emitTo(OP_JMPFALSE, otherwise);
    cg->generateSocket(label, 1);
    cg->emitTo(OP_JMP, end);
    cg->append(otherwise);
    cg->generateSocket(label, 2);
    cg->append(end);
}

namespace {

// Shared by while and repeat-until, which differ only in the jump that leaves: on false for the
// one, on true for the other. The test comes before the body in both, so the body may not run at
// all.
void conditionalLoop(Codegen* cg, Block* block, const char* title, int exitJump) {
    cg->comment(title);
    CodegenLabel* top = cg->makeUniqueLabel();
    CodegenLabel* exit = cg->makeUniqueLabel();
    CodegenLabel* leave = cg->makeUniqueLabel();
    CodegenLabel* next = cg->makeUniqueLabel();
    LoopScope loop(cg, leave, next);
    cg->append(top);
    cg->append(next);
    cg->generateSocket(block->getLabel(), 0);
    cg->emitTo(exitJump, exit);
    cg->generate(block->getContainerAt(0));
    cg->yieldPoint();
    cg->emitTo(OP_JMP, top);
    cg->append(leave);
    // This loop keeps nothing on the stack between passes, so a break and a finished test can end
    // at the same place with nothing to pop.
    cg->append(exit);
    loop.close();
    cg->generateNext(block);
}

}

void Codegen::blockControlWhile(Codegen* cg, Block* block) {
    conditionalLoop(cg, block, "While", OP_JMPFALSE);
}

void Codegen::blockControlRepeatUntil(Codegen* cg, Block* block) {
    conditionalLoop(cg, block, "Repeat Until", OP_JMPTRUE);
}

// Counts a variable from socket 1 to the limit in socket 2, inclusive, by the step in socket 3.
// Limit and step are evaluated once and stay on the stack, step on top, until exit. From 1 to 5 by
// 2 the body sees 1, 3 and 5; the variable then becomes 7 and the loop ends.
void Codegen::blockControlFor(Codegen* cg, Block* block) {
    Label* label = block->getLabel();
    cg->comment("For Loop");
    CodegenLabel* body = cg->makeUniqueLabel();
    CodegenLabel* exit = cg->makeUniqueLabel();
    CodegenLabel* step = cg->makeUniqueLabel();
    CodegenLabel* test = cg->makeUniqueLabel();
    CodegenLabel* down = cg->makeUniqueLabel();
    CodegenLabel* next = cg->makeUniqueLabel();
    CodegenLabel* leave = cg->makeUniqueLabel();
    LoopScope loop(cg, leave, next);
    const std::string name = socketName(label, 0);
    // The VarRef pairs the load and store opcodes with the index, so the code below is the same
    // for whatever kind of variable the name resolves to.
    const std::optional<VarRef> var = resolveVar(cg, name, "function variable: ");
    if (!var) throw CodegenException("Could not find variable: \"{}\"", name);
    cg->generateSocket(label, 1);
    cg->emit(var->store, var->index);
    cg->generateSocket(label, 2);
    cg->generateSocket(label, 3);
    // A step of 0 would never move the variable towards the limit, so the loop is skipped before
    // its first pass.
    cg->emit(OP_PEEK, 0);
    cg->emit(OP_PUSH, 0);
    cg->emit(OP_EQ, 0);
    cg->emitTo(OP_JMPTRUE, exit);
    // Enters at the test, past the increment, so the start value is used unchanged and a start
    // beyond the limit runs no pass.
    cg->emitTo(OP_JMP, test);
    cg->append(body);
    cg->generate(block->getContainerAt(0));
    cg->yieldPoint();
    cg->append(next);
    cg->append(step);
    // With the variable loaded on top, PEEK 1 reaches the step and PEEK 2 the limit. The variable
    // itself is the counter, so an assignment to it in the body changes the passes that follow.
    cg->emit(var->load, var->index);
    cg->emit(OP_PEEK, 1);
    cg->emit(OP_ADD, 0);
    cg->emit(var->store, var->index);
    cg->append(test);
    cg->emit(var->load, var->index);
    cg->emit(OP_PEEK, 1);
    cg->emit(OP_PUSH, 0);
    cg->emit(OP_GT, 1);
    // The sign of the step picks the comparison: a positive step ends above the limit, a negative
    // one below it. From 3 to 1 by -1 the body sees 3, 2 and 1, and 0 < 1 ends the loop.
    cg->emitTo(OP_JMPFALSE, down);
    cg->emit(OP_PEEK, 2);
    cg->emit(OP_GT, 0);
    cg->emitTo(OP_JMPTRUE, exit);
    cg->emitTo(OP_JMP, body);
    cg->append(down);
    cg->emit(OP_PEEK, 2);
    cg->emit(OP_LT, 0);
    cg->emitTo(OP_JMPTRUE, exit);
    cg->emitTo(OP_JMP, body);
    cg->append(leave);
    cg->append(exit);
    // Drops step and limit; the zero-step jump, the finished test and a break all arrive with both
    // still on the stack.
    cg->emit(OP_POP, 2);
    loop.close();
    cg->generateNext(block);
}

void Codegen::blockControlForEach(Codegen* cg, Block* block) {
    Label* label = block->getLabel();
    cg->comment("For-Each");
    CodegenLabel* top = cg->makeUniqueLabel();
    CodegenLabel* exit = cg->makeUniqueLabel();
    CodegenLabel* leave = cg->makeUniqueLabel();
    CodegenLabel* next = cg->makeUniqueLabel();
    LoopScope loop(cg, leave, next);
    const std::string listName = socketName(label, 0);
    const std::optional<VarRef> list = resolveVar(cg, listName, "function variable: ");
    if (!list) throw CodegenException("Could not find variable: \"{}\"", listName);
    const std::string itemName = socketName(label, 1);
    const std::optional<VarRef> item = resolveVar(cg, itemName, "function variable: ");
    if (!item) throw CodegenException("Xould not find variable: \"{}\"", itemName);
    // The position stays on the stack for the whole loop and starts at 1, not 0.
    cg->emit(OP_PUSH, 1);
    cg->append(top);
    cg->emit(OP_PEEK, 0);
    // The list is loaded anew on each pass, so the bound is not fixed at the start. If the call
    // returns 3, positions 1, 2 and 3 run the body and 4 leaves.
    cg->emit(list->load, list->index);
    cg->emit(OP_PUSH, 1);
    cg->emit(OP_INVOKE, 17);
    cg->emit(OP_GT, 0);
    cg->emitTo(OP_JMPTRUE, exit);
    cg->emit(list->load, list->index);
    cg->emit(OP_PEEK, 1);
    cg->emit(OP_PUSH, 2);
    cg->emit(OP_INVOKE, 16);
    cg->emit(item->store, item->index);
    cg->generate(block->getContainerAt(0));
    cg->yieldPoint();
    // A continue must still reach the increment, or it would repeat the same item forever.
    cg->append(next);
    cg->emit(OP_INC, 1);
    cg->emitTo(OP_JMP, top);
    cg->append(leave);
    cg->append(exit);
    cg->yieldPoint();
    cg->emit(OP_POP, 1);
    cg->comment("End For-Each");
    loop.close();
    cg->generateNext(block);
}

void Codegen::blockControlBreak(Codegen* cg, Block* block) {
    cg->comment("Break out of loop");
    // The cast relies on the type tag: CONTEXT_LOOP is what ContextLoop reports. A null result
    // stays null through it and is caught next.
    auto* loop = static_cast<ContextLoop*>(cg->findContextType(CONTEXT_LOOP));
    if (!loop) throw CodegenException("Break used outside of loop");
    // The jump bypasses the yield at the end of the loop body, so the break makes its own.
    cg->yieldPoint();
    cg->emitTo(OP_JMP, loop->getLoopLabelBreak());
    if (block->getNext()) engine::log("Warning: blocks after break");
}

void Codegen::blockControlContinue(Codegen* cg, Block* block) {
    cg->comment("Continue Loop");
    auto* loop = static_cast<ContextLoop*>(cg->findContextType(CONTEXT_LOOP));
    if (!loop) throw CodegenException("Continue used outside of loop");
    // Without this yield, a forever loop whose body always continues would go round without
    // reaching its own yield point.
    cg->yieldPoint();
    cg->emitTo(OP_JMP, loop->getLoopLabelContinue());
    if (block->getNext()) engine::log("Warning: blocks after continue");
}

// Tests first and suspends only on false, so a condition that already holds costs no wait. The
// condition is evaluated afresh after each suspension.
void Codegen::blockControlWaitUntil(Codegen* cg, Block* block) {
    cg->comment("Wait Until");
    CodegenLabel* top = cg->makeUniqueLabel();
    CodegenLabel* end = cg->makeUniqueLabel();
    cg->append(top);
    cg->generateSocket(block->getLabel(), 0);
    cg->emitTo(OP_JMPTRUE, end);
    cg->emit(OP_SUSPEND, 0);
    cg->emitTo(OP_JMP, top);
    cg->append(end);
    cg->generateNext(block);
}

void Codegen::blockControlBlock(Codegen* cg, Block* block) {
    cg->comment("Request block");
    // Pushed around the body alone, so the blocking context is in force while those blocks are
    // compiled and gone afterwards.
    cg->pushContext(std::make_unique<ContextBlocking>());
    cg->generate(block->getContainerAt(0));
    cg->popContext();
}

void Codegen::blockControlComment(Codegen* cg, Block* block) {
    cg->comment(choiceText(block->getLabel(), 0));
    cg->generateNext(block);
}

void Codegen::blockControlInlineComment(Codegen* cg, Block* block) {
    // The call also compiles the blocks that follow; a generateNext here would emit them twice.
    blockControlComment(cg, block);
}
