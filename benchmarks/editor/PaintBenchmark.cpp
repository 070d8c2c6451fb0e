// The paint editor at tablet size: a frame of a stroke that follows the finger should stay within a sixtieth of a
// second, and filling the whole 1024 x 768 canvas within a tenth of a second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "benchmarks/FrameComparison.h"
#include "data/i18n/VexlorI18N.h"
#include "editor/paint/PaintEditor.h"
#include "tests/engine/support/EngineTest.h"

namespace {

using engine::Point;

constexpr double kFrameAim = 1000.0 / 60;
constexpr double kFillAimMilliseconds = 100;

class Tablet : public test::EngineTest {
public:
    Tablet() { VexlorI18N::initAppLanguage(); }

    /// A new drawing in the editor, as the actor strip's paint button opens it.
    editor::PaintEditor* open() {
        std::vector<std::unique_ptr<editor::PaintEditorImage>> list;
        auto frame = std::make_unique<editor::PaintEditorImage>();
        frame->setName("drawing");
        frame->setOriginalFilePath("");
        list.push_back(std::move(frame));
        m_editor =
            show(editor::PaintEditor::create(std::make_unique<editor::PaintEditorImageManager>(std::move(list))));
        frames();
        return m_editor.get();
    }
    /// The window point over canvas pixel (x, y) of the default canvas, which is drawn two window pixels a pixel.
    Point over(float x, float y) const {
        const float margin = (winSize().width - winSize().height * 4 / 3) / 2;
        return {margin + 2 * x + 1, 2 * y + 1};
    }

private:
    void TestBody() override {}
    engine::Ref<editor::PaintEditor> m_editor;
};

void AStrokeFrame(benchmark::State& state) {
    Tablet tablet;
    tablet.open();
    tablet.press(tablet.over(10, 10));
    int step = 0;
    // Back and forth across the canvas, a frame for each move of the finger; beside it, a frame of the editor at rest,
    // which shows what the frame of this screen costs by itself.
    bench::compare(
        state, 1,
        [&] {
            const int x = step % 240 < 120 ? step % 120 : 120 - step % 120;
            tablet.moveTo(tablet.over(10 + x * 8, 10 + (step % 40) * 15));
            ++step;
        },
        [&] { tablet.frames(); });
    tablet.release();
    state.counters.erase("aim");
    state.counters["aim_ms"] = kFrameAim;
}
BENCHMARK(AStrokeFrame)->Iterations(240)->Unit(benchmark::kMillisecond);

void FillingTheWholeCanvas(benchmark::State& state) {
    Tablet tablet;
    editor::PaintEditor* editor = tablet.open();
    constexpr uint8_t kGreen[4] = {0, 249, 0, 255};
    constexpr uint8_t kRed[4] = {255, 0, 0, 255};
    double best = INFINITY;
    bool green = false;
    for ([[maybe_unused]] auto _ : state) {
        const uint8_t* color = (green = !green) ? kGreen : kRed;
        const auto start = std::chrono::steady_clock::now();
        editor->floodFill({512, 384}, color, 0);
        best =
            std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["fill_ms"] = best;
    state.counters["aim_ms"] = kFillAimMilliseconds;
}
BENCHMARK(FillingTheWholeCanvas)->Iterations(10)->Unit(benchmark::kMillisecond);

}
