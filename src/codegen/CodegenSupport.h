#pragma once

// Small pieces that the handlers of the board compiler share.

#include <functional>
#include <optional>
#include <string>

#include "codegen/Codegen.h"
#include "runtime/model/Label.h"

namespace codegen_support {

/// The sockets of a node: a block's own label, or the reporter itself.
inline runtime::Label* socketsOf(runtime::Block* node) {
    if (!node) return nullptr;
    if (node->getBlockType() == runtime::BlockType::Block) return node->getLabel();
    return static_cast<runtime::Label*>(node);
}

/// The text of a dropdown socket; the empty text when it is missing or holds a reporter.
inline std::string choiceText(runtime::Label* label, int index) {
    runtime::Label* socket = label ? label->getSocketAt(index) : nullptr;
    return socket && socket->isLiteral() ? socket->getValue().getString() : std::string();
}

inline bool isLiteralSocket(runtime::Label* label, int index) {
    runtime::Label* socket = label ? label->getSocketAt(index) : nullptr;
    return socket && socket->isLiteral();
}

/// A socket that names a variable: the name of the block in it, else its text.
inline std::string socketName(runtime::Label* label, int index) {
    runtime::Label* socket = label ? label->getSocketAt(index) : nullptr;
    if (!socket) return {};
    if (!socket->getName().empty()) return socket->getName();
    return socket->isLiteral() ? socket->getValue().getString() : std::string();
}

/// How to read and write one variable.
struct VarRef {
    int load;
    int store;
    int index;
};

/// A local of the scope, a parameter of the function, or a global, in that order; the comment says which.
inline std::optional<VarRef> resolveVar(Codegen* codegen, const std::string& name, const char* paramComment) {
    ContextLocalVar* scope = codegen->variableScope();
    if (scope && scope->localVarExists(name)) {
        codegen->comment("local variable: " + name);
        return VarRef{OP_PUSHLOCAL, OP_STORELOCAL, scope->getLocalVarIndex(name)};
    }
    if (scope && scope->getType() == CONTEXT_FUNCTION) {
        auto* function = static_cast<ContextFunction*>(scope);
        if (function->paramExists(name)) {
            codegen->comment(paramComment + name);
            return VarRef{OP_PUSHARG, OP_STOREARG, function->getParamIndex(name)};
        }
    }
    if (codegen->globalVarExists(name)) {
        codegen->comment("global variable: " + name);
        return VarRef{OP_PUSHVAR, OP_STOREVAR, codegen->getGlobalVarIndex(name)};
    }
    return std::nullopt;
}

/// The shape of a hat's script: header, start, `eventTest`, locals, body, halt.
void hatScript(Codegen* cg, runtime::Block* hat, int type, const char* eventComment, const char* startComment,
               const std::function<void()>& eventTest = {});

/// Opens a loop context with these labels and closes it when it goes.
class LoopScope {
public:
    LoopScope(Codegen* codegen, CodegenLabel* breakLabel, CodegenLabel* continueLabel) : m_pCodegen(codegen) {
        auto loop = std::make_unique<ContextLoop>();
        loop->setLoopLabelBreak(breakLabel);
        loop->setLoopLabelContinue(continueLabel);
        codegen->pushContext(std::move(loop));
    }
    LoopScope(const LoopScope&) = delete;
    LoopScope& operator=(const LoopScope&) = delete;
    void close() {
        if (m_pCodegen) m_pCodegen->popContext();
        m_pCodegen = nullptr;
    }
    ~LoopScope() = default;  // an error abandons the whole compilation, contexts and all

private:
    Codegen* m_pCodegen;
};

}
