// Gliding clones that each watch, every frame, whether they touch one actor: 300 of them should cost at most twelve
// times the frame of 30 and stay within a sixtieth of a second. And a project started and stopped a thousand times
// should keep no memory.

#include <malloc.h>

#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include "benchmarks/FrameComparison.h"
#include "benchmarks/StageWorld.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/runtime/support/Program.h"

namespace runtime {
namespace {

using namespace bench;

/// A stage with one "Goal" and a "Bee" whose start script makes `clones` clones that glide about, each with a
/// condition hat on touching the goal.
class CloneWorld {
public:
    explicit CloneWorld(int clones) {
        Sprite::addSprite({.label = "Goal", .x = 0, .y = 0, .scale = 0.5});
        Sprite* bee = Sprite::addSprite({.label = "Bee", .x = -500, .y = 300, .scale = 0.2});
        add(bee, "start; repeat " + std::to_string(clones) + " { cloneActor self }");
        add(bee,
            "cloned; forever { motionGlide 1 (random -600 600) (random -380 380); motionGlide 1 (random "
            "-600 600) (random -380 380) }");
        add(bee, "trigger (sensingTouchingSprite Goal); change hits 1");
        Runtime::sharedInstance()->startScripts();
        // The clones are made a few a frame.
        for (int frame = 0; frame < 4'000 && Runtime::sharedInstance()->getSpriteCount() < clones + 2; ++frame)
            StageWorld::frame();
    }

    static void add(Sprite* actor, const std::string& source) {
        for (const engine::Ref<Block>& script : test::parseScripts(source)) {
            actor->getScripts().push_back(script);
            Runtime::sharedInstance()->registerBlock(actor, script);
        }
    }

private:
    StageWorld m_stage;
};

void GlidingClonesWithATouchHat(benchmark::State& state) {
    const CloneWorld world(static_cast<int>(state.range(0)));
    std::vector<double> times;
    for ([[maybe_unused]] auto _ : state) times.push_back(millisecondsOf(StageWorld::frame));
    state.counters["frame_ms"] = median(times);
    state.counters["actors"] = Runtime::sharedInstance()->getSpriteCount();
    state.counters["aim"] = kFrameAim;
}
// Compare the frame of 300 with that of 30: at most 12 times.
BENCHMARK(GlidingClonesWithATouchHat)->Arg(300)->Arg(30)->Iterations(240)->Unit(benchmark::kMillisecond);

/// Bytes in use, also in blocks that malloc maps by themselves.
double heapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

/// Heap in use after rounds of start, 40 frames and the full stop, with clones on the stage. The software GL driver's
/// worker threads keep pools that follow the timing: LP_NUM_THREADS=0 leaves the project's own share.
void HeapOverStartAndStop(benchmark::State& state) {
    const CloneWorld world(20);
    Runtime& runtime = *Runtime::sharedInstance();
    const auto round = [&] {
        runtime.stopScripts();
        Runtime::sharedInstance()->startScripts();
        for (int frame = 0; frame < 40; ++frame) {
            const engine::AutoreleasePool pool;
            engine::Clock::advance(kFrame);
            runtime.runner();
        }
        StageWorld::frame();
    };
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) round();
        // The stage keeps one canvas of pixels for touch and colour tests, made when a clone first reaches the goal,
        // which may be in any round: made now, it is not taken for memory that the rounds keep.
        runtime.getStage()->getBuffer(nullptr);
        const auto warmObjects = static_cast<double>(engine::Object::liveCount());
        // Other buffers are in use at one moment and not at the next, and pools grow once, at some round: what every
        // round keeps raises the lowest heap of each stretch of rounds above that of the one before.
        std::vector<double> lowest;
        for (int stretch = 0; stretch < 10; ++stretch) {
            double low = heapInUse();
            for (int i = 0; i < 100; ++i) {
                round();
                low = std::min(low, heapInUse());
            }
            lowest.push_back(low);
        }
        std::vector<double> gains;
        for (size_t stretch = 1; stretch < lowest.size(); ++stretch)
            gains.push_back(lowest[stretch] - lowest[stretch - 1]);
        state.counters["bytes_per_round"] = median(gains) / 100;
        state.counters["objects_per_round"] = (static_cast<double>(engine::Object::liveCount()) - warmObjects) / 1'000;
    }
}
BENCHMARK(HeapOverStartAndStop)->Iterations(1)->Unit(benchmark::kMillisecond);

}
}
