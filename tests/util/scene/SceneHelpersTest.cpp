/*
 * Checks the scene helpers in two groups: typed access to dictionaries and value tables, and
 * functions that walk, measure or print a tree of nodes. The dictionary tests need no engine. The
 * node tests use the SceneNodeUtilsTest fixture and attach their root with show() before they
 * search or measure. Tree printing is checked through the captured log, so the capture has to
 * exist before the dump is made.
 */
#include <gmock/gmock.h>

#include "engine/input/Touch.h"
#include "engine/render/NineSlice.h"
#include "engine/scene/Layer.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/engine/support/LogCapture.h"
#include "util/ValueTable.h"
#include "util/scene/Dictionaries.h"
#include "util/scene/NodeDumps.h"
#include "util/scene/SceneNodeUtils.h"
#include "util/scene/VexlorEditBox.h"

namespace utils {
namespace {

using engine::Layer;
using engine::Node;
using engine::Rect;
using runtime::BlockValue;

TEST(Dictionaries, GettersTakeOnlyTheirOwnKind) {
    engine::Dictionary dictionary;
    setString(dictionary, "shout", "TRUE");
    setBool(dictionary, "off", false);
    setFloat(dictionary, "float", 1.5);
    setIntegerAsBlockValue(dictionary, "block", 4);

    // The text "TRUE" is not converted: each call returns its own default, so the two results
    // differ.
    EXPECT_FALSE(boolForKey(dictionary, "shout", false));
    EXPECT_TRUE(boolForKey(dictionary, "shout", true));
    EXPECT_FALSE(boolForKey(dictionary, "off", true));
    // A value stored as a float does not answer to the double getter, and the number inside a
    // BlockValue does not answer to the integer getter; both return the default of 7.
    EXPECT_EQ(doubleForKey(dictionary, "float", 7), 7);
    EXPECT_EQ(integerForKey(dictionary, "block", 7), 7);
    EXPECT_EQ(stringFromBlockValueForKey(dictionary, "block"), "4");
    EXPECT_EQ(integerFromBlockValueForKey(dictionary, "float", 7), 7);
    EXPECT_EQ(SceneNodeUtils::debugPrettyPrint(dictionary),
              "{\n    shout: TRUE\n    off: false\n    float: 1.5\n    block: 4\n}");
}

TEST(Dictionaries, ACopySharesNoList) {
    const runtime::Name name("list");
    runtime::ValueTable source;
    source.set(name, BlockValue::createList({1}));
    runtime::ValueTable target;
    copyDictionaryWithBlockValues(&source, target);
    // Emptying the source's list after the copy would also empty the target's if both held the
    // same list.
    source.get(name).getList()->clear();
    EXPECT_EQ(target.get(name).getString(), "1");
}

class SceneNodeUtilsTest : public test::EngineTest {
protected:
    SceneNodeUtilsTest() : EngineTest(test::Device::Exact) {}
};

TEST_F(SceneNodeUtilsTest, ATouchThatMovedExactlyTheThresholdIsADrag) {
    const engine::Touch start(0, {100, 100});
    // Each axis is judged alone: 19 units both ways is still a tap, although the diagonal is about
    // 26.9. With the threshold argument of 10, the limit is reached at 20 units, as the next check
    // shows.
    EXPECT_TRUE(SceneNodeUtils::isTapEvent(start.movedTo({119, 81}), 10));
    EXPECT_TRUE(SceneNodeUtils::isDragEvent(start.movedTo({100, 80}), 10));
}

TEST_F(SceneNodeUtilsTest, ANineSliceStretchesItsMiddlePoint) {
    const engine::NineSlice* frame = SceneNodeUtils::nineSliceSprite("app-icon.png", 15, 8);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getOriginalSize(), engine::Size(30, 16));
    // The stretching part is 2 by 2 and starts at x 14, so it covers 14 to 16, around the given
    // 15.
    EXPECT_EQ(frame->getCapInsets(), Rect(14, 8, 2, 2));
}

TEST_F(SceneNodeUtilsTest, WalksThroughPlainNodes) {
    Layer* root = show(Layer::create());
    Node* branch = Node::create();
    Layer* grandchild = Layer::create();
    VexlorEditBox* child = VexlorEditBox::create({100, 30}, nullptr);
    root->addChild(branch);
    branch->addChild(grandchild, 0, 5);
    // The branch is a plain node without the tag, so the search has to go through it.
    EXPECT_EQ(VexlorGetChildRecursively(root, 5), grandchild);
    root->addChild(child, 0, 5);
    // The direct child wins although it was added after the branch. A search that went down each
    // branch first would return the grandchild again.
    EXPECT_EQ(VexlorGetChildRecursively(root, 5), child);

    // The plain node in between must not stop the walk, or the grandchild would keep its old
    // priority.
    SceneNodeUtils::setCustomTouchPriorityRecursively(root, -140);
    EXPECT_EQ(grandchild->getTouchPriority(), -140);
    EXPECT_EQ(child->getTouchPriority(), -140);
}

TEST_F(SceneNodeUtilsTest, MeasuresFromTheTopAndDumpsTheTree) {
    Node* parent = show(Node::create(), {100, 50});
    Node* child = Node::create();
    child->setContentSize({20, 10});
    parent->addChild(child);
    parent->setScale(2);
    // The parent's scale applies to the child: 20 * 2 = 40 wide and 10 * 2 = 20 high, with the
    // height given as negative.
    EXPECT_EQ(VexlorGetBoundingBoxInIosWorld(child), Rect(100, 250, 40, -20));

    const test::LogCapture log;
    debugDumpChildHierarchy(parent);
    // One line per node with one leading space per level. Position and size are the node's own, so
    // the child shows 20 by 10 despite the parent's scale of 2.
    EXPECT_THAT(log.lines(), testing::ElementsAre("engine::Node (a=[0,0] x=100,y=50,w=0,h=0)",
                                                  " engine::Node (a=[0,0] x=0,y=0,w=20,h=10)"));
}

}
}
