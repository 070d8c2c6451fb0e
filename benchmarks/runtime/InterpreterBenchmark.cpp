// Block programs beside the same programs in lua5.4. The ratios are our processor time over Lua's, both taken on
// one processor.
//
// A project's variables are Lua's globals, and loop counters and parameters its locals. Each side counts the best of
// its runs, which is the one least disturbed by whatever else the machine does. The first four run here and, as
// projects, through the driver, where the app draws its frames around them; three more run here. A frame of many
// clones is compared with the same frame on the reference walk, which compiles no socket.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>
#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "benchmarks/StageWorld.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "runtime/format/Serialize.h"
#include "runtime/machine/MachineCode.h"
#include "runtime/model/Sprite.h"
#include "tests/engine/support/TempFolder.h"
#include "tests/runtime/support/ProgramRunner.h"
#include "tests/runtime/support/ReferenceWalk.h"
#include "util/JsonUtils.h"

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

/// Recursion through reporter functions with three parameters, lists that grow and shrink, and texts built from
/// letters.
constexpr Program kMorePrograms[] = {
    {"tak",
     R"(requestBlocking { repeat 3 { set result (call:tak 18 12 6) } }

        def:tak %x %y %z
        if (< %y %x) { return (call:tak (call:tak (- %x 1) %y %z) (call:tak (- %y 1) %z %x) (call:tak (- %z 1) %x %y)) }
        return %z)",
     R"(function tak(x, y, z)
            if y < x then return tak(tak(x - 1, y, z), tak(y - 1, z, x), tak(z - 1, x, y)) end
            return z
        end
        for _ = 1, 3 do result = tak(18, 12, 6) end)"},
    {"lists",
     R"(requestBlocking {
            set result 0
            repeat 20 {
                for i 1 3000 1 { listAdd ^i items }
                for i 1 3000 1 { change result (listItem ^i items) }
                repeat 3000 { listDel last items }
            }
        })",
     R"(items = {}; result = 0
        for _ = 1, 20 do
            for i = 1, 3000 do items[#items + 1] = i end
            for i = 1, 3000 do result = result + items[i] end
            for _ = 1, 3000 do table.remove(items) end
        end)"},
    {"letters",
     R"(requestBlocking {
            set result 0
            repeat 300 {
                set t ""
                for i 1 50 1 { set t (join $t (letter (+ (mod ^i 26) 1) abcdefghijklmnopqrstuvwxyz)) }
                change result (length $t)
            }
        })",
     R"(result = 0
        for _ = 1, 300 do
            t = ""
            for i = 1, 50 do local at = i % 26 + 1; t = t .. string.sub("abcdefghijklmnopqrstuvwxyz", at, at) end
            result = result + #t
        end)"},
};

struct Run {
    double seconds = INFINITY;
    std::string result;
};

/// The variables and the list that the programs use, on the stage.
void declareAll(const test::ProgramRunner& runner) {
    runner.declare("a", 0);
    runner.declare("result", 0);
    runner.declare("t", "");
    runner.declareList("items");
}

Run runBlocks(const Program& program) {
    const test::ProgramRunner runner;
    declareAll(runner);
    runner.start("start\n" + std::string(program.blocks));

    const std::clock_t start = std::clock();
    runner.finish();
    return {static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC, runner.text("$result")};
}

std::filesystem::path buildFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

/// The program as a project in `folder`, as saving it writes it.
void writeProject(const Program& program, const std::filesystem::path& folder) {
    const test::ProgramRunner runner;
    declareAll(runner);
    runner.load("start\n" + std::string(program.blocks));
    std::filesystem::create_directories(folder);
    if (!runtime::Serialize::serialize((folder / "index.json").string(), {})) throw std::runtime_error("not saved");
}

/// The project loaded and played to its end by the driver, on a window of its own, and then once more, which is
/// timed: a process's first play also compiles the renderer's shaders and uploads the stage's ground, which later
/// plays find made, as the best of the runs here leaves out what a process does once. The time is the driver's main
/// thread's processor time, as ours is here and Lua's there: the frames are run and drawn, and their waits to keep to
/// real time are none of it.
Run runProject(const std::filesystem::path& folder, const std::filesystem::path& data) {
    const std::string command = fmt::format(
        "printf 'load {0}\\nfinish 600\\nload {0}\\nfinish 600\\nvars\\n' | "
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy {1} --watch --data {2}",
        folder.string(), (buildFolder() / "bin/vexlor-drive").string(), data.string());
    const std::unique_ptr<FILE, decltype(&pclose)> output(popen(command.c_str(), "r"), pclose);
    Run run;
    char line[4096];
    for (int reply = 0; output && std::fgets(line, sizeof line, output.get()); ++reply) {
        util::JsonDocument json;
        if (json.Parse(line).HasParseError() || !json.IsObject()) continue;
        if (reply == 3) run.seconds = util::JsonUtils::getDouble(json, "cpu", INFINITY) / 1000;
        if (const util::JsonValue* vars = util::JsonUtils::getObject(json, "vars"); reply == 4 && vars)
            run.result = util::JsonUtils::getString(*vars, "result");
    }
    return run;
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

/// Keeps this process, and the processes it starts, on the processor where it runs now until this goes. The
/// processors of one machine need not run at one speed, and a ratio of two times means something only when both
/// were taken on the same one.
class OnOneProcessor {
public:
    OnOneProcessor() {
        m_bKept = sched_getaffinity(0, sizeof m_before, &m_before) == 0;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        if (m_bKept) sched_setaffinity(0, sizeof one, &one);
    }
    ~OnOneProcessor() {
        if (m_bKept) sched_setaffinity(0, sizeof m_before, &m_before);
    }
    OnOneProcessor(const OnOneProcessor&) = delete;
    OnOneProcessor& operator=(const OnOneProcessor&) = delete;

private:
    cpu_set_t m_before{};
    bool m_bKept = false;
};

/// Each program's best time over Lua's best, printed and as a counter, and the geometric mean and the largest.
void againstLua(benchmark::State& state, std::span<const Program> programs,
                const std::function<Run(const Program&)>& ours) {
    const OnOneProcessor together;
    for (auto _ : state) {
        double product = 1;
        double largest = 0;
        for (const Program& program : programs) {
            double best = INFINITY;
            double lua = INFINITY;
            for (int i = 0; i < kRuns; ++i) {
                const Run blocks = ours(program);
                const Run reference = runLua(program);
                if (blocks.result != reference.result) {
                    static std::string error;
                    if (reference.result.empty())
                        error = fmt::format("{}: lua5.4 gave no answer (is it installed?)", program.name);
                    else if (blocks.result.empty())
                        error = fmt::format("{}: the blocks gave no answer (is vexlor-drive built beside this?)",
                                            program.name);
                    else
                        error = fmt::format("{}: the answers differ ({} and {})", program.name, blocks.result,
                                            reference.result);
                    return state.SkipWithError(error.c_str());
                }
                best = std::min(best, blocks.seconds);
                lua = std::min(lua, reference.seconds);
            }
            fmt::print("{:12}{:8.1f} ms   lua {:6.1f} ms {:7.2f} x\n", program.name, best * 1000, lua * 1000,
                       best / lua);
            state.counters["x_lua_" + std::string(program.name)] = best / lua;
            product *= best / lua;
            largest = std::max(largest, best / lua);
        }
        state.counters["x_lua_geometric_mean"] = std::pow(product, 1.0 / static_cast<double>(programs.size()));
        state.counters["x_lua_largest"] = largest;
    }
}

/// On the interpreter alone, with machine code off.
Run runOnTheInterpreter(const Program& program) {
    runtime::MachineCode::setOn(false);
    const Run run = runBlocks(program);
    runtime::MachineCode::setOn(true);
    return run;
}

void interpreterAgainstLua(benchmark::State& state) {
    againstLua(state, kPrograms, runOnTheInterpreter);
}

void moreProgramsAgainstLua(benchmark::State& state) {
    againstLua(state, kMorePrograms, runOnTheInterpreter);
}

/// The same with loops and functions on machine code, where they have it, as the app runs them.
Run runOnMachineCode(const Program& program) {
    const Run run = runBlocks(program);
    runtime::MachineCode::forgetAll();
    return run;
}

void machineCodeAgainstLua(benchmark::State& state) {
    againstLua(state, kPrograms, runOnMachineCode);
}

void moreProgramsOnMachineCodeAgainstLua(benchmark::State& state) {
    againstLua(state, kMorePrograms, runOnMachineCode);
}

/// The main thread's processor time, in seconds.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// What making machine code costs a play: 43 loops of 15 commands and 32 reporters each, 2,021 blocks in all, each
/// making 200 passes over two variables, which every play starts at 0. The first play makes the code of every loop and
/// LuaJIT's traces of them, and the play after an edit of a number in one loop makes that loop's again: each is timed
/// beyond the quickest of the plays that make none, in milliseconds of the thread's processor time, so that all that
/// making code costs a play is counted. The traces of paths that a play takes only now and then, such as its first
/// pass, are made over the plays that follow the first, which come before the quickest is looked for.
void machineCodeCompileTime(benchmark::State& state) {
    constexpr int kLoops = 43;
    constexpr int kBlocksInALoop = 47;
    for (auto _ : state) {
        const test::ProgramRunner runner;
        std::string program = "start; requestBlocking {";
        for (int loop = 0; loop < kLoops; ++loop) {
            program += " repeat 200 {";
            for (int block = 0; block < 6; ++block)
                program += fmt::format(" change a {}; set b (+ (* $a 2) (mod $b 7));", block);
            program += " if (< $a 0) { set a 0 } };";
        }
        program += " }";
        runtime::MachineCode::setOn(true);
        const auto play = [&] {
            runner.declare("a", 0);
            runner.declare("b", 0);
            const double start = threadSeconds();
            runner.runtime().startScripts();
            runner.finish();
            return threadSeconds() - start;
        };
        runtime::Block* top = runner.load(program);
        const auto steady = [&] {
            for (int i = 0; i < 20; ++i) play();
            double best = INFINITY;
            for (int i = 0; i < 5; ++i) best = std::min(best, play());
            return best;
        };
        const double before = runtime::MachineCode::compileSeconds();
        const double first = play();
        const double making = runtime::MachineCode::compileSeconds() - before;
        const double later = steady();
        top->getNext()->getContainerAt(0)->getContainerAt(0)->getLabel()->setLiteralAt(1, runtime::BlockValue("9"));
        const double edited = play();
        const double afterEdit = steady();
        state.counters["loops"] = static_cast<double>(runtime::MachineCode::compiledLoops());
        runtime::MachineCode::forgetAll();
        state.counters["load_ms"] = (first - later) * 1000;
        state.counters["edit_ms"] = (edited - afterEdit) * 1000;
        state.counters["play_ms"] = later * 1000;
        fmt::print(
            "machine code of {} blocks: the first play {:6.2f} ms beyond a later one ({:5.2f} ms; making the "
            "sources {:5.2f} ms), after an edit {:6.3f} ms beyond\n",
            kLoops * kBlocksInALoop, (first - later) * 1000, later * 1000, making * 1000, (edited - afterEdit) * 1000);
    }
}

/// The driver's time for `finish` includes the frames that it runs and draws, as the app would.
void projectsThroughTheDriverAgainstLua(benchmark::State& state) {
    const test::TempFolder folder;
    const std::filesystem::path root = folder.path();
    for (const Program& program : kPrograms) writeProject(program, root / "projects" / program.name);
    int data = 0;
    againstLua(state, kPrograms, [&](const Program& program) {
        return runProject(root / "projects" / program.name, root / fmt::format("data{}", data++));
    });
}

/// A frame of the runtime with 300 clones, each computing in a loop and polling a condition: on machine code, on the
/// interpreter alone and on the reference walk. The stage is drawn between the frames but not timed.
void cloneFrameAgainstTheWalk(benchmark::State& state) {
    enum class Runs { MachineCode, Interpreter, Walk };
    const auto frameTime = [](Runs runs) {
        std::optional<test::WalkingScope> walking;
        if (runs == Runs::Walk) walking.emplace();
        const bool wasOn = runtime::MachineCode::isOn();
        runtime::MachineCode::setOn(runs == Runs::MachineCode);
        const bench::StageWorld world;
        runtime::Runtime& runtime = *runtime::Runtime::sharedInstance();
        runtime::Sprite* bee = runtime::Sprite::addSprite({.label = "Bee", .scale = 0.2});
        // The actor's own variables, which each clone has a copy of: a change makes no variable.
        bee->getVariables().set("n", 0);
        bee->getVariables().set("v", 0);
        const auto scripts = test::parseScripts(
            "start; requestBlocking { repeat 300 { cloneActor self } }\n"
            "cloned; forever { change n 1; set v (+ (* $n 3) (mod $n 7)); if (> $v 1000) { set n 0 } }\n"
            "trigger (> (+ (* (motionXPosition) 2) (mod (motionYPosition) 7)) 100000); change hits 1");
        for (const engine::Ref<runtime::Block>& script : scripts) {
            bee->getScripts().push_back(script);
            runtime.registerBlock(bee, script);
        }
        runtime.startScripts();
        for (int frame = 0; frame < 10 && runtime.getSpriteCount() < 301; ++frame) bench::StageWorld::frame();
        // Each frame takes some tens of microseconds, so a second's worth is timed at once, several times.
        double best = INFINITY;
        for (int round = 0; round < 10; ++round) {
            const std::clock_t start = std::clock();
            for (int i = 0; i < 60; ++i) {
                const engine::AutoreleasePool pool;
                engine::Clock::advance(bench::kFrame);
                runtime.runner();
            }
            best = std::min(best, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / 60);
        }
        runtime::MachineCode::setOn(wasOn);
        return best;
    };
    for (auto _ : state) {
        // A world's frames run at one of two speeds, as its actors lie in memory and the machine's load falls on them:
        // each side counts the best of three worlds, made in turn.
        double compiled = INFINITY;
        double interpreted = INFINITY;
        double walked = INFINITY;
        for (int world = 0; world < 3; ++world) {
            compiled = std::min(compiled, frameTime(Runs::MachineCode));
            interpreted = std::min(interpreted, frameTime(Runs::Interpreter));
            walked = std::min(walked, frameTime(Runs::Walk));
        }
        fmt::print("clone frame {:6.1f} us   interpreter {:6.1f} us {:5.2f} x   walked {:6.1f} us {:5.2f} x\n",
                   compiled * 1e6, interpreted * 1e6, compiled / interpreted, walked * 1e6, compiled / walked);
        state.counters["frame_ms"] = compiled * 1000;
        state.counters["interpreter_ms"] = interpreted * 1000;
        state.counters["x_interpreter"] = compiled / interpreted;
        state.counters["x_walk"] = compiled / walked;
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
BENCHMARK(moreProgramsAgainstLua)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(machineCodeAgainstLua)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(machineCodeCompileTime)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(moreProgramsOnMachineCodeAgainstLua)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(projectsThroughTheDriverAgainstLua)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(cloneFrameAgainstTheWalk)->Iterations(1)->Unit(benchmark::kMillisecond);

}
