/*
 * Measures whether a frame of dragging or scrolling on the code canvas depends on how many blocks
 * the canvas holds. Each benchmark puts a large and a small CanvasScene on the same screen and
 * runs their frames in turn. A scene stays hidden except during its own frame, so that neither
 * pays for drawing the other. The scenes hang from the Tablet's scene, so the Tablet has to be
 * created first.
 */
#include <cmath>
#include <string>

#include "benchmarks/FrameComparison.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/canvas/ZoomView.h"
#include "designer/dnd/DragObject.h"
#include "engine/scene/Director.h"
#include "runtime/model/Sprite.h"
#include "tests/runtime/support/RuntimeTest.h"

namespace {

using namespace engine;

// Width left free at the left of the window; the canvas starts there and takes the rest.
constexpr float kStrip = 600;

/// A canvas on a screen of its own, showing an actor with `scripts` scripts of `length` blocks each.
class CanvasScene {
public:
    // The `start` counts as a block, so `length` 20 adds 19 moves, and 100 such scripts make 2,000
    // blocks.
    CanvasScene(engine::Node* screen, std::string_view name, int scripts, int length) {
        runtime::Sprite* actor = test::ProgramRunner::addBareActor(name);
        std::string program;
        for (int i = 0; i < scripts; ++i) {
            program += "start";
            for (int j = 1; j < length; ++j) program += "; motionMove " + std::to_string(j);
            program += '\n';
        }
        test::ProgramRunner::load(program, actor);
        canvas = editor::CodeCanvas::create();
        canvas->setPosition({kStrip, 0});
        const Size window = Director::sharedInstance()->getWinSize();
        canvas->setPanelSize({window.width - kStrip, window.height});
        screen->addChild(canvas);
        canvas->editSprite(actor);
        canvas->setShowOverview(true);
        hand = Node::create();
        screen->addChild(hand);

        // Pick up the first block of the oldest script, as a finger would.
        editor::RenderBlock* oldest = canvas->getScripts().back();
        const Point offset = canvas->getScrollView()->getContentOffset();
        // Adding the scroll offset turns the block's place in the container into one in the view;
        // the last term moves the point 6 right and 10 down, onto the block.
        const Point at = oldest->getPosition() + offset + Point{6, -10};
        drag = canvas->getDragObject(static_cast<int>(at.x), static_cast<int>(at.y));
        hand->addChild(drag);
        // Hidden from the start, or this scene would be drawn in the other one's frames.
        canvas->setVisible(false);
        hand->setVisible(false);
    }

    /// The payload hovers over a new place of the canvas, as in one frame of a drag.
    void dragFrame() {
        m_fTravelled += 23;
        const Size view = canvas->getScrollView()->getViewSize();
        // The absolute remainder swings evenly between 0 and half the period, so x runs from 200
        // to 800 and back, and y over 450 at another pace. After 30 frames m_fTravelled is 690: x
        // is 200 + 510 and y is 417 below its highest place.
        const Point at{200 + std::abs(std::remainder(m_fTravelled, 1200.0f)),
                       view.height - 100 - std::abs(std::remainder(m_fTravelled * 0.7f, 900.0f))};
        canvas->setVisible(true);
        hand->setVisible(true);
        drag->setPosition(at);
        canvas->dragOver(drag, static_cast<int>(at.x), static_cast<int>(at.y));
        Director::sharedInstance()->runFrame(0);
        canvas->setVisible(false);
        hand->setVisible(false);
    }

    void scrollFrame() {
        m_fTravelled += 40;
        editor::ZoomView* view = canvas->getScrollView();
        // Limits the scrolled stretch to 3,000, however tall the scripts are.
        const float low = std::max(view->minContainerOffset().y, -3000.0f);
        canvas->setVisible(true);
        // Runs from `low` up to 0 and back. With `low` at -3000 the period is 6000, so a travel of
        // 3040 leaves a remainder of -2960 and an offset of -40.
        view->setContentOffset({0, low + std::abs(std::remainder(m_fTravelled, 2 * -low))});
        Director::sharedInstance()->runFrame(0);
        canvas->setVisible(false);
    }

    // Not held by a Ref as the hand and the payload are, so the screen must outlive the frames run
    // here.
    editor::CodeCanvas* canvas = nullptr;
    Ref<Node> hand;
    Ref<editor::DragObject> drag;

private:
    float m_fTravelled = 0;
};

class Tablet : public test::EngineTest {
public:
    using EngineTest::scene;

private:
    // GoogleTest leaves this pure virtual; it is empty because the fixture is used for its screen
    // and not run as a test.
    void TestBody() override {}
};

void DraggingOverTwoThousandBlocksAgainstFifty(benchmark::State& state) {
    Tablet tablet;
    CanvasScene many(tablet.scene(), "Many", 100, 20);
    CanvasScene few(tablet.scene(), "Few", 5, 10);
    bench::compare(
        state, 2, [&] { many.dragFrame(); }, [&] { few.dragFrame(); });
}
BENCHMARK(DraggingOverTwoThousandBlocksAgainstFifty)->Iterations(300)->Unit(benchmark::kMillisecond);

// At 40 a frame, 300 frames travel 12,000, which is twice there and back over a stretch of 3,000.
void ScrollingTwoThousandBlocksAgainstFifty(benchmark::State& state) {
    Tablet tablet;
    CanvasScene many(tablet.scene(), "Many", 100, 20);
    CanvasScene few(tablet.scene(), "Few", 5, 10);
    bench::compare(
        state, 2, [&] { many.scrollFrame(); }, [&] { few.scrollFrame(); });
}
BENCHMARK(ScrollingTwoThousandBlocksAgainstFifty)->Iterations(300)->Unit(benchmark::kMillisecond);

}
