/*
 * Compiles the sockets of a label into a tree of expressions that the label keeps, and tells
 * whether a kept tree still fits. A caller whose code is of an older epoch ends in `_refresh`,
 * which compares stamps and either renews the epoch or compiles anew with the compiler in use.
 * Replaced code waits in a list shared by all labels until `collectRetired` frees it.
 */
#include "runtime/scheduler/Code.h"

#include "runtime/blocks/CompiledSockets.h"
#include "runtime/blocks/NumberTest.h"
#include "runtime/model/Label.h"

namespace runtime {

namespace {

const Code::Compiler* s_pCompiler = nullptr;
std::vector<std::unique_ptr<Code>> s_vRetired;  // replaced while a step may still read it

}

Code::Code() = default;
Code::~Code() = default;

std::unique_ptr<NumberTest> Code::Compiler::numberTest(const Code&) const {
    return nullptr;
}

// Gives one expression for each socket in the row's order, also where a socket is missing, because
// `_isCurrent` pairs child i with socket i.
std::vector<Expr> Code::Compiler::compileSockets(const Label& row) const {
    std::vector<Expr> sockets;
    sockets.reserve(static_cast<size_t>(row.getNumSockets()));
    for (int i = 0; i < row.getNumSockets(); ++i) {
        if (Label* socket = row.findSocketAt(i)) {
            sockets.push_back(compile(socket));
        } else {
            sockets.push_back(row.isLiteralAt(i) ? compileLiteral(row, i) : compile(nullptr));
        }
    }
    return sockets;
}

Expr Code::Compiler::compileLiteral(const Label& row, int index) const {
    Expr expr;
    expr.eval = Expr::literal;
    expr.constant = row.getLiteralAt(index).toNative();
    return expr;
}

const Code& Code::_refresh(const Label& label) {
    const uint64_t epoch = _epoch();
    auto* code = static_cast<Code*>(label.m_pCompiled.get());
    if (code && code->m_iCompiler == s_iCompilerChanges && _isCurrent(code->m_root, &label)) {
        // An edit elsewhere ends here: when the count of edits went from 7 to 8 under the same
        // compiler, code of epoch 7 whose stamps all match is marked 8 and kept.
        code->m_iEpoch = epoch;
        return *code;
    }

    auto fresh = std::make_unique<Code>();
    const Compiler& compiler = s_pCompiler ? *s_pCompiler : ownCompiler();
    fresh->m_root = compiler.compile(const_cast<Label*>(&label));
    fresh->m_iEpoch = epoch;
    fresh->m_iCompiler = s_iCompilerChanges;
    // Released first, since the assignment below would otherwise destroy the old code at once.
    if (code) s_vRetired.emplace_back(static_cast<Code*>(label.m_pCompiled.release()));
    label.m_pCompiled = std::move(fresh);
    return static_cast<const Code&>(*label.m_pCompiled);
}

void Code::_choose(StepFunction kind) const {
    const Compiler& compiler = s_pCompiler ? *s_pCompiler : ownCompiler();
    m_commandKind = kind;
    m_command = compiler.command(kind, *this);
    m_bInPlace = compiler.runsInPlace(kind);
    m_branch = compiler.branch(kind);
    m_bChosen = true;
}

void Code::_chooseTest() const {
    const Compiler& compiler = s_pCompiler ? *s_pCompiler : ownCompiler();
    m_pNumberTest = compiler.numberTest(*this);
    // Null is an answer too, so this flag and not the pointer keeps later calls from asking again.
    m_bTestChosen = true;
}

const Code::Compiler& Code::compiler() {
    return s_pCompiler ? *s_pCompiler : ownCompiler();
}

bool Code::usesOwnCompiler() {
    return s_pCompiler == nullptr;
}

bool Code::s_bPassesInPlace = ownCompiler().runsPassesInPlace();

void Code::useCompiler(const Compiler* compiler) {
    s_pCompiler = compiler;
    ++s_iCompilerChanges;
    s_bPassesInPlace = Code::compiler().runsPassesInPlace();
}

void Code::collectRetired() {
    s_vRetired.clear();
}

bool Code::_isCurrent(const Expr& expr, const Label* label) {
    if (expr.label != label) return false;
    // A missing socket, or a literal kept in its row: changing either is an edit of the row, whose stamp was checked.
    if (!label) return true;
    if (expr.stamp != label->getStamp()) return false;
    if (label->isLiteral()) return true;
    // The counts must agree before the children are taken by index.
    if (std::ssize(expr.children) != label->getNumSockets()) return false;
    for (int i = 0; i < label->getNumSockets(); ++i) {
        if (!_isCurrent(expr.children[static_cast<size_t>(i)], label->findSocketAt(i))) return false;
    }
    return true;
}

}
