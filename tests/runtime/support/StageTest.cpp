#include "tests/runtime/support/StageTest.h"

#include "engine/render/Image.h"
#include "runtime/model/Costume.h"
#include "runtime/stage/SpriteObj.h"

namespace test {

StageTest::StageTest(Device device, engine::Size canvas) : RuntimeOnEngineTest(device) {
    runtime().init(folder().path("project"));
    background()->setLabel("Stage");
    stage().setCanvasSize(canvas);
    stage().setInitialCanvasSize(canvas);
}

void StageTest::showStage() {
    scene()->addChild(&stage());
}

std::string StageTest::picture(std::string_view name, engine::Size size, engine::Color color, Shape shape) {
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    engine::Image image(width, height, engine::AlphaMode::Straight);
    const auto pixels = image.getPixels();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = (x + 0.5) / width - 0.5;
            const double dy = (y + 0.5) / height - 0.5;
            if (shape == Shape::Disc && dx * dx + dy * dy > 0.25) continue;
            uint8_t* pixel = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            pixel[0] = color.r;
            pixel[1] = color.g;
            pixel[2] = color.b;
            pixel[3] = color.a;
        }
    }
    const std::string file = std::string(name) + ".png";
    folder().write("project/assets/" + file, *image.encode(engine::ImageFormat::Png));
    return file;
}

runtime::Sprite* StageTest::addActor(std::string_view label, engine::Size size, engine::Color color,
                                     engine::Point place, Shape shape) {
    runtime::Sprite* actor = runtime::Sprite::addSprite({.label = std::string(label)});
    actor->addCostume(engine::makeRef<runtime::Costume>(std::string(label), picture(label, size, color, shape)));
    actor->setCostume(0);
    nodeOf(actor).spriteSetPosition(place.x, place.y);
    return actor;
}

}
