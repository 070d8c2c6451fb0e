// Hats, messages, functions and script variables.

#include "codegen/Codegen.h"
#include "codegen/CodegenSupport.h"
#include "engine/core/Log.h"

using namespace codegen_support;
using runtime::Block;
using runtime::Label;

void codegen_support::hatScript(Codegen* cg, Block* hat, int type, const char* eventComment, const char* startComment,
                                const std::function<void()>& eventTest) {
    cg->comment(eventComment);
    cg->pushContext(std::make_unique<ContextScript>());
    CodegenScript* header = cg->append(std::make_unique<CodegenScript>(type));
    CodegenInstruction* start = cg->append(std::make_unique<CodegenComment>(startComment));
    header->setStartingInstruction(start);
    if (eventTest) eventTest();
    CodegenInstruction* locals = cg->emit(OP_INITLOCALS, 0);
    cg->generateNext(hat);
    const std::unique_ptr<CodegenContext> context = cg->popContext();
    locals->setValue(static_cast<ContextLocalVar*>(context.get())->getLocalVarsCount());
    cg->emit(OP_HALT, 0);
    header->end(cg);
}

namespace {

std::string messageOf(Block* block) {
    Label* label = block->getLabel();
    if (!isLiteralSocket(label, 0)) throw CodegenException("Messages require strings");
    return label->getSocketAt(0)->getValue().getString();
}

/// Whether the compiled top-level chain of a function ends in a return. A loop that compiles no next block
/// (forever, forever-if) can still be left by "break", so the blocks after it do not count.
bool endsInReturn(Block* body) {
    for (Block* block = body; block; block = block->getNext()) {
        const std::string_view step = block->getStepName();
        if (step == "blockControlReturn") return true;
        if (step == "blockControlForever" || step == "blockControlForeverIf" || step == "blockControlBlock") {
            return false;
        }
    }
    return false;
}

}

void Codegen::registerFlagTrigger(Codegen* cg, Block* block) {
    hatScript(cg, block, SCRIPT_START, "Start", "Start script");
}

void Codegen::registerBroadcastTrigger(Codegen* cg, Block* block) {
    const std::string message = messageOf(block);
    CodegenLabel* own = cg->makeUniqueLabel();
    hatScript(cg, block, SCRIPT_BROADCAST, "Message received", "Receive message", [&] {
        cg->emit(OP_PUSH, cg->registerMessage(message));
        cg->emit(OP_EQ, 0);
        cg->emitTo(OP_JMPTRUE, own);
        cg->emit(OP_HALT, 0);
        cg->append(own);
    });
}

namespace {

void broadcast(Codegen* cg, Block* block, const char* title, int routine) {
    const int message = cg->registerMessage(messageOf(block));
    cg->comment(title);
    cg->emit(OP_PUSH, message);
    cg->emit(OP_PUSH, 1);
    cg->emit(OP_INVOKE, routine);
    cg->emit(OP_POP, 1);
    cg->generateNext(block);
}

}

void Codegen::blockControlBroadcast(Codegen* cg, Block* block) {
    broadcast(cg, block, "Broadcast message", 0);
}

void Codegen::blockControlBroadcastWait(Codegen* cg, Block* block) {
    broadcast(cg, block, "Broadcast message and wait", 1);
}

void Codegen::registerTiltTrigger(Codegen*, Block*) {}

void Codegen::registerFunction(Codegen* cg, Block* block) {
    const std::string& name = block->getName();
    cg->comment("Define function " + name);
    cg->pushContext(std::make_unique<ContextFunction>());
    auto* function = static_cast<ContextFunction*>(cg->peekContext(0));
    CodegenScript* header = cg->append(std::make_unique<CodegenScript>(SCRIPT_FUNCTION));
    CodegenLabel* start = cg->append(std::make_unique<CodegenLabel>("function_" + name));
    header->setStartingInstruction(start);
    Label* label = block->getLabel();
    const int params = label ? label->getNumSockets() : 0;
    for (int index = 0; index < params; ++index) {
        Label* socket = label->getSocketAt(index);
        if (!socket || socket->getName().empty() || socket->getStepName() != "valueParam") {
            throw CodegenException("Invalid parameter");
        }
        function->addParam(socket->getName());
    }
    CodegenInstruction* locals = cg->emit(OP_INITLOCALS, 0);
    cg->generateNext(block);
    // A return inside an if does not end the function: only one that ends its top-level chain does.
    function->setHasFunctionLastReturn(endsInReturn(block->getNext()));
    const std::unique_ptr<CodegenContext> context = cg->popContext();
    locals->setValue(function->getLocalVarsCount());
    if (!function->hasFunctionLastReturn()) {
        cg->comment("Generated return");
        cg->emit(OP_PUSH, 0);
        cg->emit(OP_RETURN, 0);
    }
    header->end(cg);
}

namespace {

void callFunction(Codegen* cg, Block* block, Label* label) {
    const int count = label ? label->getNumSockets() : 0;
    for (int index = 0; index < count; ++index) cg->generateSocket(label, index);
    cg->emit(OP_PUSH, count);
    cg->emitTo(OP_CALL, cg->labelRef("function_" + block->getName()));
}

}

void Codegen::blockControlCall(Codegen* cg, Block* block) {
    cg->comment("Call Function: " + block->getName());
    callFunction(cg, block, block->getLabel());
    cg->emit(OP_POP, 1);
    cg->generateNext(block);
}

void Codegen::valueControlCall(Codegen* cg, Block* block) {
    cg->comment("Call Function with Return: " + block->getName());
    callFunction(cg, block, socketsOf(block));
}

void Codegen::blockControlReturn(Codegen* cg, Block* block) {
    cg->comment("Return");
    cg->generateSocket(block->getLabel(), 0);
    cg->emit(OP_RETURN, 0);
    if (block->getNext()) engine::log("Warning: blocks after RETURN");
}

void Codegen::blockControlScriptVar(Codegen* cg, Block* block) {
    cg->comment("Declare script var");
    ContextLocalVar* scope = cg->variableScope();
    if (!scope) throw CodegenException("Cannot declare script variable outside of functions and scripts");
    Label* label = block->getLabel();
    const int count = label ? label->getNumSockets() : 0;
    for (int index = 0; index < count; ++index) {
        Label* socket = label->getSocketAt(index);
        if (!socket || socket->getStepName() != "valueScriptVar") throw CodegenException("Invalid script variable");
        scope->addLocalVar(socket->getName());
        cg->comment("    Local var: " + socket->getName());
    }
    cg->generateNext(block);
}

void Codegen::valueScriptVar(Codegen* cg, Block* block) {
    const std::string& name = block->getName();
    ContextLocalVar* scope = cg->variableScope();
    if (scope && scope->localVarExists(name)) {
        cg->comment("local variable: " + name);
        cg->emit(OP_PUSHLOCAL, scope->getLocalVarIndex(name));
    } else if (cg->globalVarExists(name)) {
        cg->comment("global variable: " + name);
        cg->emit(OP_PUSHVAR, cg->getGlobalVarIndex(name));
    } else {
        throw CodegenException("Could not find global variable: \"{}\"", name);
    }
}

void Codegen::valueParam(Codegen* cg, Block* block) {
    const std::string& name = block->getName();
    auto* function = static_cast<ContextFunction*>(cg->findContextType(CONTEXT_FUNCTION));
    if (!function || !function->paramExists(name)) throw CodegenException("Could not find parameter: \"{}\"", name);
    cg->comment("parameter: " + name);
    cg->emit(OP_PUSHARG, function->getParamIndex(name));
}
