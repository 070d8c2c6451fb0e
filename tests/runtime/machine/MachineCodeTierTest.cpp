// As the app runs them, a repeat or a for loop with only a few passes to make stays on the interpreter, where they
// cost less than a call of its code, and the others run on machine code, with the results of the interpreter alone.

#include <fmt/format.h>

#include "runtime/machine/MachineCode.h"
#include "tests/runtime/support/RuntimeTest.h"

namespace runtime {
namespace {

class MachineCodeTierTest : public test::RuntimeTest {
protected:
    MachineCodeTierTest() : m_iFewest(MachineCode::fewestPasses()) {
        MachineCode::setOn(true);
        MachineCode::setFewestPasses(kFewest);
    }
    ~MachineCodeTierTest() override {
        MachineCode::setFewestPasses(m_iFewest);
        MachineCode::forgetAll();
    }

    static constexpr int kFewest = 100;

    /// `a` and `b` after `program`, on machine code as the app runs it and on the interpreter alone.
    static std::pair<std::string, std::string> results(std::string_view program) {
        std::pair<std::string, std::string> seen;
        for (const bool on : {true, false}) {
            MachineCode::setOn(on);
            runtime().reset(true);
            declare("a", 0);
            declare("b", 0);
            run(program);
            (on ? seen.first : seen.second) = text("$a") + " " + text("$b");
        }
        MachineCode::setOn(true);
        return seen;
    }

private:
    int m_iFewest;
};

TEST_F(MachineCodeTierTest, OnlyLoopsWithManyPassesToMakeRunOnMachineCode) {
    const std::string body = "change a 1; set b (mod (+ (* $b 31) $a) 1000003)";
    struct Case {
        std::string loop;
        bool compiled;
    };
    const Case cases[] = {
        {fmt::format("repeat {} {{ {} }}", kFewest - 1, body), false},
        {fmt::format("repeat {} {{ {} }}", kFewest, body), true},
        {fmt::format("for i 1 {} 1 {{ {}; change a ^i }}", kFewest - 1, body), false},
        {fmt::format("for i 3 {} 3 {{ {}; change a ^i }}", 3 * kFewest, body), true},
        {fmt::format("for i {} 1 -2 {{ {}; change a ^i }}", 2 * kFewest - 2, body), false},
        // The inner loops are in the code of the outer one, whatever their passes.
        {fmt::format("repeat {} {{ repeat 10 {{ {} }} }}", kFewest, body), true},
        {fmt::format("repeat 20 {{ repeat 10 {{ {} }} }}", body), false},
        // The inner loop is entered three times with many passes to make.
        {fmt::format("repeat 3 {{ repeat 1000 {{ {} }} }}", body), true},
    };
    for (const Case& test : cases) {
        MachineCode::forgetAll();
        const uint64_t runs = MachineCode::runs();
        const auto [compiled, interpreted] = results("requestBlocking { " + test.loop + " }");
        EXPECT_EQ(compiled, interpreted) << test.loop;
        EXPECT_EQ(MachineCode::runs() > runs, test.compiled) << test.loop;
    }
}

// A project of many short loops, played again and again, makes no code at all.
TEST_F(MachineCodeTierTest, ManyShortLoopsPlayedOftenStayOnTheInterpreter) {
    std::string program = "start; requestBlocking {";
    for (int loop = 0; loop < 40; ++loop) program += fmt::format(" repeat 10 {{ change a {}; change b 1 }};", loop);
    program += " }";
    declare("a", 0);
    declare("b", 0);
    load(program);
    const uint64_t compilations = MachineCode::compilations();
    for (int play = 0; play < 30; ++play) {
        runtime().startScripts();
        finish();
    }
    EXPECT_EQ(MachineCode::compilations(), compilations);
    EXPECT_EQ(text("$b"), "12000");
    EXPECT_EQ(text("$a"), std::to_string(30 * 10 * (39 * 40 / 2)));
}

}
}
