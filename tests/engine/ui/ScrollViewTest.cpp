/*
 * Moves a 200 by 200 view over content of 1000 by 1000, by direct calls, fingers and the wheel,
 * and checks where the content comes to rest. Offsets are the position of the content within the
 * view, so on either axis they run from -800, the far end, to 0. The fixture is the view's
 * delegate and logs a letter for each scroll or zoom it is told of. Tests that let time pass do so
 * by frames or seconds, because flings, springs and page turns finish only after the finger has
 * gone.
 */
#include "engine/ui/ScrollView.h"

#include "engine/scene/LayerColor.h"
#include "engine/ui/Menu.h"
#include "tests/engine/support/EngineTest.h"

namespace engine {
namespace {

using test::IsColor;
using test::IsNear;

struct ScrollViewTest : test::EngineTest, ScrollViewDelegate {
    ScrollViewTest() : EngineTest(test::Device::Exact) {
        view->setContentSize({1000, 1000});
        // Set after the content size, so that nothing from the set-up lands in the log.
        view->setDelegate(this);
    }

    void scrollViewDidScroll(ScrollView*) override { log += 's'; }
    void scrollViewDidZoom(ScrollView*) override { log += 'z'; }
    Point offset() const { return view->getContentOffset(); }

    ScrollView* view = show(ScrollView::create({200, 200}));
    std::string log;
};

TEST_F(ScrollViewTest, TheMinimumOffsetShowsTheTopAndNothingSpillsOut) {
    auto* band = LayerColor::create(kWhite, {1000, 50});
    band->setPosition({0, 950});
    view->addChild(band);
    // The band then covers y 150 to 200 of the view. It is 1000 wide, so only clipping can keep it
    // from showing at x 205.
    view->setContentOffset({0, view->minContainerOffset().y});
    EXPECT_EQ(offset(), Point(0, -800));
    EXPECT_THAT(pixelAt({195, 195}), IsColor(kWhite));
    EXPECT_THAT(pixelAt({205, 195}), IsColor(kBlack));
}

TEST_F(ScrollViewTest, SettingTheOffsetTellsTheDelegateAndClampsOnlyWithoutBounce) {
    view->setContentOffset({100, 0});
    EXPECT_EQ(log, "s");
    // 100 is beyond the limit of 0, yet with bouncing on, an offset set by a call stays where it
    // was put.
    frames(20);
    EXPECT_EQ(offset(), Point(100, 0));

    view->setBounceable(false);
    view->setContentOffset({100, -5000});
    EXPECT_EQ(offset(), Point(0, -800));

    view->setContentOffsetInDuration({-300, 0}, 0.5f);
    // Half of the animation, and so half of the way from (0, -800) to (-300, 0) on both axes.
    frames(16);
    EXPECT_THAT(offset(), IsNear(Point(-150, -400), 1));
    frames(16);
    EXPECT_EQ(offset(), Point(-300, 0));
}

TEST_F(ScrollViewTest, ADragFedByHandStartsAtTheThresholdAndFollowsOneAxisUnderScale) {
    view->setTouchEnabled(false);
    view->setDirection(ScrollDirection::Vertical);
    view->setScale(0.5f);
    // At half scale the view covers only 50 to 150 on the screen, so this point misses it.
    EXPECT_FALSE(view->onTouchBegan(Touch(0, {10, 10})));

    const Touch touch(0, {100, 140});
    ASSERT_TRUE(view->onTouchBegan(touch));
    // The finger also goes 100 sideways, which must not count towards the threshold of a vertical
    // view.
    view->onTouchMoved(touch.movedTo({0, 140 - Touch::dragThreshold() * 0.9f}));
    EXPECT_FALSE(view->isTouchMoved());
    // This step crosses the threshold and starts the drag without moving the content. The next
    // goes 20 down on the screen, which is 40 in a view at half scale, hence -40.
    view->onTouchMoved(touch.movedTo({0, 120}));
    view->onTouchMoved(touch.movedTo({30, 100}));
    EXPECT_THAT(offset(), IsNear(Point(0, -40)));

    // Cancelling a finger that the view does not hold leaves the drag alone, whereas null ends it.
    const Touch stranger(5, {});
    view->onTouchCancelled(&stranger);
    EXPECT_TRUE(view->isDragging());
    view->onTouchCancelled(nullptr);
    view->onTouchMoved(touch.movedTo({0, 0}));
    seconds(1);
    EXPECT_THAT(offset(), IsNear(Point(0, -40)));
}

TEST_F(ScrollViewTest, OnlyAFingerThatLeavesMovingFlings) {
    drag(Point(150, 100), Point(50, 100));
    const float dragged = offset().x;
    seconds(1);
    EXPECT_EQ(offset().x, dragged);

    swipe(Point(150, 100), Point(50, 100));
    const float letGo = offset().x;
    view->onTouchCancelled(nullptr);  // as whoever feeds a view does after every touch
    seconds(3);
    EXPECT_LT(offset().x, letGo - 50);
    EXPECT_TRUE(view->isAtRest());
}

TEST_F(ScrollViewTest, ContentSpringsBackHoweverItWasLetGo) {
    const std::function<void()> endings[] = {
        [&] { release(); },
        [&] { view->setTouchEnabled(false); },
        [&] {
            release();
            frames(4);
            // Interrupts the spring with an offset beyond the limit; the content must still find
            // its way back to 0.
            view->setContentOffset(offset());
        },
    };
    for (const auto& end : endings) {
        // The second ending switches touch off, so each round has to switch it on again.
        view->setTouchEnabled(true);
        press(Point(20, 100));
        // Only crosses the threshold; the drag counts from here, and 180 - 40 gives 140.
        moveTo(Point(40, 100));
        moveTo(Point(180, 100));
        EXPECT_EQ(offset().x, 140);
        end();
        seconds(1);
        EXPECT_EQ(offset(), Point());
    }
}

TEST_F(ScrollViewTest, PagesSnapWithHalvesAwayFromZeroAndAreClamped) {
    view->setDirection(ScrollDirection::Horizontal);
    view->setPagingEnabled(true);
    view->setPageSize({300, 200});
    // In pages of 300, -150 is half a page and goes on to -300, while -149 falls back to 0. -780
    // is 2.6 pages and rounds to -900, which is held at -800.
    for (const auto& [letGo, rest] : {std::pair(-149, 0), {-150, -300}, {-780, -800}}) {
        press(Point(150, 100));
        moveTo(Point(100, 100));
        // The finger rests here, so that its speed is gone and the release snaps without a fling.
        frames(10);
        view->setContentOffset({letGo, 0});
        release();
        seconds(1);
        EXPECT_EQ(offset(), Point(rest, 0));
    }
}

TEST_F(ScrollViewTest, APinchAndTheWheelZoomAboutTheirPointWithinTheLimits) {
    view->setMaxScale(2);
    view->setContentOffset({-300, -300});
    const auto under = [&](Point point) { return view->getContainer()->convertToNodeSpace(point); };

    log.clear();
    EXPECT_TRUE(dispatchWheelZoom({50, 150}, 2));
    // 1.21 is 1.1 squared, for a wheel movement of 2.
    EXPECT_NEAR(view->getZoomScale(), 1.21, 0.001);
    EXPECT_THAT(under({50, 150}), IsNear(Point(350, 450)));
    EXPECT_THAT(log, testing::StartsWith("zs"));

    press(Point(80, 100));
    press(Point(120, 100), 1);
    const Point middle = under({135, 100});
    // The fingers go from 40 to 110 apart, which would give 1.21 * 2.75, about 3.3, so the limit
    // of 2 applies. Their new middle is x 135, and the content under it has to stay there.
    moveTo(Point(190, 100), 1);
    EXPECT_EQ(view->getZoomScale(), 2);
    EXPECT_THAT(under({135, 100}), IsNear(middle));
}

TEST_F(ScrollViewTest, TheWheelFindsTheTopmostViewThatCanMoveThatWay) {
    view->setTouchEnabled(false);
    view->setDirection(ScrollDirection::Vertical);
    ScrollView* strip = ScrollView::create({300, 50});
    strip->setDirection(ScrollDirection::Horizontal);
    strip->setContentSize({900, 50});
    view->addChild(strip);
    show(Menu::create());

    EXPECT_FALSE(dispatchWheelScroll({250, 25}, {1, 0})) << "that part of the strip is clipped";
    dispatchWheelScroll({100, 25}, {1, 0});
    dispatchWheelScroll({100, 25}, {0, 0.1f});
    // One unit of the wheel moves the content by 120, so 0.1 moves it by 12.
    EXPECT_THAT(strip->getContentOffset(), IsNear(Point(-120, 0)));
    EXPECT_THAT(offset(), IsNear(Point(0, -12)));

    view->setWheelEnabled(false);
    // Far more than the strip has left, so it stops at its end, 300 - 900 = -600.
    dispatchWheelScroll({100, 25}, {0, -50});
    EXPECT_THAT(strip->getContentOffset(), IsNear(Point(-600, 0))) << "with nothing to scroll down, it goes sideways";

    Layer* mask = Layer::create();
    mask->setTouchMode(TouchMode::OneByOne);
    mask->setTouchPriority(-128);
    mask->setTouchEnabled(true);
    show(mask);
    // The strip could move back this way, so it is the mask, ahead of it in touch priority, that
    // stops the wheel.
    EXPECT_FALSE(dispatchWheelScroll({100, 25}, {-1, 0}));
}

TEST_F(ScrollViewTest, AStrokeOfTheWheelTurnsOnePage) {
    view->setDirection(ScrollDirection::Horizontal);
    view->setPagingEnabled(true);
    view->setPageSize({200, 200});
    for (int i = 0; i < 5; ++i) {
        // Five parts of 0.2 in successive frames make up one stroke and must turn one page, not
        // five.
        dispatchWheelScroll({100, 100}, {0, -0.2f});
        frames();
    }
    seconds(1);
    EXPECT_EQ(offset(), Point(-200, 0));
}

}
}
