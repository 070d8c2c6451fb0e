// 200 bodies falling onto a map of tiles, drawn at tablet size: the frame should stay within a sixtieth of a second.

#include <benchmark/benchmark.h>

#include "benchmarks/FrameComparison.h"
#include "desktop/host/Host.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "runtime/model/Sprite.h"
#include "runtime/physics/Physics.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/TileLayer.h"
#include "tests/engine/support/TempFolder.h"

namespace runtime {
namespace {

using namespace bench;

constexpr engine::Size kScreen = desktop::kTabletSize;
constexpr int kBodies = 200;
constexpr int kBodiesInARow = 40;
constexpr double kFrameAim = 1000.0 / 60;
constexpr engine::Clock::Duration kFrame{16'667};

/// A playing stage with a floor and two ledges of tiles, and balls above them.
class FallingWorld {
public:
    FallingWorld() : m_host(desktop::SdlView::Kind::Offscreen, kScreen, m_folder.path()) {
        engine::Director* director = engine::Director::sharedInstance();
        director->setOpenGLView(&m_host.getView());
        director->replaceScene(engine::Scene::create());
        director->runFrame(0);
        engine::Clock::takeOver();

        Runtime& runtime = *Runtime::sharedInstance();
        runtime.init(m_folder.path("project"));
        Stage& stage = *runtime.getStage();
        stage.setCanvasSize(kScreen);
        director->getRunningScene()->addChild(&stage);

        TileLayer& tiles = *stage.getTileLayer();
        tiles.initMap(10, 16);
        for (int column = 0; column < 16; ++column) tiles.placeTile(column, 9, "castle");
        for (int column = 2; column < 7; ++column) tiles.placeTile(column, 6, "ice");
        for (int column = 9; column < 14; ++column) tiles.placeTile(column, 5, "grass");
        tiles.render();
        tiles.resetPhysics();
        Physics::sharedInstance()->updateWorld();

        for (int index = 0; index < kBodies; ++index) {
            const double x = -600 + (index % kBodiesInARow) * 30.0;
            const double y = 380 - (index / kBodiesInARow) * 40.0;
            Sprite::addSprite({.label = "ball", .x = x, .y = y, .scale = 0.2});
        }
        Physics::sharedInstance()->runSimulation();
    }
    ~FallingWorld() {
        Runtime::sharedInstance()->reset(true);
        engine::Clock::followWallClock();
    }

    static void frame() {
        const engine::AutoreleasePool pool;
        engine::Clock::advance(kFrame);
        Runtime::sharedInstance()->runner();
        engine::Director::sharedInstance()->drawScene();
    }

private:
    test::TempFolder m_folder;
    desktop::Host m_host;
};

void FallingBodiesOnTiles(benchmark::State& state) {
    const FallingWorld world;
    std::vector<double> times;
    for ([[maybe_unused]] auto _ : state) times.push_back(millisecondsOf(FallingWorld::frame));
    state.counters["frame_ms"] = median(times);
    state.counters["aim"] = kFrameAim;
}
// Over four seconds: falling, landing and piling up.
BENCHMARK(FallingBodiesOnTiles)->Iterations(240)->Unit(benchmark::kMillisecond);

}
}
