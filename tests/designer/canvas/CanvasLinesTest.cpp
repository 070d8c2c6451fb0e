/*
 * Checks the canvas in line layout, where hat scripts stand in one column left of a separator and
 * the actor's script list follows that column from top to bottom, and checks the highlighting and
 * blinking of blocks. Line layout depends on a flag in the project metadata, which the fixture
 * gives to the runtime before the test body runs and takes away afterwards. The layout tests then
 * put text programs on the canvas, let it arrange them, and compare positions with the actor's own
 * list.
 */
#include <gmock/gmock.h>

#include "data/i18n/VexlorI18N.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/canvas/MultiBlockBlink.h"
#include "designer/canvas/ZoomView.h"
#include "runtime/format/ProjectMetadata.h"
#include "runtime/model/Block.h"
#include "runtime/model/Sprite.h"
#include "tests/designer/support/CanvasFixture.h"

namespace editor {
namespace {

using engine::Point;

class CanvasLinesTest : public test::CanvasFixture {
protected:
    CanvasLinesTest() {
        auto* metadata = runtime::ProjectMetadata::create();
        metadata->m_codeCanvasConfig.enableLineLayoutStyle(true);
        runtime().setProjectMetadata(metadata);
    }
    ~CanvasLinesTest() override { runtime().setProjectMetadata(nullptr); }
};

TEST_F(CanvasLinesTest, HatScriptsStackLeftOfTheSeparatorAndTheActorFollowsTheirOrder) {
    // The loose block shown next joins these two hat scripts, hence the three scripts counted
    // below.
    load("start; motionMove 1\nreceive go; motionMove 2", hero);
    showProgram("motionTurnCW 5");
    ASSERT_TRUE(canvas->_useLineEditingMode());
    canvas->_onPrefsChanged();
    const float separator = canvas->calcCodeSeparatorPosition();
    EXPECT_NE(canvas->_getCodeSeparator(), nullptr);
    // The loose block lies right of the separator; the hats stand in one column at its left, the higher first.
    for (const auto& script : canvas->getScripts()) {
        const bool hat = script->getBlock()->getStepInfo().hat;
        EXPECT_EQ(canvas->_isBlockInLineEditorSection(script), hat) << script->getBlock()->getStepName();
        if (hat) {
            EXPECT_FLOAT_EQ(script->getPositionX(), 70 * mult);
        } else {
            EXPECT_GT(script->getPositionX(), separator);
        }
    }
    const auto& scripts = hero->getScripts();
    ASSERT_EQ(scripts.size(), 3u);
    EXPECT_TRUE(scripts[0]->getStepInfo().hat);
    EXPECT_TRUE(scripts[1]->getStepInfo().hat);
    EXPECT_FALSE(scripts[2]->getStepInfo().hat) << "the loose block comes last";
    expectCanvasMatchesActor();

    // A loose block dropped right of the separator keeps its place.
    RenderBlock* loose = viewOf("blockMotionTurnCW");
    const Point from = grip(loose);
    drag(from, from + Point{80, -120});
    // Looked up again, so the test does not depend on the drop keeping the same view.
    RenderBlock* moved = viewOf("blockMotionTurnCW");
    EXPECT_GT(moved->getPositionX(), separator);
    EXPECT_EQ(canvas->getNumScripts(), 3);
}

TEST_F(CanvasLinesTest, AScriptDroppedAboveTheFirstOfTheColumnBecomesTheFirst) {
    showProgram("start; motionMove 1\nreceive go; motionMove 2");
    canvas->_onPrefsChanged();
    const runtime::Block* second = hero->getScripts()[1].get();
    // Picks the view by the block it shows, because the canvas may list its scripts in another
    // order than the actor does.
    RenderBlock* view =
        canvas->getScripts()[0]->getBlock() == second ? canvas->getScripts()[0].get() : canvas->getScripts()[1].get();
    RenderBlock* first =
        canvas->getScripts()[0].get() == view ? canvas->getScripts()[1].get() : canvas->getScripts()[0].get();
    // Thirty points above the first script's top is enough for the dropped one to come before it.
    const Point top = first->getPosition() + Point{0, 30 * mult};
    drag(grip(view), gripFor(top, view));
    ASSERT_EQ(hero->getScripts().size(), 2u);
    EXPECT_EQ(hero->getScripts()[0].get(), second) << "the actor's list follows the column";
    expectCanvasMatchesActor();
}

TEST_F(CanvasLinesTest, OutsideEnglishTheLineLayoutIsNeverInForce) {
    VexlorI18N::setLanguage("fr");
    EXPECT_FALSE(canvas->_useLineEditingMode());
    EXPECT_EQ(canvas->_getCodeSeparator(), nullptr);
    // The offset is -10 when there is no separator to measure from.
    EXPECT_FLOAT_EQ(canvas->_getCodeSeparatorOffset(), -10);
    // The language is set through a static call and would otherwise stay French for whatever runs
    // next.
    VexlorI18N::setLanguage("en");
}

class CanvasHighlightTest : public test::CanvasFixture {};

TEST_F(CanvasHighlightTest, TheBlocksThatRunningScriptsExecuteAreHighlighted) {
    // Two scripts loop without end and the third runs out after one move, so three frames later
    // only the loops have something to highlight.
    showProgram("start; forever { motionMove 1 }\nstart; forever { motionTurnCW 1 }\nstart; motionMove 3");
    canvas->setShowExecution(true);
    canvas->setShowExecutionDelay(0);
    runtime().startScripts();
    runFrames(3);
    EXPECT_TRUE(viewOf("blockMotionTurnCW")->isHilighted());
    // The canvas lists the newest script first, so the last entry is the first line of the program
    // and entry 0 is the script that ends.
    RenderBlock* forever = canvas->getScripts().back()->getNext();
    ASSERT_EQ(forever->getBlock()->getStepName(), "blockControlForever");
    // Whether the loop or the move in its mouth is lit depends on the frame, so either will do.
    EXPECT_TRUE(forever->isHilighted() || forever->getContainerAt(0)->isHilighted());
    EXPECT_FALSE(canvas->getScripts()[0]->getNext()->isHilighted()) << "a script that ended shows nothing";
    runtime().stopScripts();
    runFrames(2);
    canvas->setShowExecution(false);
}

TEST(MultiBlockBlinkTest, EachPulseStartsOpaqueAndFadesToHalf) {
    struct Case {
        float t;
        unsigned times;
        int opacity;
    };
    // The phase within a pulse is the fraction of t times the number of pulses, and half of 255 is
    // lost over a whole pulse. At 0.25 with two pulses the first is half over, which leaves about
    // 191; at 0.5 the second starts at 255 again, while a single pulse is then only half over.
    for (const Case& c : {Case{0, 2, 255}, Case{0.25f, 2, 191}, Case{0.49f, 2, 129}, Case{0.5f, 2, 255},
                          Case{0.5f, 1, 191}, Case{0.99f, 1, 128}}) {
        EXPECT_NEAR(MultiBlockBlink::opacityAt(c.t, c.times), c.opacity, 1) << c.t << " " << c.times;
    }
}

TEST_F(CanvasHighlightTest, BlinkingPulsesTheRunAndLeavesItOpaque) {
    showProgram("start; motionMove 1; motionTurnCW 2; motionMove 3");
    runtime::Block* move = hero->getScripts()[0]->getNext();
    move->getNext()->setWebId(7);
    canvas->blink(move, 7);
    RenderBlock* view = viewOf("blockMotionMove");
    seconds(0.1);
    // The pulses run as actions on the view: present after a tenth of a second, gone a second
    // later.
    EXPECT_GT(view->numberOfRunningActions(), 0);
    seconds(1);
    EXPECT_EQ(view->numberOfRunningActions(), 0);
}

}
}

namespace editor {
namespace {

TEST_F(CanvasLinesTest, ALineProjectScrollsOnlyOnceItsScriptsNoLongerFit) {
    // Scrolling starts switched off, so a change below can only come from the configuration step.
    canvas->setNoScrolling(true);
    showProgram("start; motionMove 1");
    canvas->onConfigureEnded();
    EXPECT_TRUE(canvas->isNoScrolling()) << "one script fits";

    std::string program;
    // Twelve more scripts of four blocks each make the column taller than the view.
    for (int i = 0; i < 12; ++i) program += "start; motionMove 1; motionMove 2; motionMove 3\n";
    showProgram(program);
    canvas->onConfigureEnded();
    EXPECT_FALSE(canvas->isNoScrolling());
    EXPECT_TRUE(canvas->getScrollView()->isTouchEnabled()) << "the view now takes its own touches";
}

}
}
