/*
 * Checks in which order touches, keys and tilt reach the layers, and what happens when layers
 * come, go or die meanwhile. Test layers add two characters, their name and the event, to a shared
 * log, and a test compares that log with the expected text. Fingers are fed straight into the
 * shared touch dispatcher. The last part checks places held after a touch, also from one test to
 * the next.
 */
#include <gmock/gmock.h>

#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/engine/support/Halves.h"

namespace engine {
namespace {

/// Logs its name and what it hears: + began, ~ moved, - ended, x cancelled.
struct Listener : Layer {
    Listener(std::string& log, char name) : log(log), name(name) {}

    bool onTouchBegan(const Touch& touch) override {
        touches.push_back(touch);
        hear('+');
        // Without a claim the touch goes on to the next layer, and this one hears no move or end
        // of it.
        return claims;
    }
    void onTouchMoved(const Touch& touch) override {
        touches.push_back(touch);
        hear('~');
    }
    void onTouchEnded(const Touch&) override { hear('-'); }
    void onTouchCancelled(const Touch*) override { hear('x'); }
    void onTouchesBegan(const Touches&) override { hear('+'); }
    void onTouchesMoved(const Touches&) override { hear('~'); }
    void onTouchesEnded(const Touches&) override { hear('-'); }
    void keyBackClicked() override { hear('<'); }
    void didAccelerate(const Acceleration&) override { hear('g'); }

    void hear(char event) {
        // The reaction is taken out before it runs, so it happens once. It may remove this very
        // layer, and the members are still read on the next line, so the dispatcher has to keep
        // the layer alive during the call.
        notify(std::exchange(react, {}));
        log += {name, event};
    }

    std::string& log;
    char name;
    bool claims = false;
    Callback<> react;
    Touches touches;
};

struct DispatchTest : test::EngineTest {
    DispatchTest() : EngineTest(test::Device::Exact) {}

    Listener* listener(char name, int priority, TouchMode mode = TouchMode::OneByOne) {
        auto* layer = create<Listener>(log, name);
        layer->setTouchMode(mode);
        layer->setTouchPriority(priority);
        layer->setTouchEnabled(true);
        return layer;
    }
    std::string stroke() {
        dispatcher.fingerDown(0, {10, 10});
        dispatcher.fingerMoved(0, {20, 20});
        dispatcher.fingerUp(0, {20, 20});
        // Returns what was heard and empties the log for the next stroke.
        return std::exchange(log, {});
    }

    TouchDispatcher& dispatcher = *TouchDispatcher::sharedInstance();
    std::string log;
};

TEST_F(DispatchTest, TheLowestPriorityGoesFirstAndAmongEqualsTheLastRegistered) {
    Listener* parent = listener('p', -128);
    parent->addChild(listener('a', -128));
    parent->addChild(listener('b', -128));
    Listener* prompt = show(listener('q', -140));
    show(parent);
    show(listener('z', 1));
    // The parent registers before its children when shown, so among the three equals the order is
    // b, a, p. Nobody claims the touch, hence no moves or ends.
    EXPECT_EQ(stroke(), "q+b+a+p+z+");

    // A changed priority counts as a new registration: now equal to z, which was there before, q
    // goes ahead of it.
    prompt->setTouchPriority(1);
    EXPECT_EQ(stroke(), "b+a+p+q+z+");
}

TEST_F(DispatchTest, AllAtOnceLayersComeLastAndSeeOnlyWhatIsNotSwallowed) {
    show(listener('k', -228, TouchMode::AllAtOnce));
    show(listener('l', 0, TouchMode::AllAtOnce));
    Listener* claimant = show(listener('c', 1));
    claimant->claims = true;
    // Priority does not help here: k at -228 still comes after c at 1, and c swallows the touch.
    EXPECT_EQ(stroke(), "c+c~c-");

    // Registers the same layer again, now without swallowing. It replaces the earlier entry, as c
    // is heard once per event, and k and l follow it.
    dispatcher.addTargetedHandler(claimant, 1, false);
    EXPECT_EQ(stroke(), "c+k+l+c~k~l~c-k-l-");
}

TEST_F(DispatchTest, HandlersMayComeGoAndDieDuringADispatch) {
    const WeakRef<Listener> first = show(listener('a', -3));
    Listener* second = show(listener('b', -2));
    show(listener('c', -1))->claims = true;
    frames();
    // Runs in the middle of the first touch. The second layer must be skipped at once, while the
    // new one, though first by priority, waits for the next touch.
    first->react = [&] {
        first->removeFromParent();
        second->setTouchEnabled(false);
        show(listener('n', -9));
        EXPECT_TRUE(first);
    };
    EXPECT_EQ(stroke(), "a+c+c~c-");
    EXPECT_EQ(stroke(), "n+c+c~c-");
}

TEST_F(DispatchTest, FingersTakeTheLowestFreeIdAndKnowBothSpaces) {
    Listener* layer = show(listener('a', 0));
    layer->claims = true;
    dispatcher.fingerDown(700, {10, 20});
    dispatcher.fingerDown(-5, {50, 60});
    dispatcher.fingerUp(700, {10, 20});
    dispatcher.fingerDown(701, {10, 20});
    dispatcher.fingerMoved(-5, {55, 70});

    std::vector<int> ids;
    for (const Touch& touch : layer->touches) ids.push_back(touch.getId());
    // Finger 700 gets 0 and -5 gets 1; lifting 700 frees 0, which goes to 701, and the move of -5
    // still carries 1.
    EXPECT_THAT(ids, testing::ElementsAre(0, 1, 0, 1));
    // The view counts from the other end of its height of 300: 300 - 70 = 230.
    EXPECT_EQ(layer->touches.back().getLocationInView(), Point(55, 230));
    EXPECT_EQ(layer->touches.back().getStartLocation(), Point(50, 60));

    log.clear();
    dispatcher.setDispatchEvents(false);
    // Two fingers are still down, and both are cancelled; the stroke itself is not heard.
    // Dispatching is then switched on again, as the dispatcher is shared.
    EXPECT_EQ(stroke(), "axax");
    dispatcher.setDispatchEvents(true);
}

TEST_F(DispatchTest, WhatATouchClosesHoldsItsPlaceForTheSecondTapOfADoubleTap) {
    Listener* layer = show(listener('a', 0));
    layer->claims = true;
    const auto tap = [&](Point at, bool holds = false) {
        dispatcher.fingerDown(0, at);
        // Set after the finger is down, so that the place is held while the end of the touch is
        // handled.
        if (holds) layer->react = [&] { dispatcher.holdPlaceOfTouch(); };
        dispatcher.fingerUp(0, at);
        return std::exchange(log, {});
    };
    const Point place{100, 100};
    // One unit beyond a finger's width lies outside the held place, and one unit less is still
    // inside it.
    const Point beside = place + Point(Touch::fingerWidth() + 1, 0);
    EXPECT_EQ(tap(place, true), "a+a-");
    EXPECT_EQ(tap(place), "");
    EXPECT_TRUE(dispatcher.isHeld(place + Point(0, Touch::fingerWidth() - 1)));
    EXPECT_EQ(tap(beside), "a+a-");
    seconds(0.9);
    EXPECT_EQ(tap(place), "");
    // The hold lasts about a second: at 0.9 s the tap is still swallowed, at 1.1 s it is heard.
    // The swallowed taps in between do not prolong it.
    seconds(0.2);
    EXPECT_FALSE(dispatcher.isHeld(place));
    EXPECT_EQ(tap(place), "a+a-");

    // Outside a touch, as for the Back key, there is no place to hold.
    dispatcher.holdPlaceOfTouch();
    EXPECT_EQ(tap(place), "a+a-");

    // A device clock that is put back just after ends the hold, rather than holding the place until it catches up.
    EXPECT_EQ(tap(place, true), "a+a-");
    EXPECT_TRUE(dispatcher.isHeld(place));
    Clock::takeOver(Clock::now() - std::chrono::hours(1));
    EXPECT_FALSE(dispatcher.isHeld(place));
    EXPECT_EQ(tap(place), "a+a-");
}

/// A test whose clock lagged the wall clock, as on a busy machine, and that ends with a closing tap.
void holdAPlaceJustBeforeTheEnd() {
    struct Body : DispatchTest {
        void TestBody() override {
            Listener* layer = show(listener('a', 0));
            layer->claims = true;
            const auto wall = std::chrono::system_clock::now().time_since_epoch();
            // With the clock 300 ms behind, a hold of about a second would run until some 700 ms
            // from now by the wall clock, long enough to catch the next test.
            Clock::takeOver(std::chrono::floor<Clock::Duration>(wall) - std::chrono::milliseconds(300));
            dispatcher.fingerDown(0, {100, 100});
            layer->react = [&] { dispatcher.holdPlaceOfTouch(); };
            dispatcher.fingerUp(0, {100, 100});
            EXPECT_TRUE(dispatcher.isHeld({100, 100}));
        }
    } test;
    // Called directly, as gtest does not run this local test itself.
    test.TestBody();
}

/// The next test's first tap on that spot, within a second of the wall clock, reaches what it taps.
void findThePlaceFree() {
    EXPECT_FALSE(TouchDispatcher::sharedInstance()->isHeld({100, 100}));
}

[[maybe_unused]] const bool kHalves = test::registerHalves(
    "HeldPlaceHalves",
    {{"HoldsAPlaceJustBeforeTheEnd", holdAPlaceJustBeforeTheEnd}, {"FindsThePlaceFree", findThePlaceFree}});

TEST(HeldPlaceAlone, APlaceHeldByOneTestIsFreeInTheNext) {
    const auto [status, output] = test::runHalves("HeldPlaceHalves");
    EXPECT_EQ(status, 0) << output;
    EXPECT_THAT(output, testing::HasSubstr("[  PASSED  ] 2 tests."));
}

TEST_F(DispatchTest, KeysAndTiltReachEveryLayerThatIsStillListening) {
    std::vector<Listener*> layers;
    for (const char name : {'a', 'b', 'c'}) {
        layers.push_back(show(listener(name, 0)));
        layers.back()->setKeypadEnabled(true);
        layers.back()->setAccelerometerEnabled(name != 'a');
    }
    // The first layer removes the second before logging, so b hears neither the key nor the tilt.
    // Tilt was not enabled for a, which leaves c alone. Keys go in the order of showing, unlike
    // touches of equal priority.
    layers[0]->react = [&] { layers[1]->removeFromParent(); };
    key(Key::Back);
    Accelerometer::sharedInstance()->dispatch({});
    EXPECT_EQ(log, "a<c<cg");
}

}
}
