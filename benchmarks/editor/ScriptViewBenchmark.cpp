#include <malloc.h>
#include <time.h>

#include <functional>
#include <string>
#include <vector>

#include "benchmarks/FrameComparison.h"
#include "editor/blocks/RenderBlock.h"
#include "editor/blocks/RenderLabel.h"
#include "editor/blocks/RenderLabelInput.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "runtime/model/Block.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/runtime/support/Program.h"

namespace {

using namespace engine;

/// A keystroke is judged by the frame that shows it, in milliseconds: a sixtieth of a second.
constexpr double kFrameAim = 1000.0 / 60;

class Tablet : public test::EngineTest {
public:
    using EngineTest::scene;

private:
    void TestBody() override {}
};

/// A script of `length` blocks, a condition among every ten, as a child's long script would be. Its numbers repeat
/// as a child's do, so that the texts drawn once serve both lengths alike.
std::string scriptOf(int length) {
    std::string program = "start";
    for (int i = 1; i < length; ++i) {
        const std::string number = std::to_string(i % 100);
        program += i % 10 == 0 ? "; ifElse (> (+ " + number + " 1) 5) { } else { }" : "; motionMove " + number;
    }
    return program;
}

/// Builds the views of the whole script and lays it out, as opening an actor's scripts does, and lets them go as the
/// end of a frame does. Without a pool of its own each build's views would live until the end of the run, in memory
/// that no build before had used, which the app never does.
void buildAndLayOut(Node* screen, const Ref<runtime::Block>& top) {
    const AutoreleasePool frame;
    Ref<editor::RenderBlock> view = editor::RenderBlock::create(top);
    view->render();
    screen->addChild(view);
    view->removeFromParent();
}

/// The heap that the views of a block take, laid out, and the engine objects that they are.
void measureViews(benchmark::State& state, runtime::Block* top, int length) {
    const auto heap = [] { return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd); };
    const double heapBefore = heap();
    const double objectsBefore = static_cast<double>(Object::liveCount());
    const Ref<editor::RenderBlock> view = editor::RenderBlock::create(top);
    view->render();
    state.counters["view_bytes"] = (heap() - heapBefore) / length;
    state.counters["view_objects"] = (static_cast<double>(Object::liveCount()) - objectsBefore) / length;
}

/// The processor time of the calling thread, in milliseconds.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

void BuildingTwoThousandBlocksAgainstTwoHundred(benchmark::State& state) {
    Tablet tablet;
    const Ref<runtime::Block> many = test::parseScripts(scriptOf(2000)).front();
    const Ref<runtime::Block> few = test::parseScripts(scriptOf(200)).front();
    // Beside the wall times of the figure, the thread's own processor time, which a busy machine's waits leave out:
    // building draws nothing, so no other thread works for it.
    std::vector<double> manyThread;
    std::vector<double> fewThread;
    const auto timed = [](std::vector<double>& times, const std::function<void()>& work) {
        const double start = threadMilliseconds();
        work();
        times.push_back(threadMilliseconds() - start);
    };
    bench::compare(
        state, 12, [&] { timed(manyThread, [&] { buildAndLayOut(tablet.scene(), many); }); },
        [&] { timed(fewThread, [&] { buildAndLayOut(tablet.scene(), few); }); });
    state.counters["thread_ratio"] = bench::median(manyThread) / bench::median(fewThread);
    measureViews(state, many, 2000);
}
BENCHMARK(BuildingTwoThousandBlocksAgainstTwoHundred)->Iterations(30)->Unit(benchmark::kMillisecond);

/// One keystroke in a socket halfway down a script: the socket takes the text and the script is redrawn and shown.
void AKeystrokeInTwoThousandBlocksAgainstTwenty(benchmark::State& state) {
    Tablet tablet;
    const auto showScript = [&](int length) {
        Ref<editor::RenderBlock> view = editor::RenderBlock::create(test::parseScripts(scriptOf(length)).front());
        view->setPosition({40, Director::sharedInstance()->getWinSize().height - 40});
        tablet.scene()->addChild(view);
        view->render();
        editor::RenderBlock* middle = view;
        for (int i = 0; i < length / 2 && middle->getNext(); ++i) middle = middle->getNext();
        return std::pair{view, middle->getLabel()->getSocketAt(0)};
    };
    const auto [manyView, manySocket] = showScript(2000);
    const auto [fewView, fewSocket] = showScript(20);
    int typed = 0;
    const auto keystroke = [&typed](editor::RenderLabelInput* socket) {
        socket->setValue(runtime::BlockValue(std::to_string(++typed % 1000)));
        socket->render();
        Director::sharedInstance()->runFrame(0);
    };
    bench::compare(
        state, kFrameAim, [&] { keystroke(manySocket); }, [&] { keystroke(fewSocket); });
}
BENCHMARK(AKeystrokeInTwoThousandBlocksAgainstTwenty)->Iterations(120)->Unit(benchmark::kMillisecond);

}
