// A pen loop in normal mode that has already drawn 5,000 segments, drawn at tablet size: the frame should stay within a
// sixtieth of a second, however much the pen has drawn.

#include <benchmark/benchmark.h>

#include "benchmarks/FrameComparison.h"
#include "desktop/host/Host.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/Stage.h"
#include "tests/engine/support/TempFolder.h"
#include "tests/runtime/support/Program.h"

namespace runtime {
namespace {

using namespace bench;

constexpr engine::Size kScreen = desktop::kTabletSize;
constexpr int kTurtles = 10;
constexpr int kSegmentsBefore = 5'000;
constexpr double kFrameAim = 1000.0 / 60;
constexpr engine::Clock::Duration kFrame{16'667};

/// Turtles whose pens are down, each drawing a segment a frame as it walks a spiral.
class PenWorld {
public:
    explicit PenWorld(int turtles) : m_host(desktop::SdlView::Kind::Offscreen, kScreen, m_folder.path()) {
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
        for (int frame = 0; frame < kSegmentsBefore / kTurtles; ++frame) PenWorld::frame();
    }
    ~PenWorld() {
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

void PenLoopAfterManySegments(benchmark::State& state) {
    const PenWorld world(static_cast<int>(state.range(0)));
    std::vector<double> times;
    for ([[maybe_unused]] auto _ : state) times.push_back(millisecondsOf(PenWorld::frame));
    state.counters["frame_ms"] = median(times);
    state.counters["aim"] = kFrameAim;
}
// Four seconds more of drawing.
// With no turtles, the frame of the stage alone.
BENCHMARK(PenLoopAfterManySegments)->Arg(kTurtles)->Arg(0)->Iterations(240)->Unit(benchmark::kMillisecond);

}
}
