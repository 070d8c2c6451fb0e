#pragma once

#include <gmock/gmock.h>

#include "engine/core/FileUtils.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/runtime/support/ProgramRunner.h"

namespace test {

/// For programs that need no stage:
///
///     TEST_F(LoopTest, Counts) {
///         run("set n 0; repeat 3 { change n 2 }");
///         EXPECT_EQ(text("$n"), "6");
///     }
class RuntimeTest : public testing::Test, public ProgramRunner {
protected:
    /// As in a process of its own, the files have no content: an earlier test's engine may have left the package's
    /// path, and with it a stage whose every read loads its pictures, which without a GL context stay in memory.
    RuntimeTest() { engine::FileUtils::sharedInstance()->setPackagePath(""); }

    struct Case {
        std::string_view source;
        std::string_view expected;
    };

    /// Each source is a socket.
    static void expectTexts(std::initializer_list<Case> cases, runtime::Sprite* actor = nullptr) {
        for (const auto& [source, expected] : cases) EXPECT_EQ(text(source, actor), expected) << source;
    }

    /// Each source is a program, run on an empty runtime, that adds to the list "log".
    static void expectLogs(std::initializer_list<Case> cases) {
        for (const auto& [source, expected] : cases) {
            runtime().reset(true);
            declareList("log");
            run(source);
            EXPECT_EQ(text("@log"), expected) << source;
        }
    }
};

/// The same with the engine, for actors that have nodes, costumes and bodies.
class RuntimeOnEngineTest : public EngineTest, public ProgramRunner {
protected:
    explicit RuntimeOnEngineTest(Device device = Device::Exact) : EngineTest(device) {}
};

}
