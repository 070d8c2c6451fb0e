/*
 * Checks how script views are measured, joined, taken apart and painted, and that the program's
 * blocks behind them stay in step. Most tests show a script parsed from source text, then compare
 * sizes in `units`, or hold a loose stack near it and ask where it would drop. Edits go through
 * the views and are read back from the runtime blocks, since both trees must agree. The y axis
 * points up, so a block reaches from its top left corner to negative offsets. The code look is a
 * shared setting, which the fixture resets after each test.
 */
#include "editor/blocks/RenderBlock.h"

#include <gmock/gmock.h>

#include "editor/blocks/BlockStyle.h"
#include "editor/blocks/LabelPieces.h"
#include "editor/blocks/RenderCode.h"
#include "editor/blocks/RenderLabel.h"
#include "editor/blocks/RenderLabelInput.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Block.h"
#include "runtime/model/Label.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/editor/support/ValueEditorTest.h"
#include "tests/engine/support/TempFolder.h"

namespace editor {
namespace {

using engine::Point;
using engine::Ref;

/// Scripts drawn on a bare canvas; positions are in the canvas's space, as the script canvas asks.
class RenderBlockTest : public test::ValueEditorTest {
protected:
    explicit RenderBlockTest(test::Device device = test::Device::Tablet) : ValueEditorTest(device) {}
    // The look is shared by all views, so it is put back here, where it also happens when a test
    // stops early at an ASSERT.
    ~RenderBlockTest() override { RenderCode::setCodeType(CodeType::Blocks); }

    /// A stack of its own, not on the canvas, whose top left corner is at `corner`.
    static Ref<RenderBlock> loose(std::string_view source, Point corner) {
        // Takes the first script of the source; anything after it would be dropped.
        Ref<RenderBlock> view = RenderBlock::createRendered(test::parseScripts(source).front());
        view->setPosition(corner);
        return view;
    }
    /// Where a dragged block's top left corner must be for its tab to meet the place `spot` of a target.
    static Point tabAt(Point spot) { return spot - Point(units(39), -units(6)); }

    // Null reads as "(none)", so a missing block can be compared and printed like a step name.
    static std::string stepOf(const runtime::Block* block) {
        return block ? std::string(block->getStepInfo().name) : "(none)";
    }
};

TEST_F(RenderBlockTest, ShapesMeasureFromTheirLabels) {
    RenderBlock* move = showScript("penClear");
    EXPECT_EQ(move->getBlockWidth(), units(145)) << "a short label is widened";
    // The frame adds 36 units to the label's height.
    EXPECT_EQ(move->getBlockHeight(), move->getLabel()->getBlockTotalHeight() + units(36));

    RenderBlock* hat = showScript("start");
    EXPECT_EQ(hat->getBlockHeight(), units(70));
    const int label = hat->getLabel()->getBlockTotalHeight();
    // Makes sure the label really is lower than the minimum of 70 units, or the centring below
    // would have no slack to share.
    EXPECT_LT(label + units(32), units(70));
    // The space left of the 70 units is halved above and below the label. At one point per unit, a
    // label 24 high leaves 70 - 24 - 32 = 14, so the slack is 7 and the label sits at -16 - 7 =
    // -23.
    const int slack = (units(70) - label - units(32)) / 2;
    EXPECT_FLOAT_EQ(hat->getLabel()->getPositionY(), static_cast<float>(-units(16) - slack))
        << "a one-line hat centres its label";

    RenderBlock* loop = showScript("forever");
    const int top = loop->getLabel()->getBlockTotalHeight() + units(36);
    EXPECT_EQ(loop->getBlockHeight(), top + units(20) + units(20)) << "an empty mouth and the bottom bar";
    EXPECT_EQ(loop->getBlockLabelHeight(), top);

    RenderBlock* full = showScript("forever { motionMove 1; motionMove 2 }");
    const RenderBlock* body = full->getContainerAt(0);
    ASSERT_NE(body, nullptr);
    // The body's tab of 12 units sinks into the part above, so it is taken off once. With a top of
    // 60 and a body of 60 the loop is 60 + 60 - 12 + 20 = 128 high.
    EXPECT_EQ(full->getBlockHeight(), top + body->getBlockTotalHeight() - units(12) + units(20));
    // The body is placed relative to the loop: 20 units in, and 12 units up into the top part.
    // With a top of 60 its y is 12 - 60 = -48.
    EXPECT_EQ(body->getPosition(), Point(units(20), units(12) - top));
    EXPECT_GE(full->getBlockMaxWidth(), body->getBlockMaxWidth() + units(20));

    RenderBlock* script = showScript("start; penClear; penClear");
    // Each block after the hat adds its height less the 12 units of overlap: two blocks of 60 give
    // 70 + 2 * 48 = 166.
    const int stack = units(70) + 2 * (move->getBlockHeight() - units(12));
    EXPECT_EQ(script->getBlockTotalHeight(), stack) << "consecutive blocks overlap by their tab";
    EXPECT_EQ(script->getNext()->getBlockPosition() - script->getBlockPosition(), Point(0, units(12) - units(70)));
}

TEST_F(RenderBlockTest, AnIndexOutOfRangeReadsAsNothingAndChangesNothing) {
    RenderBlock* loop = showScript("forever { motionMove 1 }");
    EXPECT_EQ(loop->getContainerAt(-1), nullptr);
    EXPECT_EQ(loop->getContainerAt(loop->getNumContainers()), nullptr);
    EXPECT_EQ(loop->getContainerLabelAt(0), nullptr);
    // The loop has one mouth, at index 0, so index 1 is the first one out of range and the new
    // view is not taken in.
    loop->setContainerAt(1, RenderBlock::create(nullptr));
    // Mouth 0 exists, but a loop's single mouth is not given up: the count stays 1 and the body
    // stays in place.
    loop->removeContainerAt(0);
    EXPECT_EQ(loop->getNumContainers(), 1);
    EXPECT_EQ(stepOf(loop->getContainerAt(0)->getBlock()), "blockMotionMove");
}

TEST_F(RenderBlockTest, AnElseIfTakesOverTheElseBodyAndLeavesTheElseMouthEmpty) {
    RenderBlock* view = showScript("ifElse (= 1 1) { motionMove 1 } else { motionTurnCW 2 }");
    runtime::Block* block = view->getBlock();
    ASSERT_EQ(view->getNumContainers(), 2);
    // There is one bar between two neighbouring mouths, so the bars number one fewer than the
    // mouths.
    ASSERT_EQ(view->getNumContainerLabels(), 1);
    EXPECT_EQ(view->getContainerLabelAt(0)->getTemplate(), RenderCode::getElseLabel());

    // The new mouth is added at the end. The old else body keeps index 1, which now belongs to the
    // else-if, so bar 0 turns into an else-if bar and a fresh else bar follows it.
    view->addContainer();
    view->render();
    ASSERT_EQ(view->getNumContainers(), 3);
    ASSERT_EQ(block->getNumContainers(), 3);
    EXPECT_EQ(stepOf(block->getContainerAt(1)), "blockMotionTurnCW") << "the former else body";
    EXPECT_EQ(block->getContainerAt(2), nullptr);
    EXPECT_EQ(view->getContainerAt(2), nullptr);
    EXPECT_EQ(view->getContainerLabelAt(0)->getTemplate(), RenderCode::getElseIfLabel());
    EXPECT_EQ(view->getContainerLabelAt(1)->getTemplate(), RenderCode::getElseLabel());
    // The new bar arrives with a condition that is false, not with an empty socket, so the moved
    // body does not run until the condition is changed.
    const runtime::Label* condition = block->getContainerLabelAt(0)->getSocketAt(0);
    ASSERT_NE(condition, nullptr);
    EXPECT_FALSE(condition->getValue().getBoolean());

    // The bar stands for the mouth to take away. Three mouths and two bars become two and one in
    // the view and the program alike, and the first body is untouched.
    view->removeContainerFor(view->getContainerLabelAt(0));
    EXPECT_EQ(view->getNumContainers(), 2);
    EXPECT_EQ(block->getNumContainers(), 2);
    EXPECT_EQ(block->getNumContainerLabels(), 1);
    EXPECT_EQ(stepOf(block->getContainerAt(0)), "blockMotionMove");
}

TEST_F(RenderBlockTest, RedrawingKeepsTheElseBarsThatAnEditorOrADragMayHold) {
    RenderBlock* view = showScript("ifElse (= 1 1) { motionMove 1 } elif (= 2 2) { motionMove 2 } else { }");
    // Holding references keeps the old objects alive, so a newly built bar could not get the same
    // address and pass the comparison by chance.
    const Ref<RenderLabel> bar = view->getContainerLabelAt(0);
    const Ref<RenderLabelInput> socket = bar->getSocketAt(0);
    ASSERT_NE(socket, nullptr);
    for (int i = 0; i < 3; ++i) view->render();
    EXPECT_EQ(view->getContainerLabelAt(0), bar.get());
    EXPECT_EQ(bar->getSocketAt(0), socket.get());
    // The link upwards must survive too, since a kept socket with a lost parent could not pass a
    // change on to its bar.
    EXPECT_EQ(socket->getBlockParent(), bar.get());
}

TEST_F(RenderBlockTest, DropPlacesFollowTheShapes) {
    RenderBlock* script = showScript("start; motionMove 1; stop all");
    RenderBlock* move = script->getNext();
    RenderBlock* stop = move->getNext();
    struct Case {
        const char* name;
        const char* dragged;
        Point tab;
        RenderBlock* target;
        int slot;
    };
    // The block's bottom left corner: its top left corner less its height, as y grows upwards.
    const Point belowMove = move->getBlockPosition() - Point(0, move->getBlockHeight());
    const Point belowStop = stop->getBlockPosition() - Point(0, stop->getBlockHeight());
    // Each spot lies 30 units in from the left edge of a block's bottom. tabAt then moves it 39
    // units left and 6 up to get the dragged block's corner: at one point per unit, a spot at
    // (130, 200) puts the corner at (91, 206).
    const Case cases[] = {
        {"a stack block under a block", "motionTurnCW 15", tabAt(belowMove + Point(units(30), 0)), move,
         AttachSpecs::kAfter},
        {"nothing after a cap block", "motionTurnCW 15", tabAt(belowStop + Point(units(30), 0)), nullptr,
         AttachSpecs::kNowhere},
        {"a hat never goes after a block", "receive go", tabAt(belowMove + Point(units(30), 0)), nullptr,
         AttachSpecs::kNowhere},
    };
    for (const Case& c : cases) {
        const Ref<RenderBlock> dragged = loose(c.dragged, c.tab);
        const AttachSpecs found = script->closestAttachment(dragged);
        EXPECT_EQ(found.target, c.target) << c.name;
        // With no target the slot carries no meaning, so it is compared just for the cases that
        // expect a hit.
        if (c.target) {
            EXPECT_EQ(found.slot, c.slot) << c.name;
        }
    }
}

using RenderBlockOnBothDevicesTest = test::OnBothDevices<RenderBlockTest>;

TEST_P(RenderBlockOnBothDevicesTest, AJointReachesTheSameWayInUnitsOfTheMultiplier) {
    // A stack snaps under a hat while its top lies from 4 units below to 28 units above the hat's bottom, so a phone's
    // larger blocks reach farther in points.
    RenderBlock* hat = showScript("start");
    // Subtracting a negative x moves right, so this is a point on the hat's bottom edge, 10 units
    // in from the left.
    const Point bottom = hat->getBlockPosition() - Point(-units(10), hat->getBlockHeight());
    struct Case {
        float rise;
        bool snaps;
    };
    // Both ends of the range are tried at the limit and one point past it. At one point per unit,
    // 28 snaps and 29 does not, and -4 snaps and -5 does not.
    for (const Case c : {Case{static_cast<float>(units(28)), true}, Case{static_cast<float>(units(28)) + 1, false},
                         Case{-static_cast<float>(units(4)), true}, Case{-static_cast<float>(units(4)) - 1, false}}) {
        // The corner given to `loose` is the top of the stack, so `rise` is exactly its height
        // above the hat's bottom.
        const Ref<RenderBlock> loop = loose("repeat 10 { }", bottom + Point(0, c.rise));
        const AttachSpecs found = hat->closestAttachment(loop);
        EXPECT_EQ(found.target, c.snaps ? hat : nullptr) << "top " << c.rise << " above the hat's bottom";
        if (c.snaps) {
            EXPECT_EQ(found.slot, AttachSpecs::kAfter);
        }
    }
}

// Runs the joint test once for each device in the list, with the device's name as part of the
// test's name.
INSTANTIATE_TEST_SUITE_P(, RenderBlockOnBothDevicesTest, test::kBothDevices, test::deviceName);

TEST_F(RenderBlockTest, AHatGoesOnlyAboveTheTopOfAStack) {
    RenderBlock* script = showScript("motionMove 1; motionMove 2");
    const Point top = script->getPosition();
    // The dragged hat's bottom meets the top of the stack.
    const Ref<RenderBlock> hat = loose("receive go", top);
    // The hat's own height is needed to place it, so it is moved after it has been built. Its
    // bottom ends up 6 units below the top of the stack: top + height - 6 - height.
    hat->setPosition(top + Point(0, static_cast<float>(hat->getBlockTotalHeight()) - units(6)));
    const AttachSpecs found = script->closestAttachment(hat);
    EXPECT_EQ(found.target, script);
    EXPECT_EQ(found.slot, AttachSpecs::kAbove);

    RenderBlock* withHat = showScript("start; motionMove 1");
    const Point hatTop = withHat->getPosition();
    // The same placement as before, this time over a script that already begins with a hat.
    hat->setPosition(hatTop + Point(0, static_cast<float>(hat->getBlockTotalHeight()) - units(6)));
    EXPECT_FALSE(withHat->closestAttachment(hat)) << "nothing goes above a hat";
}

TEST_F(RenderBlockTest, LockedBlocksKeepTheirNeighbours) {
    RenderBlock* script = showScript("start; motionMove 1; motionMove 2; forever { motionMove 3 }");
    RenderBlock* first = script->getNext();
    RenderBlock* second = first->getNext();
    RenderBlock* loop = second->getNext();
    // The locks belong to the program's blocks, not to the views. The body inside the loop is
    // locked as well, for the check of the mouth below.
    first->getBlock()->setUILocked(true);
    second->getBlock()->setUILocked(true);
    loop->getContainerAt(0)->getBlock()->setUILocked(true);
    script->render();
    const Point corner = script->getPosition();

    // The joint between the two locked blocks, 30 units in from the left.
    const Point betweenLocked = first->getBlockPosition() - Point(-units(30), first->getBlockHeight());
    const Ref<RenderBlock> dragged = loose("motionTurnCW 15", tabAt(betweenLocked));
    EXPECT_FALSE(script->closestAttachment(dragged)) << "a locked pair cannot be split";

    // The mouth's body starts 20 units in, so 50 units from the loop's edge is the same 30 units
    // along as at the joint above.
    const Point mouth = loop->getBlockPosition() - Point(-units(50), loop->getBlockLabelHeight());
    dragged->setPosition(tabAt(mouth));
    const AttachSpecs intoMouth = script->closestAttachment(dragged);
    // Rules out this one mouth and nothing more; another joint within reach may still be offered.
    EXPECT_FALSE(intoMouth.target == loop && intoMouth.slot == 0) << "a mouth that starts with a locked block";

    // The point lies 30 units right of and 30 below the block's top left corner. The second
    // argument is false, so the shapes count and not the whole rectangle.
    EXPECT_EQ(script->childContainingPoint(first->getBlockPosition() + Point(units(30), -units(30)), false), nullptr)
        << "a locked block is not picked";
    EXPECT_EQ(script->childContainingPoint(corner + Point(units(30), -units(10)), false), script)
        << "a hat is picked even when locked";
}

TEST_F(RenderBlockTest, TheInsideOfAFilledMouthIsNotTheBlockUnlessTheWholeRectangleCounts) {
    // A wide label leaves room beside a narrow body.
    RenderBlock* loop = showScript("repeat (+ (+ 1000 2000) (+ 3000 4000)) { penClear }");
    const RenderBlock* body = loop->getContainerAt(0);
    const Point corner = loop->getPosition();
    // Right of the body, below the top part: inside the block's rectangle, on none of its slices.
    const Point inside = corner + Point(static_cast<float>(loop->getBlockWidth()) - units(5),
                                        -static_cast<float>(loop->getBlockLabelHeight() + units(10)));
    // Checks the setup: the point must be right of the body, which starts 20 units in, or the null
    // result below would say nothing about the gap.
    ASSERT_GT(inside.x, corner.x + units(20) + static_cast<float>(body->getBlockWidth()));
    EXPECT_EQ(loop->childContainingPoint(inside, false), nullptr);
    // With the second argument true the outer rectangle is enough, so the gap beside the body
    // belongs to the loop.
    EXPECT_EQ(loop->childContainingPoint(inside, true), loop);
    EXPECT_EQ(loop->childContainingPoint(corner + Point(units(5), -units(10)), false), loop) << "on the top slice";
}

TEST_F(RenderBlockTest, DetachAndRemoveKeepTheProgramInStep) {
    RenderBlock* script = showScript("start; motionMove 1; motionTurnCW 2; motionMove 3");
    RenderBlock* move = script->getNext();
    // The reference keeps this view alive once it has left the script, since it is attached again
    // at the end.
    const Ref<RenderBlock> turn = move->getNext();

    // Takes out this one block and closes the gap: start, 1, turn, 3 becomes start, 1, 3, in the
    // program and in the views. The block taken out keeps nothing below it.
    turn->removeBlock();
    EXPECT_EQ(stepOf(move->getBlock()->getNext()), "blockMotionMove");
    EXPECT_EQ(move->getNext()->getBlock(), move->getBlock()->getNext());
    EXPECT_EQ(turn->getNext(), nullptr);

    // After the detach no parent holds the stack, so this reference is what keeps the raw pointer
    // `move` valid.
    const Ref<RenderBlock> rest = move;
    const Point before = move->getBlockPosition();
    // Unlike removeBlock, this takes the blocks below along. The view's own position becomes its
    // former place on the canvas, so the stack does not jump on the screen.
    move->detach();
    EXPECT_EQ(script->getBlock()->getNext(), nullptr);
    EXPECT_EQ(script->getNext(), nullptr);
    EXPECT_EQ(move->getBlockParent(), nullptr);
    EXPECT_EQ(move->getPosition(), before);
    EXPECT_EQ(stepOf(move->getBlock()->getNext()), "blockMotionMove") << "the blocks below go along";

    // Both go directly below the start block. The second stack, with moves 1 and 3, pushes the
    // turn down to its own end, so the order becomes start, 1, 3, turn.
    script->attach(turn);
    script->attach(move);
    EXPECT_EQ(stepOf(script->getBlock()->getNext()), "blockMotionMove");
    EXPECT_EQ(stepOf(script->getBlock()->getNext()->getNext()->getNext()), "blockMotionTurnCW")
        << "the displaced block hangs below the inserted stack";
    EXPECT_EQ(script->getNext()->getNext()->getNext(), turn.get());
}

TEST_F(RenderBlockTest, AStoredBlockWithTooFewMouthsKeepsWhatIsPutThere) {
    const Ref<runtime::Block> loop = test::parseScripts("forever").front();
    // Makes a stored block that has fewer mouths than its step calls for.
    loop->setNumContainers(0);
    RenderBlock* view = canvas->show(loop, {units(100), units(300)});
    // The view shows the mouth that the step needs, although the program's block has none yet.
    ASSERT_EQ(view->getNumContainers(), 1);
    view->attachToContainer(0, RenderBlock::create(test::parseScripts("motionMove 1").front()));
    // Attaching has to enlarge the program's block first; otherwise the body would be seen on the
    // canvas and be missing from the script.
    ASSERT_EQ(loop->getNumContainers(), 1);
    EXPECT_EQ(stepOf(loop->getContainerAt(0)), "blockMotionMove");
}

TEST_F(RenderBlockTest, AReporterTakenOutOfASocketLeavesItEmptyAndPuttingItBackStoresItAgain) {
    RenderBlock* say = showScript("looksSay (+ 1 2)");
    RenderLabelInput* socket = say->getLabel()->getSocketAt(0);
    // The socket lets go of the reporter below, so this reference keeps it alive to be put back.
    const Ref<RenderLabel> reporter = socket->getLabel();
    ASSERT_NE(reporter, nullptr);
    const runtime::Label* stored = say->getBlock()->getLabel()->getSocketAt(0);

    reporter->detach();
    EXPECT_EQ(socket->getLabel(), nullptr);
    EXPECT_EQ(socket->getValue().getString(), "") << "the socket shows nothing, as the program holds";
    // The program's socket is never left null here: it gets a different label that holds an empty
    // text.
    const runtime::Label* emptied = say->getBlock()->getLabel()->getSocketAt(0);
    ASSERT_NE(emptied, nullptr);
    EXPECT_NE(emptied, stored);
    EXPECT_EQ(emptied->getValue().getString(), "");

    // As a cancelled drag puts it back.
    socket->setLabel(reporter);
    // The program holds the reporter's own label again, not a copy of it.
    EXPECT_EQ(say->getBlock()->getLabel()->getSocketAt(0), reporter->getRuntimeLabel());
}

TEST_F(RenderBlockTest, AnElseIfWithATypedConditionIsSavedAndReopenedWhole) {
    RenderBlock* view = showScript("ifElse (= 1 1) { motionMove 1 } else { }");
    view->addContainer();
    // The mouth was added without drawing, so the script is rendered before the new bar's socket
    // is asked for.
    view->render();
    RenderLabelInput* condition = view->getContainerLabelAt(0)->getSocketAt(0);
    ASSERT_NE(condition, nullptr);
    // A comparison takes the place of the condition that came with the new bar, which gives it a
    // field of its own to type into.
    const Ref<RenderLabel> equals = RenderLabel::create(test::parseExpression("(= 1 2)").get());
    condition->attach(equals);
    view->render();
    frames();

    const RenderLabelInput* typed = equals->getSocketAt(0);
    // Half the socket's width along, at y 0, is a point within its field, so the tap opens the
    // editor on it. The editor needs the settle() that follows before it can take keys.
    tap(typed->convertToWorldSpace({static_cast<float>(typed->getBlockWidth()) / 2, 0}));
    settle();
    type("abc");
    pressReturn();
    settle();
    ASSERT_EQ(equals->getSocketAt(0)->getValue().getString(), "1abc") << "typing goes after the number";

    test::TempFolder folder;
    // The script belongs to this sprite, so it must exist before saving, or a missing one after
    // reading would prove nothing.
    ASSERT_NE(runtime().getSpriteByName("Cat"), nullptr);
    ASSERT_TRUE(runtime::Serialize::serialize(folder.path("index.json"), {}));
    ASSERT_TRUE(runtime::Serialize::deserializeFile(folder.path("index.json"), {}));
    // Reading the file back builds the program anew, so the sprite and its blocks are fetched
    // again and no earlier pointer is used.
    const runtime::Sprite* reopened = runtime().getSpriteByName("Cat");
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->getScripts().size(), 1u);
    const runtime::Block* top = reopened->getScripts().front();
    // The if, the else-if and the else have a mouth each, with two bars between them.
    ASSERT_EQ(top->getNumContainers(), 3);
    ASSERT_EQ(top->getNumContainerLabels(), 2);
    const runtime::Label* test = top->getContainerLabelAt(0)->getSocketAt(0);
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->getStepInfo().name, "valueOpEqual");
    ASSERT_NE(test->getSocketAt(0), nullptr);
    EXPECT_EQ(test->getSocketAt(0)->getValue().getString(), "1abc");
    // The else body was empty when the else-if took it over, so this mouth must still be empty
    // after reopening.
    EXPECT_EQ(stepOf(top->getContainerAt(1)), "(none)");
}

TEST_F(RenderBlockTest, PlaceholdersShowWhereADropGoesAndLeaveNoTrace) {
    RenderBlock* script = showScript("start; motionMove 1");
    const int height = script->getBlockTotalHeight();
    // Two blocks, so the test also shows that the placeholder mark reaches the one below the
    // first.
    const Ref<RenderBlock> preview = RenderBlock::create(test::parseScripts("motionTurnCW 1; motionTurnCW 2").front());
    preview->setAsPlaceholder(true);
    script->attach(preview);
    EXPECT_GT(script->getBlockTotalHeight(), height) << "the script opens a gap";
    EXPECT_TRUE(preview->getNext()->isPlaceholder());

    script->removePlaceholders();
    // The height must be exactly the earlier one, as any rest of the gap would shift the blocks
    // below it.
    EXPECT_EQ(script->getBlockTotalHeight(), height);
    EXPECT_EQ(stepOf(script->getBlock()->getNext()), "blockMotionMove");
    // The program reads start, move and nothing more, so neither preview block has stayed in it.
    EXPECT_EQ(stepOf(script->getBlock()->getNext()->getNext()), "(none)");
    EXPECT_EQ(stepOf(preview->getBlock()->getNext()), "blockMotionTurnCW") << "the preview stays whole for reuse";
}

TEST_F(RenderBlockTest, ATextCodeLookPutsAStartsBlocksInsideABracket) {
    // Set before the scripts are shown, because the look decides the shape and thus the sizes
    // measured below.
    RenderCode::setCodeType(CodeType::JavaScript);
    RenderBlock* empty = showScript("start");
    const int hat = empty->getBlockLabelHeight();
    // `hat` is the height of the top part alone. The total must exceed it plus 20 units of empty
    // mouth and 24 of closing bar.
    EXPECT_GT(empty->getBlockTotalHeight(), hat + units(20) + units(24)) << "the empty mouth and the closing bar";

    RenderBlock* script = showScript("start; motionMove 1");
    // The block after the start is 20 units in, like a loop's body, where the block look would put
    // it straight below at x 0. It still overlaps the part above by its 12 unit tab.
    EXPECT_EQ(script->getNext()->getBlockPosition() - script->getBlockPosition(), Point(units(20), units(12) - hat));
    EXPECT_GT(script->getBlockTotalHeight(), empty->getBlockTotalHeight());
}

TEST_F(RenderBlockTest, ABlockDrawsItsShapesAndWordsItselfAndTheyCanBeFoundAndFaded) {
    RenderBlock* move = showScript("motionMove (+ 1 2)");
    frames(1);
    // Block positions are local to a view, while pixels and found nodes are in screen space, so
    // points pass through here first.
    const auto world = [](const RenderBlock* view, Point local) { return view->convertToWorldSpace(local); };
    const desktop::ShownNode word = wait("move");
    // The rectangle starts at the block's bottom left corner, at minus its height, and extends
    // upwards from there.
    const engine::Rect block(world(move, Point(0, -static_cast<float>(move->getBlockHeight()))),
                             engine::Size(move->getBlockWidth(), move->getBlockHeight()));
    // The intersection equals the word's box only if the whole word lies inside the block.
    EXPECT_TRUE(block.intersection(word.box) == word.box) << "the label's word lies on its block";
    EXPECT_FALSE(wait("blocks/-step.png").box.isEmpty());

    // Beside the label, the block's own colour; inside the sum, the operators' colour; in a literal's field, white.
    const Point body = world(move, Point(units(6), -static_cast<float>(move->getBlockHeight() / 2)));
    EXPECT_EQ(pixelAt(body).toRgb(), getBlockColor("motion").toRgb());
    RenderLabel* sum = socketOf(move, 0)->getLabel();
    ASSERT_NE(sum, nullptr);
    const Point sumBody(units(4), -static_cast<float>(sum->getBlockHeight() / 2));
    EXPECT_EQ(pixelAt(world(sum, sumBody)).toRgb(), getBlockColor("operator").toRgb());
    RenderLabelInput* one = sum->getSocketAt(0);
    EXPECT_EQ(pixelAt(world(one, Point(units(4), 0))).toRgb(), 0xFFFFFFu);

    // A blink fades the shapes of the blocks and of the reporters, not their words.
    move->setOwnOpacity(0);
    sum->setOwnOpacity(0);
    frames(1);
    EXPECT_NE(pixelAt(body).toRgb(), getBlockColor("motion").toRgb());
    EXPECT_TRUE(shows("move"));
    EXPECT_FALSE(shows("blocks/-step.png"));
    move->setOwnOpacity(255);
    sum->setOwnOpacity(255);
    frames(1);
    // Full opacity brings back the same colour, so the fade has changed nothing for good.
    EXPECT_EQ(pixelAt(body).toRgb(), getBlockColor("motion").toRgb());
    EXPECT_TRUE(shows("blocks/-step.png"));
    // The opacity of the view's node reaches neither, as it reached no child of the node.
    move->setOpacity(0);
    frames(1);
    EXPECT_EQ(pixelAt(body).toRgb(), getBlockColor("motion").toRgb());
    move->setOpacity(255);

    // Taken off the screen, none of it shows any more.
    move->setVisible(false);
    frames(1);
    EXPECT_FALSE(shows("move"));
    EXPECT_FALSE(shows("blocks/-step.png"));
}

TEST_F(RenderBlockTest, EachLabelShowsItsOwnWordsWhereBlocksShareTheirMarkupOrChangeIt) {
    // Writes a label as a list: its texts as they are and "#" for each input, in order. This
    // compares the words without comparing the values in the fields.
    const auto words = [](const RenderBlock* view) {
        std::vector<std::string> found;
        for (const RenderBlock* piece : view->getLabel()->getComponents()) {
            if (piece->getType() == RenderType::Text)
                found.push_back(static_cast<const RenderLabelText*>(piece)->getText());
            if (piece->getType() == RenderType::Input) found.push_back("#");
        }
        return found;
    };
    const Ref<runtime::Block> first = test::parseScripts("motionMove 5").front();
    const Ref<runtime::Block> second = test::parseScripts("motionMove 6").front();
    const std::vector<std::string> plain = words(showScript("motionMove 5"));
    ASSERT_EQ(plain.size(), 3u);
    // The same step as the script above but a different block, so anything shared between them
    // must still give the same words.
    EXPECT_EQ(words(canvas->show(first, {units(100), units(300)})), plain);

    second->setCustomLabel("go {number} far {string:now}");
    // Each field becomes one "#", and the spaces around it stay with the words: "go ", "#", " far
    // ", "#".
    EXPECT_THAT(words(canvas->show(second, {units(100), units(600)})), testing::ElementsAre("go ", "#", " far ", "#"));
    EXPECT_EQ(words(canvas->show(first, {units(100), units(900)})), plain) << "the other block keeps its words";
    // An empty custom label means none, so the step's own words return.
    second->setCustomLabel("");
    EXPECT_EQ(words(canvas->show(second, {units(100), units(600)})), plain);
}

TEST_F(RenderBlockTest, TheViewsOfALongScriptLeaveNothingBehindOnceLetGo) {
    std::string source = "start";
    // Each i that divides by 10 gives an if-else with a nested sum and the others a move: 30 of
    // the first and 270 of the second, all in one stack below the start.
    for (int i = 0; i < 300; ++i)
        source += i % 10 ? "; motionMove " + std::to_string(i) : "; ifElse (> (+ 1 2) 3) { penClear } else { }";
    const Ref<runtime::Block> top = test::parseScripts(source).front();
    const auto buildAndLetGo = [&] {
        // Declared first and so destroyed last: the view lets go of its parts before the pool
        // releases what it holds, and both have happened when the count is read.
        const engine::AutoreleasePool frame;
        const Ref<RenderBlock> view = RenderBlock::createRendered(top);
        canvas->addChild(view);
        frames(1);
        // The canvas holds the view as well, so it has to be taken off, or it would outlive the
        // function.
        view->removeFromParent();
    };
    // The first build also fills the caches of texts and pictures, which outlive it.
    buildAndLetGo();
    const long before = engine::Object::liveCount();
    buildAndLetGo();
    // The counts must match exactly, so even one object left over from some three hundred blocks
    // fails the test.
    EXPECT_EQ(engine::Object::liveCount(), before);
}

TEST_F(RenderBlockTest, WhatCannotBeReadStillDrawsAsABlock) {
    // Empty, unclosed and stray braces, fields without a value, an unknown button, a malformed
    // colour, and pictures named by paths that lead elsewhere.
    const char* markups[] = {"",
                             "{",
                             "{number",
                             "}{}{:}",
                             "{image:/etc/passwd}",
                             "{image:../../x.png} go",
                             "{choice:} {button:nothing}",
                             "{color:zz} text"};
    for (const char* markup : markups) {
        // The step is a known one each time, so the label is the one thing that varies.
        Ref<runtime::Block> block = runtime::Block::create("blockMotionMove");
        block->setCustomLabel(markup);
        RenderBlock* view = canvas->show(block, {units(100), units(300)});
        // The least width of 145 units still holds when the label gives no words to measure.
        EXPECT_GE(view->getBlockWidth(), units(145)) << markup;
        EXPECT_GT(view->getBlockHeight(), 0) << markup;
    }
    // Here the step itself is unknown, so there are no words to fall back on; the view must still
    // have a size to be seen and picked by.
    Ref<runtime::Block> unknown = runtime::Block::create("noSuchStepAnywhere");
    RenderBlock* view = canvas->show(unknown, {units(100), units(300)});
    EXPECT_GT(view->getBlockWidth(), 0);
    EXPECT_GT(view->getBlockHeight(), 0);
}

}
}
