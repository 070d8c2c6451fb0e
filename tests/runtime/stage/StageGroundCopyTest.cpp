// The stage's ground and background are drawn from copies of what they showed on the view, and must show the very
// pixels that drawing them shows: whatever the ground, with the pen over it, and after the stage changes its size.

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "runtime/model/Costume.h"
#include "runtime/stage/DrawContext.h"
#include "tests/runtime/support/StageTest.h"

namespace runtime {
namespace {

/// A canvas larger than the view, as a project's usually is, so that the ground is shrunk onto it.
class StageGroundCopyTest : public test::OnBothDevices<test::StageTest> {
protected:
    StageGroundCopyTest() {
        stage().setViewportSize(winSize());
        stage().setCanvasSize(kLargeCanvas);
        showStage();
    }

    static constexpr engine::Size kLargeCanvas{2048, 1536};

    static engine::Sprite& ground() { return dynamic_cast<engine::Sprite&>(*stage().getChildren().front()); }
    static size_t copies() { return engine::Renderer::sharedInstance()->getStatistics().copies; }

    /// The frame drawn as it always was, then as the copies are made, then drawn from them: all the same.
    void expectTheCopiesShowWhatIsDrawn(std::string_view what) {
        ground().setStill(false);
        stage().getBackgroundLayer()->setStill(false);
        const engine::Ref<engine::Image> drawn = capture();
        ground().setStill(true);
        stage().getBackgroundLayer()->setStill(true);
        // Drawn and read back, or copied already where nothing changed what it shows.
        test::expectSamePixels(*capture(), *drawn, fmt::format("{}, read back", what));
        test::expectSamePixels(*capture(), *drawn, fmt::format("{}, copied", what));
        EXPECT_GE(copies(), 1u) << what;
    }
};

INSTANTIATE_TEST_SUITE_P(, StageGroundCopyTest, test::kBothDevices, test::deviceName);

TEST_P(StageGroundCopyTest, TheEditorsPatternAColourAndAPictureLookTheSame) {
    expectTheCopiesShowWhatIsDrawn("the pattern");
    EXPECT_EQ(engine::Renderer::sharedInstance()->getStatistics().plainCopies, 1u) << "its paper and its dots";
    stage().stageSetBackgroundColor("#3CC46B");
    expectTheCopiesShowWhatIsDrawn("a colour");

    stage().useDesignBackground(true);
    // Part of the canvas, and then all of its height.
    background()->addCostume(
        engine::makeRef<Costume>("sky", picture("sky", {1100, 900}, engine::Color::rgb(0x2FA8F5))));
    background()->setCostume(0, true);
    expectTheCopiesShowWhatIsDrawn("a picture from the top left");
    stage().setExpandCanvas(true);
    background()->setCostume(0, true);
    expectTheCopiesShowWhatIsDrawn("a picture of the canvas's height");
}

TEST_P(StageGroundCopyTest, ThePenDrawsOverTheCopiedGround) {
    expectTheCopiesShowWhatIsDrawn("no line");
    DrawContext& pen = *stage().getDrawContext();
    pen.setPenColor(0xFF6B5EFF);
    pen.setPenWidth(9);
    pen.begin();
    pen.drawLine({100, 300}, {1900, 1200});
    pen.end();
    frames(1);
    const engine::Ref<engine::Image> withTheLine = capture();
    EXPECT_GE(copies(), 1u) << "the ground's copy stays under the new line";
    expectTheCopiesShowWhatIsDrawn("a line");
    test::expectSamePixels(*capture(), *withTheLine, "the line over the copy");
}

TEST_P(StageGroundCopyTest, AResizedStageIsDrawnAnewAndThenCopied) {
    expectTheCopiesShowWhatIsDrawn("before");
    stage().setViewportSize(winSize() * 0.7f);
    capture();
    EXPECT_EQ(copies(), 0u) << "the copy of the larger ground no longer fits";
    expectTheCopiesShowWhatIsDrawn("smaller");
    stage().setCanvasSize({480, 360});
    expectTheCopiesShowWhatIsDrawn("a smaller canvas");
}

}
}
