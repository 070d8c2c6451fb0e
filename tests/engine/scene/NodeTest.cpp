/*
 * Checks how nodes are placed, parented, coloured, ordered, culled and timed. In the drawing tests
 * Probes push their names onto the fixture's list as they are drawn, and drawnInNextFrame clears
 * that list, runs one frame and returns it, so a result shows both what was drawn and in which
 * order. The tests of geometry, tree and colour values draw nothing and run without the fixture.
 */
#include "engine/scene/Node.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/scene/LayerColor.h"
#include "tests/engine/support/EngineTest.h"

namespace engine {
namespace {

using test::IsColor;
using test::IsNear;
using testing::ElementsAre;

/// A box of 10 by 10 that notes when it is visited and drawn.
class Probe : public Node {
public:
    Probe(std::string name, std::vector<std::string>* drawn) : m_sName(std::move(name)), m_pDrawn(drawn) {
        setContentSize({10, 10});
    }

    // Counted even when nothing gets drawn, so a test can tell a skipped subtree from one that was
    // walked in vain.
    void visit() override {
        ++visits;
        Node::visit();
    }

    int visits = 0;

protected:
    void drawSelf() override { m_pDrawn->push_back(m_sName); }
    std::optional<Rect> getDrawBounds() const override { return Rect({}, getContentSize()); }

private:
    std::string m_sName;
    std::vector<std::string>* m_pDrawn;
};

// Overrides draw itself and states no bounds, so nothing tells the tree that it lies out of view
// and it must not be culled.
class FreeDrawer : public Node {
public:
    explicit FreeDrawer(Callback<> onDraw) : m_onDraw(std::move(onDraw)) {}

private:
    void draw() override { m_onDraw(); }

    Callback<> m_onDraw;
};

class NodeTest : public test::EngineTest {
protected:
    NodeTest() : EngineTest(test::Device::Exact) {}

    Probe* addProbe(Node* parent, std::string name, Point position = {}, int zOrder = 0) {
        Probe* probe = create<Probe>(std::move(name), &m_vDrawn);
        probe->setPosition(position);
        parent->addChild(probe, zOrder);
        return probe;
    }

    std::vector<std::string> drawnInNextFrame() {
        m_vDrawn.clear();
        frames();
        return m_vDrawn;
    }

private:
    std::vector<std::string> m_vDrawn;
};

TEST(NodeGeometryTest, TurnsClockwiseAndScalesAroundItsAnchor) {
    Node* parent = Node::create();
    parent->setPosition({1000, 0});
    parent->setScale(2);
    Node* node = Node::create();
    parent->addChild(node);
    node->setContentSize({40, 20});
    // The anchor lies at (-20, 0) in the node, so an anchor placed at (100, 100) puts the corner
    // at (120, 100). Once turned and halved in width, the node reaches from 10 to 30 below the
    // anchor, which gives y 70 to 90. The corner is then at (100, 90), and the parent makes that
    // (1000 + 2 * 100, 2 * 90).
    node->setAnchorPoint({-0.5f, 0});
    node->setPosition({100, 100});
    EXPECT_THAT(node->getBoundingBox(), IsNear(Rect(120, 100, 40, 20)));

    node->setRotation(90);
    node->setScaleX(0.5f);
    EXPECT_THAT(node->getBoundingBox(), IsNear(Rect(100, 70, 20, 20)));
    EXPECT_THAT(node->convertToWorldSpace({0, 0}), IsNear(Point(1200, 180)));
    EXPECT_THAT(node->convertToNodeSpace({1200, 180}), IsNear(Point(0, 0)));
}

TEST(NodeGeometryTest, LayerIsPlacedByItsCornerButScalesAroundItsAnchor) {
    LayerColor* layer = LayerColor::create(kWhite, {100, 50});
    layer->setAnchorPoint({1, 1});
    layer->setPosition({10, 20});
    EXPECT_THAT(layer->getBoundingBox(), IsNear(Rect(10, 20, 100, 50)));
    // The corner at (10, 20) puts the anchor at (110, 70); halving towards it moves the corner to
    // (110 - 50, 70 - 25) = (60, 45).
    layer->setScale(0.5f);
    EXPECT_THAT(layer->getBoundingBox(), IsNear(Rect(60, 45, 50, 25)));
}

TEST(NodeTreeTest, MovesAChildBetweenParentsAndRefusesCycles) {
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(second);
    first->addChild(child, 0, -1412567278);
    EXPECT_EQ(first->getChildByTag(-1412567278), child);

    second->addChild(child);
    EXPECT_EQ(first->getChildByTag(-1412567278), nullptr);
    EXPECT_EQ(second->getChildByTag(-1412567278), child);

    // first holds second, which holds child, so this would close a ring. It is refused, and adding
    // null is ignored.
    child->addChild(first);
    child->addChild(nullptr);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(child->getChildrenCount(), 0u);
}

TEST(NodeTreeTest, KeepsItsUserObjectButOnlyWatchesItsUserData) {
    const Ref<Node> node = makeRef<Node>();
    WeakRef<Object> object;
    WeakRef<Object> data;
    {
        // Draining the pool drops the references that create left to it, so only what the node
        // itself retains survives the block.
        const AutoreleasePool pool;
        node->setUserObject(object = Node::create());
        node->setUserData(data = Node::create());
    }
    EXPECT_TRUE(object);
    EXPECT_EQ(node->getUserObject(), object.get());
    EXPECT_FALSE(data);
    EXPECT_EQ(node->getUserData(), nullptr);

    node->setUserData(node->getUserObject());
    EXPECT_EQ(node->getUserData(), object.get());
    node->setUserObject(nullptr);
    EXPECT_FALSE(object) << "let go once it is replaced";
    EXPECT_EQ(node->getUserObject(), nullptr);
    EXPECT_EQ(node->getUserData(), nullptr);
}

TEST(NodeColorTest, CascadesOneLevelForEachRequest) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    child->addChild(grandchild);
    child->setOpacity(128);
    parent->setOpacity(128);
    parent->setColor(Color::grey(100));
    EXPECT_FALSE(parent->hasOpacity());

    parent->setCascadeOpacityEnabled(true);
    parent->addChild(child);
    EXPECT_TRUE(parent->hasOpacity());
    // 128 * 128 / 255 is 64. The child does not pass it on until it cascades too; then 64 * 128 /
    // 255 gives the grandchild 32.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), kWhite);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);

    child->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 32);
    EXPECT_EQ(child->getDisplayedColor(), Color::grey(100));

    child->removeFromParent();
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), kWhite);
}

TEST_F(NodeTest, DrawsByZOrderThenByArrival) {
    Probe* parent = addProbe(scene(), "parent");
    Probe* first = addProbe(parent, "first");
    addProbe(parent, "top", {}, 1);
    addProbe(parent, "second");
    addProbe(parent, "behind", {}, -2'000'000);
    addProbe(parent, "hidden")->setVisible(false);
    EXPECT_THAT(drawnInNextFrame(), ElementsAre("behind", "parent", "first", "second", "top"));

    // The value stays 0, yet setting it counts as arriving anew, so the node is now drawn after
    // its equal.
    first->setZOrder(0);
    EXPECT_THAT(drawnInNextFrame(), ElementsAre("behind", "parent", "second", "first", "top"));
}

TEST_F(NodeTest, CullsWholeSubtreesUnderContainersWithNoSize) {
    Node* canvas = show(Node::create());
    Node* script = Node::create();
    canvas->addChild(script);
    Probe* outer = addProbe(script, "outer", {1000, 0});
    Probe* inner = addProbe(outer, "inner", {50, 0});
    EXPECT_THAT(drawnInNextFrame(), ElementsAre());
    // The first frame finds nothing in view and the next three skip the subtree, hence a single
    // visit in four frames.
    frames(3);
    EXPECT_EQ(outer->visits, 1);

    // Each kind of change must bring what it reveals back at once.
    inner->setPosition({-900, 0});
    EXPECT_THAT(drawnInNextFrame(), ElementsAre("inner"));
    inner->setVisible(false);
    EXPECT_THAT(drawnInNextFrame(), ElementsAre());
    inner->setPosition({-800, 0});
    inner->setVisible(true);
    EXPECT_THAT(drawnInNextFrame(), ElementsAre("inner"));
    // World x is 1000 - 1100 = -100, so a box 10 wide ends at -90, off the left edge. Widened to
    // 150 it reaches 50 and shows, though it has not moved.
    inner->setPosition({-1100, 0});
    EXPECT_THAT(drawnInNextFrame(), ElementsAre());
    inner->setContentSize({150, 10});
    EXPECT_THAT(drawnInNextFrame(), ElementsAre("inner"));
    inner->removeFromParent();
    EXPECT_THAT(drawnInNextFrame(), ElementsAre());
    addProbe(outer, "added", {-900, 0});
    EXPECT_THAT(drawnInNextFrame(), ElementsAre("added"));
    // A quarter of 1000 is 250, inside the 400 wide view, so outer shows for the first time; added
    // lands at (1000 - 900) / 4 = 25.
    canvas->setScale(0.25f);
    EXPECT_THAT(drawnInNextFrame(), ElementsAre("outer", "added"));
}

TEST_F(NodeTest, CullsWhatIsClippedAndBearsANodeGoneAstray) {
    Node* window = show(Node::create());
    window->setContentSize({100, 100});
    window->setClipsToBounds(true);
    // A position that is not a number must not take the siblings out of view with it. Whether
    // astray itself is drawn is left open, hence Contains.
    addProbe(window, "astray", {std::nanf(""), 0});
    addProbe(window, "inside", {50, 50});
    Probe* outside = addProbe(window, "outside", {150, 50});
    frames();
    EXPECT_THAT(drawnInNextFrame(), testing::Contains("inside"));
    EXPECT_EQ(outside->visits, 1);
}

TEST_F(NodeTest, OverriddenDrawRunsEveryFrameWhereverTheNodeLies) {
    int draws = 0;
    Node* far = show(Node::create(), {9000, 9000});
    far->addChild(create<FreeDrawer>([&] { ++draws; }));
    frames(4);
    EXPECT_EQ(draws, 4);
}

TEST_F(NodeTest, TreeMayChangeWhileItIsDrawn) {
    Node* parent = show(Node::create());
    // The drawer removes itself from inside its own draw, and the list of children is emptied and
    // refilled in the middle of the walk.
    parent->addChild(create<FreeDrawer>([&] {
        parent->removeAllChildren();
        for (int i = 0; i < 20; ++i) addProbe(parent, "new");
    }));
    frames();
    EXPECT_EQ(drawnInNextFrame().size(), 20u);
}

TEST_F(NodeTest, DrawsTheFarEndOfADeepChain) {
    Node* block = show(Node::create());
    for (int depth = 0; depth < 2000; ++depth) block = addProbe(block, "block", {0, -20});
    // Raised so that the last block, 2000 * 20 lower, lies at 250. The blocks at 250, 270 and 290
    // show; the next, at 310, is above the 300 high view.
    scene()->getChildren().front()->setPositionY(2000 * 20 + 250);
    frames();
    EXPECT_EQ(drawnInNextFrame().size(), 3u);
}

TEST_F(NodeTest, TimersWaitForEntryPauseOnRemovalAndEndWithCleanup) {
    const Ref<Node> node = Node::create();
    int ticks = 0;
    node->schedule("tick", [&](float) { ++ticks; });
    frames(2);
    EXPECT_EQ(ticks, 0);

    show(node.get());
    frames(2);
    // Without cleanup the timer only pauses, and it ticks a third time once the node is shown
    // again. The removal with cleanup further down ends it, so the last frame adds nothing.
    node->removeFromParent(false);
    frames(2);
    EXPECT_EQ(ticks, 2);

    show(node.get());
    frames();
    node->removeFromParent();
    show(node.get());
    frames();
    EXPECT_EQ(ticks, 3);
}

TEST_F(NodeTest, ColorAndGradientLayersFillTheirArea) {
    show(LayerColor::create(kWhite));
    show(LayerColor::create({255, 0, 0, 128}, {100, 100}), {10, 10});
    LayerGradient* gradient = show(LayerGradient::create(kBlack, {0, 0, 255}, {1, 0}), {200, 0});
    gradient->setContentSize({200, 300});

    // Alpha 128 leaves 255 * (1 - 128 / 255) = 127 of the white in green and blue.
    EXPECT_THAT(pixelAt({50, 50}), IsColor({255, 127, 127}));
    EXPECT_THAT(pixelAt({5, 5}), IsColor(kWhite));
    EXPECT_THAT(pixelAt({201, 250}), IsColor(kBlack));
    EXPECT_THAT(pixelAt({300, 20}), IsColor({0, 0, 128}));
    EXPECT_THAT(pixelAt({399, 150}), IsColor({0, 0, 255}));
}

}
}
