#include <gmock/gmock.h>

#include "designer/canvas/CanvasOverview.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/canvas/ZoomView.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Sprite.h"
#include "tests/designer/support/CanvasFixture.h"

namespace editor {
namespace {

class CanvasPicturesTest : public test::OnBothDevices<test::CanvasFixture> {};

TEST_P(CanvasPicturesTest, ScriptsOnTheTiledCanvasWithTheOverview) {
    canvas->setBackgroundImg("ide/code-canvas-tile.png");
    canvas->setShowOverview(true);
    showProgram(
        "start; set score 0; repeat 10 { motionMove 10; motionTurnCW 15 }; looksSay Hello\n"
        "receive go; ifElse (> $score 5) { looksSay \"You win!\" } else { motionMove 5 }\n"
        "start; forever { motionMove 2; motionBounceOnEdge }\n"
        "registerSpriteTrigger; change score 1");
    // Every block is one of the catalogue's: an unknown step would draw as a bare black bar.
    EXPECT_THAT(
        actorScripts(),
        testing::ElementsAre(
            "registerFlagTrigger blockVarSet blockControlRepeat {blockMotionMove blockMotionTurnCW} blockLooksSay",
            "registerBroadcastTrigger blockControlIfElse {blockLooksSay} {blockMotionMove}",
            "registerFlagTrigger blockControlForever {blockMotionMove blockMotionBounceOnEdge}",
            "registerSpriteTrigger blockVarChangeBy"));
    seconds(0.5);
    shot("top");
    EXPECT_EQ(canvas->getChildByTag(CodeCanvas::kBackgroundTag) != nullptr, true);

    // A scroll brings the overview in, with its frame.
    canvas->setViewState(canvas->getViewState() + engine::Point{-200, 300});
    seconds(0.6);
    EXPECT_GT(canvas->getOverview()->getSprite()->getOpacity(), 200);
    EXPECT_TRUE(canvas->getOverview()->getFrame()->isVisible());
    shot("scrolled");
    // It fades a second after the last scroll.
    seconds(2);
    EXPECT_LT(canvas->getOverview()->getSprite()->getOpacity(), 10);
}

TEST_P(CanvasPicturesTest, TheOverviewComesUpWhenTheChildScrollsNotWhenABlockIsDropped) {
    canvas->setShowOverview(true);
    showProgram("start; motionMove 10; motionTurnCW 15");
    // Half a second in, a second on show and half a second out, after the first picture is made.
    seconds(2.5);
    // The picture is made anew when its size changes.
    const auto opacity = [&] { return canvas->getOverview()->getSprite()->getOpacity(); };
    ASSERT_LT(opacity(), 10);

    // Dropping a block changes the canvas's bounds, which moves nothing on screen: the overview stays away from the
    // blocks it would cover, and is drawn anew for the next scroll.
    editor::RenderBlock* turn = viewOf("blockMotionTurnCW");
    drag(grip(turn), grip(turn) + engine::Point{300 * mult, -100 * mult});
    for (int i = 0; i < 6; ++i) {
        seconds(0.2);
        EXPECT_LT(opacity(), 10);
    }
    EXPECT_FALSE(canvas->isOverviewDirty());

    canvas->setViewState(canvas->getViewState() + engine::Point{-200, 300});
    seconds(0.6);
    EXPECT_GT(opacity(), 200);
}

TEST_P(CanvasPicturesTest, ScrollingACanvasThatHasNotEnteredTheScreenFadesNothing) {
    // As the editor does while it starts: the canvas is made, filled and scrolled before it is shown.
    CodeCanvas* offScreen = CodeCanvas::create();
    const engine::Ref<CodeCanvas> keep(offScreen);
    offScreen->setPanelSize({600 * mult, 400 * mult});
    offScreen->setShowOverview(true);
    load("start; repeat 10 { motionMove 10; motionTurnCW 15 }; looksSay Hello", hero);
    offScreen->editSprite(hero);
    offScreen->setViewState(offScreen->getViewState() + engine::Point{-50, 80});
    const CanvasOverview* overview = offScreen->getOverview();
    EXPECT_EQ(overview->getSprite()->getActionByTag(CanvasOverview::kFadeInTag), nullptr);
    EXPECT_EQ(overview->getSprite()->getOpacity(), 0);

    // Once on screen, the next scroll brings the overview in.
    show(offScreen, {700 * mult, 0});
    frames();
    offScreen->setViewState(offScreen->getViewState() + engine::Point{-20, 40});
    seconds(0.6);
    EXPECT_GT(overview->getSprite()->getOpacity(), 200);
    offScreen->removeFromParent();
}

TEST_P(CanvasPicturesTest, TheFrameShowsOnlyWithItsPicture) {
    const auto make = [&] {
        CodeCanvas* made = CodeCanvas::create();
        made->setPanelSize({600 * mult, 400 * mult});
        made->setShowOverview(true);
        made->editSprite(hero);
        return engine::Ref<CodeCanvas>(made);
    };
    load("start; repeat 10 { motionMove 10; motionTurnCW 15 }; looksSay Hello", hero);
    const auto showsEmptyFrame = [](const CodeCanvas& canvas) {
        const CanvasOverview& overview = *canvas.getOverview();
        const engine::Sprite& picture = *overview.getSprite();
        return overview.getFrame()->isVisible() && picture.getOpacity() < 10 &&
               !picture.getActionByTag(CanvasOverview::kFadeInTag);
    };

    // Scrolled before it is shown, as the editor does while it starts: once shown, no frame stands there alone.
    const engine::Ref<CodeCanvas> early = make();
    early->setViewState(early->getViewState() + engine::Point{-50, 80});
    show(early.get(), {700 * mult, 0});
    for (int i = 0; i < 10; ++i) {
        seconds(0.2);
        EXPECT_FALSE(showsEmptyFrame(*early)) << i;
    }
    early->removeFromParent();

    // Scrolled first on screen, while its picture is still to be made: the picture comes in with the frame, and both
    // go again.
    const engine::Ref<CodeCanvas> late = make();
    show(late.get(), {700 * mult, 0});
    frames();
    late->setViewState(late->getViewState() + engine::Point{-20, 40});
    seconds(0.6);
    EXPECT_GT(late->getOverview()->getSprite()->getOpacity(), 200);
    EXPECT_TRUE(late->getOverview()->getFrame()->isVisible());
    seconds(2);
    EXPECT_LT(late->getOverview()->getSprite()->getOpacity(), 10);
    EXPECT_FALSE(late->getOverview()->getFrame()->isVisible());
    late->removeFromParent();
}

INSTANTIATE_TEST_SUITE_P(, CanvasPicturesTest, test::kBothDevices, test::deviceName);

}
}
