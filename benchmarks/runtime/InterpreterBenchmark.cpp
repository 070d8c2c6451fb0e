// Four block programs beside the same programs in lua5.4. The ratios are our processor time over Lua's.
//
// A project's variables are Lua's globals, and loop counters and parameters its locals. Each side counts the best of
// its runs, which is the one least disturbed by whatever else the machine does.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

#include "tests/runtime/support/ProgramRunner.h"

namespace {

constexpr int kRuns = 7;

/// Both versions leave their answer in "result".
struct Program {
    std::string_view name;
    std::string_view blocks;
    std::string_view lua;
};

constexpr Program kPrograms[] = {
    {"arithmetic",
     R"(requestBlocking {
            set a 0; set result 0
            repeat 1000000 {
                change a 1
                set result (mod (+ (* $result 3) $a) 1000003)
            }
        })",
     R"(a = 0; result = 0
        for _ = 1, 1000000 do
            a = a + 1
            result = (result * 3 + a) % 1000003
        end)"},
    {"sieve",
     R"(requestBlocking {
            set result 0
            repeat 100000 { listAdd true items }
            for i 2 100000 1 {
                if (listItem ^i items) {
                    change result 1
                    for j (* ^i 2) 100000 ^i { listReplace ^j items false }
                }
            }
        })",
     R"(items = {}; result = 0
        for _ = 1, 100000 do items[#items + 1] = true end
        for i = 2, 100000 do
            if items[i] then
                result = result + 1
                for j = i * 2, 100000, i do items[j] = false end
            end
        end)"},
    {"fibonacci",
     R"(requestBlocking { repeat 80 { set result (call:fib 16) } }

        def:fib %n
        if (< %n 2) { return %n }
        return (+ (call:fib (- %n 1)) (call:fib (- %n 2))))",
     R"(function fib(n)
            if n < 2 then return n end
            return fib(n - 1) + fib(n - 2)
        end
        for _ = 1, 80 do result = fib(16) end)"},
    {"joining",
     R"(requestBlocking {
            repeat 2000 {
                set result x
                for i 1 100 1 { set result (+ $result (+ "," ^i)) }
            }
        })",
     R"(for _ = 1, 2000 do
            result = "x"
            for i = 1, 100 do result = result .. "," .. i end
        end)"},
};

struct Run {
    double seconds = INFINITY;
    std::string result;
};

Run runBlocks(const Program& program) {
    const test::ProgramRunner runner;
    runner.declare("a", 0);
    runner.declare("result", 0);
    runner.declareList("items");
    runner.start("start\n" + std::string(program.blocks));

    const std::clock_t start = std::clock();
    runner.finish();
    return {static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC, runner.text("$result")};
}

Run runLua(const Program& program) {
    const std::string command =
        fmt::format("lua5.4 -e 'local start = os.clock()\n{}\nprint(os.clock() - start, result)'", program.lua);
    const std::unique_ptr<FILE, decltype(&pclose)> output(popen(command.c_str(), "r"), pclose);
    Run run;
    char result[1024] = "";
    if (output && std::fscanf(output.get(), "%lf %1023s", &run.seconds, result) == 2) run.result = result;
    return run;
}

void interpreterAgainstLua(benchmark::State& state) {
    for (auto _ : state) {
        double product = 1;
        for (const Program& program : kPrograms) {
            double ours = INFINITY;
            double lua = INFINITY;
            for (int i = 0; i < kRuns; ++i) {
                const Run blocks = runBlocks(program);
                const Run reference = runLua(program);
                if (blocks.result != reference.result)
                    return state.SkipWithError("The answers differ, or lua5.4 is missing");
                ours = std::min(ours, blocks.seconds);
                lua = std::min(lua, reference.seconds);
            }
            fmt::print("{:12}{:8.1f} ms   lua {:6.1f} ms {:7.2f} x\n", program.name, ours * 1000, lua * 1000,
                       ours / lua);
            product *= ours / lua;
        }
        state.counters["x_lua_geometric_mean"] = std::pow(product, 1.0 / std::size(kPrograms));
    }
}

void heapGrowthOverTenMillionSteps(benchmark::State& state) {
    // Five steps a pass, among them a call, a new text and a new list.
    const auto heapAfter = [](int passes) {
        test::ProgramRunner::run(fmt::format(
            "requestBlocking {{ for i 1 {} 1 {{ set t (+ x ^i); set l (listNew); set r (call:same $t) }} }}", passes));
        return static_cast<double>(mallinfo2().uordblks);
    };
    for (auto _ : state) {
        const test::ProgramRunner runner;
        runner.load("def:same %x; return %x");
        const double before = heapAfter(10);
        state.counters["bytes"] = heapAfter(2'000'000) - before;
    }
}

BENCHMARK(heapGrowthOverTenMillionSteps)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(interpreterAgainstLua)->Iterations(1)->Unit(benchmark::kMillisecond);

}
