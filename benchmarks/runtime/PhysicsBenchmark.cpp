// 200 bodies falling onto a map of tiles, drawn at tablet size: the frame should stay within a sixtieth of a second.

#include <benchmark/benchmark.h>

#include "benchmarks/FrameComparison.h"
#include "benchmarks/StageWorld.h"
#include "runtime/model/Sprite.h"
#include "runtime/physics/Physics.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/TileLayer.h"

namespace runtime {
namespace {

using namespace bench;

constexpr int kBodies = 200;
constexpr int kBodiesInARow = 40;

/// A playing stage with a floor and two ledges of tiles, and balls above them.
class FallingWorld {
public:
    FallingWorld() {
        TileLayer& tiles = *StageWorld::stage().getTileLayer();
        tiles.initMap(10, 16);
        for (int column = 0; column < 16; ++column) tiles.placeTile(column, 9, "castle");
        for (int column = 2; column < 7; ++column) tiles.placeTile(column, 6, "ice");
        for (int column = 9; column < 14; ++column) tiles.placeTile(column, 5, "grass");
        tiles.render();
        tiles.resetPhysics();
        Physics::sharedInstance()->updateWorld();

        for (int index = 0; index < kBodies; ++index) {
            const int row = index / kBodiesInARow;
            const double x = -600 + (index % kBodiesInARow) * 30.0;
            const double y = 380 - row * 40.0;
            Sprite::addSprite({.label = "ball", .x = x, .y = y, .scale = 0.2});
        }
        Physics::sharedInstance()->runSimulation();
    }

private:
    StageWorld m_stage;
};

void FallingBodiesOnTiles(benchmark::State& state) {
    const FallingWorld world;
    std::vector<double> times;
    for ([[maybe_unused]] auto _ : state) times.push_back(millisecondsOf(StageWorld::frame));
    state.counters["frame_ms"] = median(times);
    state.counters["aim"] = kFrameAim;
}
// Over four seconds: falling, landing and piling up.
BENCHMARK(FallingBodiesOnTiles)->Iterations(240)->Unit(benchmark::kMillisecond);

}
}
