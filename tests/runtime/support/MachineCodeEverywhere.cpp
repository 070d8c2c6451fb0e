#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "runtime/machine/MachineCode.h"

namespace test {
namespace {

/// Machine code runs loops and functions unless it is turned off; with VEXLOR_MACHINE_CODE set to 0, a test program
/// runs every test on the interpreter alone, which is how CTest runs the runtime's tests a third time: each program
/// must pass on machine code and on the interpreter.
class InterpreterEverywhere final : public testing::Environment {
public:
    void SetUp() override {
        runtime::MachineCode::setOn(false);
        runtime::MachineCode::forgetAll();
    }
    void TearDown() override { runtime::MachineCode::setOn(true); }
};

/// Elsewhere every loop that machine code can take runs there, where the app keeps loops of a few passes on the
/// interpreter: so the tests' loops of a few passes run there too. `MachineCodeTierTest` sees to the app's way.
class MachineCodeForEveryLoop final : public testing::Environment {
public:
    void SetUp() override { runtime::MachineCode::setFewestPasses(0); }
};

[[maybe_unused]] const bool s_bInterpreterEverywhere = [] {
    const char* machineCode = std::getenv("VEXLOR_MACHINE_CODE");
    if (machineCode && std::string_view(machineCode) == "0")
        testing::AddGlobalTestEnvironment(new InterpreterEverywhere);
    else
        testing::AddGlobalTestEnvironment(new MachineCodeForEveryLoop);
    return true;
}();

}
}
