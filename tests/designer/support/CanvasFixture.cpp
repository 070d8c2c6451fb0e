/*
 * Sets up a script canvas with a drag layer over it and gives tests the means to compare what the
 * canvas shows with what the actor holds. Both sides are turned into texts of one format:
 * describe() walks the blocks in one overload and their views in the other, so equal programs give
 * equal strings. viewOf() finds the view of a block by its kind, and grip() and gripFor() turn
 * blocks and target places into world points for a drag. The canvas, layer and actor are shared by
 * these methods, and showProgram() replaces the program they work on.
 */
#include "tests/designer/support/CanvasFixture.h"

#include "data/i18n/VexlorI18N.h"
#include "designer/canvas/ZoomView.h"
#include "editor/blocks/RenderLabel.h"
#include "editor/blocks/RenderLabelInput.h"
#include "runtime/model/Block.h"
#include "runtime/model/Sprite.h"
#include "util/RenderConstants.h"

namespace test {

namespace {
constexpr float kStrip = 600;
constexpr engine::Point kGripInset{6, -6};
}

CanvasFixture::CanvasFixture(Device device) : RuntimeOnEngineTest(device) {
    VexlorI18N::setLanguage("en");
    mult = static_cast<float>(editor::RenderConstants::getMultiplier());
    hero = addBareActor("Hero");
    canvas = editor::CodeCanvas::create();
    canvas->setPosition({kStrip, 0});
    // The panel takes what the strip leaves of the window's width, so that canvas and strip
    // together fill it.
    canvas->setPanelSize({winSize().width - kStrip, winSize().height});
    show(canvas);
    layer = show(editor::DragLayer::create());
    layer->setZOrder(100);  // over whatever else a test shows, as in the editor
    // The layer looks for drags and drops among the views added to it, so without this the canvas
    // would get neither.
    layer->addDraggable(canvas);
    canvas->editSprite(hero);
}

CanvasFixture::~CanvasFixture() {
    // Undoes addDraggable() while both nodes still exist; the base class takes the stage down
    // after this body.
    if (layer) layer->removeDraggable(canvas);
}

void CanvasFixture::showProgram(std::string_view source) {
    load(source, hero);
    // Has to follow load(), so that the canvas takes up the scripts just loaded.
    canvas->editSprite(hero);
}

// Walks the chain through getNext() and goes down into each container. A loop that holds move and
// wait and is followed by say gives "loop {move wait} say". An empty body still gives "{}", and a
// null top gives an empty text.
std::string CanvasFixture::describe(const runtime::Block* top) {
    std::string text;
    for (const runtime::Block* block = top; block; block = block->getNext()) {
        if (!text.empty()) text += ' ';
        text += block->getStepName();
        for (int i = 0; i < block->getNumContainers(); ++i) text += " {" + describe(block->getContainerAt(i)) + "}";
    }
    return text;
}

// Writes the format of the overload above, so the two can be compared as strings. The extra marks
// break that equality on purpose: a placeholder gets a prefix, and a view without a block becomes
// "?", neither of which the model's text has.
std::string CanvasFixture::describe(const editor::RenderBlock* top) {
    std::string text;
    for (const editor::RenderBlock* view = top; view; view = view->getNext()) {
        if (!text.empty()) text += ' ';
        if (view->isPlaceholder()) text += "PLACEHOLDER:";
        text += view->getBlock() ? std::string(view->getBlock()->getStepName()) : "?";
        for (int i = 0; i < view->getNumContainers(); ++i) text += " {" + describe(view->getContainerAt(i)) + "}";
    }
    return text;
}

std::vector<std::string> CanvasFixture::actorScripts() const {
    std::vector<std::string> scripts;
    for (const auto& top : canvas->getEditingSprite()->getScripts()) scripts.push_back(describe(top.get()));
    return scripts;
}

std::vector<std::string> CanvasFixture::canvasScripts() const {
    std::vector<std::string> scripts;
    const auto& views = canvas->getScripts();
    // The canvas lists the newest script first and the actor the oldest, so the views are read
    // backwards to bring both into one order.
    for (auto it = views.rbegin(); it != views.rend(); ++it) scripts.push_back(describe(it->get()));
    return scripts;
}

void CanvasFixture::expectCanvasMatchesActor() const {
    EXPECT_EQ(canvasScripts(), actorScripts());
    const auto& views = canvas->getScripts();
    const auto& tops = canvas->getEditingSprite()->getScripts();
    // Guards the loop: ASSERT leaves the method when the counts differ, so the indices below stay
    // within both lists.
    ASSERT_EQ(views.size(), tops.size());
    for (size_t i = 0; i < views.size(); ++i) {
        // The two lists run in opposite directions: with three scripts, view 2 belongs to script
        // 0. Equal texts are not enough here, the view must point at that very block.
        EXPECT_EQ(views[views.size() - 1 - i]->getBlock(), tops[i].get()) << "script " << i;
        EXPECT_EQ(views[i]->getParent(), canvas->getContainer());
        const engine::Point stored = canvas->placeOf(views[i]->getBlock());
        // The stored place may differ a little from the view's. The slack grows with the
        // multiplier: at 2 it is 3.6 units across and 4.8 down.
        EXPECT_NEAR(stored.x, views[i]->getPositionX(), 1.8f * mult);
        EXPECT_NEAR(stored.y, views[i]->getPositionY(), 2.4f * mult);
    }
    EXPECT_EQ(canvas->getPlaceholder(), nullptr);
}

namespace {

editor::RenderBlock* findIn(editor::RenderBlock* view, std::string_view name);

// Searches the reporters plugged into a label's inputs, depth first: a reporter is compared before
// its own inputs are searched. A null label simply has no match. The type check has to come before
// the cast, since other pieces are not RenderLabelInput.
editor::RenderBlock* findInLabel(editor::RenderLabel* label, std::string_view name) {
    if (!label) return nullptr;
    for (const auto& piece : label->getComponents()) {
        if (piece->getType() != editor::RenderType::Input) continue;
        if (auto* reporter = static_cast<editor::RenderLabelInput*>(piece.get())->getLabel()) {
            if (reporter->getBlock() && reporter->getBlock()->getStepName() == name) return reporter;
            if (editor::RenderBlock* found = findInLabel(reporter, name)) return found;
        }
    }
    return nullptr;
}

// For every block in the chain it tries the block itself, the inputs of its label, the inputs of
// its container labels and the bodies, and then goes on to the next block. A match inside a body
// therefore wins over one further down the chain. A placeholder is never returned itself, but what
// hangs in it is still searched.
editor::RenderBlock* findIn(editor::RenderBlock* top, std::string_view name) {
    for (editor::RenderBlock* view = top; view; view = view->getNext()) {
        if (view->getBlock() && view->getBlock()->getStepName() == name && !view->isPlaceholder()) return view;
        // A reporter that lies on its own is a label itself; other blocks carry one.
        auto* own = view->isLabel() ? static_cast<editor::RenderLabel*>(view) : view->getLabel();
        if (editor::RenderBlock* found = findInLabel(own, name)) return found;
        for (int i = 0; i < view->getNumContainerLabels(); ++i) {
            if (editor::RenderBlock* found = findInLabel(view->getContainerLabelAt(i), name)) return found;
        }
        for (int i = 0; i < view->getNumContainers(); ++i) {
            if (editor::RenderBlock* found = findIn(view->getContainerAt(i), name)) return found;
        }
    }
    return nullptr;
}

}

// Goes through the scripts in the canvas's order, newest first. If a kind occurs in several
// scripts, the view comes from the newest of them.
editor::RenderBlock* CanvasFixture::viewOf(std::string_view stepName) const {
    for (const auto& script : canvas->getScripts()) {
        if (editor::RenderBlock* found = findIn(script, stepName)) return found;
    }
    return nullptr;
}

// The point is 6 units in from the left and half the label's height down; y grows upwards, hence
// the minus. A label 40 high gives an offset of (6, -20).
engine::Point CanvasFixture::grip(const editor::RenderBlock* view) const {
    const float half = static_cast<float>(view->getBlockLabelHeight()) / 2;
    return canvas->getContainer()->convertToWorldSpace(view->getBlockPosition() + engine::Point{kGripInset.x, -half});
}

// Uses the same offset as grip(). Pressing at grip(view) and letting go at gripFor(p, view)
// therefore brings the block's top left corner to p, in the container's coordinates.
engine::Point CanvasFixture::gripFor(engine::Point topLeft, const editor::RenderBlock* dragged) const {
    const float half = static_cast<float>(dragged->getBlockLabelHeight()) / 2;
    return canvas->getContainer()->convertToWorldSpace(topLeft + engine::Point{kGripInset.x, -half});
}

}
