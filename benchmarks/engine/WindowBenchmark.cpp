// The memory of a bare GL window at tablet size, drawing an empty scene: what the app's own screens are measured
// beyond. Run it by itself, since whatever ran before in the same process stays resident.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "desktop/host/Host.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/support/TempFolder.h"

namespace engine {
namespace {

/// The resident set of this process in megabytes, as the kernel counts it.
double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

void BareWindowMemory(benchmark::State& state) {
    const test::TempFolder folder;
    desktop::Host host(desktop::SdlView::Kind::Offscreen, desktop::kTabletSize, folder.path());
    Director* director = Director::sharedInstance();
    director->setOpenGLView(&host.getView());
    director->replaceScene(Scene::create());
    for ([[maybe_unused]] auto _ : state) {
        director->drawScene();
        host.getView().swapBuffers();
    }
    state.counters["rss_mb"] = residentMegabytes();
}
BENCHMARK(BareWindowMemory)->Iterations(60);

}
}
