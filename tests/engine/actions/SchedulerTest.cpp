/*
 * Feeds a local Scheduler steps of 0.1 seconds and reads from a log which timers fired and in what
 * order. Timers are identified by target and key, and the tests cover rescheduling, changes made
 * from inside a callback, pausing and the target's lifetime.
 */
#include "engine/actions/Scheduler.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::FloatEq;

struct SchedulerTest : testing::Test {
    Callback<float> note(char letter) {
        return [this, letter](float) { log += letter; };
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) scheduler.update(0.1f);
    }

    Scheduler scheduler;
    Ref<Object> target = makeRef<Object>();
    std::string log;
};

TEST_F(SchedulerTest, CallsEveryFrameAtIntervalsAndOnceInOrderOfScheduling) {
    std::vector<float> elapsed;
    // It was scheduled first, so in the second frame 'o' comes before that frame's 'f': "f", then
    // "of", then four more.
    scheduler.scheduleOnce(target, "once", note('o'), 0.2f);
    scheduler.schedule(target, "frame", note('f'));
    scheduler.schedule(
        target, "slow", [&](float seconds) { elapsed.push_back(seconds); }, 0.3f);
    frames(6);
    EXPECT_EQ(log, "fofffff");
    EXPECT_THAT(elapsed, ElementsAre(FloatEq(0.3f), FloatEq(0.3f)));
    EXPECT_FALSE(scheduler.isScheduled(target, "once"));
}

TEST_F(SchedulerTest, SchedulingAgainKeepsARepeatsTimeButRestartsADelay) {
    for (int i = 0; i < 3; ++i) {
        scheduler.schedule(target, "repeat", note('r'), 0.3f);
        // The repeat keeps its 0.3 seconds across the loop and fires in the third frame. The delay
        // starts over each round, so it needs one frame more after the loop.
        scheduler.scheduleOnce(target, "once", note('o'), 0.2f);
        frames(1);
    }
    EXPECT_EQ(log, "r");
    frames(1);
    EXPECT_EQ(log, "ro");
}

TEST_F(SchedulerTest, ACallbackMayChangeAnyTimer) {
    scheduler.schedule(target, "first", [&](float) {
        // This removes "second" before its turn in the same frame, and "first" itself. The newly
        // added "third" waits until the next frame.
        scheduler.unscheduleAllForTarget(target);
        scheduler.schedule(target, "third", note('c'));
        log += 'a';
    });
    scheduler.schedule(target, "second", note('b'));
    frames(1);
    EXPECT_EQ(log, "a");
    frames(1);
    EXPECT_EQ(log, "ac");
}

TEST_F(SchedulerTest, ATargetOutlivesItsOwnCallAndTakesItsTimersAlong) {
    const WeakRef<Object> watched = target;
    scheduler.schedule(target, "release", [&](float) {
        // This drops the test's only strong reference. The scheduler holds the target until the
        // call returns, then "later" goes with it unfired.
        target.reset();
        log += watched ? "alive" : "dead";
    });
    scheduler.schedule(target, "later", note('!'));
    frames(2);
    EXPECT_EQ(log, "alive");
    EXPECT_FALSE(watched);
}

TEST_F(SchedulerTest, NoTimePassesWhilePaused) {
    // The last argument starts the timer paused, so the five frames count nothing and the full 0.2
    // seconds remain after resuming.
    scheduler.scheduleOnce(target, "once", note('o'), 0.2f, true);
    frames(5);
    scheduler.resumeTarget(target);
    frames(1);
    EXPECT_EQ(log, "");
    frames(1);
    EXPECT_EQ(log, "o");
}

}
}
