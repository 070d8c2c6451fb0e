/*
 * Steps the shared ActionManager by hand and checks when actions start, advance, call back and
 * stop. Callbacks append letters to a log, so one string shows both which of them ran and in what
 * order. Time passes only through frames(), and an action's first step counts none, so start()
 * spends that step and the frames after it measure real progress. Ownership is checked with weak
 * references, which relies on the autorelease pool being drained after each step.
 */
#include "engine/actions/Actions.h"

#include "engine/actions/ActionManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "tests/engine/support/Matchers.h"

namespace engine {
namespace {

using test::IsNear;

struct ActionsTest : testing::Test {
    // Actions given to a node wait until it has entered, so the fixture enters its node without
    // building a scene.
    ActionsTest() { node->onEnter(); }
    ~ActionsTest() override {
        // The manager is shared between tests and the queued callbacks write to this fixture's
        // log, so they have to go before the fixture does.
        ActionManager::sharedInstance()->removeAllActions();
        node->onExit();
    }

    InstantAction* note(char letter) {
        return act::call([this, letter] { log += letter; });
    }
    static void frames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) {
            ActionManager::sharedInstance()->update(seconds);
            // Objects from create() are held by the pool until it is drained. Without this, nodes
            // that should be gone would still look alive to the weak references.
            AutoreleasePool::current().drain();
        }
    }
    /// Runs `action` and takes its first step, which counts no time.
    void start(Action* action) {
        node->runAction(action);
        frames(1);
    }

    Ref<Node> node = Node::create();
    std::string log;
};

TEST_F(ActionsTest, ACallRunsAtTheNextStepAndKeepsItsTargetUntilThen) {
    // Only the pool owns this node at first. After the drain below it lives on through the action
    // alone, and it goes once the call has run.
    const WeakRef<Node> receiver = Node::create();
    node->runAction(act::call(receiver.get(), [&] {
        log += 'a';
        // An action added during a step waits for the next one, hence "a" after the first frame
        // and "ab" after the second.
        node->runAction(note('b'));
    }));
    AutoreleasePool::current().drain();
    EXPECT_EQ(log, "");
    EXPECT_TRUE(receiver);
    frames(1);
    EXPECT_EQ(log, "a");
    EXPECT_FALSE(receiver);
    frames(1);
    EXPECT_EQ(log, "ab");
}

TEST_F(ActionsTest, ActionsWaitForTheSceneUnlessGivenStraightToTheManager) {
    const Ref<Node> waiting = Node::create();
    const WeakRef<Node> dropped = Node::create();
    waiting->runAction(note('w'));
    // A waiting action does not keep its node alive: with no other owner, this one disappears at
    // the first drain and its letter is never logged.
    dropped->runAction(note('d'));
    // Given straight to the manager, the action runs although its node never enters. The steps
    // count 0, 0.1 and 0.1 seconds, so the delay ends on the third frame.
    ActionManager::sharedInstance()->addAction(act::sequence(act::delay(0.2f), note('m')), Node::create());
    frames(3);
    EXPECT_EQ(log, "m");
    EXPECT_FALSE(dropped);

    // Entering is what releases the action; being hidden does not hold it back.
    waiting->setVisible(false);
    node->addChild(waiting);
    frames(1);
    EXPECT_EQ(log, "mw");
}

TEST_F(ActionsTest, TheManagerStepsThenAsksThenStops) {
    struct Probe : Action {
        explicit Probe(std::string& log) : log(log) {}
        Action* clone() const override { return create<Probe>(log); }
        void step(float) override { log += 's'; }
        // The log's length decides the end: "s?" has two characters and goes on, "s?s?" has four
        // and is done. The two remaining frames add nothing after the '.'.
        bool isDone() override { return (log += '?').size() > 2; }
        void stop() override {
            log += '.';
            Action::stop();
        }
        std::string& log;
    };
    node->runAction(create<Probe>(log));
    frames(4);
    EXPECT_EQ(log, "s?s?.");
}

TEST_F(ActionsTest, AnyNumberIsATag) {
    node->runAction(note('u'));
    // Negative values must work like other tags, and -1 must not match the untagged action above.
    // The last one does not fit a positive int and turns negative in the cast.
    for (const int tag : {-1, -990, static_cast<int>(0xA0000002)}) {
        EXPECT_EQ(node->getActionByTag(tag), nullptr);
        Action* action = node->runAction(act::tagged(tag, note('t')));
        EXPECT_EQ(node->getActionByTag(tag), action);
        node->stopActionByTag(tag);
    }
    frames(1);
    EXPECT_EQ(log, "u");
}

TEST_F(ActionsTest, ANodeMayRemoveItselfWhichStopsAllButTheInstantsThatFollow) {
    const WeakRef<Node> child = Node::create();
    node->addChild(child);
    // The instant 'a' follows in the same step as the removal and still runs. The second delay
    // needs more time, which a removed node no longer gets, so 'b' is lost.
    child->runAction(act::sequence(act::delay(0.1f), act::removeSelf(), note('a'), act::delay(0.1f), note('b')));
    // Due in the same frame, but the action above runs first and its removal stops this one, so no
    // 'c' appears.
    child->runAction(act::sequence(act::delay(0.1f), note('c')));
    frames(5);
    EXPECT_EQ(log, "a");
    EXPECT_FALSE(child);
}

TEST_F(ActionsTest, AnActionMayBeRunAgainEvenFromItsOwnCallback) {
    Ref<IntervalAction> action;
    action = act::sequence(act::delay(0.2f), act::call([&] {
                               log += 'a';
                               // Restarting from within drops the rest of the current run, so the
                               // first pass logs 'a' without 'b'. The length check lets the second
                               // pass finish, which gives "aab".
                               if (log.size() == 1) node->runAction(action);
                           }),
                           note('b'));
    start(action);
    frames(2);
    EXPECT_EQ(log, "a");
    frames(5);
    EXPECT_EQ(log, "aab");
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, ALongFrameSkipsNoPartOfASequence) {
    // The null part is passed over. After 1.5 seconds the first move is complete, 'b' has run and
    // the second move is halfway, at (10, 5).
    start(act::sequence(note('a'), act::moveTo(1, {10, 0}), nullptr, note('b'), act::moveBy(1, {0, 10}), note('c')));
    frames(1, 1.5f);
    EXPECT_EQ(log, "ab");
    EXPECT_THAT(node->getPosition(), IsNear(Point(10, 5)));
    frames(1, 60);
    EXPECT_EQ(log, "abc");
    EXPECT_EQ(node->getPosition(), Point(10, 10));
}

TEST_F(ActionsTest, ACloneOfASpawnRunsEachPartAtItsOwnPaceAndOnItsOwnNode) {
    const Ref<Node> other = Node::create();
    node->setRotation(350);
    // After 0.2 seconds the scaling is complete while the turn and the fade are halfway. The turn
    // takes the short way from 350 to 10 and passes 0; plain interpolation would be at 180. Only
    // `other` fades, to about half of 255.
    start(act::spawn(act::scaleTo(0.2f, 3, 5), act::rotateTo(0.4f, 10), act::on(other, act::fadeOut(0.4f)), note('a'))
              ->clone());
    frames(2);
    EXPECT_EQ(node->getScaleY(), 5);
    EXPECT_NEAR(node->getRotation(), 0, 0.01);
    EXPECT_NEAR(other->getOpacity(), 128, 1);
    EXPECT_EQ(node->getOpacity(), 255);
    frames(2);
    EXPECT_EQ(other->getOpacity(), 0);
    EXPECT_EQ(log, "a");
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, OverlappingShakesLeaveTheNodeWhereItWas) {
    const auto shake = [] {
        // The moves are relative, so overlapping shakes add their offsets and each one sums to
        // zero. The second starts with the node about 6.4 to the right, and moves that remembered
        // that place as home would leave it displaced.
        return act::repeat(act::sequence(act::moveBy(0.25f, {8, 0}), act::moveBy(0.25f, {-8, 0})), 3);
    };
    node->setPosition({100, 50});
    start(shake());
    frames(2);
    EXPECT_GT(node->getPositionX(), 105);
    start(shake());
    frames(20);
    EXPECT_THAT(node->getPosition(), IsNear(Point(100, 50)));
}

TEST_F(ActionsTest, RepeatsKeepTheirRhythmAndStopFromWithin) {
    int calls = 0;
    int polls = 0;
    node->runAction(act::repeat(act::sequence(act::delay(0.25f), act::call([&] { ++calls; })), 999999));
    start(act::forever(act::sequence(act::call([&] { ++polls; }), act::delay(0.25f))));
    // That is just over 10 seconds, or 40 rounds of 0.25; the spare frame absorbs rounding. The
    // polls come before their delay, so they have one more, at time zero.
    frames(601, 1.f / 60);
    EXPECT_EQ(calls, 40);
    EXPECT_EQ(polls, 41);

    const auto stop = [&] {
        // A frame of 0.5 seconds would cover several rounds, yet stopping from within must end the
        // loop at once: one 'a' from each kind of repeat.
        return act::sequence(act::delay(0.1f), note('a'), act::call([&] { node->stopAllActions(); }));
    };
    for (const bool endless : {true, false}) {
        start(endless ? act::forever(stop()) : act::repeat(stop(), 9));
        frames(3, 0.5f);
    }
    EXPECT_EQ(log, "aa");
}

TEST_F(ActionsTest, EasedTweensFollowTheirCurvesAndEndExactly) {
    struct Tweened : Node, TweenDelegate {
        void updateTweenAction(float value, std::string_view key) override {
            EXPECT_EQ(key, "scroll");
            values.push_back(value);
        }
        std::vector<float> values;
    };
    const struct {
        std::function<IntervalAction*(IntervalAction*)> ease;
        // Curve values at a quarter and three quarters of the time. The tween spans exactly 1,
        // from 0.1 to 1.1, so the expected value is 0.1 plus the curve; overshoots such as 1.0641
        // must not be clamped.
        float atQuarter, atThreeQuarters;
    } cases[] = {
        {[](auto* a) { return act::easeIn(a, 0.3f); }, 0.6598f, 0.9173f},
        {act::quinticInOut, 0.0156f, 0.9844f},
        {act::backOut, 0.8174f, 1.0641f},
        {[](auto* a) { return act::elasticOut(a, 0.3f); }, 0.9116f, 1.0055f},
        {[](auto* a) { return act::elasticInOut(a, 1); }, -0.0156f, 1.0156f},
    };
    for (const auto& [ease, atQuarter, atThreeQuarters] : cases) {
        const Ref<Tweened> tweened = create<Tweened>();
        node->addChild(tweened);
        tweened->runAction(ease(act::spawn(act::tween(0.4f, "scroll", 0.1f, 1.1f))));
        frames(8);
        // The 0.4 seconds give five updates, at 0, 0.1, 0.2, 0.3 and 0.4, and the spare frames add
        // none. The two ends are compared exactly, without tolerance.
        EXPECT_THAT(tweened->values,
                    testing::ElementsAre(0.1f, testing::FloatNear(0.1f + atQuarter, 0.001f), testing::_,
                                         testing::FloatNear(0.1f + atThreeQuarters, 0.001f), 1.1f));
    }
}

TEST_F(ActionsTest, ABezierMoveHasAbsoluteControlPointsAndCanBeFinishedEarly) {
    node->setPosition({100, 100});
    IntervalAction* action = act::sequence(act::bezierTo(1, {100, 180}, {180, 180}, {180, 100}), note('a'));
    start(action);
    frames(5);
    // Halfway, a cubic curve weighs its points 1, 3, 3, 1 over 8: x = (100 + 300 + 540 + 180) / 8
    // = 140 and y = (100 + 540 + 540 + 100) / 8 = 160.
    EXPECT_THAT(node->getPosition(), IsNear(Point(140, 160)));
    action->finish();
    EXPECT_EQ(node->getPosition(), Point(180, 100));
    frames(1);
    EXPECT_EQ(log, "a");
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, AnAnimationEndsOnItsLastFrame) {
    const std::vector<uint8_t> pixels(size_t{3} * 4);
    Texture* texture = Texture::createWithPixels(pixels, 3, 1);
    const auto frame = [&](int x) { return makeRef<SpriteFrame>(texture, Rect(x, 0, 1, 1)); };
    Sprite* sprite = Sprite::create();
    node->addChild(sprite);
    // The time is per picture: at 0.2 seconds the second one, shown from 0.15 to 0.3, is up. After
    // the end the last picture stays instead of going back to the first.
    sprite->runAction(act::animate(0.15f, {frame(0), frame(1), frame(2)}));
    frames(3);
    EXPECT_EQ(sprite->getTextureRect().minX(), 1);
    frames(9);
    EXPECT_EQ(sprite->getTextureRect().minX(), 2);
}

}
}
