/*
 * Checks how on-screen nodes are found by name, which of them count as visible, and the taps,
 * drags, typing and screenshots that build on this. The tests place nodes with show() and then act
 * on them through targets written as text. An InputRecorder in the scene notes the input that
 * arrives, and take() hands the notes over for comparison. Actions such as tap() run frames on
 * their own while they wait, so the tests need not advance the scene for them.
 */
#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TransitionCrossFade.h"
#include "tests/desktop/InputRecorder.h"
#include "tests/engine/support/EngineTest.h"

namespace desktop {
namespace {

using namespace engine;
using test::IsColor;
using testing::ElementsAre;

class RobotTest : public test::EngineTest {
protected:
    RobotTest() : EngineTest(test::Device::Exact) {}

    Label* label(std::string_view text, Point position) { return show(Label::create(text, "Helvetica", 20), position); }

    // Initialised after the EngineTest base has been constructed, which show() relies on.
    test::InputRecorder* recorder = show(test::InputRecorder::create());
};

TEST_F(RobotTest, TargetsNameTextsKeysPicturesAndPoints) {
    const std::string translation = "Play";
    // The lookup outlives this test and refers to a local string, so it is cleared again at the
    // end.
    Target::setTextLookup([&](std::string_view key) { return key == "TEXT_PLAY" ? &translation : nullptr; });
    Node* top = label("Play", {50, 50});
    Node* bottom = label("Play", {150, 50});
    // The z-order lifts "top" over "bottom", although it was added first. A bare name means the
    // frontmost match, while @1, @2 count from the back: Play@1 is "bottom" and @2 is "top".
    top->setZOrder(1);
    Node* twoLines = label("Level\n12 ", {50, 150});
    Node* picture = show(Sprite::create("common/mvo-splash-3x.png"));

    // Line breaks and spaces at the end do not matter for a match, so "Level\n12 " answers to
    // "Level 12". A picture goes by its path or its whole file name.
    const std::pair<const char*, Node*> cases[] = {
        {"Play", top},
        {"TEXT_PLAY", top},
        {"Play@1", bottom},
        {"TEXT_PLAY@2", top},
        {"Level 12", twoLines},
        {"Level *", twoLines},
        {"mvo-splash-3x.png", picture},
        {"common/mvo-splash-3x.png", picture},
    };
    for (const auto& [name, node] : cases) EXPECT_EQ(Target(name).find().value_or(ShownNode()).node, node) << name;
    // Part of a name is no match without a star, numbers outside 1 to 2 find nothing here, and a
    // point needs two real numbers.
    for (const char* name : {"Pla", "Play@3", "Play@0", "TEXT_STOP", "3x.png", "", "1,nan"})
        EXPECT_FALSE(shows(name)) << name;
    EXPECT_EQ(wait("12.5,40").box.origin, Point(12.5, 40));
    Target::setTextLookup({});
}

TEST_F(RobotTest, OnlyWhatCanBeSeenShows) {
    label("hidden", {50, 50})->setVisible(false);
    label("faded", {50, 50})->setOpacity(0);
    label("outside", {-100, 50});
    // At scale 2 the window covers 100 to 200 both ways. "clipped" lands at y 100 + 2 * 80 = 260,
    // outside it; "half" is centred at x 100 + 2 * 50 = 200, right on the edge, so only its left
    // half remains.
    Node* window = show(Node::create(), {100, 100});
    window->setContentSize({50, 50});
    window->setScale(2);
    window->setClipsToBounds(true);
    window->addChild(label("clipped", {25, 80}));
    window->addChild(label("half", {50, 25}));

    const auto shown = listShownNodes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "half");
    EXPECT_THAT(shown[0].box.center(), test::IsNear(Point(200, 150)));
    EXPECT_FLOAT_EQ(shown[0].visiblePart.maxX(), 200);
}

TEST_F(RobotTest, WhatASolidLayerHidesWholeDoesNotShow) {
    label("under", {50, 50});
    label("beside", {350, 50});
    // Covers x and y from 0 to 300: "under" at 50 lies behind it, "beside" at 350 does not. Nodes
    // added later, and the layer's own children, are drawn in front.
    Node* ground = show(LayerColor::create(Color::rgb(0x1F2547), {300, 300}));
    label("on top", {50, 100});
    ground->addChild(label("its own", {20, 20}));
    EXPECT_FALSE(shows("under"));
    EXPECT_TRUE(shows("beside"));
    EXPECT_TRUE(shows("on top"));
    EXPECT_TRUE(shows("its own"));

    // A mask that only dims, or a plane that leaves part of a node free, hides nothing.
    ground->setOpacity(204);
    EXPECT_TRUE(shows("under"));
    ground->setOpacity(255);
    // The label is centred on x 50, so an edge at 55 leaves its right end uncovered.
    ground->setContentSize({55, 300});
    EXPECT_TRUE(shows("under"));
    ground->setVisible(false);
    EXPECT_TRUE(shows("under"));
}

TEST_F(RobotTest, TapsWaitForTheTargetToArriveAndRest) {
    // The label first stands still off screen and then slides from -100 to 200. Resting alone is
    // therefore not enough for a tap, and neither is being visible: it must land at 200,100.
    label("OK", {-100, 100})->runAction(act::sequence(act::delay(0.5), act::moveBy(0.5, {300, 0})));
    tap("OK");
    EXPECT_THAT(recorder->take(), ElementsAre("down 0 at 200,100", "pick", "up 0 at 200,100"));

    setPatience(std::chrono::milliseconds(50));
    EXPECT_THROW(tap("Cancel"), AutomationError);
}

TEST_F(RobotTest, TapsWaitOutACrossFade) {
    Scene* next = Scene::create();
    // The fixture's recorder belongs to the scene being replaced, so a new one has to take the
    // input. The target is a bare point, which leaves the fade as the only thing to wait for.
    next->addChild(recorder = test::InputRecorder::create());
    Director::sharedInstance()->replaceScene(TransitionCrossFade::create(0.25, next));
    tap("30,40");
    EXPECT_THAT(recorder->take(), ElementsAre("down 0 at 30,40", "pick", "up 0 at 30,40"));
}

TEST_F(RobotTest, DragsPickBeforeMoving) {
    label("bin", {300, 200});
    drag("10,20", "bin");
    // The pick comes before any move, so it happens where the finger went down. Moves are not in
    // this list; the last one is kept in lastMove.
    EXPECT_THAT(recorder->take(), ElementsAre("down 0 at 10,20", "pick", "up 0 at 300,200"));
    EXPECT_THAT(recorder->lastMove, test::IsNear(Point(300, 200)));
}

TEST_F(RobotTest, TypesLetterByLetterIntoAField) {
    EXPECT_THROW(type("lost"), AutomationError);
    recorder->startEditing();
    // These letters take one, two and three bytes in UTF-8, and each must arrive whole: six bytes,
    // three events.
    type("aé你");
    EXPECT_THAT(recorder->take(), ElementsAre("text a", "text é", "text 你"));
}

TEST_F(RobotTest, SixtyFramesAreOneSecond) {
    const auto start = Clock::now();
    frames(60);
    // The match is exact, so the length of a frame must not be rounded before it is added up: 60
    // times 16,666,666 ns would fall 40 ns short.
    EXPECT_EQ(Clock::now() - start, std::chrono::seconds(1));
}

TEST_F(RobotTest, PixelsAndShotsAreUprightAlsoInANewContext) {
    const Color red = Color::rgb(0xFF0000);
    show(LayerColor::create(red, {10, 10}));
    frames();
    loseContext();
    EXPECT_THAT(pixelAt({9.5, 9.5}), IsColor(red));
    EXPECT_THAT(pixelAt({9.5, 10.5}), IsColor(kBlack));

    saveShot(folder().path("new/shot.png"));
    // Nothing here creates the folder "new", so saving has to do so.
    const auto image = Image::load(folder().path("new/shot.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getSize(), winSize());
    // Image rows count from the top, while the layer sits at the bottom left, so its red is in row
    // 299. An image upside down would have it in row 0.
    EXPECT_THAT(image->getPixel(0, 299), IsColor(red));
}

}
}
