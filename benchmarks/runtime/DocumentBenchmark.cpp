// Reading and writing a project grow with its size and no faster: 10,000 blocks may cost at most 12 times 1,000.
// A project of 40,000 shows how the cost goes on once the documents no longer fit the processor's caches.
// The blocks are scripts of ten, each a loop around an if and a few arithmetic sockets, spread over a few actors.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "runtime/format/Serialize.h"
#include "runtime/model/BlockVisitor.h"
#include "runtime/model/Label.h"
#include "runtime/model/Sprite.h"
#include "tests/runtime/support/ProgramRunner.h"
#include "util/JsonUtils.h"

namespace {

// Each size runs at least this often and for at least this long, so that the best run of a small project is not one
// that a busy machine slowed down.
constexpr int kRuns = 5;
constexpr double kSecondsPerSize = 0.5;
constexpr int kBlocksPerScript = 10;
constexpr int kActors = 4;

/// The text of a project with about `blocks` blocks, sockets not counted.
std::string projectOf(int blocks) {
    const test::ProgramRunner runner;
    const std::string script =
        "start; set n 0; repeat 10 { ifElse (< $n 5) { change n (+ 1 (* 2 3)) } else { set m (join a $n) } }; "
        "set k (- $n 1); set j (/ $k 2); change n 1; set done yes";
    for (int i = 0; i < blocks / kBlocksPerScript; ++i) {
        runtime::Sprite* actor =
            i % kActors == 0 ? nullptr : runner.runtime().getSpriteByName(fmt::format("A{}", i % kActors));
        if (i % kActors != 0 && !actor) actor = runner.addBareActor(fmt::format("A{}", i % kActors));
        runner.load(script, actor);
    }
    util::JsonDocument document;
    runtime::Serialize::serialize(document, {});
    return util::JsonUtils::json2string(document);
}

struct Times {
    double load = INFINITY;
    double save = INFINITY;
};

Times timesFor(int blocks) {
    const std::string text = projectOf(blocks);
    Times best;
    const auto begin = std::chrono::steady_clock::now();
    for (int run = 0; run < kRuns ||
                      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() < kSecondsPerSize;
         ++run) {
        const test::ProgramRunner runner;
        const auto start = std::chrono::steady_clock::now();
        runtime::Serialize::deserialize(text, {});
        const auto loaded = std::chrono::steady_clock::now();
        util::JsonDocument document;
        runtime::Serialize::serialize(document, {});
        benchmark::DoNotOptimize(util::JsonUtils::json2string(document));
        const auto saved = std::chrono::steady_clock::now();
        best.load = std::min(best.load, std::chrono::duration<double>(loaded - start).count());
        best.save = std::min(best.save, std::chrono::duration<double>(saved - loaded).count());
    }
    return best;
}

void loadingAndSavingAreLinear(benchmark::State& state) {
    for (auto _ : state) {
        const Times small = timesFor(1'000);
        const Times large = timesFor(10'000);
        const Times huge = timesFor(40'000);
        fmt::print("        1,000     10,000  ratio     40,000\n");
        fmt::print("load {:7.1f} ms {:7.1f} ms {:5.2f} x {:7.1f} ms\n", small.load * 1000, large.load * 1000,
                   large.load / small.load, huge.load * 1000);
        fmt::print("save {:7.1f} ms {:7.1f} ms {:5.2f} x {:7.1f} ms\n", small.save * 1000, large.save * 1000,
                   large.save / small.save, huge.save * 1000);
        state.counters["load_ratio"] = large.load / small.load;
        state.counters["save_ratio"] = large.save / small.save;
        state.counters["load_10000_ms"] = large.load * 1000;
        state.counters["save_10000_ms"] = large.save * 1000;
    }
}

/// Counts what the scripts of the stage and the actors are made of: commands, and rows and sockets, which are labels.
class PartCounter : public runtime::BlockVisitor {
public:
    bool visit(runtime::Block& block) override {
        if (block.getBlockType() == runtime::BlockType::Block) ++blocks;
        if (block.getBlockType() == runtime::BlockType::Label) ++rows;
        if (block.getBlockType() == runtime::BlockType::Literal) ++literals;
        return false;
    }

    int blocks = 0;
    int rows = 0;
    int literals = 0;
};

double heapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

/// The memory that 10,000 blocks take once read, for each block with its share of rows and sockets, and the size of
/// the objects themselves.
void bytesOfBlocksAndSockets(benchmark::State& state) {
    const std::string text = projectOf(10'000);
    for (auto _ : state) {
        const test::ProgramRunner runner;
        malloc_trim(0);
        const double before = heapInUse();
        runtime::Serialize::deserialize(text, {});
        const double after = heapInUse();
        PartCounter parts;
        for (runtime::Sprite* actor : runner.runtime().getSprites()) {
            for (const engine::Ref<runtime::Block>& script : actor->getScripts()) script->visitBlock(parts);
        }
        for (const engine::Ref<runtime::Block>& script : runner.background()->getScripts()) script->visitBlock(parts);
        fmt::print("{} blocks, {} rows and reporters, {} literals: {:.0f} bytes a block with its sockets\n",
                   parts.blocks, parts.rows, parts.literals, (after - before) / parts.blocks);
        state.counters["heap_per_block"] = (after - before) / parts.blocks;
        state.counters["sizeof_block"] = sizeof(runtime::Block);
        state.counters["sizeof_label"] = sizeof(runtime::Label);
        state.counters["sizeof_socket"] = static_cast<double>(runtime::Label::socketBytes());
        state.counters["sizeof_literal_part"] = static_cast<double>(runtime::Label::literalBytes());
        state.counters["sockets_per_block"] = static_cast<double>(parts.rows + parts.literals) / parts.blocks;
    }
}

}

BENCHMARK(loadingAndSavingAreLinear)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(bytesOfBlocksAndSockets)->Iterations(1)->Unit(benchmark::kMillisecond);
