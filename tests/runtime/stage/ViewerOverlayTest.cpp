#include <gmock/gmock.h>

#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "engine/ui/MenuItem.h"
#include "runtime/stage/StageEditor.h"
#include "runtime/stage/ViewerLayer.h"
#include "tests/engine/support/Matchers.h"
#include "tests/runtime/support/StageTest.h"
#include "util/Dp.h"

namespace runtime {
namespace {

using engine::Point;
using test::IsColor;

class RecordingEditor : public StageEditor {
public:
    RecordingEditor() { install(this); }
    ~RecordingEditor() override { install(nullptr); }
    void actorEdited() override {}
    void showEditor(bool) override { calls.push_back("code"); }
    void showProperties() override { calls.push_back("properties"); }
    void deleteCurrentActor() override { calls.push_back("delete"); }
    void showController(bool) override { calls.push_back("controller"); }
    std::vector<std::string> calls;
};

/// The editor's view of a 1024 x 768 stage, filling the window, with editing allowed.
class ViewerOverlayTest : public test::StageTest {
protected:
    ViewerOverlayTest() : StageTest(test::Device::Tablet, {1024, 768}) {
        viewer = ViewerLayer::sharedInstance();
        viewer->setPanelSize(winSize());
        viewer->reset();
        show(viewer);
        viewer->allowEdit(true);
    }
    ~ViewerOverlayTest() override {
        viewer->allowEdit(false);
        viewer->removeFromParent(false);
    }

    Sprite* actorAt(std::string_view name, Point place, engine::Size size = {100, 100}) {
        return addActor(name, size, engine::Color::rgb(0x3366CC), place);
    }
    static void click(std::string_view name) { runtime().broadcastRuntimeEvent(Runtime::RT_SPRITECLICKED, name); }
    static void modify(std::string_view name) { runtime().broadcastRuntimeEvent(Runtime::RT_SPRITEMODIFIED, name); }
    std::string info() const { return viewer->getInfoLabel()->getString(); }
    static bool shown(const engine::Node* node) { return node->isVisible(); }

    RecordingEditor editor;
    ViewerLayer* viewer = nullptr;
};

TEST_F(ViewerOverlayTest, ASelectedActorShowsItsNameOutlineAndButtons) {
    Sprite* cat = actorAt("Cat", {512, 384});
    click("Cat");
    EXPECT_EQ(info(), "Cat");
    EXPECT_TRUE(shown(viewer->getOutline()));
    EXPECT_TRUE(shown(viewer->getCodeButton()));
    EXPECT_TRUE(shown(viewer->getPropertiesButton()));
    EXPECT_TRUE(shown(viewer->getDeleteButton()));
    EXPECT_FALSE(shown(viewer->getControllerButton()));
    EXPECT_GT(viewer->getCodeButton()->getPositionX(),
              viewer->getOutline()->getPositionX() + viewer->getOutline()->getContentSize().width)
        << "the side buttons stand right of the actor";

    for (engine::MenuItem* button : {viewer->getCodeButton(), viewer->getPropertiesButton()}) button->activate();
    viewer->getDeleteButton()->activate();
    EXPECT_THAT(editor.calls, testing::ElementsAre("code", "properties", "delete"));
    EXPECT_FALSE(shown(viewer->getOutline())) << "deleting takes the overlay away";

    // While it is dragged or turned: its place, size and angle, and no buttons.
    cat->getSpriteObj()->spriteSetScale(1.5);
    cat->getSpriteObj()->spriteSetRotation(90);
    modify("Cat");
    EXPECT_EQ(info(), "(0,0) 150% 270°");
    EXPECT_FALSE(shown(viewer->getCodeButton()));
    EXPECT_FALSE(shown(viewer->getDeleteButton()));
}

TEST_F(ViewerOverlayTest, TheOverlayKeepsItsPartsOnTheStageAndAFingerSize) {
    actorAt("Dot", {512, 384}, {10, 10});
    click("Dot");
    const engine::Size outline = viewer->getOutline()->getContentSize();
    EXPECT_GE(outline.width, dp(64));
    EXPECT_GE(outline.height, dp(64));

    actorAt("Top", {950, 10}, {300, 100});
    click("Top");
    EXPECT_LT(viewer->getInfoPanel()->getPositionY(), viewer->getOutline()->getPositionY())
        << "no room above: the name goes below";
    EXPECT_FALSE(shown(viewer->getDeleteButton()));
    EXPECT_LT(viewer->getCodeButton()->getPositionX(), viewer->getOutline()->getPositionX())
        << "no room on the right: the buttons go left";
}

TEST_F(ViewerOverlayTest, ADeviceActorOffersItsControllerAndWithoutEditingNothingShows) {
    Sprite* drone = actorAt("Drone", {512, 384});
    drone->getVariables().set("hardware_drone_id", "Mambo_1");
    click("Drone");
    EXPECT_FALSE(shown(viewer->getPropertiesButton()));
    EXPECT_TRUE(shown(viewer->getControllerButton()));
    viewer->getControllerButton()->activate();
    EXPECT_THAT(editor.calls, testing::ElementsAre("controller"));

    click("");
    runtime().broadcastRuntimeEvent(Runtime::RT_SPRITECLICKED);
    EXPECT_FALSE(shown(viewer->getOutline())) << "a tap on the stage clears it";
    viewer->allowEdit(false);
    click("Drone");
    EXPECT_FALSE(shown(viewer->getOutline()));
    EXPECT_FALSE(shown(viewer->getCodeButton()));
}

// The frame around the canvas, and what the overlay may cover

TEST_F(ViewerOverlayTest, WhereTheCanvasDoesNotReachTheViewerShowsItsGroundAndNothingOfItSpillsOver) {
    stage().setCanvasSize({768, 768});
    frames(1);
    const float bar = (winSize().width - winSize().height) / 4;
    EXPECT_THAT(pixelAt({bar, winSize().height / 2}), IsColor({50, 58, 69}));

    // A panel of half the window, which the canvas fills: an actor at its right edge has its outline cut there.
    viewer->setPanelSize(winSize() / 2);
    stage().setCanvasSize(winSize() / 2);
    const float right = winSize().width / 2;
    const float middle = winSize().height / 4;
    actorAt("Edge", {right - 10, middle});
    click("Edge");
    frames(1);
    const engine::Color outside = pixelAt({right + 200, middle});
    for (float x = right + 1; x < right + 60; x += 2) EXPECT_THAT(pixelAt({x, middle}), IsColor(outside)) << "at " << x;
}

}
}
