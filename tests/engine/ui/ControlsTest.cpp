/*
 * Drives a slider, a colour wheel and a bare widget, and checks the pixels and callbacks that
 * result. The fixture uses the exact device, where one design unit is one pixel, so positions in
 * the scene can be worked out by hand. The slider's images are plain greys of different levels,
 * which lets a single pixel tell track, progress and thumb apart.
 */
#include "engine/render/Image.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/ColorWheel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widget.h"
#include "tests/engine/support/EngineTest.h"

namespace engine {
namespace {

using test::IsColor;

struct ControlsTest : test::EngineTest {
    ControlsTest() : EngineTest(test::Device::Exact) {}

    std::string picture(const std::string& name, int width, int height, uint8_t level) {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {level, level, level, 255});
        const std::string path = folder().path(name);
        Image::fromPixels(width, height, pixels, AlphaMode::Straight)->saveToFile(path);
        return path;
    }
};

TEST_F(ControlsTest, ASliderReportsAtOnceAndStaysInItsRange) {
    // Images that cannot be loaded give null, not a slider without its parts.
    EXPECT_EQ(Slider::create("absent.png", "absent.png", "absent.png"), nullptr);
    Slider* slider = Slider::create(picture("track.png", 100, 6, 60), picture("progress.png", 100, 6, 160),
                                    picture("thumb.png", 10, 20, 255));
    std::vector<float> values;
    slider->setValueChangedCallback([&](Slider* changed) { values.push_back(changed->getValue()); });
    slider->setRange(0, 100);
    // At scale 2 the track of 100 covers x from 100 to 300 around the centre at 200, so a press at
    // 150 is a quarter of the way: 25.
    slider->setScale(2);
    show(slider, {200, 150});

    // Brought up to the lower end of the range and reported as 0.
    slider->setValue(-3);
    press(Point(150, 150));
    EXPECT_THAT(pixelAt({120, 150}), IsColor(Color::grey(160)));
    EXPECT_THAT(pixelAt({150, 150}), IsColor(kWhite));
    EXPECT_THAT(pixelAt({200, 150}), IsColor(Color::grey(60)));
    // Past the right end and far off the bar: the finger keeps its hold, and the value stops at
    // 100.
    moveTo(Point(390, 20));
    EXPECT_THAT(values, testing::ElementsAre(0, 25, 100));
}

TEST_F(ControlsTest, TheWheelPicksTheColourThatItShows) {
    ColorWheel* wheel = show(ColorWheel::create(), {200, 150});
    wheel->setScale(2);
    int changes = 0;
    wheel->setValueChangedCallback([&](ColorWheel*) { ++changes; });
    wheel->setColor(Color::rgb(0x0096FF));
    EXPECT_EQ(wheel->getColor(), Color::rgb(0x0096FF));
    // A colour set by code is not reported; only the user's picks count.
    EXPECT_EQ(changes, 0);

    // Three points about 130 from the centre, then two within 60 of it. Each colour is read before
    // the tap, which may put a marker on that very spot.
    for (const Point point : {Point(200, 282), Point(110, 55), Point(330, 140)}) {
        const Color shown = pixelAt(point);
        tap(point);
        EXPECT_THAT(wheel->getColor(), IsColor(shown, 4));
    }
    for (const Point point : {Point(160, 190), Point(240, 120)}) {
        const Color shown = pixelAt(point);
        tap(point);
        EXPECT_THAT(wheel->getColor(), IsColor(shown, 4));
    }
    // This corner lies about 205 from the centre, outside the wheel, so the count stays at the
    // five taps before.
    tap(Point(55, 5));
    EXPECT_EQ(changes, 5);
}

TEST_F(ControlsTest, AnEmptyWidgetIsVisitedSoThatItCanLayItselfOut) {
    struct Lazy : Widget {
        void visit() override {
            // Added before the base class visits the children, so the new layer shows in the same
            // frame. A widget skipped for having no children would never get here.
            if (due) addChild(LayerColor::create(kWhite, {50, 50}));
            due = false;
            Widget::visit();
        }
        bool due = false;
    };
    Lazy* widget = show(create<Lazy>());
    EXPECT_THAT(pixelAt({20, 20}), IsColor(kBlack));
    widget->due = true;
    EXPECT_THAT(pixelAt({20, 20}), IsColor(kWhite));
    // Disabling the widget also hides it, so the black behind shows again.
    widget->setEnabled(false);
    EXPECT_THAT(pixelAt({20, 20}), IsColor(kBlack));
}

}
}
