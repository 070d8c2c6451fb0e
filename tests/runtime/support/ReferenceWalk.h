#pragma once

#include "runtime/model/Label.h"
#include "runtime/scheduler/Code.h"

namespace test {

/// The interpreter as it was before sockets were compiled: each evaluation reads the socket's label afresh, calls the
/// step function of its kind through `Args`, and folds, specialises and remembers nothing. Programs must give the
/// same with it as with the app's own compiler.
class ReferenceWalk final : public runtime::Code::Compiler {
public:
    runtime::Expr compile(runtime::Label* socket) const override;
    /// A literal too is read from its label.
    runtime::Expr compileLiteral(const runtime::Label& row, int index) const override {
        return compile(row.getSocketAt(index));
    }
};

/// Walks while it lives, and compiles again afterwards.
class WalkingScope {
public:
    WalkingScope() { runtime::Code::useCompiler(&m_walk); }
    WalkingScope(const WalkingScope&) = delete;
    WalkingScope& operator=(const WalkingScope&) = delete;
    ~WalkingScope() { runtime::Code::useCompiler(nullptr); }

private:
    ReferenceWalk m_walk;
};

}
