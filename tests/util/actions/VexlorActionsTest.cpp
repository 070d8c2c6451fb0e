/*
 * Runs the sequence, spawn, targeted and wait actions on a node, frame by frame, and checks when
 * each counts as done. A Gate that the test opens by hand holds a wait for as long as needed, and
 * a counter shows which calls have run. The number of running actions then tells whether the whole
 * has ended.
 */
#include "engine/actions/Actions.h"
#include "tests/engine/support/EngineTest.h"
#include "util/actions/VexlorSequence.h"
#include "util/actions/VexlorSpawn.h"
#include "util/actions/VexlorTargetedAction.h"
#include "util/actions/VexlorWaitAction.h"

namespace glyphor::actions {
namespace {

using engine::Ref;

struct Gate : engine::Object {
    bool isOpen() { return open; }
    bool open = false;
};

class VexlorActionsTest : public test::EngineTest {
protected:
    VexlorActionsTest() : EngineTest(test::Device::Exact) {}

    engine::InstantAction* count() {
        return engine::act::call([this] { ++m_iCalls; });
    }

    engine::Node* node = show(engine::Node::create());
    int m_iCalls = 0;
};

TEST_F(VexlorActionsTest, ASequenceWaitsForEachPartAndEndsTheFrameAfterTheWait) {
    const auto gate = engine::makeRef<Gate>();
    // The first call runs and the shut gate holds back the second, however many frames pass.
    node->runAction(VexlorSequence::create({count(), VexlorWaitAction::create(gate.get(), &Gate::isOpen), count()}));
    frames(3);
    EXPECT_EQ(m_iCalls, 1);
    gate->open = true;
    frames(1);
    // The frame in which the gate opens goes to finishing the wait; the call after it runs in the
    // next one.
    EXPECT_EQ(m_iCalls, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    frames(1);
    EXPECT_EQ(m_iCalls, 2);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(VexlorActionsTest, EmptySequencesAndSpawnsAreDoneAtOnce) {
    auto* empty = VexlorSequence::createEmpty();
    // A null part is left out, so the sequence still has no current action.
    empty->addAction(nullptr);
    EXPECT_EQ(empty->getCurrentAction(), nullptr);
    node->runAction(empty);
    node->runAction(VexlorSpawn::create({}));
    frames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(VexlorActionsTest, ASpawnLastsAsLongAsItsLongestPart) {
    const auto gate = engine::makeRef<Gate>();
    node->runAction(VexlorSpawn::create(
        {engine::act::moveBy(0.5f, {100, 0}), count(), VexlorWaitAction::create(gate.get(), &Gate::isOpen)}));
    // The move ended after half a second and the call ran once, but the shut gate keeps the spawn
    // running.
    seconds(1);
    EXPECT_EQ(node->getPosition().x, 100);
    EXPECT_EQ(m_iCalls, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    gate->open = true;
    frames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(VexlorActionsTest, ATargetedActionMovesTheOtherNodeAndACopyRunsAgain) {
    engine::Node* other = show(engine::Node::create());
    auto* sequence = VexlorSequence::create({VexlorTargetedAction::create(other, engine::act::moveBy(0.2f, {10, 0}))});
    // Cloned before the first run. The copy moves the same other node, by a further 10 from where
    // the first run left it.
    const Ref<VexlorSequence> copy = sequence->clone();
    node->runAction(sequence);
    seconds(0.3);
    EXPECT_EQ(other->getPosition().x, 10);
    EXPECT_EQ(node->getPosition().x, 0);
    node->runAction(copy);
    seconds(0.3);
    EXPECT_EQ(other->getPosition().x, 20);
}

TEST_F(VexlorActionsTest, AWaitWithoutATargetIsDone) {
    const auto gate = engine::makeRef<Gate>();
    auto* wait = VexlorWaitAction::create(gate.get(), &Gate::isOpen);
    EXPECT_FALSE(wait->isDone());
    const Ref<VexlorWaitAction> copy = wait->clone();
    EXPECT_EQ(copy->getWaitTarget(), gate.get());
    // Clears the target of this wait only: the copy made before still has the gate, which is shut,
    // and goes on waiting.
    wait->setWaitTarget(nullptr);
    EXPECT_TRUE(wait->isDone());
    EXPECT_FALSE(copy->isDone());
}

}
}
