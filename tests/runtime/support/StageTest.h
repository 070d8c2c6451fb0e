#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sprite.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "tests/runtime/support/RuntimeTest.h"

namespace test {

/// A socket of 1e60, which no float holds. Written as a literal it would stay a text.
inline constexpr std::string_view kHuge = "(* 100000000000000000000 (* 100000000000000000000 100000000000000000000))";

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

/// A runtime with its stage, whose actors wear pictures of one colour:
///
///     runtime::Sprite* ball = addActor("ball", {40, 40}, engine::Color::rgb(0xFF0000), {200, 100}, Shape::Disc);
///
/// The stage is not in the scene until `showStage` (or `showOnWhite`), so nothing runs the frames but the test.
/// Programs about one actor take `addCat`; programs that look at what the stage shows take `showOnWhite`:
///
///     showOnWhite();
///     Sprite* box = addBox("Box", {0, 0}, {100, 40}, kRed);
///     run("penDrawLine -100 0 100 0", box);
///     EXPECT_THAT(canvasAt({200, 150}), IsColor(kBlue));
class StageTest : public RuntimeOnEngineTest {
protected:
    enum class Shape { Box, Disc };
    struct Case {
        std::string_view source;
        std::string_view expected;
    };
    static constexpr engine::Size kCanvas{400, 300};

    explicit StageTest(Device device = Device::Exact, engine::Size canvas = kCanvas);
    ~StageTest() override;

    static runtime::Stage& stage() { return *runtime().getStage(); }
    /// Adds it to the running scene, where it draws, takes touches and runs the runtime in each frame.
    void showStage();
    /// Shows the stage on a white background, its viewport the whole window. A level's reader makes a new stage,
    /// which is shown in turn, as the viewer takes it up in the app.
    void showOnWhite();

    /// Writes a picture of the project and gives its name.
    std::string picture(std::string_view name, engine::Size size, engine::Color color, Shape shape = Shape::Box);
    /// A picture of one colour, in the writable folder, for costumes. Gives its path.
    std::string pictureFile(std::string_view name, int width, int height, engine::Color color) const;
    /// An actor on the stage, centred on `place` in stage coordinates.
    runtime::Sprite* addActor(std::string_view label, engine::Size size, engine::Color color, engine::Point place,
                              Shape shape = Shape::Box);
    /// An actor at a place in block coordinates, whose picture is a box of one colour.
    runtime::Sprite* addBox(std::string_view label, engine::Point place, engine::Size size, engine::Color color);
    static void addCostume(runtime::Sprite* actor, std::string_view name, std::string_view url = "none.png");
    static runtime::SpriteObj& nodeOf(const runtime::Sprite* actor) { return *actor->getSpriteObj(); }

    /// The actor "Cat", with no costume, in the middle of the canvas, which the viewport shows one pixel to a pixel.
    /// The helpers below without an actor speak of it.
    void addCat();
    runtime::SpriteObj& node() const { return nodeOf(cat); }
    double number(std::string_view expression) const { return evaluate(expression, cat).getDouble(); }
    engine::Point position() const { return {number("(motionXPosition)"), number("(motionYPosition)")}; }

    /// Shows the stage and draws it once. Stage coordinates then lead to its pixels.
    void draw();
    engine::Color pixelOnStage(engine::Point point) { return pixelAt(stage().stageToScene(point)); }
    /// What the window shows at a point of the canvas, in stage coordinates, after one more frame.
    engine::Color canvasAt(engine::Point point);

    /// The character type "Test": its rig, its parts and macros, and the skins "red" and "blue" for every part.
    void writeTestCharacter();

    /// Each source is a socket.
    static void expectTexts(std::initializer_list<Case> cases, runtime::Sprite* actor = nullptr) {
        for (const auto& [source, expected] : cases) EXPECT_EQ(text(source, actor), expected) << source;
    }

    runtime::Sprite* cat = nullptr;

private:
    bool m_bHasCharacter = false;
};

}
