#pragma once

#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "runtime/model/Costume.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "tests/runtime/support/RuntimeTest.h"

namespace test {

/// A rig with three slots, a head and a hat over a body, 110 pixels from the feet up.
constexpr std::string_view kTestRig = R"({
            "bones": [{"name": "root"}],
            "slots": [{"name": "head", "bone": "root", "attachment": "head"},
                      {"name": "hat", "bone": "root", "attachment": "hat"},
                      {"name": "body", "bone": "root", "attachment": "body"}],
            "skins": {"default": {"head": {"head": {"width": 40, "height": 40, "y": 80}},
                                  "hat": {"hat": {"width": 40, "height": 10, "y": 105}},
                                  "body": {"body": {"width": 40, "height": 60, "y": 30}}}},
            "animations": {"Idle": {}, "Side Walk": {}, "Wave": {}, "live video": {}}})";

/// One actor, "Cat", in the middle of a 400 x 300 canvas that fills the window one pixel to a pixel.
class ActorOnStage : public RuntimeOnEngineTest {
protected:
    static constexpr engine::Size kCanvas{400, 300};

    struct Case {
        std::string_view source;
        std::string_view expected;
    };

    /// Each source is a socket.
    static void expectTexts(std::initializer_list<Case> cases, runtime::Sprite* actor) {
        for (const auto& [source, expected] : cases) EXPECT_EQ(text(source, actor), expected) << source;
    }

    ActorOnStage() {
        stage().setCanvasSize(kCanvas);
        stage().setViewportSize(kCanvas);
        cat = runtime::Sprite::addSprite({.label = "Cat"});
    }

    static runtime::Stage& stage() { return *runtime().getStage(); }
    runtime::SpriteObj& node() const { return *cat->getSpriteObj(); }

    double number(std::string_view expression) const { return evaluate(expression, cat).getDouble(); }
    engine::Point position() const { return {number("(motionXPosition)"), number("(motionYPosition)")}; }

    /// A picture of one colour, in the writable folder, for costumes.
    std::string picture(std::string_view name, int width, int height, engine::Color color) const {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
        const std::string path = folder().write(name, "");
        engine::Image::fromPixels(width, height, std::move(pixels), engine::AlphaMode::Straight)->saveToFile(path);
        return path;
    }

    void addCostume(runtime::Sprite* actor, std::string_view name, std::string_view url = "none.png") const {
        actor->addCostume(engine::makeRef<runtime::Costume>(std::string(name), std::string(url)));
    }

    /// Shows the stage and draws it once. Stage coordinates then lead to its pixels.
    void draw() {
        if (!stage().getParent()) show(&stage());
        frames(1);
    }
    engine::Color pixelOnStage(engine::Point point) { return pixelAt(stage().stageToScene(point)); }

    /// The character type "Test": its rig, its parts and macros, and the skins "red" and "blue" for every part.
    void writeTestCharacter() {
        engine::FileUtils::sharedInstance()->addSearchPath(folder().path());
        m_bHasCharacter = true;
        folder().write("skel/rigs/Test.json", kTestRig);
        folder().write("skel/characters.json", R"({"Test": {
            "parts": {"head": ["head", "hat"], "body": ["body"], "feet": []},
            "macros": {"face": ["head"], "empty": []},
            "options": {"head": ["red", "blue", "blank"], "body": ["red", "blue", "blank"]},
            "presets": ["red", "blue"]}})");
        for (const auto& [skin, color] : {std::pair("red", engine::Color{255, 0, 0}), {"blue", {0, 0, 255}}}) {
            for (const char* part : {"head", "hat", "body"})
                picture(fmt::format("skel/skins/Test/{}/{}.png", skin, part), 40, 60, color);
        }
        runtime::Sprite::markCharactersDirty();
    }

    ~ActorOnStage() override {
        if (!m_bHasCharacter) return;
        engine::FileUtils::sharedInstance()->removeSearchPath(folder().path());
        runtime::Sprite::markCharactersDirty();
    }

    runtime::Sprite* cat = nullptr;

private:
    bool m_bHasCharacter = false;
};

}
