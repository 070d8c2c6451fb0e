// Operators, variables and lists.

#include <array>

#include "codegen/Codegen.h"
#include "codegen/CodegenSupport.h"
#include "util/text/Numbers.h"

using namespace codegen_support;
using runtime::Block;
using runtime::Label;

namespace {

constexpr NameToConstant_t MATHFN_MAP[] = {
    {"abs", 0},    {"floor", 1},    {"ceiling", 2}, {"round", 3},    {"int", 4},    {"sqrt", 5}, {"sin", 6},
    {"sinrad", 6}, {"cos", 7},      {"cosrad", 7},  {"tan", 8},      {"tanrad", 8}, {"asin", 9}, {"asinrad", 9},
    {"acos", 10},  {"acosrad", 10}, {"atan", 11},   {"atanrad", 11}, {"ln", 12},    {"log", 13}, {"e^", 14},
    {"10^", 15},   {"sign", 16},    {"-", 17},      {nullptr, -1},
};
constexpr NameToConstant_t MATHFN2_MAP[] = {
    {"atan2", 0}, {"atan2rad", 0}, {"max", 1}, {"min", 2}, {"pow", 3}, {nullptr, -1},
};
constexpr NameToConstant_t MATH_MAP[] = {
    {"pi", 0},  {"pi/2", 1}, {"pi/4", 2},  {"1/pi", 3},    {"2/pi", 4},     {"2/sqrt(pi)", 5}, {"e", 6},
    {"ln2", 7}, {"ln10", 8}, {"log2e", 9}, {"log10e", 10}, {"sqrt1/2", 11}, {"sqrt2", 12},     {nullptr, -1},
};

void binary(Codegen* cg, Block* block, const char* title, int opcode) {
    Label* label = socketsOf(block);
    cg->comment(title);
    cg->generateSocket(label, 0);
    cg->generateSocket(label, 1);
    cg->emit(opcode, 0);
}

void unary(Codegen* cg, Block* block, const char* title, int opcode) {
    cg->comment(title);
    cg->generateSocket(socketsOf(block), 0);
    cg->emit(opcode, 0);
}

/// Short-circuit "and" (`jump` OP_JMPFALSE, result 1 or 0) or "or" (OP_JMPTRUE, 0 or 1).
void logical(Codegen* cg, Label* label, int left, int right, int jump) {
    CodegenLabel* decided = cg->makeUniqueLabel();
    CodegenLabel* end = cg->makeUniqueLabel();
    const bool isAnd = jump == OP_JMPFALSE;
    cg->generateSocket(label, left);
    cg->emitTo(jump, decided);
    cg->generateSocket(label, right);
    cg->emitTo(jump, decided);
    cg->emit(OP_PUSH, isAnd ? 1 : 0);
    cg->emitTo(OP_JMP, end);
    cg->append(decided);
    cg->emit(OP_PUSH, isAnd ? 0 : 1);
    cg->append(end);
}

struct BinaryOperator {
    const char* text;
    const char* title;
    int opcode;  // OP_AND and OP_OR stand for the jumps
};

constexpr BinaryOperator kOperators[] = {
    {"+", "Add", OP_ADD},
    {"-", "Subtract", OP_SUB},
    {"*", "Multiply", OP_MUL},
    {"/", "Divide", OP_DIV},
    {"%", "Remainder", OP_MOD},
    {"<", "Less Than", OP_LT},
    {">", "Greater Than", OP_GT},
    {"<=", "Less Than or Equal", OP_LTE},
    {">=", "Greater Than or Equal", OP_GTE},
    {"==", "Equal To", OP_EQ},
    {"!=", "Not Equal To", OP_NE},
    {"&", "Bitwise AND", OP_BAND},
    {"|", "Bitwise OR", OP_BOR},
    {"^", "Exclusive Or", OP_XOR},
    {"xor", "Exclusive Or", OP_XOR},
    {"<<", "Shift Left", OP_SHL},
    {">>", "Shift Right", OP_SHR},
    {">>>", "Shift Right", OP_SHR},
    {"&&", "Logical AND", OP_AND},
    {"and", "Logical AND", OP_AND},
    {"||", "Logical OR", OP_OR},
    {"or", "Logical OR", OP_OR},
};

/// A routine of the machine with its arguments and their count.
void invoke(Codegen* cg, int count, int routine) {
    cg->emit(OP_PUSH, count);
    cg->emit(OP_INVOKE, routine);
}

}

void Codegen::valueOpAdd(Codegen* cg, Block* b) {
    binary(cg, b, "Add", OP_ADD);
}
void Codegen::valueOpSubtract(Codegen* cg, Block* b) {
    binary(cg, b, "Subtract", OP_SUB);
}
void Codegen::valueOpMultiply(Codegen* cg, Block* b) {
    binary(cg, b, "Multiply", OP_MUL);
}
void Codegen::valueOpDivide(Codegen* cg, Block* b) {
    binary(cg, b, "Divide", OP_DIV);
}
void Codegen::valueOpMod(Codegen* cg, Block* b) {
    binary(cg, b, "Remainder", OP_MOD);
}
void Codegen::valueOpLess(Codegen* cg, Block* b) {
    binary(cg, b, "Less than", OP_LT);
}
void Codegen::valueOpEqual(Codegen* cg, Block* b) {
    binary(cg, b, "Equal to", OP_EQ);
}
void Codegen::valueOpGreater(Codegen* cg, Block* b) {
    binary(cg, b, "Greater than", OP_GT);
}
void Codegen::valueOpBitAnd(Codegen* cg, Block* b) {
    binary(cg, b, "Bitwise AND", OP_BAND);
}
void Codegen::valueOpBitOr(Codegen* cg, Block* b) {
    binary(cg, b, "Bitwise OR", OP_BOR);
}
void Codegen::valueOpNot(Codegen* cg, Block* b) {
    unary(cg, b, "Logical NOT", OP_NOT);
}
void Codegen::valueOpBitNot(Codegen* cg, Block* b) {
    unary(cg, b, "Bitwise NOT", OP_BNOT);
}

void Codegen::valueOpAnd(Codegen* cg, Block* block) {
    cg->comment("Logical AND");
    logical(cg, socketsOf(block), 0, 1, OP_JMPFALSE);
}

void Codegen::valueOpOr(Codegen* cg, Block* block) {
    cg->comment("Logical OR");
    logical(cg, socketsOf(block), 0, 1, OP_JMPTRUE);
}

void Codegen::valueOpBinary(Codegen* cg, Block* block) {
    Label* label = socketsOf(block);
    const std::string text = choiceText(label, 1);
    const BinaryOperator* found = nullptr;
    for (const BinaryOperator& op : kOperators) {
        if (text == op.text) found = &op;
        if (found) break;
    }
    if (!found) throw CodegenException("Unknown operator: \"{}\"", text);
    cg->comment(found->title);
    if (found->opcode == OP_AND || found->opcode == OP_OR) {
        logical(cg, label, 0, 2, found->opcode == OP_AND ? OP_JMPFALSE : OP_JMPTRUE);
        return;
    }
    cg->generateSocket(label, 0);
    cg->generateSocket(label, 2);
    cg->emit(found->opcode, 0);
}

void Codegen::valueOpMath(Codegen* cg, Block* block) {
    Label* label = socketsOf(block);
    const std::string name = choiceText(label, 0);
    const int function = map2int(MATHFN_MAP, name);
    if (function < 0) throw CodegenException("Invalid math function: \"{}\"", name);
    cg->comment("Math function");
    cg->emit(OP_PUSH, function);
    cg->generateSocket(label, 1);
    invoke(cg, 2, 5);
}

void Codegen::valueOpMath2(Codegen* cg, Block* block) {
    Label* label = socketsOf(block);
    const std::string name = choiceText(label, 0);
    const int function = map2int(MATHFN2_MAP, name);
    if (function < 0) throw CodegenException("Invalid math function: \"{}\"", name);
    cg->comment("Math function");
    cg->emit(OP_PUSH, function);
    cg->generateSocket(label, 1);
    cg->generateSocket(label, 2);
    invoke(cg, 3, 6);
}

void Codegen::valueOpConstants(Codegen* cg, Block* block) {
    const std::string name = choiceText(socketsOf(block), 0);
    const int constant = map2int(MATH_MAP, name);
    if (constant < 0) throw CodegenException("Invalid math constant \"{}\"", name);
    cg->comment("Math constant");
    cg->emit(OP_PUSH, constant);
    invoke(cg, 1, 7);
}

void Codegen::valueOpJoin(Codegen* cg, Block* block) {
    cg->comment("Join strings");
    invoke(cg, cg->generateSockets(socketsOf(block)), 8);
}

void Codegen::valueOpLetter(Codegen* cg, Block* block) {
    Label* label = socketsOf(block);
    cg->comment("String letter at");
    cg->generateSocket(label, 1);
    cg->generateSocket(label, 0);
    invoke(cg, 2, 9);
}

void Codegen::valueOpLength(Codegen* cg, Block* block) {
    cg->comment("String length");
    cg->generateSocket(socketsOf(block), 0);
    invoke(cg, 1, 10);
}

void Codegen::valueOpTextSubstring(Codegen* cg, Block* block) {
    Label* label = socketsOf(block);
    cg->comment("Substring");
    for (int index = 0; index < 3; ++index) cg->generateSocket(label, index);
    invoke(cg, 3, 11);
}

void Codegen::valueOpRandom(Codegen* cg, Block* block) {
    Label* label = socketsOf(block);
    cg->comment("Random");
    cg->generateSocket(label, 0);
    cg->generateSocket(label, 1);
    invoke(cg, 2, 3);
}

void Codegen::valueOpTextOrd(Codegen* cg, Block* block) {
    cg->comment("Ordinal character value");
    cg->generateSocket(socketsOf(block), 0);
    invoke(cg, 1, 21);
}

void Codegen::valueOpTextOrdAsLetter(Codegen* cg, Block* block) {
    cg->comment("Letter from character value");
    cg->generateSocket(socketsOf(block), 0);
    invoke(cg, 1, 22);
}

// Variables

namespace {

void pushVariable(Codegen* cg, Block* block) {
    const std::string& name = block->getName();
    if (cg->globalVarExists(name)) {
        cg->comment("global variable: " + name);
        cg->emit(OP_PUSHVAR, cg->getGlobalVarIndex(name));
        return;
    }
    ContextLocalVar* scope = cg->variableScope();
    if (scope && scope->localVarExists(name)) {
        cg->comment("local variable: " + name);
        cg->emit(OP_PUSHLOCAL, scope->getLocalVarIndex(name));
        return;
    }
    throw CodegenException("Could not find global variable: \"{}\"", name);
}

/// The variable that a set or change block writes.
std::string targetName(Label* label) {
    Label* socket = label ? label->getSocketAt(0) : nullptr;
    if (socket && !socket->getName().empty()) {
        const std::string_view step = socket->getStepName();
        if (step != "valueParam" && step != "valueVar" && step != "valueScriptVar") {
            throw CodegenException("Invalid variable type: \"{}\"", step);
        }
        return socket->getName();
    }
    return choiceText(label, 0);
}

/// The list that a list block names in socket `index`; its load is appended at once.
VarRef loadList(Codegen* cg, Label* label, int index) {
    const std::string name = socketName(label, index);
    const std::optional<VarRef> list = resolveVar(cg, name, "function variable: ");
    if (!list) throw CodegenException("Could not find variable: \"{}\"", name);
    cg->emit(list->load, list->index);
    return *list;
}

}

void Codegen::valueVar(Codegen* cg, Block* block) {
    pushVariable(cg, block);
}

void Codegen::valueList(Codegen* cg, Block* block) {
    pushVariable(cg, block);
}

void Codegen::blockVarSet(Codegen* cg, Block* block) {
    Label* label = block->getLabel();
    const std::string name = targetName(label);
    cg->generateSocket(label, 1);
    const std::optional<VarRef> target = resolveVar(cg, name, "function parameter: ");
    // Without a store the value would stay on the stack for good.
    if (!target) throw CodegenException("Could not find variable: \"{}\"", name);
    cg->emit(target->store, target->index);
    cg->generateNext(block);
}

void Codegen::blockVarChangeBy(Codegen* cg, Block* block) {
    Label* label = block->getLabel();
    const std::string name = targetName(label);
    const std::optional<VarRef> target = resolveVar(cg, name, "function parameter: ");
    if (target) {
        cg->emit(target->load, target->index);
        Label* amount = label->getSocketAt(1);
        if (amount && !amount->isLiteral()) {
            cg->generate(amount);
            cg->emit(OP_ADD, 0);
        } else {
            const runtime::BlockValue value =
                amount ? runtime::Utils::valueToNative(amount->getValue()) : runtime::BlockValue(0);
            if (!value.isNumber()) throw CodegenException("Invalid variable type for increment");
            const int n = value.getInteger();
            if (n >= -8388607 && n <= 8388607) {
                cg->emit(OP_INC, n);
            } else {
                cg->emit(OP_PUSH32, 0);
                cg->emitConstant(INT2OBJ(n));
                cg->emit(OP_ADD, 0);
            }
        }
        cg->emit(target->store, target->index);
    }
    cg->generateNext(block);
}

void Codegen::blockListAdd(Codegen* cg, Block* block) {
    Label* label = block->getLabel();
    cg->comment("Add to list");
    const int last = label ? label->getNumSockets() - 1 : -1;
    const VarRef list = loadList(cg, label, last);
    const int items = cg->generateSockets(label, 0, std::max(last, 0));
    invoke(cg, 1 + items, 12);
    cg->emit(list.store, list.index);
    cg->generateNext(block);
}

void Codegen::blockListDel(Codegen* cg, Block* block) {
    Label* label = block->getLabel();
    cg->comment("Remove from list");
    const VarRef list = loadList(cg, label, 1);
    generateListIndex(cg, label ? label->getSocketAt(0) : nullptr);
    invoke(cg, 2, 13);
    cg->emit(list.store, list.index);
    cg->generateNext(block);
}

void Codegen::blockListInsert(Codegen* cg, Block* block) {
    Label* label = block->getLabel();
    cg->comment("Insert into list");
    const int last = label ? label->getNumSockets() - 1 : -1;
    const VarRef list = loadList(cg, label, last);
    generateListIndex(cg, label && last >= 1 ? label->getSocketAt(last - 1) : nullptr);
    const int items = cg->generateSockets(label, 0, std::max(last - 1, 0));
    invoke(cg, 2 + items, 14);
    cg->emit(list.store, list.index);
    cg->generateNext(block);
}

void Codegen::blockListReplace(Codegen* cg, Block* block) {
    Label* label = block->getLabel();
    cg->comment("Replace item in list");
    loadList(cg, label, 1);
    generateListIndex(cg, label ? label->getSocketAt(0) : nullptr);
    cg->generateSocket(label, 2);
    invoke(cg, 3, 15);
    cg->emit(OP_POP, 1);
    cg->generateNext(block);
}

void Codegen::valueListItem(Codegen* cg, Block* block) {
    Label* label = socketsOf(block);
    cg->comment("List item at");
    loadList(cg, label, 1);
    generateListIndex(cg, label ? label->getSocketAt(0) : nullptr);
    invoke(cg, 2, 16);
}

void Codegen::valueListLength(Codegen* cg, Block* block) {
    cg->comment("List size");
    loadList(cg, socketsOf(block), 0);
    invoke(cg, 1, 17);
}

void Codegen::valueListContains(Codegen* cg, Block* block) {
    Label* label = socketsOf(block);
    cg->comment("List contains?");
    loadList(cg, label, 0);
    cg->generateSocket(label, 1);
    invoke(cg, 2, 18);
}
