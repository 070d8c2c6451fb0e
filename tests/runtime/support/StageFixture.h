#pragma once

#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sprite.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "tests/runtime/support/RuntimeTest.h"

namespace test {

/// A socket of 1e60, which no float holds. Written as a literal it would stay a text.
inline constexpr std::string_view kHuge = "(* 100000000000000000000 (* 100000000000000000000 100000000000000000000))";

/// A 400 x 300 canvas that fills the window one pixel to a pixel, shown and drawn, for programs that look at what
/// the stage shows:
///
///     Sprite* box = addActor("Box", {0, 0}, {100, 40}, kRed);
///     run("penDrawLine -100 0 100 0", box);
///     EXPECT_THAT(canvasAt({200, 150}), IsColor(kBlue));
class StageFixture : public RuntimeOnEngineTest {
protected:
    static constexpr engine::Size kCanvas{400, 300};

    StageFixture() : RuntimeOnEngineTest(Device::Exact) {
        showStage();
        // A level's reader makes a new stage, which the viewer takes up in the app.
        runtime().setLevelViewerReset([this] { showStage(); });
    }
    ~StageFixture() override { runtime().setLevelViewerReset({}); }

    static runtime::Stage* stage() { return runtime().getStage(); }

    /// An actor at a place in block coordinates, whose picture is a box of one colour.
    runtime::Sprite* addActor(std::string_view label, engine::Point place, engine::Size size, engine::Color color) {
        runtime::Sprite* actor = runtime::Sprite::addSprite({.label = std::string(label), .x = place.x, .y = place.y});
        const int width = static_cast<int>(size.width);
        const int height = static_cast<int>(size.height);
        std::vector<uint8_t> pixels;
        for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
        const std::string file = folder().path(std::string(label) + ".png");
        engine::Image::fromPixels(width, height, std::move(pixels), engine::AlphaMode::Straight)->saveToFile(file);
        actor->addCostume(engine::makeRef<runtime::Costume>("box", file, size.width / 2, size.height / 2));
        actor->setCostume(0, true);
        return actor;
    }

    /// What the window shows at a point of the canvas, in stage coordinates, once a frame has been drawn.
    engine::Color canvasAt(engine::Point point) {
        frames(1);
        return pixelAt(stage()->stageToScene(point + engine::Point(0.5f, 0.5f)));
    }

    /// Every level that is read makes a new stage.
    void showStage() {
        runtime::Stage* shown = stage();
        if (shown->getParent()) return;
        shown->setViewportSize(winSize());
        shown->setCanvasSize(kCanvas);
        shown->stageSetBackgroundColor("#ffffff");
        show(shown);
    }
};

}
