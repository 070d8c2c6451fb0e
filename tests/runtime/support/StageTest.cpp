/*
 * Sets up a project in a temporary folder and fills its stage with actors whose pictures are made
 * on the spot, so that tests can check colours at known pixels. The helpers write a picture, wrap
 * it in a costume and put that on a sprite; `draw` and `canvasAt` then run a frame before pixels
 * are read. The stage joins the scene only through `showStage`, `showOnWhite` or `draw`. What the
 * tests register outside the fixture, the viewer's handler and a search path, is withdrawn in the
 * destructor.
 */
#include "tests/runtime/support/StageTest.h"

#include <fmt/core.h>

#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "runtime/model/Costume.h"

namespace test {

StageTest::StageTest(Device device, engine::Size canvas) : RuntimeOnEngineTest(device) {
    runtime().init(folder().path("project"));
    background()->setLabel("Stage");
    stage().setCanvasSize(canvas);
    stage().setInitialCanvasSize(canvas);
}

StageTest::~StageTest() {
    // The handler captures `this`, and `ProgramRunner`'s destructor still resets the runtime after
    // this body, so it must go first.
    runtime().setLevelViewerReset({});
    if (!m_bHasCharacter) return;
    engine::FileUtils::sharedInstance()->removeSearchPath(folder().path());
    runtime::Sprite::markCharactersDirty();
}

void StageTest::showStage() {
    scene()->addChild(&stage());
}

void StageTest::showOnWhite() {
    // Read before the viewport is set and put back afterwards, so the canvas keeps its size
    // whatever the viewport's change does to it.
    const engine::Size canvas = stage().getCanvasSize();
    stage().setViewportSize(winSize());
    stage().setCanvasSize(canvas);
    stage().stageSetBackgroundColor("#ffffff");
    show(&stage());
    // A level's reader makes a new stage, shown the same way.
    runtime().setLevelViewerReset([this, canvas] {
        if (stage().getParent()) return;
        // A new stage does not know the test's canvas, and `showOnWhite` reads the size from the
        // stage, so it is set beforehand.
        stage().setCanvasSize(canvas);
        showOnWhite();
    });
}

std::string StageTest::picture(std::string_view name, engine::Size size, engine::Color color, Shape shape) {
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    engine::Image image(width, height, engine::AlphaMode::Straight);
    const auto pixels = image.getPixels();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The pixel's centre as a share of the picture, measured from its middle. At 40 x 40,
            // the corner pixel has -0.4875 both ways; the squares add up to about 0.475, over
            // 0.25, so a disc leaves it out. A picture that is not square gives an ellipse.
            const double dx = (x + 0.5) / width - 0.5;
            const double dy = (y + 0.5) / height - 0.5;
            if (shape == Shape::Disc && dx * dx + dy * dy > 0.25) continue;
            // Four bytes a pixel, row by row: at width 40, x 3 and y 2 begin at byte (80 + 3) * 4
            // = 332.
            uint8_t* pixel = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            pixel[0] = color.r;
            pixel[1] = color.g;
            pixel[2] = color.b;
            pixel[3] = color.a;
        }
    }
    const std::string file = std::string(name) + ".png";
    folder().write("project/assets/" + file, image.encode(engine::ImageFormat::Png).value_or(""));
    // The bare name, as the file lies in the project's own assets; `pictureFile` gives a full path
    // instead.
    return file;
}

std::string StageTest::pictureFile(std::string_view name, int width, int height, engine::Color color) const {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
    // Writing an empty file first yields the path, which the picture then overwrites.
    const std::string path = folder().write(name, "");
    engine::Image::fromPixels(width, height, std::move(pixels), engine::AlphaMode::Straight)->saveToFile(path);
    return path;
}

runtime::Sprite* StageTest::addActor(std::string_view label, engine::Size size, engine::Color color,
                                     engine::Point place, Shape shape) {
    runtime::Sprite* actor = runtime::Sprite::addSprite({.label = std::string(label)});
    actor->addCostume(engine::makeRef<runtime::Costume>(std::string(label), picture(label, size, color, shape)));
    actor->setCostume(0);
    nodeOf(actor).spriteSetPosition(place.x, place.y);
    return actor;
}

runtime::Sprite* StageTest::addBox(std::string_view label, engine::Point place, engine::Size size,
                                   engine::Color color) {
    runtime::Sprite* actor = runtime::Sprite::addSprite({.label = std::string(label), .x = place.x, .y = place.y});
    const std::string file =
        pictureFile(std::string(label) + ".png", static_cast<int>(size.width), static_cast<int>(size.height), color);
    // The last two arguments are the middle of the picture: 50 and 20 for a box of 100 x 40.
    actor->addCostume(engine::makeRef<runtime::Costume>("box", file, size.width / 2, size.height / 2));
    actor->setCostume(0, true);
    return actor;
}

void StageTest::addCostume(runtime::Sprite* actor, std::string_view name, std::string_view url) {
    actor->addCostume(engine::makeRef<runtime::Costume>(std::string(name), std::string(url)));
}

void StageTest::addCat() {
    stage().setViewportSize(stage().getCanvasSize());
    cat = runtime::Sprite::addSprite({.label = "Cat"});
}

void StageTest::draw() {
    if (!stage().getParent()) show(&stage());
    frames(1);
}

engine::Color StageTest::canvasAt(engine::Point point) {
    frames(1);
    // Half a pixel further is the pixel's centre, so {200, 150} reads at {200.5, 150.5} and
    // rounding cannot slip to a neighbour.
    return pixelAt(stage().stageToScene(point + engine::Point(0.5f, 0.5f)));
}

void StageTest::writeTestCharacter() {
    engine::FileUtils::sharedInstance()->addSearchPath(folder().path());
    m_bHasCharacter = true;
    folder().write("skel/rigs/Test.json", kTestRig);
    folder().write("skel/characters.json", R"({"Test": {
        "parts": {"head": ["head", "hat"], "body": ["body"], "feet": []},
        "macros": {"face": ["head"], "empty": []},
        "options": {"head": ["red", "blue", "blank"], "body": ["red", "blue", "blank"]},
        "presets": ["red", "blue"]}})");
    for (const auto& [skin, color] : {std::pair("red", engine::Color{255, 0, 0}), {"blue", {0, 0, 255}}}) {
        // Six pictures in all, two skins by three parts. The option "blank" gets none, and "feet"
        // has no slot to fill.
        for (const char* part : {"head", "hat", "body"})
            pictureFile(fmt::format("skel/skins/Test/{}/{}.png", skin, part), 40, 60, color);
    }
    // Marked once the files are in place, as the destructor does once the search path is gone.
    runtime::Sprite::markCharactersDirty();
}

}
