/*
 * Selects actors by broadcasting the runtime's click and modify events, then reads back the
 * overlay that the viewer draws around them. Most checks follow the broadcast with no frame drawn
 * between, so the overlay has to be laid out within the event itself. Buttons are activated
 * directly, and an installed recorder shows which editor call each one leads to. The viewer is one
 * shared instance, so the base fixture detaches it after a test. The later tests draw frames to
 * compare pixels, or save screenshots and load them back.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "engine/core/FileUtils.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Image.h"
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

// Is the installed stage editor for its own lifetime, so two must not overlap: the destructor
// installs null whatever was there before. Calls land in one list in the order they arrive, and a
// test sets `top` to act as the editor's toolbar.
class RecordingEditor : public StageEditor {
public:
    RecordingEditor() { install(this); }
    ~RecordingEditor() override { install(nullptr); }
    void actorEdited() override {}
    void showEditor(bool) override { calls.push_back("code"); }
    void showProperties() override { calls.push_back("properties"); }
    void deleteCurrentActor() override { calls.push_back("delete"); }
    void showController(bool) override { calls.push_back("controller"); }
    engine::Rect getTopControlRectInScreenCoordinates() const override { return top; }
    std::vector<std::string> calls;
    engine::Rect top;
};

/// The viewer lives on from test to test: the stage that a test gave it would keep that test's pictures for the next
/// one, so it goes with the test.
class ViewerTest : public test::StageTest {
protected:
    using StageTest::StageTest;
    // The derived fixture's members are gone when this runs, so the recorder is no longer
    // installed by then. The stage may be missing or hang elsewhere, and it is detached only from
    // the viewer.
    ~ViewerTest() override {
        ViewerLayer* viewer = ViewerLayer::sharedInstance();
        viewer->allowEdit(false);
        viewer->removeFromParent(false);
        if (Stage* stage = runtime().getStage(); stage && stage->getParent() == viewer) stage->removeFromParent(false);
    }
};

/// The editor's view of a 1024 x 768 stage, filling the window, with editing allowed.
class ViewerOverlayTest : public ViewerTest {
protected:
    // The recorder is a member, constructed before this body runs, so an editor is in place when
    // editing is allowed.
    ViewerOverlayTest() : ViewerTest(test::Device::Tablet, {1024, 768}) {
        viewer = ViewerLayer::sharedInstance();
        viewer->setPanelSize(winSize());
        viewer->reset();
        show(viewer);
        viewer->allowEdit(true);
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
    // The matcher fixes order and number, so a button that called the editor twice fails here. The
    // recorder deletes nothing, so the actor is still there for the steps below.
    EXPECT_THAT(editor.calls, testing::ElementsAre("code", "properties", "delete"));
    EXPECT_TRUE(shown(viewer->getOutline())) << "framed until the editor has deleted it";

    // While it is dragged or turned: its place, size and angle, and no buttons.
    cat->getSpriteObj()->spriteSetScale(1.5);
    cat->getSpriteObj()->spriteSetRotation(90);
    modify("Cat");
    // The label counts from the middle of the stage, so {512, 384} reads as (0,0). A scale of 1.5
    // reads as 150%, and a node rotation of 90 as 360 - 90 = 270°.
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

    // Centred at {950, 10}, this actor spans 800 to 1100 across and -40 to 60 down, so it passes
    // both the stage's right edge at 1024 and its top at 0.
    actorAt("Top", {950, 10}, {300, 100});
    click("Top");
    // The viewer's y grows upwards, unlike the stage's, so a smaller y is lower on the screen.
    EXPECT_LT(viewer->getInfoPanel()->getPositionY(), viewer->getOutline()->getPositionY())
        << "no room above: the name goes below";
    EXPECT_FALSE(shown(viewer->getDeleteButton()));
    EXPECT_LT(viewer->getCodeButton()->getPositionX(), viewer->getOutline()->getPositionX())
        << "no room on the right: the buttons go left";
}

TEST_F(ViewerOverlayTest, AnActorAtTheStagesFootKeepsItsButtonsOnTheScreen) {
    // In stage pixels, y down: half of it below the stage's foot, as an actor that fell there while the project ran.
    actorAt("Vex", {300, 768}, {120, 160});
    click("Vex");
    for (const engine::MenuItem* button :
         {viewer->getDeleteButton(), viewer->getCodeButton(), viewer->getPropertiesButton()}) {
        ASSERT_TRUE(shown(button));
        // A button's position is its centre, so half the height leads to either edge. Both are
        // checked, because moving the buttons up from the foot must not push them over the top.
        EXPECT_GE(button->getPositionY() - button->getContentSize().height / 2, 0);
        EXPECT_LE(button->getPositionY() + button->getContentSize().height / 2, viewer->getContentSize().height);
    }
}

TEST_F(ViewerOverlayTest, TheOverlayKeepsBelowTheEditorsToolbar) {
    const float band = dp(60);
    const float below = winSize().height - band;
    // In stage pixels, y down: its top 40 points under the stage's top, so the name would fit above but for the band.
    actorAt("Star", {512, 90}, {100, 100});
    click("Star");
    ASSERT_GT(viewer->getInfoPanel()->getPositionY(), viewer->getOutline()->getPositionY()) << "without a toolbar";

    // Changing the rectangle tells the viewer nothing, so the click is sent again to have the
    // overlay laid out with it.
    editor.top = engine::Rect{0, below, winSize().width, band};
    click("Star");
    EXPECT_LT(viewer->getInfoPanel()->getPositionY(), viewer->getOutline()->getPositionY()) << "the name goes below";
    EXPECT_FALSE(shown(viewer->getDeleteButton()));
    const engine::MenuItem* code = viewer->getCodeButton();
    EXPECT_LE(code->getPositionY() + code->getContentSize().height / 2, below) << "the code button stays under it";
    EXPECT_GT(code->getPositionY(), viewer->getPropertiesButton()->getPositionY());

    actorAt("Cat", {512, 500}, {100, 100});
    click("Cat");
    EXPECT_GT(viewer->getInfoPanel()->getPositionY(), viewer->getOutline()->getPositionY()) << "far below it: above";
    EXPECT_TRUE(shown(viewer->getDeleteButton()));
}

TEST_F(ViewerOverlayTest, ADeviceActorOffersItsControllerAndWithoutEditingNothingShows) {
    Sprite* drone = actorAt("Drone", {512, 384});
    // Set before the click, because the buttons are checked straight after it: the variable trades
    // the properties button for the controller button.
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

TEST_F(ViewerOverlayTest, MovingTheViewerToAParentTakesTheDepthAskedFor) {
    engine::Node* parent = show(engine::Node::create());
    viewer->addToParent(parent, 5);
    EXPECT_EQ(viewer->getParent(), parent);
    EXPECT_EQ(viewer->getZOrder(), 5);
    viewer->addToParent(parent, 7);
    EXPECT_EQ(viewer->getZOrder(), 7) << "also under the parent that it already has";
}

// The viewer is shared by every screen for the life of the app, and the first to meet it may be a level switch that
// does not show it.
using ViewerFirstUseTest = ViewerTest;

TEST_F(ViewerFirstUseTest, TheOverlayOutlivesTheFrameInWhichTheViewerWasFirstMet) {
    ViewerLayer* viewer = ViewerLayer::sharedInstance();
    // Weak references watch the parts without keeping them alive, so they turn null if nothing
    // lasting holds the parts. Two frames pass before the viewer is shown or given a size.
    const engine::WeakRef<engine::NineSlice> outline = viewer->getOutline();
    const engine::WeakRef<engine::MenuItem> code = viewer->getCodeButton();
    frames(2);
    ASSERT_TRUE(outline && code);

    viewer->setPanelSize(winSize());
    viewer->reset();
    show(viewer);
    viewer->allowEdit(true);
    addActor("Cat", {100, 100}, engine::Color::rgb(0x3366CC), {200, 150});
    runtime().broadcastRuntimeEvent(Runtime::RT_SPRITECLICKED, "Cat");
    EXPECT_TRUE(viewer->getOutline()->isVisible());
    EXPECT_TRUE(viewer->getCodeButton()->isVisible());
}

// The frame around the canvas, and what the overlay may cover

TEST_F(ViewerOverlayTest, WhereTheCanvasDoesNotReachTheViewerShowsItsGroundAndNothingOfItSpillsOver) {
    stage().setCanvasSize({768, 768});
    frames(1);
    // The square canvas leaves 1024 - 768 = 256 pixels, 128 on each side, so a quarter of it, 64,
    // is the middle of the left bar.
    const float bar = (winSize().width - winSize().height) / 4;
    EXPECT_THAT(pixelAt({bar, winSize().height / 2}), IsColor({50, 58, 69}));

    // A panel of half the window, which the canvas fills: an actor at its right edge has its outline cut there.
    viewer->setPanelSize(winSize() / 2);
    stage().setCanvasSize(winSize() / 2);
    const float right = winSize().width / 2;
    const float middle = winSize().height / 4;
    // The panel is 512 x 384 and the actor's centre is at x = 502, so the actor reaches 552, 40
    // pixels past the edge. `middle` is 192, half the panel's height, which is the same row
    // counted from the top or from the foot.
    actorAt("Edge", {right - 10, middle});
    click("Edge");
    frames(1);
    // The reference lies at x = 712, well beyond the actor, while the scan from 513 to 571 crosses
    // the strip where an uncut outline would run.
    const engine::Color outside = pixelAt({right + 200, middle});
    for (float x = right + 1; x < right + 60; x += 2) EXPECT_THAT(pixelAt({x, middle}), IsColor(outside)) << "at " << x;
}

// Screenshots

/// 2 for RGB, 6 for RGBA.
int pngColourType(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A PNG starts with an 8-byte signature, the header chunk's length and type of 4 bytes each,
    // width and height of 4 each, and one byte of bit depth. That makes 25, so the colour type is
    // at index 25. With the zero fill, a missing or shorter file gives 0, which is neither 2 nor
    // 6.
    char header[26] = {};
    file.read(header, sizeof header);
    return header[25];
}

TEST_F(ViewerOverlayTest, AScreenshotCoversTheSizeAskedForUprightOnWhiteWithoutAlpha) {
    actorAt("Box", {256, 192}, {300, 300});
    const std::string path = folder().path("shot.png");
    // `made` is the smallest 4:3 size that covers the request. 560 / 1024 is larger than 400 /
    // 768, so the width decides and the height becomes 560 * 3 / 4 = 420. For 300 x 300 the height
    // decides, and the width becomes 400.
    const struct {
        int width, height;
        engine::Size made;
    } cases[] = {
        {560, 400, {560, 420}},  // as wide as asked, and higher
        {300, 300, {400, 300}},  // as high as asked, and wider
        {1024, 768, {1024, 768}},
    };
    for (const auto& c : cases) {
        // The cases write the same file, so the test stops at a failed save: the load below could
        // otherwise read the picture of the case before.
        ASSERT_TRUE(viewer->saveScreenshot(path, c.width, c.height));
        const engine::Ref image = engine::Image::load(path);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->getSize(), c.made) << c.width << " x " << c.height;
        EXPECT_EQ(pngColourType(path), 2);
        const auto [w, h] = c.made;
        // A quarter in from the top left is stage point {256, 192}, the box's centre. The box ends
        // 342 pixels down, so a picture saved upside down would not show it here.
        EXPECT_THAT(image->getPixel(static_cast<int>(w / 4), static_cast<int>(h / 4)),
                    IsColor(engine::Color::rgb(0x3366CC)))
            << "the box, top left";
        EXPECT_THAT(image->getPixel(static_cast<int>(w * 3 / 4), static_cast<int>(h * 3 / 4)),
                    testing::Not(IsColor(engine::Color::rgb(0x3366CC))));
    }
    EXPECT_FALSE(viewer->saveScreenshot(path, 0, 400));
}

TEST_F(ViewerOverlayTest, AMinecraftModsScreenshotIsThePictureOfAMod) {
    // The box covers the whole stage, so a picture taken from the stage would show its blue at the
    // points compared below.
    actorAt("Box", {512, 384}, {1024, 768});
    runtime().setProjectType("mcpe");
    const std::string path = folder().path("mod.png");
    ASSERT_TRUE(viewer->saveScreenshot(path, 280, 200));
    runtime().setProjectType("");

    const engine::Ref shot = engine::Image::load(path);
    const engine::Ref mod =
        engine::Image::load(engine::FileUtils::sharedInstance()->fullPathForFilename(ViewerLayer::kModThumbnail));
    ASSERT_TRUE(shot && mod);
    // The picture is 4:3, so it covers 280 x 200 at 280 x 210.
    EXPECT_EQ(shot->getSize(), engine::Size(280, 210));
    // The points are fractions because the two pictures may differ in size: {0.5, 0.2} is pixel
    // 140, 42 of the screenshot.
    for (const Point at : {Point(0.1f, 0.1f), Point(0.5f, 0.2f), Point(0.9f, 0.9f)}) {
        const engine::Color expected = mod->getPixel(static_cast<int>(at.x * mod->getSize().width),
                                                     static_cast<int>(at.y * mod->getSize().height));
        EXPECT_THAT(shot->getPixel(static_cast<int>(at.x * 280), static_cast<int>(at.y * 210)), IsColor(expected, 24))
            << at.x << ", " << at.y;
    }
}

}
}
