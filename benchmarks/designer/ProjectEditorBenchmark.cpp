// What a child waits for in the project editor, at 2,000 blocks against 200: opening the project, dropping a block
// (which takes an undo snapshot of the project), undoing it, and play then stop, each with the frame that shows it.
// Each should grow with the project no faster than the project does, and stay under a quarter of a second at 2,000
// blocks.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "benchmarks/FrameComparison.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/store/ProjectPaths.h"
#include "data/storage/Prefs.h"
#include "designer/DesignerNavigation.h"
#include "designer/ProjectEditor.h"
#include "designer/Studio.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/canvas/ZoomView.h"
#include "designer/dnd/DragLayer.h"
#include "designer/dnd/DragObject.h"
#include "editor/blocks/RenderBlock.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"
#include "runtime/format/Serialize.h"
#include "runtime/format/SerializeContext.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/runtime/support/ProgramRunner.h"

namespace {

namespace fs = std::filesystem;
using engine::Director;
using engine::Point;
using runtime::Runtime;

constexpr int kScriptLength = 20;
constexpr double kAimMilliseconds = 250;

struct StayingNavigation : editor::DesignerNavigation {
    void goBackFromProjectEditor(std::string_view) override {}
    void goBackFromProjectEditorAfterSavingProject() override {}
    void reopenProject(std::string_view, std::unique_ptr<editor::ProjectBackgroundForegroundState>) override {}
    void showMinecraftGuide(engine::Node*, const std::string&) override {}
};

class Tablet : public test::EngineTest {
public:
    Tablet() {
        VexlorI18N::setLanguage("en");
        editor::DesignerNavigation::install(&m_navigation);
        data::Prefs::prefs()->setBoolValue("app.mkt.hulevels", true);
    }
    ~Tablet() override {
        editor::Studio::sharedInstance()->setProjectEditor(nullptr);
        editor::DesignerNavigation::install(nullptr);
    }
    using EngineTest::frames;

private:
    void TestBody() override {}
    StayingNavigation m_navigation;
};

/// A saved project whose one actor, Cat, has `blocks` blocks in scripts of twenty.
std::string writeProject(std::string_view name, int blocks) {
    const std::string dir = data::ProjectPaths::getUserProjectParentDir() + std::string(name) + "/";
    fs::remove_all(dir);
    fs::create_directories(dir);
    Runtime* runtime = Runtime::sharedInstance();
    runtime->init(dir);
    runtime->reset(true);
    runtime->setTitle(std::string(name));
    runtime::Sprite* cat = runtime::Sprite::addSprite({.label = "Cat"});
    std::string program;
    for (int i = 0; i < blocks / kScriptLength; ++i) {
        program += "start";
        for (int j = 1; j < kScriptLength; ++j)
            program += (j % 2 ? "; motionMove " : "; motionTurnCW ") + std::to_string(j);
        program += '\n';
    }
    test::ProgramRunner::load(program, cat);
    runtime::Serialize::serialize(dir + "index.json", runtime::SerializeContext{});
    runtime->reset(true);
    return dir;
}

/// The project editor, open on Cat's code, as the user finds it after tapping the project.
editor::ProjectEditor* open(Tablet& tablet, const std::string& dir) {
    editor::Studio::sharedInstance()->setProjectEditor(nullptr);
    editor::ProjectEditor* editor = editor::ProjectEditor::create(dir, false, false, false, nullptr, false, false);
    editor::Studio::sharedInstance()->setProjectEditor(editor);
    editor->start();
    Director::sharedInstance()->replaceScene(editor::Studio::sharedInstance());
    editor->editSprite(Runtime::sharedInstance()->getSpriteByName("Cat"));
    editor->showEditor(true);
    tablet.frames(1);
    return editor;
}

/// Picks up the first block of the oldest script and drops it on an empty place of the canvas, as a finger would.
void dropABlock(editor::ProjectEditor* editor) {
    editor::CodeCanvas* canvas = editor->getEditor();
    editor::RenderBlock* oldest = canvas->getScripts().back();
    const Point offset = canvas->getScrollView()->getContentOffset();
    const Point at = oldest->getPosition() + offset + Point{6, -10};
    engine::Ref<editor::DragObject> drag = canvas->getDragObject(static_cast<int>(at.x), static_cast<int>(at.y));
    editor->getDragLayer()->addChild(drag);
    canvas->drop(drag, static_cast<int>(at.x) + 300, static_cast<int>(at.y) - 40);
    drag->removeFromParent();
}

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Times `work` on the large project and on the small one in turn, and reports both with their ratio beside the
/// ratio of their sizes: linear growth keeps `growth` at or under `blocks_ratio`.
void compareSizes(benchmark::State& state, const std::function<double(bool large)>& work) {
    std::vector<double> large;
    std::vector<double> small;
    for ([[maybe_unused]] auto _ : state) {
        large.push_back(work(true));
        small.push_back(work(false));
    }
    state.counters["ms_2000"] = bench::median(large);
    state.counters["ms_200"] = bench::median(small);
    state.counters["growth"] = bench::median(large) / bench::median(small);
    state.counters["blocks_ratio"] = 10;
    state.counters["aim_ms"] = kAimMilliseconds;
}

void OpeningTheProject(benchmark::State& state) {
    Tablet tablet;
    const std::string many = writeProject("Many", 2000);
    const std::string few = writeProject("Few", 200);
    compareSizes(state, [&](bool large) {
        const double ms = millisecondsOf([&] { open(tablet, large ? many : few); });
        editor::Studio::sharedInstance()->setProjectEditor(nullptr);
        return ms;
    });
}
BENCHMARK(OpeningTheProject)->Iterations(10)->Unit(benchmark::kMillisecond);

void DroppingABlockAndUndoingIt(benchmark::State& state, bool undo) {
    Tablet tablet;
    const std::string many = writeProject("Many", 2000);
    const std::string few = writeProject("Few", 200);
    compareSizes(state, [&](bool large) {
        editor::ProjectEditor* editor = open(tablet, large ? many : few);
        double ms = millisecondsOf([&] {
            dropABlock(editor);
            tablet.frames(1);
        });
        if (undo) {
            ms = millisecondsOf([&] {
                editor->undoButtonPressed();
                tablet.frames(1);
            });
        }
        editor::Studio::sharedInstance()->setProjectEditor(nullptr);
        return ms;
    });
}
BENCHMARK_CAPTURE(DroppingABlockAndUndoingIt, Dropping, false)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DroppingABlockAndUndoingIt, Undoing, true)->Iterations(10)->Unit(benchmark::kMillisecond);

void PlayingAndStopping(benchmark::State& state) {
    Tablet tablet;
    const std::string many = writeProject("Many", 2000);
    const std::string few = writeProject("Few", 200);
    compareSizes(state, [&](bool large) {
        editor::ProjectEditor* editor = open(tablet, large ? many : few);
        engine::MenuItemToggle* toggle = editor->getPlayStopToggle();
        const double ms = millisecondsOf([&] {
            toggle->activate();
            tablet.frames(1);
            toggle->activate();
            tablet.frames(1);
        });
        editor::Studio::sharedInstance()->setProjectEditor(nullptr);
        return ms;
    });
}
BENCHMARK(PlayingAndStopping)->Iterations(10)->Unit(benchmark::kMillisecond);

}
