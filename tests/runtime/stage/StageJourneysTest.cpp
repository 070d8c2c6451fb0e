// The stage as a player sees it: a canvas fitted into its viewport, taps on it, and a world of tiles with physics.

#include <optional>

#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "runtime/physics/Physics.h"
#include "runtime/stage/ActorsLayer.h"
#include "runtime/stage/DrawContext.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/TileLayer.h"
#include "tests/runtime/support/StageTest.h"
#include "util/Utils.h"

namespace runtime {
namespace {

using engine::Color;
using engine::Point;

constexpr Color kRed = Color::rgb(0xFF0000);

// Plays on a canvas of 1024 by 768 that is fitted into a viewport of another shape, so canvas
// points and scene points differ in scale, offset and direction of y. The tests name places on the
// canvas and turn them into scene points with onScreen before they touch or read a pixel there.
class CanvasTest : public test::StageTest {
protected:
    CanvasTest() : StageTest(test::Device::Tablet, {1024, 768}) {
        stage().setViewportSize(kViewport);
        // As the viewer does: the viewport in the middle of the window.
        const engine::Size window = winSize();
        stage().setPosition({(window.width - kViewport.width) / 2, (window.height - kViewport.height) / 2});
        // Scripts append to this list, and the tests read it to see what ran and in which order.
        // Declaring it again empties it, which the tests do between steps.
        declareList("log");
    }

    // Wider in shape than the canvas, 2048 / 1200 = 1.71 against 1024 / 768 = 1.33, so the height
    // limits the scale and the spare width is left as bars.
    static constexpr engine::Size kViewport{2048, 1200};

    /// Where a point of the canvas is in the scene.
    static Point onScreen(Point stagePoint) { return stage().stageToScene(stagePoint); }
};

TEST_F(CanvasTest, ACanvasFitsItsViewportCentredAndTapsReachWhatTheyHit) {
    // The smaller of 2048 / 1024 = 2 and 1200 / 768 = 1.5625, so that the whole canvas fits.
    EXPECT_FLOAT_EQ(stage().getCanvasScale(), 1.5625f);
    const Point corner = stage().getPosition();
    // 1600 by 1200 scene points, with bars of 224 at either side.
    EXPECT_EQ(onScreen({0, 768}), corner + Point(224, 0));
    // The canvas counts y downwards from its top and the scene counts it upwards, so the canvas's
    // y of 0 is the viewport's upper edge, at 1200. Across, 224 + 1024 * 1.5625 = 1824.
    EXPECT_EQ(onScreen({1024, 0}), corner + Point(1824, 1200));
    EXPECT_EQ(stage().sceneToStage(stage().stageToScene({300, 200})), Point(300, 200));

    Sprite* cat = addActor("cat", {100, 100}, kRed, {700, 300});
    load("spriteTrigger; listAdd cat log", cat);
    // These belong to no actor: the first two answer a touch that misses every actor, while the
    // screen trigger answers a touch wherever it lands on the canvas.
    load(
        "spriteTrigger; listAdd stage log\n keyTrigger space; listAdd space log\n screenTrigger clicked; listAdd "
        "screen log");
    showStage();
    runtime().startScripts();
    frames(2);
    EXPECT_EQ(pixelAt(onScreen({700, 300})), kRed);
    shot("playing");

    // The cat takes the tap, so neither the stage's own trigger nor the space key follows, but the
    // screen trigger still does.
    tap(onScreen({700, 300}));
    EXPECT_EQ(text("@log"), "cat screen");
    declareList("log");
    // Well clear of the cat, which covers 650 to 750 across and 250 to 350 down. The finger stays
    // down, because the key and the pointer's place are read while it is held.
    press(onScreen({200, 600}));
    EXPECT_TRUE(runtime().isKeyPressed("space"));
    EXPECT_EQ(stage().stageGetMousePos(), Point(200, 600));
    // Blocks count from the middle of the canvas with y up: 200 - 512 = -312, and below 384 - 600
    // = -216.
    EXPECT_EQ(text("(sensingMouseX)"), "-312");
    EXPECT_EQ(text("(sensingSpriteProperty \"y position\" \"mouse-pointer\")"), "-216");
    press(onScreen({210, 610}), 1);
    release(1);
    release();
    frames(2);
    EXPECT_FALSE(runtime().isKeyPressed("space"));
    // The matcher wants each word exactly once, so a second run started by the other finger would
    // fail it. The order in which the three scripts run is left open.
    EXPECT_THAT(runtime::Utils::split(text("@log"), " "), testing::UnorderedElementsAre("stage", "space", "screen"))
        << "the second finger started nothing";

    declareList("log");
    // Inside the viewport but beside the canvas: 100 is left of 224, and 1950 is right of 1824.
    for (const Point bar : {corner + Point(100, 600), corner + Point(1950, 600)}) tap(bar);
    EXPECT_EQ(text("@log"), "");

    runtime().enableInteractions(false);
    tap(onScreen({700, 300}));
    tap(onScreen({200, 600}));
    EXPECT_EQ(text("@log"), "") << "while the player covers the stage";
}

// Touches must be tested against where physics has moved a node, not against where the actor was
// first put.
TEST_F(CanvasTest, ATapReachesAnActorThatPhysicsMoves) {
    Sprite* ball = addActor("ball", {100, 100}, kRed, {300, 300}, Shape::Disc);
    Sprite* box = addActor("box", {100, 100}, Color::rgb(0x0000FF), {700, 300});
    load("spriteTrigger; listAdd ball log", ball);
    load("spriteTrigger; listAdd box log", box);
    load("spriteTrigger; listAdd stage log");
    showStage();
    start("start; physicsStart");
    frames(30);
    const Point fallen(nodeOf(ball).spriteGetPositionX(), nodeOf(ball).spriteGetPositionY());
    // Canvas y grows downwards, so falling from 300 means a larger y.
    ASSERT_GT(fallen.y, 320) << "the ball is falling";
    EXPECT_EQ(pixelAt(onScreen(fallen)), kRed);

    tap(onScreen(fallen));
    // The box falls too, so its height is read at the moment of the tap. The last tap, at (300,
    // 100), is above where the ball began and hits neither actor.
    tap(onScreen({700, nodeOf(box).spriteGetPositionY()}));
    tap(onScreen({300, 100}));
    EXPECT_EQ(text("@log"), "ball box stage");
}

TEST_F(CanvasTest, ThePointerIsTestedByTheBoundsOfHiddenActorsToo) {
    Sprite* cat = addActor("cat", {100, 100}, kRed, {700, 300});
    showStage();
    runtime().startScripts();
    // 40 from the cat's centre each way, within its half size of 50. The finger is held, since the
    // pointer's place and its button come from the touch.
    press(onScreen({740, 340}));
    EXPECT_EQ(text("(sensingTouchingSprite \"mouse-pointer\")", cat), "true");
    nodeOf(cat).spriteHide();
    // Hiding the actor changes nothing here, because the pointer is compared with its bounds and
    // not with what is drawn.
    EXPECT_EQ(text("(sensingTouchingSprite \"mouse-pointer\")", cat), "true");
    EXPECT_EQ(text("(sensingMouseDown)"), "true");
    release();
    EXPECT_EQ(text("(sensingMouseDown)"), "false");
}

// A canvas without width gives no ratio to fit by, so the scale before it stands. The next usable
// size is fitted afresh: the smaller of 2048 / 512 = 4 and 1200 / 384 = 3.125.
TEST_F(CanvasTest, AnEmptyCanvasKeepsTheScale) {
    stage().setCanvasSize({0, 768});
    EXPECT_FLOAT_EQ(stage().getCanvasScale(), 1.5625f);
    stage().setCanvasSize({512, 384});
    EXPECT_FLOAT_EQ(stage().getCanvasScale(), 3.125f);
}

// The scripts are never started here, so touches edit the actor instead of running its triggers.
// The fingers' steps build on each other: each expected value depends on where the earlier ones
// left the fingers and the actor.
TEST_F(CanvasTest, WhileEditingFingersDragTurnAndScaleAnActor) {
    Sprite* cat = addActor("cat", {100, 100}, kRed, {500, 300});
    showStage();
    // Clears the events recorded so far, so that the first one read at the end is the one the
    // press causes.
    takeEvents();
    press(onScreen({520, 310}));
    moveTo(onScreen({620, 410}));
    const auto place = [&] {
        return Point(std::round(nodeOf(cat).spriteGetPositionX()), std::round(nodeOf(cat).spriteGetPositionY()));
    };
    // The drag keeps the grip: the finger took hold 20 right of and 10 below the centre and moved
    // by (100, 100), so the centre goes from (500, 300) to (600, 400). The place is rounded
    // because it has passed through scene coordinates and back.
    EXPECT_EQ(place(), Point(600, 400));

    // A second finger where the first is: no distance to scale by.
    press(onScreen({620, 410}), 1);
    moveTo(onScreen({720, 410}), 1);
    // The fingers began at distance 0, and dividing the new distance of 100 by that would give no
    // usable scale, so the actor keeps its size.
    EXPECT_EQ(nodeOf(cat).spriteGetScale(), 1);
    release(1);
    press(onScreen({720, 410}), 1);
    moveTo(onScreen({820, 410}), 1);
    // Pressed anew, the fingers begin 100 apart, from 620 to 720, and end 200 apart, which doubles
    // the scale. They stay on one level, so nothing turns.
    EXPECT_NEAR(nodeOf(cat).spriteGetScale(), 2, 1e-4);
    EXPECT_NEAR(nodeOf(cat).spriteGetRotation(), 0, 1e-3);
    moveTo(onScreen({620, 310}), 1);
    // The second finger is now straight above the first instead of to its right. Rotation counts
    // clockwise from 0 to 360, so a quarter turn the other way reads 270 and not -90.
    EXPECT_NEAR(nodeOf(cat).spriteGetRotation(), 270, 1e-3) << "turned a quarter anticlockwise";

    // Lifting one finger leaves the actor where it is, and the other goes on dragging it.
    release(1);
    moveTo(onScreen({630, 420}));
    // The remaining finger moved from (620, 410) to (630, 420), and the actor follows by the same
    // 10 each way from (600, 400).
    EXPECT_EQ(place(), Point(610, 410));
    release();
    const std::vector<std::string> events = takeEvents();
    EXPECT_EQ(events.front(), "spriteclicked cat");
    EXPECT_THAT(events, testing::Contains("spritemodified cat"));
    EXPECT_THAT(events, testing::Contains("spritereleased cat"));
}

// Unlike in editing, the actor's centre goes to the finger. The finger ends at 530 + 70 = 600 and
// 320 + 70 = 390, which is where the ball is expected; had the grip of (30, 20) been kept, it
// would be at (570, 370).
TEST_F(CanvasTest, WhilePlayingAFingerCarriesTheTopmostDraggableActorByItsCentre) {
    Sprite* ball = Sprite::addSprite({.label = "ball", .draggable = true});
    ball->addCostume(engine::makeRef<Costume>("ball", picture("ball", {100, 100}, kRed)));
    ball->setCostume(0);
    nodeOf(ball).spriteSetPosition(500, 300);
    // Added later, so it lies over the ball, and the press at (530, 320) falls within both. It is
    // not draggable, so the search has to pass through it to the ball.
    Sprite* wall = addActor("wall", {100, 100}, Color::rgb(0x0000FF), {520, 310});
    showStage();
    runtime().startScripts();
    press(onScreen({530, 320}));
    for (int step = 1; step <= 7; ++step) moveTo(onScreen({530.f + 10 * step, 320.f + 10 * step}));
    release();
    EXPECT_NEAR(nodeOf(ball).spriteGetPositionX(), 600, 0.5) << "under the wall, but the one to drag";
    EXPECT_NEAR(nodeOf(ball).spriteGetPositionY(), 390, 0.5);
    EXPECT_FLOAT_EQ(nodeOf(wall).spriteGetPositionX(), 520);
}

using PenLineTest = test::StageTest;

// The line is drawn before the stage is shown and before the viewport shrinks, so it has to
// survive both. Places are given on the canvas of 400 by 300 throughout, whatever the viewport's
// size.
TEST_F(PenLineTest, ALineOutlastsAResizeAndIsSeenUnderAnActorAndInTheScreenshot) {
    DrawContext& pen = *stage().getDrawContext();
    // Red, green, blue and then alpha: opaque red, the same colour as kRed.
    pen.setPenColor(0xFF0000FF);
    pen.setPenWidth(6);
    pen.begin();
    pen.drawLine({50, 200}, {350, 200});
    pen.end();
    showStage();
    frames(1);
    stage().setViewportSize({300, 200});
    frames(1);

    Sprite* ball = addActor("ball", {30, 30}, engine::Color::rgb(0x00FF00), {200, 100}, Shape::Disc);
    // The disc has a radius of 15, so it ends at 115, far above the line, which covers 197 to 203.
    // Moved to 190, it reaches down to 205 and overlaps the line.
    EXPECT_EQ(text("(sensingTouchingColor \"#FF0000\")", ball), "false");
    nodeOf(ball).spriteSetPosition(200, 190);
    EXPECT_EQ(text("(sensingTouchingColor \"#FF0000\")", ball), "true");

    const engine::Ref shot = stage().saveScreenshot()->newImage();
    ASSERT_TRUE(shot);
    // The canvas's size, not that of the viewport, which is 300 by 200 by now.
    EXPECT_EQ(shot->getSize(), engine::Size(400, 300));
    EXPECT_EQ(shot->getPixel(100, 200), kRed) << "the line, upright";
    EXPECT_EQ(shot->getPixel(200, 182), engine::Color::rgb(0x00FF00)) << "the ball above it";
    // Upside down, the picture would have the line at 300 - 200 = 100, so the first of these
    // points would be red, with no blue in it.
    EXPECT_EQ(shot->getPixel(100, 100).b, shot->getPixel(300, 280).b) << "the plain ground";
}

TEST_F(PenLineTest, AColourGroundIsInTheScreenshotAndStays) {
    stage().stageSetBackgroundColor("#3CC46B");
    showStage();
    const engine::Ref shot = stage().saveScreenshot()->newImage();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->getPixel(10, 10), engine::Color::rgb(0x3CC46B));
    // Another frame is drawn before the view is read, to show that taking the screenshot has not
    // changed the ground on the stage.
    frames(1);
    EXPECT_EQ(pixelAt({10.5f, 10.5f}), engine::Color::rgb(0x3CC46B));
}

class BackgroundPictureTest : public test::StageTest {
protected:
    /// A red background half as wide and a third as high as the canvas, shown on white.
    void showBackground() {
        showOnWhite();
        background()->addCostume(engine::makeRef<Costume>("sky", picture("sky", {200, 100}, kRed)));
        background()->setCostume(0, true);
    }
};

// At its own size the picture ends at 200 across and 100 down. The points lie 5 to either side of
// those edges.
TEST_F(BackgroundPictureTest, WithoutExpandingItHangsFromTheTopLeftCorner) {
    showBackground();
    EXPECT_EQ(canvasAt({5, 5}), kRed);
    EXPECT_EQ(canvasAt({195, 95}), kRed);
    EXPECT_EQ(canvasAt({205, 5}), engine::kWhite);
    EXPECT_EQ(canvasAt({5, 105}), engine::kWhite);
}

TEST_F(BackgroundPictureTest, ExpandedItFillsTheHeightAndIsCentred) {
    stage().setExpandCanvas(true);
    showBackground();
    // Three times as large: 600 wide, of which the middle 400 show.
    EXPECT_EQ(canvasAt({5, 5}), kRed);
    EXPECT_EQ(canvasAt({395, 295}), kRed);
    // The scale is 300 / 100 = 3, from the heights alone. The picture's centre lies on the
    // canvas's, so 100 of its width is cut off at each side.
    EXPECT_EQ(stage().stageGetBackgroundPosition(), engine::Point(200, 150));
    EXPECT_FLOAT_EQ(stage().getBackgroundLayer()->getScale(), 3);
}

// An effect set while the editor's pattern shows is remembered but not drawn. It takes hold once
// the project sets a ground of its own, where a brightness of 0 gives black, and clearing it
// brings the colour back.
TEST_F(BackgroundPictureTest, TheStagesEffectWaitsForAGroundOfTheProjectsOwn) {
    showStage();
    frames(1);
    const Color pattern = pixelOnStage({20.5f, 20.5f});
    stage().setVisualEffect("brightness", 0);
    frames(1);
    EXPECT_EQ(pixelOnStage({20.5f, 20.5f}), pattern) << "the editor's pattern keeps its look";
    EXPECT_EQ(stage().getVisualEffectName(), "brightness");

    stage().stageSetBackgroundColor("#3CC46B");
    frames(1);
    EXPECT_EQ(pixelOnStage({20.5f, 20.5f}), engine::kBlack);
    stage().clearVisualEffect(true);
    frames(1);
    EXPECT_EQ(pixelOnStage({20.5f, 20.5f}), Color::rgb(0x3CC46B));
}

// Another project or level comes with a new stage, made while the one before still shows: the new one takes the
// ground picture from it rather than reading and uploading it again, and nothing keeps the picture once no stage does.
TEST_F(BackgroundPictureTest, ANewStageShowsTheGroundOfTheStageBeforeItAndKeepsItNoLonger) {
    // The ground is the stage's first child. The cast to a reference throws if that child is not a
    // sprite, so a changed order of children fails here instead of giving a wrong texture.
    const auto groundOf = [](const Stage& shown) {
        return dynamic_cast<const engine::Sprite&>(*shown.getChildren().front()).getTexture();
    };
    showStage();
    frames(1);
    const Color ground = pixelOnStage({20.5f, 20.5f});
    // A weak reference watches the picture without keeping it alive, so the test itself cannot be
    // what holds it.
    const engine::WeakRef<engine::Texture> picture = groundOf(stage());
    ASSERT_TRUE(picture.lock());

    // Keeps the old stage, and with it the picture, alive while init puts a new stage in its
    // place.
    engine::Ref<Stage> before = &stage();
    runtime().init(folder().path("project"));  // which lets go of every picture of the project before
    stage().setCanvasSize(kCanvas);
    before->removeFromParent();
    showStage();
    // The same texture object, not merely one that looks alike. Had the old one been dropped and
    // read again, the weak reference would be empty.
    EXPECT_EQ(groundOf(stage()), picture.lock().get());
    before.reset();
    frames(1);
    EXPECT_EQ(pixelOnStage({20.5f, 20.5f}), ground);

    // The last stage stops showing the picture, and then the cache is told to drop what nobody
    // uses. Both are needed before the weak reference can be expected to be empty.
    stage().stageSetBackgroundColor("#3CC46B");
    engine::TextureCache::sharedInstance()->removeUnusedTextures();
    EXPECT_FALSE(picture.lock()) << "no stage shows it";
    stage().useDesignBackground(true);
    frames(1);
    EXPECT_EQ(pixelOnStage({20.5f, 20.5f}), ground) << "read again";
}

using ActorsLayerTest = test::StageTest;

// The arrow's script adds 1 and the tilt's adds 100, so one number tells how often each ran. The
// count is never reset, so each result includes those before it.
TEST_F(ActorsLayerTest, AModerateTiltPressesItsArrowOnEverySecondSampleAndASteepOneOnEach) {
    declare("n", 0);
    load("keyTrigger \"left arrow\"; change n 1\n tiltTrigger left; change n 100");
    runtime().startScripts();
    ActorsLayer& layer = *stage().getActorsLayer();
    const auto tilt = [&](double x, int samples) {
        for (int sample = 0; sample < samples; ++sample) {
            layer.didAccelerate({.x = x});
            // A frame after each sample lets the scripts it triggered run before the next one
            // arrives.
            runFrames(1);
        }
        return evaluate("$n").getInteger();
    };
    // Two of the four samples count: 2 * 101 = 202. At the steep tilt all three do, adding 3 * 101
    // = 303. A level sample adds nothing and lets the key go.
    EXPECT_EQ(tilt(-0.5, 4), 202);
    EXPECT_TRUE(runtime().isKeyPressed("left arrow"));
    EXPECT_EQ(tilt(-0.9, 3), 202 + 303);
    EXPECT_EQ(tilt(0, 1), 505);
    EXPECT_FALSE(runtime().isKeyPressed("left arrow"));
    EXPECT_EQ(text("(sensingAccelerometerX)"), "0");
}

TEST_F(ActorsLayerTest, AShortSayingHasABoxSeventyWide) {
    Sprite* cat = addActor("cat", {20, 20}, kRed, {100, 150});
    cat->setText("i");
    showStage();
    frames(1);
    shot();
    // Across the middle of the box, which begins 10 to the right of the actor's bounds, inside its border.
    int first = 0;
    // Zero means that no white has been found yet, which is unambiguous because the scan begins at
    // 100.
    int last = 0;
    for (int x = 100; x < 260; ++x) {
        if (pixelAt({x + 0.5f, 180.5f}) != engine::kWhite) continue;
        if (!first) first = x;
        last = x;
    }
    // The actor's bounds end at 110 and the box begins at 120, so the first white pixel comes
    // after its border.
    EXPECT_EQ(first, 122);
    EXPECT_NEAR(last - first + 1, 70 - 2, 1);
}

TEST_F(ActorsLayerTest, ABubbleOpensOnTheSideWithMoreRoom) {
    Sprite* left = addActor("left", {20, 20}, kRed, {20, 150});
    Sprite* right = addActor("right", {20, 20}, kRed, {380, 150});
    left->setText("hi");
    right->setText("hi");
    showStage();
    frames(1);
    // In the bottom margin of each box, just above the actors.
    EXPECT_EQ(pixelOnStage({60.5f, 135.5f}), engine::kWhite) << "right of the actor at the left edge";
    EXPECT_EQ(pixelOnStage({355.5f, 135.5f}), engine::kWhite) << "left of the actor at the right edge";
    // Between the two boxes the ground shows, which proves that white at the other two points
    // comes from the bubbles.
    EXPECT_NE(pixelOnStage({200.5f, 135.5f}), engine::kWhite);
}

// Each case gives one speaker a green bubble with a blue border on a white ground and counts the
// green pixels. A whole bubble has its border between the fill and the edge of the stage, so green
// in the outermost rows or columns means that it was cut.
TEST_F(ActorsLayerTest, EveryBubbleStaysWholeOnTheStage) {
    constexpr Color kFill = Color::rgb(0x00FF00);
    constexpr std::string_view kLong = "I stand right at the edge of it all and have a lot to tell you about my day";
    // Cases name only what differs from a plain rounded bubble on an actor of normal size.
    struct Case {
        std::string_view name;
        std::optional<Point> place;  ///< where the actor stands; none for the stage's own bubble
        std::string_view shape = "rounded";
        bool padded = false;
        double scale = 1;
    };
    const Case cases[] = {
        {"the stage's", {}, "rounded", true},
        {"the stage's, not padded", {}},
        {"the stage's oval", {}, "oval"},
        {"at the right edge", Point(380, 150), "rounded", true},
        {"at the right edge, not padded", Point(380, 150)},
        {"at the left edge", Point(20, 150)},
        {"at the top", Point(200, 20)},
        {"at the bottom", Point(200, 280)},
        {"a thought at the top", Point(200, 20), "thought"},
        {"a thought at the left edge", Point(20, 150), "thought"},
        {"an oval at the right edge", Point(380, 150), "oval"},
        {"an oval in the middle", Point(200, 150), "oval"},
        {"excited at the bottom right", Point(380, 280), "excited"},
        {"off the stage to the right", Point(470, 150)},
        {"off the stage to the left", Point(-70, 150)},
        {"above the stage", Point(200, -60)},
        {"below the stage", Point(200, 360)},
        {"as wide as the stage, with no room beside it", Point(200, 250), "rounded", false, 9.5},
    };
    Sprite* actor = addActor("actor", {40, 40}, kRed, {200, 150});
    Sprite* background = runtime().getBackground();
    showOnWhite();
    for (const Case& c : cases) {
        Sprite* speaker = c.place ? actor : background;
        Bubble& style = speaker->getBubble();
        style.shape = c.shape;
        style.fillColor = 0x00FF00FF;
        style.borderColor = 0x0000FFFF;
        style.borderWidth = 3;
        stage().getActorsLayer()->setUseRightPaddingForBgSpeechBubbles(c.padded);
        if (c.place) nodeOf(actor).spriteSetPosition(c.place->x, c.place->y);
        nodeOf(actor).spriteSetScale(c.scale);
        // One speaker at a time: the other's text is emptied, so that no bubble of an earlier case
        // is counted in this one.
        actor->setText(c.place ? kLong : "");
        background->setText(c.place ? "" : kLong);

        frames(1);
        const engine::Ref picture = capture();
        const engine::Size canvas = stage().getCanvasSize();
        // One pixel for each canvas point, so that the picture's outermost pixels are the stage's
        // edge.
        ASSERT_EQ(picture->getWidth(), canvas.width);
        ASSERT_EQ(picture->getHeight(), canvas.height);
        int filled = 0;
        int onTheEdge = 0;
        for (int y = 0; y < picture->getHeight(); ++y) {
            for (int x = 0; x < picture->getWidth(); ++x) {
                if (picture->getPixel(x, y) != kFill) continue;
                ++filled;
                if (x == 0 || y == 0 || x == picture->getWidth() - 1 || y == picture->getHeight() - 1) ++onTheEdge;
            }
        }
        // Without this a bubble that is missing altogether would pass the check of the edge below.
        EXPECT_GT(filled, 2000) << c.name;
        EXPECT_EQ(onTheEdge, 0) << c.name << ": cut by the stage's edge";
        if (onTheEdge) shot(std::string(c.name));
    }
}

// A world of 6 rows and 12 columns of tiles 80 wide and high, 960 by 480 in all, which is larger
// than the stage. Three castle tiles lie in the bottom row, from 160 to 400 across with their tops
// at 5 * 80 = 400. The map is filled before physics is reset and updated, so the tests begin with
// the tiles in the physics world.
class TiledWorldTest : public test::StageTest {
protected:
    TiledWorldTest() {
        TileLayer& tiles = *stage().getTileLayer();
        tiles.initMap(6, 12);
        for (int column = 2; column < 5; ++column) tiles.placeTile(column, 5, "castle");
        tiles.render();
        tiles.resetPhysics();
        Physics::sharedInstance()->updateWorld();
    }
};

TEST_F(TiledWorldTest, ABallLandsOnARowOfCastleTiles) {
    const TileLayer::Rows& map = stage().getTileLayer()->getMap();
    ASSERT_EQ(map.size(), 6u);
    // The map is indexed by row and then column, the reverse of placeTile. All three were placed
    // as "castle", yet the left end, the middle and the right end of the row hold different values
    // in their low byte.
    EXPECT_EQ(map[5][2] % 256, 20);
    EXPECT_EQ(map[5][3] % 256, 18);
    EXPECT_EQ(map[5][4] % 256, 21);

    // Above the middle tile, which spans 240 to 320, with a radius of 15, so at rest its centre is
    // 15 above the tiles' tops.
    Sprite* ball = addActor("ball", {30, 30}, kRed, {280, 300}, Shape::Disc);
    start("start; physicsStart; wait 3", ball);
    runFrames(120);
    EXPECT_EQ(ball->lastCollisionName(), "castle tiles");
    EXPECT_EQ(text("(physicsCollidedWithSprite \"castle tiles\")", ball), "true");
    // The tiles' tops are at 400.
    EXPECT_NEAR(nodeOf(ball).spriteGetPositionY(), 400 - 15, 1.5);
    EXPECT_EQ(text("(physicsGetProperty density castle)"), "1");
    // Set under the tile's short name and read back under the name that collisions report: both
    // reach the same tiles.
    run("physicsApply friction castle 0.9");
    EXPECT_EQ(text("(physicsGetProperty friction \"castle tiles\")"), "0.9");
}

// The camera keeps the actor in the middle of the stage until the map's edge would come into view.
// Actors and tiles must share one offset, or they would drift apart as the world scrolls.
TEST_F(TiledWorldTest, FollowingAnActorScrollsMapAndActorsTogetherWithinTheMap) {
    Sprite* ball = addActor("ball", {30, 30}, kRed, {200, 150}, Shape::Disc);
    TileLayer& tiles = *stage().getTileLayer();
    tiles.setCamera(ball);
    showStage();
    const auto scrolled = [&](Point place) {
        nodeOf(ball).spriteSetPosition(place.x, place.y);
        // The scroll follows the actor when a frame runs, not when its position is set.
        frames(1);
        EXPECT_EQ(stage().getActorsLayer()->getViewportOffset().x, tiles.getPositionX());
        return stage().getActorsLayer()->getViewportOffset();
    };
    // The map is 960 by 480 on a stage of 400 by 300.
    EXPECT_EQ(scrolled({200, 150}), Point(0, 0));
    // The stage's middle less the actor's place: 200 - 500 = -300.
    EXPECT_EQ(scrolled({500, 150}), Point(-300, 0));
    // Held at the right edge of the map, 400 - 960 = -560. Downwards the limit is 480 - 300 = 180,
    // positive because the scene's y points up. Places beyond the left and top edges give 0.
    EXPECT_EQ(scrolled({2000, 150}), Point(-560, 0));
    EXPECT_EQ(scrolled({2000, 2000}), Point(-560, 180));
    EXPECT_EQ(scrolled({-500, -500}), Point(0, 0));
    EXPECT_EQ(text("(sensingStageProperty \"world width\")"), "960");
}

TEST_F(TiledWorldTest, BubblesAreDrawnOverTheTilesOfAScrolledWorldAndInItsScreenshot) {
    Sprite* ball = addActor("ball", {30, 30}, kRed, {200, 150}, Shape::Disc);
    TileLayer& tiles = *stage().getTileLayer();
    tiles.setCamera(ball);
    // Two more tiles where the ball's bubble will be seen once the world has scrolled.
    tiles.placeTile(5, 4, "castle");
    // Columns 5 and 6 of row 4 cover 400 to 560 across and 320 to 400 down. Scrolled, they are
    // seen from 100 to 260 and from 140 to 220.
    tiles.placeTile(6, 4, "castle");
    tiles.render();
    ball->setText("hi");
    runtime().getBackground()->setText("Stars: 3");
    showStage();
    nodeOf(ball).spriteSetPosition(500, 380);
    frames(2);
    // Across, 200 - 500 = -300. Down, centring the ball would take 380 - 150 = 230, but the map's
    // edge stops it at 180, so the ball is seen at 380 - 180 = 200.
    ASSERT_EQ(stage().getActorsLayer()->getViewportOffset(), Point(-300, 180));
    // The ball is seen at (200, 200), and its bubble opens to the left, over the two tiles: inside its bottom margin.
    const Point actorBubble{175.5f, 180.5f};
    // Makes sure that a tile really shows there and is not white, since otherwise white at the
    // bubble's point would not prove that the bubble is on top.
    ASSERT_NE(pixelOnStage({110.5f, 180.5f}), engine::kWhite) << "a tile beside the bubble";
    const Point stageBubble{200.5f, 6.5f};
    EXPECT_EQ(pixelOnStage(actorBubble), engine::kWhite);
    EXPECT_EQ(pixelOnStage(stageBubble), engine::kWhite);
    shot();

    const engine::Ref picture = stage().saveScreenshot()->newImage();
    ASSERT_TRUE(picture);
    // The screenshot is addressed by the same canvas points, and the cast drops the half that
    // aimed at the pixel's centre: 175.5 becomes column 175.
    EXPECT_EQ(picture->getPixel(static_cast<int>(actorBubble.x), static_cast<int>(actorBubble.y)), engine::kWhite);
    EXPECT_EQ(picture->getPixel(static_cast<int>(stageBubble.x), static_cast<int>(stageBubble.y)), engine::kWhite);
}
}
}
