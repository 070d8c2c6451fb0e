#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/machine/MachineCode.h"

namespace test {
namespace {

/// With VEXLOR_MACHINE_CODE set, a test program runs every test with loops on machine code, which is how CTest runs
/// the runtime's tests a third time: each program must pass on the interpreter and on machine code.
class MachineCodeEverywhere final : public testing::Environment {
public:
    void SetUp() override { runtime::MachineCode::setOn(true); }
    void TearDown() override {
        runtime::MachineCode::setOn(false);
        runtime::MachineCode::forgetAll();
    }
};

[[maybe_unused]] const bool s_bOnEverywhere = [] {
    if (std::getenv("VEXLOR_MACHINE_CODE")) testing::AddGlobalTestEnvironment(new MachineCodeEverywhere);
    return true;
}();

}
}
