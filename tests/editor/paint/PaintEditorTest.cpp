/*
 * Drives a whole paint editor by touches, taps and tool changes, then checks the canvas bytes, the
 * undo history, the frames and the saved files. The base fixture opens an editor over frames made
 * from files, turns canvas pixels into window points for its strokes and reads pixels back from
 * the editor's buffer. It holds a reference to the editor, which keeps a closed one usable. One
 * plain test covers the frame list without an editor. The saving fixture adds a project folder and
 * a callback that notes each delivery, so its tests can load what was written and compare it with
 * what was drawn.
 */
#include "editor/paint/PaintEditor.h"

#include <filesystem>
#include <fstream>

#include "data/i18n/VexlorI18N.h"
#include "editor/paint/PaintEditorImageSelector.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/WeakRef.h"
#include "engine/java/StaticMethods.h"
#include "engine/render/Image.h"
#include "platform/CppUtil.h"
#include "platform/VexlorJavaBridge.h"
#include "tests/engine/support/Contrast.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/engine/support/ProcessorTime.h"
#include "util/Dp.h"
#include "util/files/Files.h"
#include "util/text/Encodings.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Point;
using engine::Ref;

// The colours that the pen and the fill start with. Tests that draw without choosing a colour rely
// on them.
constexpr Color kPenBlue{0, 150, 255};
constexpr Color kFillGreen{0, 249, 0};

class PaintEditorTest : public test::EngineTest {
protected:
    explicit PaintEditorTest(test::Device device = test::Device::Tablet) : EngineTest(device) {
        VexlorI18N::initAppLanguage();
    }

    /// An editor on frames made of the given files ("" for a new drawing).
    PaintEditor* open(const std::vector<std::string>& files = {""}, Point firstCentre = {}) {
        std::vector<std::unique_ptr<PaintEditorImage>> list;
        int n = 0;
        for (const std::string& file : files) {
            auto frame = std::make_unique<PaintEditorImage>();
            frame->setName("drawing" + std::to_string(n++));
            frame->setOriginalFilePath(file);
            // n has already been raised for this frame, so 1 means the first one. The other frames
            // keep the centre they were built with.
            if (n == 1) frame->setCxCy(firstCentre.x, firstCentre.y);
            list.push_back(std::move(frame));
        }
        editor = show(PaintEditor::create(std::make_unique<PaintEditorImageManager>(std::move(list))));
        return editor;
    }
    // The index is a position in the full list: a frame marked for deletion keeps its place and is
    // counted. The pointer belongs to the editor's manager.
    PaintEditorImage* frame(int index) const { return editor->getImageManager()->getImages()[index].get(); }

    // The canvas fills the window's height in a 4 to 3 shape, and the rest of the width splits
    // into two equal sides. A window of 2400 by 1536 holds a canvas 2048 wide, which leaves 176 on
    // each side.
    float margin() const { return (winSize().width - winSize().height * 4 / 3) / 2; }
    /// The window point over canvas pixel (x, y) of the default canvas.
    Point over(float x, float y) const { return {margin() + 2.f * x + 1, 2.f * y + 1}; }

    Color pixel(int x, int y) const {
        // Reads the canvas itself, not the screen. Pixels take four bytes in rows of buffer.width,
        // so (150, 100) on a canvas 1024 wide starts at byte (100 * 1024 + 150) * 4 = 410200. The
        // row length comes from the buffer, so larger canvases work too.
        const CanvasBuffer buffer = editor->getBuffer();
        const uint8_t* p = buffer.bytes.get() + (static_cast<size_t>(y) * buffer.width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    std::string canvasBytes() const {
        const CanvasBuffer buffer = editor->getBuffer();
        return {reinterpret_cast<const char*>(buffer.bytes.get()), buffer.size()};
    }
    void stroke(std::vector<Point> canvasPoints) {
        // Needs at least one point. The loop visits the first point again, so a list of one point
        // is a press, a move in place and a release, which is how the tests tap with the fill.
        press(over(canvasPoints[0].x, canvasPoints[0].y));
        for (Point p : canvasPoints) {
            moveTo(over(p.x, p.y));
        }
        release();
        frames();
    }
    /// A PNG of `width` x `height` in one straight colour.
    std::string writeImage(const std::string& name, int width, int height, Color color) {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
        // Declared as straight alpha, so a translucent colour such as (200, 100, 50, 128) is
        // handed over without being multiplied by its alpha.
        engine::Image::fromPixels(width, height, pixels, engine::AlphaMode::Straight)->saveToFile(folder().path(name));
        return folder().path(name);
    }

    // Held, so that a test can still ask a closed editor where it went.
    engine::Ref<PaintEditor> editor;
};

TEST_F(PaintEditorTest, APenStrokeFollowsTheFingerAndEndsInOneSnapshot) {
    open();
    // The helper over() holds for the default canvas alone, so the test stops here if the width is
    // another.
    ASSERT_EQ(editor->getCanvasWidth(), 1024);
    stroke({{100, 100}, {200, 100}, {300, 150}});
    EXPECT_EQ(pixel(150, 100), kPenBlue);
    EXPECT_EQ(pixel(250, 125), kPenBlue);
    // A pen 8 wide reaches 4 to each side of its line, so 10 rows away must be untouched.
    EXPECT_EQ(pixel(150, 110), engine::kTransparent) << "the pen is 8 pixels wide";
    // The count includes the state noted on opening. One stroke makes it 2 however many moves it
    // had, and after one undo nothing is left to take back.
    EXPECT_EQ(editor->getCommandManager().getUndoCount(), 2u);

    tap("paint/paint-undo.png");
    EXPECT_EQ(pixel(150, 100), engine::kTransparent);
    EXPECT_FALSE(editor->getCommandManager().canUndo());
    tap("paint/paint-redo.png");
    EXPECT_EQ(pixel(150, 100), kPenBlue);
}

// The buttons stand on the canvas's cream ground: whether they can be used or not, they read against it.
TEST_F(PaintEditorTest, UndoAndRedoReadClearlyWhetherTheyCanBeUsedOrNot) {
    open();
    const auto standsOut = [this](const char* picture) {
        const auto shown = desktop::Target(picture).find();
        if (!shown) return testing::AssertionFailure() << picture << " does not show";
        const engine::Rect box = shown->box;
        std::vector<Point> points;
        // Steps of a sixteenth from edge to edge give 17 by 17 = 289 points. The first is the
        // corner at (minX, minY), which the comparison below uses as the ground.
        for (int i = 0; i <= 16; ++i) {
            for (int j = 0; j <= 16; ++j)
                points.push_back({box.minX() + box.size.width * i / 16, box.minY() + box.size.height * j / 16});
        }
        const std::vector<Color> colours = pixelsAt(points);
        // Its corner is the ground: the arrow keeps clear of the picture's edges.
        double most = 1;
        // Keeps the strongest contrast found, starting from 1, the contrast of two equal colours.
        // One point that stands out enough is sufficient, so a thin arrow can pass.
        for (const Color colour : colours) most = std::max(most, test::contrast(colour, colours.front()));
        if (most >= 4.5) return testing::AssertionSuccess();
        return testing::AssertionFailure() << picture << " stands out by " << most << " to 1";
    };
    // After a stroke there is something to undo and nothing to redo, and after the undo it is the
    // other way round. The two halves together cover both pictures of both buttons.
    stroke({{100, 100}, {200, 100}});
    EXPECT_TRUE(standsOut("paint/paint-undo.png"));
    EXPECT_TRUE(standsOut("paint/paint-redo-disabled.png"));
    tap("paint/paint-undo.png");
    seconds(0.5);
    EXPECT_TRUE(standsOut("paint/paint-undo-disabled.png"));
    EXPECT_TRUE(standsOut("paint/paint-redo.png"));
}

TEST_F(PaintEditorTest, TouchesOutsideTheCanvasAreaAndSecondFingersAreRefused) {
    open();
    EXPECT_FALSE(editor->touchBeganAt({margin() - 1, 400}));
    EXPECT_FALSE(editor->touchBeganAt({winSize().width - margin() + 1, 400}));
    EXPECT_TRUE(editor->touchBeganAt(over(10, 10)));
    // The touch at (10, 10) is still down, so another one is turned away until it ends.
    EXPECT_FALSE(editor->touchBeganAt(over(20, 20)));
    editor->touchEndedAt(over(10, 10));
    // One entry for opening and one for the accepted touch, which counts although it never moved.
    // The three refused touches leave nothing.
    EXPECT_EQ(editor->getCommandManager().getUndoCount(), 2u);
}

TEST_F(PaintEditorTest, FillStopsAtALineAndTheEraserClearsToTransparent) {
    open();
    // Runs from row 0 to row 767, the full height, because any gap would let the fill through to
    // the right half.
    stroke({{500, 0}, {500, 767}});
    editor->setCurrentTool(PaintEditor::kFill);
    stroke({{100, 300}});
    EXPECT_EQ(pixel(0, 0), kFillGreen);
    EXPECT_EQ(pixel(400, 700), kFillGreen);
    EXPECT_EQ(pixel(500, 300), kPenBlue);
    EXPECT_EQ(pixel(900, 300), engine::kTransparent);

    editor->setCurrentTool(PaintEditor::kEraser);
    stroke({{100, 300}, {200, 300}});
    EXPECT_EQ(pixel(150, 300), engine::kTransparent);
    // An eraser 32 wide reaches 16 to each side, so row 350, 50 away from its path, keeps the
    // fill.
    EXPECT_EQ(pixel(150, 350), kFillGreen) << "the eraser is 32 pixels wide";
    // One for opening, then one each for the line, the fill and the eraser.
    EXPECT_EQ(editor->getCommandManager().getUndoCount(), 4u);
}

// The address sanitizer checks every access, which makes the fill several times slower than it is for a child.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kWholeFillLimit = 1.0;
#else
// In seconds of processor time, for 1024 * 768 = 786,432 pixels.
constexpr double kWholeFillLimit = 0.1;
#endif

TEST_F(PaintEditorTest, FillingTheWholeCanvasIsQuickAndClampsItsSeed) {
    open();
    const uint8_t green[4] = {0, 249, 0, 255};
    const uint8_t red[4] = {255, 0, 0, 255};
    // The quickest of a few, in processor time, since the machine is shared.
    double seconds = 1;
    // The colours alternate because a fill with the colour already there changes nothing and would
    // measure no work. Green comes last, which the pixel checks below rely on.
    for (const uint8_t* color : {red, green, red, green}) {
        const auto start = test::processorTime();
        // The seed lies outside the canvas on both axes and has to be brought to its edge, (0,
        // 767). Without that there would be no pixel to start from.
        editor->floodFill({-50, 5000}, color, 0);
        seconds = std::min(seconds, (test::processorTime() - start).count());
    }
    std::cout << "Filling 1024 x 768 took " << seconds * 1000 << " ms\n";
    EXPECT_LT(seconds, kWholeFillLimit);
    EXPECT_EQ(pixel(0, 0), kFillGreen);
    EXPECT_EQ(pixel(1023, 767), kFillGreen);

    // Filling with the colour already there changes nothing.
    const std::string before = canvasBytes();
    editor->floodFill({10, 10}, green, 0);
    EXPECT_EQ(canvasBytes(), before);
}

TEST_F(PaintEditorTest, ShapesShowOnlyTheirLastOutline) {
    open();
    editor->setCurrentTool(PaintEditor::kFilledRectangle);
    press(over(100, 100));
    // The first move draws an outline out to (600, 600) and the second pulls it back. Pixel (500,
    // 500) lies inside the first one alone, so it shows whether the earlier outline was taken
    // away.
    moveTo(over(600, 600));
    moveTo(over(300, 300));
    release();
    frames();
    EXPECT_EQ(pixel(200, 200), (Color{255, 38, 0}));
    EXPECT_EQ(pixel(500, 500), engine::kTransparent);
}

TEST_F(PaintEditorTest, CropsToTheDrawingAndMeasuresTheCentreFromTheCanvasCentre) {
    open();
    // With nothing drawn there is no box to crop to: the result is null, and the frame stays
    // blank.
    EXPECT_EQ(editor->cropDrawBuffer(), nullptr);
    editor->generateCroppedSpriteFromDrawBuffer();
    EXPECT_TRUE(frame(0)->isBlank());

    const uint8_t red[4] = {255, 0, 0, 255};
    editor->floodFill({0, 0}, red, 0);
    // Leave one pixel at (700, 100): erase the rest with a fill of transparency over a marked pixel.
    const uint8_t none[4] = {0, 0, 0, 0};
    const uint8_t mark[4] = {255, 0, 0, 254};
    editor->floodFill({0, 0}, mark, 0);
    CanvasBuffer buffer = editor->getBuffer();
    // Clears the buffer's bytes one pixel at a time. One red pixel is then set at column 700, row
    // 100, and the bytes are given back to the canvas, so the crop has exactly one pixel to find.
    for (size_t i = 0; i < buffer.size(); i += 4) std::copy_n(none, 4, buffer.bytes.get() + i);
    std::copy_n(red, 4, buffer.bytes.get() + (size_t{100} * 1024 + 700) * 4);
    editor->writeDataIntoDrawBufferAndResize(buffer.bytes.get());

    Point centre;
    const engine::Ref<engine::Image> image = editor->cropDrawBuffer(&centre);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getWidth(), 1);
    EXPECT_EQ(image->getHeight(), 1);
    // The centre runs from the crop's top left corner to the canvas centre, with y downwards.
    // Across it is 512 - 700 = -188. Row 100 from the bottom is row 667 from the top, so down it
    // is 384 - 667 = -283, the same as 100 - 383.
    EXPECT_EQ(centre, (Point{512 - 700, 100 - 383}));
    editor->generateCroppedSpriteFromDrawBuffer();
    EXPECT_FALSE(frame(0)->isBlank());
    EXPECT_EQ(frame(0)->getCx(), 512 - 700);
}

TEST_F(PaintEditorTest, ALargeImageGetsAZoomedCanvasOfItsOwnShape) {
    const std::string large = writeImage("large.png", 2048, 2048, {10, 20, 30});
    open({large});
    // The canvas takes the picture's height and keeps the 4 to 3 shape: 2048 * 4 / 3 = 2730.67,
    // cut to 2730. The zoom is the height against the default one, 2048 / 768 = 2.6667.
    EXPECT_EQ(editor->getCanvasWidth(), 2730);
    EXPECT_EQ(editor->getCanvasHeight(), 2048);
    EXPECT_NEAR(editor->getZoom(), 2.6667f, 0.001f);
    // However large the canvas is, its scaled height must still fill the window.
    EXPECT_NEAR(editor->getRenderTexture()->getScale() * 2048, winSize().height, 0.5f);
    EXPECT_EQ(pixel(1365, 1024), (Color{10, 20, 30}));
    // The picture stands in the middle of the wider canvas, with (2730 - 2048) / 2 = 341 clear
    // columns on each side.
    EXPECT_EQ(pixel(10, 1024), engine::kTransparent);
}

TEST_F(PaintEditorTest, ACostumeLandsByItsCentreAndASceneOfTheStageInTheMiddle) {
    const std::string first = writeImage("first.png", 40, 40, {200, 0, 0});
    const std::string second = writeImage("second.png", 100, 50, {0, 200, 0});
    open({first, second});
    // The frame is found by its name: open() calls the second one drawing1, and it becomes the
    // frame being edited.
    editor->loadImage(second, "drawing1", false, true, true);
    EXPECT_EQ(editor->getImageBeingEdited(), frame(1));
    // A centre of (0, 0) puts the picture's top left corner on the canvas centre, so 100 by 50
    // covers columns 512 to 611 and the 50 rows below 384. Pixel (480, 400) is left of it and
    // above it.
    EXPECT_EQ(pixel(560, 360), (Color{0, 200, 0})) << "its centre (0, 0) is the top left corner";
    EXPECT_EQ(pixel(480, 400), engine::kTransparent);

    // For scenes the stored centre is left aside and the picture sits around (512, 384), over
    // columns 462 to 561 and rows 359 to 408. The two pixels checked swap their results.
    editor->setScenes(true);
    editor->loadImage(second, "drawing1", false, true, true);
    EXPECT_EQ(pixel(480, 400), (Color{0, 200, 0}));
    EXPECT_EQ(pixel(600, 340), engine::kTransparent);
}

TEST_F(PaintEditorTest, TenRoundsOfSaveAndReopenChangeNoByte) {
    // A translucent costume, and a second frame so that the costume is placed by its centre.
    const std::string costume = writeImage("costume.png", 301, 199, {200, 100, 50, 128});
    std::string saved = costume;
    std::string firstFile;
    std::string firstCanvas;
    Point firstCentre;
    // Round 0 sets the reference and the ten that follow are compared with it.
    for (int round = 0; round < 11; ++round) {
        // The first round starts with a centre of (0, 0). Later rounds pass the centre measured
        // after the first save, without which the reopened picture would land elsewhere and the
        // canvas would differ.
        open({saved, ""}, firstCentre);
        const std::string next = folder().path("round" + std::to_string(round) + ".png");
        ASSERT_TRUE(editor->saveCroppedImage(next));
        if (round == 0) {
            editor->cropDrawBuffer(&firstCentre);
            firstFile = *runtime::Utils::read(next);
            firstCanvas = canvasBytes();
        } else {
            EXPECT_EQ(*runtime::Utils::read(next), firstFile) << "round " << round;
            EXPECT_EQ(canvasBytes(), firstCanvas) << "round " << round;
        }
        editor->removeFromParent();
        // Each round opens the file that the last one wrote, so even a tiny change per save would
        // add up and show.
        saved = next;
    }
    const engine::Ref<engine::Image> result = engine::Image::load(saved);
    EXPECT_EQ(result->getWidth(), 301);
    EXPECT_EQ(result->getHeight(), 199);
    // The first pass may move a channel by up to 2. The byte comparisons above allow no further
    // change after it.
    EXPECT_THAT(result->getPixel(150, 100), test::IsColor(Color{200, 100, 50, 128}, 2));
}

TEST_F(PaintEditorTest, AMissingCostumeFileIsABlankDrawingOnAClearedCanvas) {
    const std::string present = writeImage("present.png", 100, 100, {0, 0, 255});
    open({present, folder().path("missing.png")});
    // With the centre at (0, 0) this picture reaches right and down from the canvas centre, and
    // (550, 350) lies inside it. That gives the switch below something to clear.
    EXPECT_EQ(pixel(550, 350), (Color{0, 0, 255}));
    editor->switchToCostumeWithId(frame(1)->getImageId());
    EXPECT_EQ(editor->getImageBeingEdited(), frame(1));
    EXPECT_EQ(pixel(550, 350), engine::kTransparent);
    EXPECT_TRUE(frame(1)->isBlank());
    // The path of the missing file is replaced, so the frame counts as a new drawing from here on.
    EXPECT_EQ(frame(1)->getOriginalFilePath(), "blank.png");
}

TEST_F(PaintEditorTest, ADrawingSurvivesAHundredAndTwentyStrokesOnAnotherFrame) {
    open({"", ""});
    stroke({{100, 100}, {200, 100}});
    editor->switchToCostumeWithId(frame(1)->getImageId());
    for (int i = 0; i < 120; ++i) {
        // Press and release in the same place leave a dot, each with its own entry in the history.
        editor->touchBeganAt(over(300 + i, 300));
        editor->touchEndedAt(over(300 + i, 300));
    }
    // The history stops at 100 entries. The 120 dots have pushed out the stroke on the first
    // frame, whose pixels must now come from its own snapshot file.
    EXPECT_EQ(editor->getCommandManager().getUndoCount(), 100u);
    ASSERT_TRUE(fs::exists(frame(0)->getFilePath()));
    editor->switchToCostumeWithId(frame(0)->getImageId());
    EXPECT_EQ(pixel(150, 100), kPenBlue);
    EXPECT_EQ(pixel(350, 300), engine::kTransparent);
}

TEST_F(PaintEditorTest, ResumeShowsTheEditedFramesOwnPixels) {
    open({"", ""});
    stroke({{100, 100}, {200, 100}});
    editor->switchToCostumeWithId(frame(1)->getImageId());
    // Makes the other frame's snapshot the newest one before the switch back. A resume that took
    // the newest snapshot and not the edited frame's would show this stroke.
    stroke({{100, 500}, {200, 500}});
    editor->switchToCostumeWithId(frame(0)->getImageId());
    // Drops the graphics context, so that the canvas has to be filled again when the resume notice
    // arrives.
    loseContext();
    engine::NotificationCenter::sharedInstance()->postNotification("paint-resume");
    frames();
    EXPECT_EQ(pixel(150, 100), kPenBlue);
    EXPECT_EQ(pixel(150, 500), engine::kTransparent) << "not the newest snapshot, which is the other frame's";

    // A short snapshot counts as unreadable: the frame falls back to its original, here nothing.
    runtime::Utils::write(frame(0)->getFilePath(), "short");
    editor->resetDrawBuffer();
    EXPECT_EQ(pixel(150, 100), engine::kTransparent);
}

TEST_F(PaintEditorTest, AnEditorClosedBeforeTheAppCameBackStillGoes) {
    open();
    const engine::WeakRef<PaintEditor> closed = editor;
    {
        // Closed on going to the background, and held until the next frame, which comes after the return.
        const Ref<PaintEditor> held = std::exchange(editor, nullptr);
        // Out of the scene but alive through held, the editor can still receive the notice.
        // Whatever it starts in answer must not keep it alive.
        held->removeFromParent();
        engine::NotificationCenter::sharedInstance()->postNotification("paint-resume");
    }
    // Gives anything put off to the next frame the chance to run and let go. The weak reference
    // then shows that the editor has ended.
    frames(2);
    EXPECT_EQ(closed.get(), nullptr);
}

// How long a stroke's frame takes is a figure of the benchmarks (editor.paint-stroke): it depends on the renderer, and
// the software one that the tests draw with takes several times as long on the test's own thread.
TEST_F(PaintEditorTest, AStrokeDrawnAFrameAtATimeReachesTheFinger) {
    open();
    press(over(10, 10));
    // Each frame on the screen, as a child sees them.
    setWatching(true);
    for (int i = 0; i < 120; ++i) moveTo(over(10 + i * 8, 10 + (i % 40) * 15));  // one frame each, drawing included
    setWatching(false);
    release();
    // The last move, i = 119, aims at column 10 + 952 = 962 and, as 119 % 40 is 39, at row 10 +
    // 585 = 595. The release follows at once, so this fails if the final piece of the stroke is
    // dropped.
    EXPECT_EQ(pixel(10 + 119 * 8, 10 + 39 * 15), kPenBlue);
}

TEST_F(PaintEditorTest, TheToolBarChoosesTheToolAndShowsWhichIsChosen) {
    open();
    const auto& buttons = editor->getPaintToolbar()->getButtons();
    ASSERT_EQ(buttons.size(), 6u);
    // An index of 1 is the marked state and 0 the plain one. The pen, the first button, is marked
    // on opening.
    EXPECT_EQ(buttons[0]->getSelectedIndex(), 1);
    editor->getPaintToolbar()->_buttonSelected(buttons[2].get());
    EXPECT_EQ(editor->getCurrentTool(), PaintEditor::kEraser);
    EXPECT_EQ(buttons[0]->getSelectedIndex(), 0);
    EXPECT_EQ(buttons[2]->getSelectedIndex(), 1);
    editor->getPaintToolbar()->_buttonSelected(buttons[5].get());
    EXPECT_EQ(editor->getCurrentTool(), PaintEditor::kLine);

    // A button that cannot be chosen still acts but leaves the marking alone.
    int calls = 0;
    auto* plain = PaintEditorToolbarButton::create(
        EditorToolbarButtonType::Middle, "", [&](auto*) { ++calls; }, 1, false);
    Ref<PaintEditorToolbar> bar = PaintEditorToolbar::create(
        0, 500, {PaintEditorToolbarButton::create(EditorToolbarButtonType::Top, "", {}), plain}, 1);
    bar->_buttonSelected(plain);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bar->getButtons()[0]->getSelectedIndex(), 1);
    EXPECT_EQ(plain->getSelectedIndex(), 0);
}

TEST_F(PaintEditorTest, TheToolsAndTheColourStripKeepClearOfTheScreensEdges) {
    // The insets are set before open(), so that the editor is laid out with them from the start.
    engine::java::defineStatic(data::cppVexlorHelper.classPath(), "getNotchInset", [] { return 120; });
    engine::java::defineStatic(data::cppVexlorHelper.classPath(), "getBottomInset", [] { return 90; });
    const float side = data::CppUtil::getNotchInsetInScenePx();
    const float bottom = data::CppUtil::getBottomInsetInScenePx();
    // The layout checked below is that of insets larger than these gaps, so the test stops if the
    // conversion to scene units gives less.
    ASSERT_GT(side, dp(20));
    ASSERT_GT(bottom, dp(24));
    open();
    const EditorToolbarButton* pen = editor->getPaintToolbar()->getButtons().front().get();
    const float cell = pen->getContentSize().width * pen->getScale();
    // The button's position is its middle, so half its scaled width is taken off to get the left
    // edge.
    EXPECT_NEAR(pen->getPositionX() - cell / 2, std::trunc(side), 1) << "the tools stand beside the notch";
    const engine::Node* panel = editor->getColorStrip()->getParent();
    // The panel keeps dp(184) and the inset free on both sides, though the notch is on one, and so
    // stays centred.
    EXPECT_FLOAT_EQ(panel->getContentSize().width, winSize().width - 2 * (dp(184) + side));
    EXPECT_FLOAT_EQ(panel->getContentSize().height, dp(88) + bottom) << "the swatches stand above the bottom edge";
}

TEST_F(PaintEditorTest, ASwatchTapGivesItsColourToTheToolAndAScrollDoesNot) {
    open();
    engine::ScrollView* strip = editor->getColorStrip();
    // The offset that shows the strip's far end, negative because the content is wider than the
    // view: a view of 1000 over a content of 1600 gives -600. The assertion makes sure there is
    // something to scroll.
    const float farEnd = strip->getViewSize().width - strip->getContentSize().width;
    ASSERT_LT(farEnd, 0);
    frames(1);
    EXPECT_LT(strip->getContentOffset().x, farEnd / 2) << "the strip comes in from its far end";
    seconds(1.1);
    EXPECT_EQ(strip->getContentOffset().x, 0) << "and rests at its start";
    // Turns a swatch's place in the menu into a window point to touch. The menu's children stand
    // in the order of getColors().
    const auto swatch = [&](int index) {
        engine::MenuItem* item = static_cast<engine::MenuItem*>(editor->getSwatchMenu()->getChildren()[index].get());
        return editor->getSwatchMenu()->convertToWorldSpace(item->getPosition());
    };
    const Color first = Color::rgb(PaintEditor::getColors()[0]);
    tap(swatch(0));
    EXPECT_EQ(editor->getToolColor(PaintEditor::kPen), first);
    EXPECT_EQ(editor->getCommandManager().getUndoCount(), 1u) << "the strip does not draw";

    drag(swatch(2), swatch(2) + Point{dp(30), 0});
    EXPECT_EQ(editor->getToolColor(PaintEditor::kPen), first) << "a finger that moved chooses nothing";

    editor->setCurrentTool(PaintEditor::kEraser);
    tap(swatch(3));
    // With the eraser chosen, a swatch must not pass its colour on to the pen.
    EXPECT_EQ(editor->getToolColor(PaintEditor::kPen), first);
    editor->setCurrentTool(PaintEditor::kFill);
    editor->setToolOpacity(PaintEditor::kFill, 0.5f);
    tap(swatch(3));
    EXPECT_EQ(editor->getToolColor(PaintEditor::kFill), Color::rgb(PaintEditor::getColors()[3]));
    EXPECT_EQ(editor->getToolOpacity(PaintEditor::kFill), 0.5f) << "the fill keeps its transparency";
}

TEST_F(PaintEditorTest, TheCurrentToolsButtonOpensItsPopUpWhoseButtonsAndSlidersSetTheTool) {
    open();
    const auto& buttons = editor->getPaintToolbar()->getButtons();
    editor->getPaintToolbar()->_buttonSelected(buttons[1].get());
    // The first press on a button chooses the tool. The same button pressed again, while its tool
    // is the current one, opens the pop-up.
    EXPECT_EQ(editor->getCurrentTool(), PaintEditor::kBrush);
    EXPECT_EQ(editor->getToolProperties(), nullptr) << "choosing a tool opens nothing";
    editor->getPaintToolbar()->_buttonSelected(buttons[1].get());
    PaintToolProperties* popup = editor->getToolProperties();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getButtons().size(), 5u);
    // The buttons stand for sizes, the third for 16 and the fourth for 32. A button is marked when
    // the tool's size equals its own.
    EXPECT_TRUE(popup->getButtons()[2]->isShownSelected()) << "size 16 is marked";
    EXPECT_EQ(popup->getTransparencyText(), "95%");

    popup->getButtons()[3]->click();
    EXPECT_EQ(editor->getToolSize(PaintEditor::kBrush), 32);
    EXPECT_TRUE(popup->getButtons()[3]->isShownSelected());
    EXPECT_EQ(popup->getSizeText(), "32");

    popup->getSizeSlider()->setValue(40);
    EXPECT_EQ(editor->getToolSize(PaintEditor::kBrush), 40);
    // No button stands for 40, so the slider's value leaves the button of 32 unmarked.
    EXPECT_FALSE(popup->getButtons()[3]->isShownSelected());

    popup->getTransparencySlider()->setValue(30);
    // The slider sets transparency while the tool stores opacity, so 30 percent becomes 1 - 0.3 =
    // 0.7.
    EXPECT_FLOAT_EQ(editor->getToolOpacity(PaintEditor::kBrush), 0.7f);
    EXPECT_EQ(popup->getTransparencyText(), "30%");

    // A tap outside closes it and draws nothing.
    frames(10);
    tap(over(900, 700));
    frames(10);
    EXPECT_EQ(editor->getToolProperties(), nullptr);
    EXPECT_EQ(pixel(900, 700), engine::kTransparent);
    // Only the entry from opening: neither the settings nor the tap that closed the pop-up reached
    // the history.
    EXPECT_EQ(editor->getCommandManager().getUndoCount(), 1u);
}

TEST_F(PaintEditorTest, TheShapePopUpChoosesTheShapeAndCloses) {
    open();
    const auto& buttons = editor->getPaintToolbar()->getButtons();
    // Unlike the brush, the shape button opens its pop-up on the first press, with the line as the
    // current shape.
    editor->getPaintToolbar()->_buttonSelected(buttons[5].get());
    PaintToolProperties* popup = editor->getToolProperties();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(editor->getCurrentTool(), PaintEditor::kLine);
    frames(10);
    shot();
    ASSERT_EQ(popup->getButtons().size(), 5u);
    popup->getButtons()[3]->click();
    EXPECT_EQ(editor->getCurrentTool(), PaintEditor::kEllipse);
    EXPECT_EQ(editor->getCurrentShape(), PaintEditor::kEllipse);
    frames(10);
    EXPECT_EQ(editor->getToolProperties(), nullptr);
}

TEST(PaintFramesTest, GiveIdsAndUniqueNamesAndDeleteDuplicateAndReorder) {
    const auto named = [](std::string name) {
        // The frames have no sprite, since ids, names and order do not need one. That lets this
        // test run without the engine fixture.
        return std::make_unique<PaintEditorImage>(nullptr, std::move(name), 0, 0, -1, -1);
    };
    std::vector<std::unique_ptr<PaintEditorImage>> list;
    for (const char* name : {"a", "b", "c"}) list.push_back(named(name));
    PaintEditorImageManager frames(std::move(list));
    // Writes the list in order, each name followed by a space, or by a minus and a space when the
    // frame is marked for deletion. One string thus checks order, names and marks at once.
    const auto names = [&] {
        std::string all;
        for (const auto& frame : frames.getImages())
            all += frame->getName() + (frame->isMarkedForDelete() ? "- " : " ");
        return all;
    };
    EXPECT_EQ(frames.getImages()[2]->getImageId(), 2);
    // The name a is taken, so the new frame becomes a1. Its id is the next one after 0, 1 and 2.
    EXPECT_EQ(frames.addPaintEditorImage(named("a")), 3);
    EXPECT_EQ(names(), "a b c a1 ");
    // A frame keeps the first id it was given, so this call changes nothing.
    frames.getImages()[0]->initImageId(9);
    EXPECT_EQ(frames.getImages()[0]->getImageId(), 0);

    // The result is the id of the frame to show after the deletion. The deleted frame stays in the
    // list with its mark.
    EXPECT_EQ(frames.deleteImage(1), 2) << "the next one";
    EXPECT_EQ(frames.deleteImage(3), 2) << "the one before, skipping deleted ones";
    EXPECT_EQ(names(), "a b- c a1- ");
    EXPECT_EQ(frames.getNotDeletedImagesCount(), 2);
    EXPECT_EQ(frames.addPaintEditorImage(named("b")), 4);
    EXPECT_EQ(names(), "a b- c a1- b ") << "a deleted frame's name is free";

    // The copy goes to position 1 and takes the name a1, which is free because the frame that had
    // it is deleted. The copy also becomes the selected frame.
    const int copy = frames.duplicateImage(0, 1);
    EXPECT_EQ(names(), "a a1 b- c a1- b ");
    EXPECT_TRUE(frames.findImage(copy)->isSelected());
    // Neither request has anywhere to go, as position 0 is the first and position 5 the last of
    // six, so the order must stay.
    frames.performReorderOperation(0, -1);
    frames.performReorderOperation(5, 1);
    EXPECT_EQ(names(), "a a1 b- c a1- b ");
    // Three places on from 0 passes a1, the deleted b and c, so a deleted frame counts as a place.
    frames.performReorderOperation(0, 3);
    EXPECT_EQ(names(), "a1 b- c a a1- b ");
    // A manager that starts empty gives 1 as its first id, whereas a list handed to the
    // constructor starts at 0.
    EXPECT_EQ(PaintEditorImageManager().addPaintEditorImage(named("x")), 1);
}

TEST_F(PaintEditorTest, DrawDuplicateEraseUndoAndSaveGivesTwoCostumes) {
    open();
    frame(0)->setName("drawing");
    const std::string project = folder().path("project/");
    fs::create_directories(project);
    editor->setSaveFolder(project);
    std::vector<std::string> costumes;
    // Copies the names and paths into strings, so the checks below do not depend on the frames
    // that the editor passes.
    editor->setTarget([&](PaintEditor*, const std::vector<PaintEditorImage*>* saved) {
        for (const PaintEditorImage* frame : *saved)
            costumes.push_back(frame->getName() + ":" + frame->getSavedFilePath());
    });

    stroke({{100, 100}, {200, 100}});
    editor->onDuplicateImage(frame(0)->getImageId(), 1);
    ASSERT_EQ(editor->getImageBeingEdited(), frame(1));
    EXPECT_EQ(pixel(150, 100), kPenBlue) << "the copy shows the drawing";
    editor->setCurrentTool(PaintEditor::kEraser);
    stroke({{100, 100}, {200, 100}});
    EXPECT_EQ(pixel(150, 100), engine::kTransparent);
    // Takes back the erasing on the copy, so both frames hold the same picture again when they are
    // saved.
    editor->undo();
    EXPECT_EQ(pixel(150, 100), kPenBlue);

    // The result is the message to show. An empty name is refused, and so is the name of the other
    // frame, since the copy being edited is called drawing1.
    EXPECT_EQ(editor->_confirmRename(""), VexlorI18N::get("ANIM_GENERAL_ERROR_TEXT"));
    EXPECT_EQ(editor->_confirmRename("drawing"), VexlorI18N::get("ANIM_UNIQUE_COSTUME_NAME"));
    ASSERT_TRUE(editor->_performSaveOperation(false));
    ASSERT_EQ(costumes.size(), 2u);
    // "drawing:" is 8 characters long and "drawing1:" is 9, so these pieces end with the first
    // letter of the file name. The same lengths cut out the whole file names below.
    EXPECT_EQ(costumes[0].substr(0, 9), "drawing:u");
    EXPECT_EQ(costumes[1].substr(0, 10), "drawing1:u");
    EXPECT_EQ(costumes[0].substr(8), costumes[1].substr(9)) << "the same drawing, one file";
}

TEST_F(PaintEditorTest, UndoingADeletionBringsTheFrameBack) {
    open({"", ""});
    stroke({{100, 100}, {200, 100}});
    editor->onDeleteImage(frame(0)->getImageId());
    // Deleting marks the frame and leaves it at its place in the list, with the other frame opened
    // in its stead. The undo therefore has only to take the mark away.
    EXPECT_TRUE(frame(0)->isMarkedForDelete());
    EXPECT_EQ(editor->getImageBeingEdited(), frame(1));
    editor->undo();
    EXPECT_FALSE(frame(0)->isMarkedForDelete());
}

TEST_F(PaintEditorTest, TheStampPopUpOffersEveryStampAndAStampTapPrintsIt) {
    open();
    editor->getPaintToolbar()->_buttonSelected(editor->getPaintToolbar()->getButtons()[4].get());
    PaintToolProperties* popup = editor->getToolProperties();
    ASSERT_NE(popup, nullptr);
    // Eleven to a row makes three rows of 33 stamps. Buttons 0 and 10 share the first row and
    // button 11 begins the next one down.
    ASSERT_EQ(popup->getButtons().size(), 33u);
    EXPECT_TRUE(popup->getButtons()[0]->isShownSelected());
    const auto& buttons = popup->getButtons();
    EXPECT_EQ(buttons[10]->getPositionY(), buttons[0]->getPositionY()) << "eleven to a row";
    EXPECT_LT(buttons[11]->getPositionY(), buttons[0]->getPositionY());
    frames(10);
    shot();

    buttons[0]->click();
    EXPECT_EQ(editor->getToolProperties(), popup) << "the chosen stamp keeps the pop-up open";
    buttons[2]->click();
    EXPECT_EQ(editor->getStampFile(), "common/brushes/b_wheel.png");
    frames(10);
    EXPECT_EQ(editor->getToolProperties(), nullptr);

    tap(over(500, 400));
    EXPECT_NE(pixel(500, 400).a, 0);
    // A stamp 64 wide reaches 32 to each side of the tap, so 40 to the right is clear.
    EXPECT_EQ(pixel(500 + 40, 400).a, 0) << "the stamp is 64 pixels wide";
    EXPECT_EQ(editor->getCommandManager().getUndoCount(), 2u);
}

class PaintScreenTest : public test::OnBothDevices<PaintEditorTest> {};

TEST_P(PaintScreenTest, DrawsWithEveryToolAcrossTheCanvasArea) {
    open();
    stroke({{60, 700}, {300, 600}, {500, 700}});
    editor->setCurrentTool(PaintEditor::kBrush);
    stroke({{100, 100}, {400, 300}});
    editor->setCurrentTool(PaintEditor::kFilledEllipse);
    stroke({{600, 400}, {900, 650}});
    editor->setCurrentTool(PaintEditor::kRectangle);
    stroke({{550, 200}, {950, 370}});  // clear of the colour strip, which is taller on phones
    editor->setCurrentTool(PaintEditor::kFill);
    // Pixel (700, 250) lies inside the outline just drawn from (550, 200) to (950, 370), which has
    // to hold the fill in.
    stroke({{700, 250}});
    editor->setCurrentTool(PaintEditor::kEraser);
    // Clears rows around 300 inside the rectangle, while the fill checked at row 250 is 50 away
    // and stays.
    stroke({{600, 300}, {900, 300}});
    frames(2);
    shot();
    // These colours are read from the screen and not from the buffer, so an empty pixel shows the
    // ground behind the canvas, and a point in the margin shows the ground beside it.
    EXPECT_THAT(pixelAt(over(750, 520)), test::IsColor(Color{255, 38, 0}));
    EXPECT_THAT(pixelAt(over(700, 250)), test::IsColor(kFillGreen));
    EXPECT_THAT(pixelAt(over(300, 300)), test::IsColor(Color{243, 242, 228})) << "the fill stays in the rectangle";
    EXPECT_THAT(pixelAt({margin() / 2, 300}), test::IsColor(Color{216, 216, 195}));
}

TEST_P(PaintScreenTest, AtEitherEndOfTheColourStripItsOuterSwatchStandsOutWhole) {
    open();
    seconds(1.1);
    engine::ScrollView* strip = editor->getColorStrip();
    const engine::Rect panel = strip->getParent()->getWorldBoundingBox();
    const auto& swatches = editor->getSwatchMenu()->getChildren();
    ASSERT_EQ(swatches.size(), 48u);
    for (const bool farEnd : {false, true}) {
        // An offset of 0 shows the first swatch. The view's width less the content's, a negative
        // number, shows the last one, index 47.
        strip->setContentOffset({farEnd ? strip->getViewSize().width - strip->getContentSize().width : 0, 0});
        frames(2);
        const engine::Rect box = swatches[farEnd ? 47 : 0]->getWorldBoundingBox();
        EXPECT_GE(box.minX(), panel.minX() + dp(12.5)) << "clear of the panel's rounded end " << farEnd;
        EXPECT_LE(box.maxX(), panel.maxX() - dp(12.5)) << "clear of the panel's rounded end " << farEnd;
        // Each swatch has a white ring, between 0.8 and 0.95 of its radius, and the last colour is white: both stand
        // out from the panel around them.
        const Point ring = box.center() + Point(0.875f * box.size.width / 2, 0);
        // Three samples in this order: the bare panel dp(6) under its top edge, the ring at 0.875
        // of the radius, halfway between 0.8 and 0.95, and the swatch's centre. The contrasts
        // below are taken against the first.
        const std::vector<Color> seen = pixelsAt({{box.midX(), panel.maxY() - dp(6)}, ring, box.center()});
        EXPECT_GE(test::contrast(seen[1], seen[0]), 3) << "the ring of swatch " << (farEnd ? 47 : 0);
        if (farEnd) {
            EXPECT_GE(test::contrast(seen[2], seen[0]), 3) << "the white swatch";
        }
    }
    shot();
}

INSTANTIATE_TEST_SUITE_P(, PaintScreenTest, test::kBothDevices, test::deviceName);

class PaintSaveTest : public PaintEditorTest {
protected:
    PaintSaveTest() {
        project = folder().path("project/");
        fs::create_directories(project);
    }
    /// Opens the editor saving into the project, noting what it delivers.
    void openSaving(const std::vector<std::string>& files = {""}) {
        // The editor has to exist first, since the folder and the callback are set on it. The
        // notes in saved and deliveries are not cleared here, so a test that opens twice clears
        // what it counts.
        open(files);
        editor->setSaveFolder(project);
        editor->setTarget([this](PaintEditor*, const std::vector<PaintEditorImage*>* frames) {
            ++deliveries;
            for (const PaintEditorImage* frame : *frames) {
                saved.push_back({frame->getName(), frame->getSavedFilePath(), frame->getCx(), frame->getCy()});
            }
        });
    }
    engine::Ref<engine::Image> savedImage(size_t index) const {
        // The files land in the commit folder under the project. The use of at() turns a missing
        // delivery into an exception instead of a read past the end.
        return engine::Image::load(project + "commit/" + saved.at(index).file);
    }

    struct Saved {
        std::string name;
        std::string file;
        double cx;
        double cy;
    };
    std::string project;
    std::vector<Saved> saved;
    // Counts the calls of the callback, while saved holds one entry for each frame delivered.
    int deliveries = 0;
};

TEST_F(PaintSaveTest, AnEditorThatEndsAfterTheNextHasOpenedLeavesItsDrawings) {
    // The one closed on going to the background ends only after the editor that reopens the drawing has started.
    open({"", ""});
    stroke({{100, 100}, {200, 100}});
    Ref<PaintEditor> closing = std::exchange(editor, nullptr);
    const engine::WeakRef<PaintEditor> ended = closing;
    // The exchange has emptied the fixture's reference, so closing alone keeps the old editor
    // alive while the next one opens and draws.
    closing->removeFromParent();

    openSaving({"", ""});
    stroke({{100, 500}, {200, 500}});
    editor->switchToCostumeWithId(frame(1)->getImageId());
    stroke({{300, 200}, {300, 400}});
    const std::string firstFrame = frame(0)->getFilePath();
    // Ends the old editor in the middle of the new one's work. Whatever it clears away must not
    // include the new editor's snapshot of its first frame.
    closing = nullptr;
    ASSERT_EQ(ended.get(), nullptr);
    EXPECT_TRUE(fs::exists(firstFrame)) << "the first frame's newest pixels";

    ASSERT_TRUE(editor->_performSaveOperation(false));
    ASSERT_EQ(saved.size(), 2u) << "neither drawing lost";
    EXPECT_EQ(saved[0].name, "drawing0");
    EXPECT_EQ(saved[1].name, "drawing1");
    EXPECT_TRUE(saved[0].file.starts_with("u") && saved[1].file.starts_with("u")) << "both saved anew";
    EXPECT_NE(saved[0].file, saved[1].file) << "each frame its own drawing";
    const Ref<engine::Image> first = savedImage(0);
    ASSERT_TRUE(first);
    EXPECT_GT(first->getWidth(), first->getHeight()) << "the line across, not the other editor's nor the one down";
}

TEST_F(PaintSaveTest, DrawingsMadeAfterTheTemporaryFolderWasClearedAreSaved) {
    openSaving({"", ""});
    fs::remove_all(data::CppUtil::getTempDir());  // the system clears it while the editor is open
    // The snapshot of this stroke has to bring its folder back before it can be written. Once the
    // other frame is opened, the canvas no longer holds these pixels.
    stroke({{100, 100}, {200, 100}});
    editor->switchToCostumeWithId(frame(1)->getImageId());
    stroke({{300, 200}, {300, 400}});

    ASSERT_TRUE(editor->_performSaveOperation(false));
    ASSERT_EQ(saved.size(), 2u) << "the first frame's pixels live only in its snapshot";
    const Ref<engine::Image> first = savedImage(0);
    ASSERT_TRUE(first);
    EXPECT_GT(first->getWidth(), first->getHeight()) << "the line across";
}

TEST_F(PaintSaveTest, ClosingWithNothingDrawnGoesAtOnceWithoutDelivering) {
    openSaving();
    bool asked = false;
    // Set so that a question would be noticed. An editor with nothing drawn must close without
    // reaching it.
    editor->setConfirmation([&](PaintEditor*, bool) { asked = true; });
    editor->dismiss();
    frames();
    EXPECT_FALSE(asked);
    EXPECT_EQ(editor->getParent(), nullptr);
    EXPECT_EQ(deliveries, 0);
}

TEST_F(PaintSaveTest, ASingleDrawingIsCentredAndStoredUnderItsContentHash) {
    openSaving();
    stroke({{100, 100}, {200, 100}});
    bool asked = false;
    // Takes the place of the question to the user and answers it at once by saving, which also
    // closes the editor.
    editor->setConfirmation([&](PaintEditor* paint, bool blank) {
        asked = true;
        EXPECT_FALSE(blank);
        paint->_saveChanges();
    });
    editor->dismiss();
    frames();
    ASSERT_TRUE(asked);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].name, "drawing0");
    const std::string path = project + "commit/" + saved[0].file;
    // The name is "u", the hash of the file's own content and ".png", so equal pictures get equal
    // names.
    EXPECT_EQ(saved[0].file, "u" + runtime::Utils::sha(path) + ".png");
    const engine::Ref<engine::Image> image = savedImage(0);
    // The line is 100 long and a pen 8 wide adds 4 at each end: 100 + 4 + 4 = 108.
    EXPECT_NEAR(image->getWidth(), 108, 1) << "100 pixels and the pen's round ends";
    EXPECT_NEAR(image->getHeight(), 8, 1);
    // A drawing on its own gets its middle as its centre, here about (54, 4), wherever on the
    // canvas it was made.
    EXPECT_NEAR(saved[0].cx, image->getWidth() / 2.0, 1) << "the centre is the middle of the drawing";
    EXPECT_NEAR(saved[0].cy, image->getHeight() / 2.0, 1);
    EXPECT_THAT(image->getPixel(image->getWidth() / 2, image->getHeight() / 2), test::IsColor(kPenBlue));
    EXPECT_EQ(editor->getParent(), nullptr);
}

TEST_F(PaintSaveTest, TheBackButtonAsksAndKeepsTheDrawing) {
    openSaving();
    stroke({{100, 100}, {200, 100}});
    // No confirmation callback is set, so the editor shows its own question, which is answered by
    // the words on its button.
    tap("controls/button-back.png");
    seconds(1);
    tap("Keep it");
    seconds(1);
    EXPECT_EQ(deliveries, 1);
    EXPECT_EQ(saved.size(), 1u);
    EXPECT_EQ(editor->getParent(), nullptr);
}

TEST_F(PaintSaveTest, TabAndEnterAnswerTheQuestionWhetherToKeepTheDrawing) {
    struct Case {
        int tabs;
        std::size_t saved;
    };
    // Tab marks "Keep it" first and "Throw it away" next; Enter presses the mark.
    for (const Case c : {Case{1, 1}, Case{2, 0}}) {
        SCOPED_TRACE(c.tabs);
        // The fixture is shared by both cases, so the drawing saved in the first would otherwise
        // be counted in the second, which expects none.
        saved.clear();
        openSaving();
        stroke({{100, 100}, {200, 100}});
        tap("controls/button-back.png");
        seconds(1);
        ASSERT_TRUE(shows("Keep it"));
        for (int i = 0; i < c.tabs; ++i) key(engine::Key::Tab);
        key(engine::Key::Enter);
        seconds(1);
        EXPECT_FALSE(shows("Keep it"));
        EXPECT_EQ(saved.size(), c.saved);
        EXPECT_EQ(editor->getParent(), nullptr);
    }
}

TEST_F(PaintSaveTest, OneFrameOfAZoomedCanvasKeepsItsSize) {
    openSaving({writeImage("large.png", 2048, 2048, {10, 20, 30})});
    ASSERT_EQ(editor->getCanvasWidth(), 2730);
    ASSERT_TRUE(editor->_performSaveOperation(true));
    ASSERT_EQ(saved.size(), 1u);
    // The picture is saved in its own pixels. Dividing by the canvas's zoom of 2.6667 would have
    // brought 2048 down to 768.
    EXPECT_EQ(savedImage(0)->getWidth(), 2048);
    EXPECT_EQ(savedImage(0)->getHeight(), 2048);
    EXPECT_EQ(saved[0].cx, 1024);
    EXPECT_EQ(saved[0].cy, 1024);
}

TEST_F(PaintSaveTest, AFrameNeverOpenedIsSavedAtItsOwnSizeBesideTheDrawnOnes) {
    openSaving({"", writeImage("wide.png", 2048, 1000, {10, 20, 30})});
    frame(1)->setCxCy(1024, 500);  // as its costume says
    stroke({{100, 100}, {200, 100}});
    ASSERT_TRUE(editor->_performSaveOperation(false));
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_NEAR(savedImage(0)->getWidth(), 108, 1);
    EXPECT_EQ(savedImage(1)->getWidth(), 2048);
    EXPECT_EQ(savedImage(1)->getHeight(), 1000);
    // The last column and the last row: this pixel would be lost if the picture had been cut to
    // fit a canvas.
    EXPECT_THAT(savedImage(1)->getPixel(2047, 999), test::IsColor(Color{10, 20, 30}));
}

TEST_F(PaintSaveTest, AFailedWriteDeliversNothingAndTheEditorStays) {
    openSaving({"", ""});
    stroke({{100, 100}, {200, 100}});
    // The folder gives way to a plain file of the same name, so nothing can be written beneath it.
    // The braces close that file before the save is tried.
    fs::remove_all(project + "commit");
    { std::ofstream blocker(project + "commit"); }
    EXPECT_FALSE(editor->_performSaveOperation(false));
    frames();
    EXPECT_EQ(deliveries, 0);
    EXPECT_NE(editor->getParent(), nullptr);
    EXPECT_EQ(pixel(150, 100), kPenBlue);
}

TEST_F(PaintSaveTest, AFailedWriteWithNoSnapshotOnDiskKeepsTheDrawingShownAndCanBeTriedAgain) {
    openSaving();
    stroke({{100, 100}, {200, 100}});
    // A full disk keeps the stroke's snapshot from being written, as well as the picture.
    runtime::Utils::removeFile(frame(0)->getFilePath());
    fs::remove_all(project + "commit");
    { std::ofstream blocker(project + "commit"); }
    // The snapshot is gone and the picture cannot be written, so the canvas has the only copy of
    // the drawing. A failed save must not refill the canvas from disk.
    EXPECT_FALSE(editor->_performSaveOperation(false));
    frames();
    EXPECT_EQ(pixel(150, 100), kPenBlue);
    EXPECT_FALSE(frame(0)->isBlank());

    // The blocking file has to go before a folder can take its name. The second try then saves the
    // same drawing.
    fs::remove(project + "commit");
    fs::create_directories(project + "commit");
    ASSERT_TRUE(editor->_performSaveOperation(false));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NEAR(savedImage(0)->getWidth(), 108, 1);
}

// With two frames the save reads the frame's newest snapshot, not the canvas: the card and the saved costume must
// both follow the history back and forth, as the canvas does.
TEST_F(PaintSaveTest, AStrokeBroughtBackByRedoShowsOnTheFramesCardAndIsSaved) {
    openSaving({"", ""});
    // Finds the picture on the first frame's card by looking for a child that draws the same
    // texture as the frame's sprite, and returns its size. An empty size means no card, no
    // picture, or a card that still shows another texture.
    const auto cardPicture = [this]() -> engine::Size {
        const PaintEditorImageCard* card = editor->getImageSelector()->_findCardByIndex(0);
        const engine::Sprite* picture = frame(0)->getSprite();
        if (!card || !picture) return {};
        for (const auto& child : card->getCardContent()->getChildren()) {
            const auto* shown = dynamic_cast<const engine::Sprite*>(child.get());
            if (shown && shown->getTexture() == picture->getTexture()) return shown->getTextureRect().size;
        }
        return {};
    };
    stroke({{100, 100}, {200, 100}});
    stroke({{100, 300}, {200, 300}});
    stroke({{100, 500}, {200, 500}});
    // Three undos take back all three strokes, and the single redo below brings back the first
    // alone.
    for (int i = 0; i < 3; ++i) tap("paint/paint-undo.png");
    EXPECT_EQ(pixel(150, 100), engine::kTransparent);
    EXPECT_TRUE(frame(0)->isBlank());

    tap("paint/paint-redo.png");
    frames(2);
    EXPECT_EQ(pixel(150, 100), kPenBlue);
    EXPECT_EQ(pixel(150, 300), engine::kTransparent);
    // Serves as the reference for both the card and the saved file. Had another stroke come back
    // as well, the crop would be about 200 rows taller.
    const engine::Ref<engine::Image> canvas = editor->cropDrawBuffer();
    ASSERT_TRUE(canvas);
    EXPECT_FALSE(frame(0)->isBlank());
    EXPECT_EQ(cardPicture(), canvas->getSize()) << "the card shows the stroke, and only it";

    ASSERT_TRUE(editor->_performSaveOperation(false));
    ASSERT_EQ(saved.size(), 1u) << "the other frame is blank";
    EXPECT_EQ(savedImage(0)->getSize(), canvas->getSize());
    EXPECT_THAT(savedImage(0)->getPixel(canvas->getWidth() / 2, canvas->getHeight() / 2), test::IsColor(kPenBlue));
}

TEST_F(PaintSaveTest, AnEditorWithoutAProjectFolderSavesNothing) {
    open({"", ""});
    // The callback is set but no save folder is, so a delivery would still be counted if the save
    // went ahead.
    editor->setTarget([this](PaintEditor*, const std::vector<PaintEditorImage*>*) { ++deliveries; });
    stroke({{100, 100}, {200, 100}});
    EXPECT_FALSE(editor->_performSaveOperation(false));
    EXPECT_EQ(deliveries, 0);
    EXPECT_NE(editor->getParent(), nullptr);
}

}
}
