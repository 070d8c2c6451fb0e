/*
 * Plays touches on a DragLayer and checks which registered views it asks, and in what order,
 * through a press, a move and a drop. The fake views answer from plain flags and record what they
 * are asked, so a test sets flags, registers views, plays a gesture and reads the records.
 * Registration order counts, since the first view to accept ends the search. Time counts too: by
 * default a press must outlast a delay, which tests cross by running frames, while one-by-one mode
 * picks at once.
 */
#include "designer/dnd/DragLayer.h"

#include <gmock/gmock.h>

#include "designer/dnd/Draggable.h"
#include "engine/scene/Node.h"
#include "tests/engine/support/EngineTest.h"
#include "util/RenderConstants.h"

namespace editor {
namespace {

using engine::Point;
using engine::Rect;

/// A view that records what the layer asks of it. It edits in its left tenth, gives payloads elsewhere, and takes drops
/// when told to.
class FakeView : public Draggable {
public:
    explicit FakeView(Rect bounds) : m_bounds(bounds) {}

    engine::Node* getEditNode(int x, int /*y*/) override {
        // With bounds 600 wide the edit zone is x below 60, so a press at x = 20 lands in it and
        // one at 300 does not.
        return editable && x < m_bounds.size.width / 10 ? m_pNode.get() : nullptr;
    }
    void edit(engine::Node*, int x, int y) override { edits.push_back({x, y}); }
    bool canDrag(int, int) override { return draggable; }
    // Builds a new payload on each call, its node placed at the point asked about, and names this
    // view as the source that a cancelled drag goes back to.
    DragObject* getDragObject(int x, int y) override {
        ++given;
        auto* node = engine::Node::create();
        node->setPosition({x, y});
        return DragObject::create(node, DragObjectType::Block, this, true);
    }
    void dragOver(DragObject* drag, int, int) override { overs.push_back(drag != nullptr); }
    bool canDrop(DragObject*, int, int) override { return takes; }
    bool drop(DragObject* drag, int x, int y) override {
        drops.push_back({x, y});
        drag->removeFromParent();
        return true;
    }
    void dragCanceled(DragObject* drag, bool animated) override {
        canceled.push_back(animated);
        // Discards the payload while the layer is still inside its cancel call, which the layer
        // has to survive.
        if (discardOnCancel) drag->discard(false);
    }
    bool viewVisible() override { return visible; }
    Rect getBounds() override { return m_bounds; }
    void dragReset() override { ++resets; }
    void dragDropped(DragObject*) override { ++dropped; }
    bool onTouchBegan(const engine::Touch&) override { return ++ownBegins, claimsOwn; }
    void onTouchMoved(const engine::Touch&) override {}
    void onTouchEnded(const engine::Touch&) override {}
    void onTouchCancelled(const engine::Touch*) override { ++touchCancels; }

    bool editable = false;
    bool draggable = true;
    bool takes = false;
    bool visible = true;
    bool claimsOwn = false;
    bool discardOnCancel = false;
    int given = 0, resets = 0, dropped = 0, ownBegins = 0, touchCancels = 0;
    std::vector<Point> edits, drops;
    std::vector<bool> overs, canceled;

private:
    Rect m_bounds;
    // Held by a Ref for the view's whole life, so the pointer that getEditNode gives out stays
    // valid.
    engine::Ref<engine::Node> m_pNode = engine::Node::create();
};

class DragLayerTest : public test::EngineTest {
protected:
    DragLayerTest() { layer = show(DragLayer::create()); }

    // The layer's touch distances scale with this factor, so tests multiply by it instead of using
    // fixed lengths.
    float m() const { return static_cast<float>(RenderConstants::getMultiplier()); }

    DragLayer* layer;
    // Two strips side by side that meet at x = 600, so a point picks out one view: 100 is in left
    // and 700 in right.
    FakeView left{{{0, 0}, {600, 1536}}};
    FakeView right{{{600, 0}, {600, 1536}}};
};

TEST_F(DragLayerTest, APressShorterThanTheDelayNeitherEditsNorDragsButResetsEveryView) {
    left.editable = true;
    layer->addDraggable(&left);
    press(Point{20, 300});
    frames(2);  // 1/30 s
    release();
    frames(10);
    EXPECT_TRUE(left.edits.empty());
    EXPECT_EQ(left.given, 0);
    EXPECT_EQ(left.resets, 1);
    EXPECT_GE(left.touchCancels, 1);
}

TEST_F(DragLayerTest, AHeldPressOpensTheEditorOrPicksAndStopsAtTheFirstViewThatDoes) {
    // Covers the same area as left but is registered after it, so it would be asked next if left
    // did not end the search.
    FakeView overlap{{{0, 0}, {600, 1536}}};
    left.editable = true;
    layer->addDraggable(&left);
    layer->addDraggable(&overlap);
    tap(Point{20, 300});
    ASSERT_EQ(left.edits.size(), 1u);
    EXPECT_EQ(left.edits[0], (Point{20, 300}));
    EXPECT_EQ(overlap.given, 0) << "the edit ends the pick";

    // Past the edit zone (300 is not below 60), so getEditNode returns null and the held press
    // picks instead.
    press(Point{300, 300});
    frames(10);
    EXPECT_EQ(left.given, 1);
    EXPECT_EQ(overlap.given, 0) << "a second payload would be left orphaned on the layer";
    ASSERT_NE(layer->getDragObject(), nullptr);
    EXPECT_EQ(layer->getDragObject()->getPosition(), (Point{300, 300 - 5 * m()})) << "lowered until the first move";
    moveTo(Point{310, 300});
    EXPECT_EQ(layer->getDragObject()->getPosition(), (Point{310, 300}));
    release();
}

TEST_F(DragLayerTest, AFingerThatStraysDownWithinTheDelayStartsNothingButOneThatStraysAcrossDoes) {
    layer->addDraggable(&left);
    press(Point{100, 600});
    // Y grows upwards, so this is 21 scaled units down, made before the delay is over. The second
    // press moves much further, 400 units, yet still picks because it runs sideways.
    moveTo(Point{100, 600 - 21 * m()});
    frames(10);
    EXPECT_EQ(left.given, 0);
    release();
    frames(2);

    press(Point{10, 600});
    moveTo(Point{10 + 400 * m(), 600});
    frames(10);
    EXPECT_EQ(left.given, 1);
    release();
}

TEST_F(DragLayerTest, TheFirstRegisteredViewThatSaysYesTakesTheDropAndEveryViewHearsOfIt) {
    // Spans x from 500 to 1200 and so lies over the whole of right. At the drop point 700 both
    // would accept, and registration order decides; in this view's own space the finger is at 700
    // - 500 = 200.
    FakeView first{{{500, 0}, {700, 1536}}};
    left.draggable = true;
    first.takes = true;
    right.takes = true;
    layer->addDraggable(&left);
    layer->addDraggable(&first);
    layer->addDraggable(&right);
    drag(Point{100, 600}, Point{700, 600});
    ASSERT_EQ(first.drops.size(), 1u);
    EXPECT_EQ(first.drops[0], (Point{200, 600})) << "the finger in the taker's own space";
    EXPECT_TRUE(right.drops.empty());
    EXPECT_EQ(left.dropped, 1);
    EXPECT_EQ(right.dropped, 1);
    EXPECT_TRUE(left.canceled.empty());
    EXPECT_EQ(layer->getDragObject(), nullptr);
    EXPECT_THAT(right.overs, testing::Contains(true));
}

TEST_F(DragLayerTest, ADropThatNobodyTakesGoesBackToItsSourceOnce) {
    layer->addDraggable(&left);
    layer->addDraggable(&right);
    drag(Point{100, 600}, Point{700, 600});
    // Comparing the whole list checks two things: there was one cancel call, and it asked for an
    // animated return.
    EXPECT_EQ(left.canceled, std::vector<bool>{true});
    EXPECT_EQ(left.dropped + right.dropped, 0);
    EXPECT_TRUE(right.drops.empty());
}

TEST_F(DragLayerTest, HiddenAndDisabledViewsAreSkipped) {
    left.visible = false;
    right.setDraggableEnabled(false);
    layer->addDraggable(&left);
    layer->addDraggable(&right);
    tap(Point{100, 600});
    tap(Point{700, 600});
    EXPECT_EQ(left.given + right.given, 0);
}

TEST_F(DragLayerTest, AddingAtAPositionCannotInsertBeforeTheLastEntry) {
    FakeView third{{}};
    layer->addDraggable(&left);
    layer->addDraggable(&right, 0);
    EXPECT_EQ(layer->getDraggableAt(0), &left) << "with one entry, position 0 appends";
    layer->addDraggable(&third, 0);
    EXPECT_EQ(layer->getDraggableAt(0), &third);
    layer->removeDraggable(&third);
    // Removing a view that is no longer registered changes nothing, and the count stays at 2.
    layer->removeDraggable(&third);
    EXPECT_EQ(layer->getDraggableCount(), 2);
}

TEST_F(DragLayerTest, CancelDragReturnsThePayloadAndResetsEveryViewEvenWithoutOne) {
    layer->addDraggable(&left);
    layer->cancelDrag();
    EXPECT_EQ(left.resets, 1);
    press(Point{100, 600});
    frames(10);
    ASSERT_NE(layer->getDragObject(), nullptr);
    layer->cancelDrag();
    EXPECT_EQ(left.canceled, std::vector<bool>{true});
    EXPECT_EQ(layer->getDragObject(), nullptr);
    release();
}

TEST_F(DragLayerTest, OneAtATimeItPicksAtOnceAndTracksCancelledPayloadsUntilTheyEnd) {
    layer->setTouchMode(engine::TouchMode::OneByOne);
    layer->setTrackCanceledObjects(true);
    left.draggable = false;
    left.claimsOwn = true;
    layer->addDraggable(&left);
    layer->addDraggable(&right);
    press(Point{100, 600});
    EXPECT_EQ(left.ownBegins, 1) << "a touch that starts nothing goes to the view's own handler";
    release();

    press(Point{700, 600});
    ASSERT_NE(layer->getDragObject(), nullptr) << "no delay in this mode";
    EXPECT_EQ(layer->getDragObject()->getPosition(), (Point{700, 600}));
    release();
    // With discardOnCancel off, right leaves the payload alive in dragCanceled, so the layer still
    // counts it as returning.
    EXPECT_TRUE(layer->isCancelingDrags()) << "the payload is on its way back";
    frames(1);
    // A completion reported with null does not end the tracking of the payload that is still on
    // its way.
    layer->onCancelDragComplete(nullptr);
    EXPECT_TRUE(layer->isCancelingDrags());

    // From here on the payload is discarded before dragCanceled returns. The second entry in
    // canceled comes from this press.
    right.discardOnCancel = true;
    press(Point{700, 600});
    release();
    EXPECT_EQ(right.canceled.size(), 2u);
}

}
}

namespace editor {
namespace {

TEST_F(DragLayerTest, ADiscardedPayloadShrinksAwayButItsEndIsToldAtOnce) {
    layer->setTouchMode(engine::TouchMode::OneByOne);
    layer->setTrackCanceledObjects(true);
    layer->addDraggable(&left);
    press(Point{100, 600});
    // The Ref keeps the payload alive after the animation takes it off the layer, so its parent
    // and scale can still be read.
    const engine::Ref<DragObject> drag = layer->getDragObject();
    ASSERT_NE(drag, nullptr);
    release();
    ASSERT_TRUE(layer->isCancelingDrags());
    drag->discard(true);
    EXPECT_FALSE(layer->isCancelingDrags()) << "at once, not after the animation";
    EXPECT_NE(drag->getParent(), nullptr);
    seconds(0.5);
    EXPECT_EQ(drag->getParent(), nullptr);
    EXPECT_LT(drag->getScale(), 0.2f);

    // Taking the carried node back leaves it where the payload was, and the payload empty.
    auto* node = engine::Node::create();
    // Held by a Ref because releaseObject takes the payload off the layer, and the test goes on
    // reading it.
    const engine::Ref<DragObject> held = DragObject::create(node, DragObjectType::Block, &left, true);
    held->setPosition({40, 50});
    layer->addChild(held);
    EXPECT_EQ(held->releaseObject(), node);
    EXPECT_EQ(node->getPosition(), (Point{40, 50}));
    EXPECT_EQ(held->getObject(), nullptr);
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_EQ(held->releaseObject(), nullptr);
}

}
}
