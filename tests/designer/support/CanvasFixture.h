#pragma once

#include <string>
#include <vector>

#include "designer/canvas/CodeCanvas.h"
#include "designer/dnd/DragLayer.h"
#include "tests/runtime/support/RuntimeTest.h"

namespace test {

/// A script canvas right of a 600-unit strip, under its drag layer, showing the actor "Hero".
class CanvasFixture : public RuntimeOnEngineTest {
protected:
    explicit CanvasFixture(Device device = Device::Tablet);
    ~CanvasFixture() override;

    /// Loads the program into the actor and shows it anew.
    void showProgram(std::string_view source);

    /// The program as a text: each script, oldest first, as its kinds in order, with bodies in braces.
    static std::string describe(const runtime::Block* top);
    static std::string describe(const editor::RenderBlock* top);
    /// The actor's scripts, oldest first, and the canvas's, the newest reversed.
    std::vector<std::string> actorScripts() const;
    std::vector<std::string> canvasScripts() const;
    /// The canvas shows exactly the actor's scripts, no placeholder hangs in either, and every place is stored.
    void expectCanvasMatchesActor() const;

    /// The view of the first block of that kind, searched in every script.
    editor::RenderBlock* viewOf(std::string_view stepName) const;
    /// A point of the world on the left edge of the block's own shape, a little below its top.
    engine::Point grip(const editor::RenderBlock* view) const;
    /// Where the top left corner of a block dropped with that grip would land.
    engine::Point gripFor(engine::Point topLeft, const editor::RenderBlock* dragged) const;

    editor::CodeCanvas* canvas = nullptr;
    editor::DragLayer* layer = nullptr;
    runtime::Sprite* hero = nullptr;
    float mult = 2;
};

}
