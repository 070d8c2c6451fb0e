#include "tests/runtime/support/ReferenceWalk.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "runtime/scheduler/Args.h"
#include "runtime/scheduler/Script.h"

namespace test {

using runtime::Args;
using runtime::BlockValue;
using runtime::Expr;
using runtime::Label;
using runtime::Script;

namespace {

BlockValue walk(const Expr& self, Script& script) {
    Label* socket = self.label;
    if (!socket) return {};
    if (runtime::ReporterStep* report = socket->getScriptFunc().reporter()) {
        return report(script, Args(script, *socket, socket, self.children));
    }
    if (socket->isLiteral()) return socket->getNativeValue();
    // A command cannot run in the middle of an expression, but `nop` stands for reporters too.
    if (socket->getScriptFunc() != runtime::nop) return {};
    script.setYield(true);
    return true;
}

}

Expr ReferenceWalk::compile(Label* socket) const {
    Expr expr;
    expr.eval = walk;
    expr.label = socket;
    if (!socket) return expr;
    expr.stamp = socket->getStamp();
    if (!socket->isLiteral()) expr.children = compileSockets(*socket);
    return expr;
}

namespace {

/// With VEXLOR_REFERENCE_WALK set, a test program runs every test on the reference walk, which is how CTest runs the
/// runtime's tests a second time: each program must pass both ways.
class WalkEverywhere final : public testing::Environment {
public:
    void SetUp() override { m_pScope = std::make_unique<WalkingScope>(); }
    void TearDown() override { m_pScope.reset(); }

private:
    std::unique_ptr<WalkingScope> m_pScope;
};

[[maybe_unused]] const bool s_bWalksEverywhere = [] {
    if (std::getenv("VEXLOR_REFERENCE_WALK")) testing::AddGlobalTestEnvironment(new WalkEverywhere);
    return true;
}();

}

}
