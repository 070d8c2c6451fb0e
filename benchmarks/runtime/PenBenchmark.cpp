// A pen loop in normal mode that has already drawn 5,000 segments, drawn at tablet size: the frame should stay within a
// sixtieth of a second, however much the pen has drawn.

#include <benchmark/benchmark.h>

#include "benchmarks/FrameComparison.h"
#include "benchmarks/StageWorld.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/runtime/support/Program.h"

namespace runtime {
namespace {

using namespace bench;

constexpr int kTurtles = 10;
constexpr int kSegmentsBefore = 5'000;

/// Turtles whose pens are down, each drawing a segment a frame as it walks a spiral.
class PenWorld {
public:
    explicit PenWorld(int turtles) {
        Runtime& runtime = *Runtime::sharedInstance();
        for (int index = 0; index < turtles; ++index) {
            Sprite* turtle = Sprite::addSprite({.label = "turtle", .x = index * 40.0 - 200, .rotation = index * 36.0});
            for (const engine::Ref<Block>& script :
                 test::parseScripts("start; penSetSize 3; penSetHue " + std::to_string(index * 20) +
                                    "; penDown; forever { motionMove 6; motionTurnCW 3; penChangeHue 1 }")) {
                turtle->getScripts().push_back(script);
                runtime.registerBlock(turtle, script);
            }
        }
        runtime.startScripts();
        for (int frame = 0; frame < kSegmentsBefore / kTurtles; ++frame) StageWorld::frame();
    }

private:
    StageWorld m_stage;
};

void PenLoopAfterManySegments(benchmark::State& state) {
    const PenWorld world(static_cast<int>(state.range(0)));
    std::vector<double> times;
    for ([[maybe_unused]] auto _ : state) times.push_back(millisecondsOf(StageWorld::frame));
    state.counters["frame_ms"] = median(times);
    state.counters["aim"] = kFrameAim;
}
// Four seconds more of drawing.
// With no turtles, the frame of the stage alone.
BENCHMARK(PenLoopAfterManySegments)->Arg(kTurtles)->Arg(0)->Iterations(240)->Unit(benchmark::kMillisecond);

}
}
