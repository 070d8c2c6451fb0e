#pragma once

#include <string_view>

#include "runtime/stage/Stage.h"
#include "tests/runtime/support/RuntimeTest.h"

namespace test {

/// A runtime with its stage, whose actors wear pictures of one colour:
///
///     runtime::Sprite* ball = addActor("ball", {40, 40}, engine::Color::rgb(0xFF0000), {200, 100}, Shape::Disc);
///
/// The stage is not in the scene until `showStage`, so nothing runs the frames but the test.
class StageTest : public RuntimeOnEngineTest {
protected:
    enum class Shape { Box, Disc };
    struct Case {
        std::string_view source;
        std::string_view expected;
    };

    explicit StageTest(Device device = Device::Exact, engine::Size canvas = {400, 300});

    static runtime::Stage& stage() { return *runtime().getStage(); }
    /// Adds it to the running scene, where it draws, takes touches and runs the runtime in each frame.
    void showStage();

    /// Writes a picture of the project and gives its name.
    std::string picture(std::string_view name, engine::Size size, engine::Color color, Shape shape = Shape::Box);
    /// An actor on the stage, centred on `place` in stage coordinates.
    runtime::Sprite* addActor(std::string_view label, engine::Size size, engine::Color color, engine::Point place,
                              Shape shape = Shape::Box);
    static runtime::SpriteObj& nodeOf(const runtime::Sprite* actor) { return *actor->getSpriteObj(); }

    /// Each source is a socket.
    static void expectTexts(std::initializer_list<Case> cases, runtime::Sprite* actor = nullptr) {
        for (const auto& [source, expected] : cases) EXPECT_EQ(text(source, actor), expected) << source;
    }
};

}
