// Compile time of the board compiler against the size of the program. The time for each block should stay flat as
// programs grow: the fitted complexity is linear.

#include <benchmark/benchmark.h>

#include "codegen/Codegen.h"
#include "tests/codegen/support/BoardCompile.h"

namespace {

/// `scripts` start scripts, each with loops, conditions, texts, a list, a message and a call.
std::string program(int scripts) {
    std::string source;
    for (int k = 0; k < scripts; ++k) {
        source +=
            "start\n"
            "for $i 1 10 1 { if (> $i 5) { listAdd (join t" +
            std::to_string(k) +
            " $i) @l } }\n"
            "repeat 3 { change v 1; VexlorVMSetLED 1 2 true }\n"
            "broadcast m" +
            std::to_string(k % 50) +
            "\n"
            "VexlorVMSerialPrint (call:f $v)\n";
    }
    return source + "def:f %x\nreturn (* %x 2)\n";
}

void BM_CompileBoardProgram(benchmark::State& state) {
    const int scripts = static_cast<int>(state.range(0));
    const test::BoardActor board(program(scripts), {"i", "v"}, {"l"});
    size_t bytes = 0;
    for (auto _ : state) {
        Codegen codegen;
        bytes = static_cast<size_t>(codegen.compileAndGetBytes(board.actor.get())->getNumBytes());
        benchmark::DoNotOptimize(bytes);
    }
    state.SetComplexityN(scripts);
    state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_CompileBoardProgram)->RangeMultiplier(4)->Range(4, 1000)->Complexity(benchmark::oN);

}
