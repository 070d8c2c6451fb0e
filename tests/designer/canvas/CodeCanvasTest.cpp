/*
 * Drives the code canvas with programs written as text and with simulated touches, then checks
 * where the scripts lie and whether the actor's own list still agrees with what is drawn. A test
 * shows a program, finds a drawn block by its step name, and drags it by its grip to a spot
 * computed from another block. The canvas lists its scripts newest first and the actor lists them
 * oldest first, so the same index means different scripts in the two lists. Positions are in
 * container coordinates with y pointing up, and sizes given in points are multiplied by mult.
 */
#include "designer/canvas/CodeCanvas.h"

#include <gmock/gmock.h>

#include "designer/canvas/ScriptPlaces.h"
#include "designer/canvas/ZoomView.h"
#include "editor/EditorHost.h"
#include "editor/blocks/RenderLabel.h"
#include "editor/blocks/RenderLabelInput.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Block.h"
#include "runtime/model/Sprite.h"
#include "tests/designer/support/CanvasFixture.h"
#include "util/JsonUtils.h"

namespace editor {
namespace {

using engine::Point;
using testing::ElementsAre;

class CodeCanvasTest : public test::CanvasFixture {};

// Records attachments in the order they are reported and ignores detachments and changed values.
// The recorded block pointers own nothing, so they are of use only while the program they belong
// to exists.
class Listener : public CodeListener {
public:
    void detachBlock(AttachSpecs, runtime::Block*) override {}
    void attachBlock(AttachSpecs specs, runtime::Block* block) override { attached.push_back({specs, block}); }
    void valueChanged(runtime::Label*, runtime::BlockValue*) override {}
    std::vector<std::pair<AttachSpecs, runtime::Block*>> attached;
};

// A place is a pair of whole units kept on the block, 1.8 points wide and 2.4 points high, counted
// from the top left of the content. The position on the canvas is derived from it, so a new
// content height changes the position but must leave the place alone.
TEST_F(CodeCanvasTest, AStoredPlaceIsInUnitsFromTheTopLeftAndSurvivesEveryRecomputation) {
    showProgram("start; motionMove 10\nstart; motionTurnCW 15");
    RenderBlock* first = canvas->getScripts()[1];
    first->getBlock()->setUIX(40);
    first->getBlock()->setUIY(10);
    // Showing the actor again is what turns the changed places into positions. The views are
    // fetched anew afterwards instead of relying on the old ones.
    canvas->editSprite(hero);
    first = canvas->getScripts()[1];
    // Forty units are 72 points from the left, and ten units are 24 points below the top.
    EXPECT_FLOAT_EQ(first->getPositionX(), 1.8f * mult * 40);
    EXPECT_NEAR(first->getPositionY(), canvas->getContentHeight() - 2.4 * mult * 10, 1e-3);

    // Odd places lie between float steps; storing them again and again must not creep.
    RenderBlock* second = canvas->getScripts()[0];
    second->getBlock()->setUIX(333);
    second->getBlock()->setUIY(7);
    canvas->editSprite(hero);
    // Sixty rounds with growing odd panel sizes and both values of the flag: a conversion that
    // lost a single unit per round would end far away from 333 and 7.
    for (int i = 0; i < 60; ++i) {
        canvas->setPanelSize({1000.0f + static_cast<float>(i) * 7.3f, 900.0f + static_cast<float>(i) * 3.1f});
        canvas->adjustBounds(i % 2 == 0);
    }
    EXPECT_EQ(canvas->getScripts()[0]->getBlock()->getUIX(), 333);
    EXPECT_EQ(canvas->getScripts()[0]->getBlock()->getUIY(), 7);
    EXPECT_EQ(canvas->getScripts()[1]->getBlock()->getUIX(), 40);
    EXPECT_EQ(canvas->getScripts()[1]->getBlock()->getUIY(), 10);
    expectCanvasMatchesActor();
}

TEST_F(CodeCanvasTest, PlacesTruncateButForgiveTheRoundingOfPositions) {
    // The fraction in the height makes the subtraction inexact, as it is on a real canvas.
    const double height = 3000.5;
    for (int units : {0, 1, 7, 10, 333, 4001}) {
        const Point at = ScriptPlaces::toPoint({units, units}, height);
        // Seven units are 12.6 points, which a float cannot hold exactly. Coming back as 6.9999
        // units must still give 7, not the 6 that plain truncation would yield.
        EXPECT_EQ(ScriptPlaces::toPlace(at, height), (ScriptPlace{units, units})) << units;
        // Half a point to the right and down is less than one unit in both directions, so it is
        // dropped and the same place comes back.
        const Point between = at + Point{0.5f * mult, -0.5f * mult};
        EXPECT_EQ(ScriptPlaces::toPlace(between, height), (ScriptPlace{units, units})) << "truncated " << units;
    }
}

TEST_F(CodeCanvasTest, ScriptsWithoutPlacesAreArrangedInPairsTheOldestAtTheTopLeft) {
    showProgram("start; motionMove 10; motionMove 20\nstart\nstart; motionTurnCW 1\nstart; motionMove 3");
    const auto& scripts = canvas->getScripts();  // newest first
    ASSERT_EQ(scripts.size(), 4u);
    RenderBlock* oldest = scripts[3];
    // The first row starts 50 points below the top of the content and the first column 40 points
    // from its left edge.
    const float top = static_cast<float>(canvas->getContentHeight()) - 50 * mult;
    EXPECT_FLOAT_EQ(oldest->getPositionX(), 40 * mult);
    EXPECT_NEAR(oldest->getPositionY(), top, 1);
    EXPECT_NEAR(scripts[2]->getPositionY(), top, 1) << "same row";
    // The second column begins at 455 points at the earliest; a lower bound is tested, not an
    // exact place.
    EXPECT_GE(scripts[2]->getPositionX(), 455 * mult);
    // The second script is a single hat, so the row is at least 250 high.
    EXPECT_LE(scripts[1]->getPositionY(), top - 40 * mult - 250 * mult + 1);
    expectCanvasMatchesActor();
}

TEST_F(CodeCanvasTest, BoundsKeepHalfAViewBelowTheLowestBlockAndNothingMovesOnScreen) {
    showProgram("start; motionMove 10");
    RenderBlock* script = canvas->getScripts()[0];
    // World coordinates are compared because new bounds may change the content height, and with it
    // the script's position in the container. The scroll offset has to make up for that, or the
    // script would jump on screen.
    const Point before = canvas->getContainer()->convertToWorldSpace(script->getPosition());
    canvas->adjustBounds(false);
    const Point after = canvas->getContainer()->convertToWorldSpace(script->getPosition());
    EXPECT_NEAR(before.y, after.y, 0.01);
    // Y points up and a script hangs down from its position, so its lower edge is the position
    // minus its total height.
    const float bottom = script->getPositionY() - static_cast<float>(script->getBlockTotalHeight());
    const float viewHeight = canvas->getScrollView()->getViewSize().height;
    // When the content is no taller than the view, the space below the script is whatever the view
    // leaves over, so half a view can be expected only of taller content.
    if (canvas->getContentHeight() > viewHeight + 1) {
        EXPECT_NEAR(bottom, viewHeight / 2, 1);
    }

    canvas->removeAllScripts();
    // With this flag an empty canvas becomes one and a half views wide and high, which leaves room
    // to scroll even without scripts.
    canvas->m_bExpandEmptyContent = true;
    canvas->adjustBounds(false);
    EXPECT_FLOAT_EQ(static_cast<float>(canvas->getContentHeight()), viewHeight * 1.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(canvas->getContentWidth()), canvas->getScrollView()->getViewSize().width * 1.5f);
}

TEST_F(CodeCanvasTest, NoActorShowsTheStage) {
    // Only the background has a script here, so the count of one shows that its program was taken
    // up.
    load("start; motionMove 1", background());
    canvas->editSprite(nullptr);
    EXPECT_EQ(canvas->getEditingSprite(), background());
    EXPECT_EQ(canvas->getNumScripts(), 1);
}

TEST_F(CodeCanvasTest, ABlockDraggedOutOfAScriptBecomesAScriptOfItsOwnWithAllBelowIt) {
    showProgram("start; motionMove 10; motionTurnCW 15; motionMove 20");
    Listener listener;
    canvas->addListener(&listener);
    RenderBlock* turn = viewOf("blockMotionTurnCW");
    ASSERT_NE(turn, nullptr);
    const Point from = grip(turn);
    RenderBlock* hat = canvas->getScripts()[0];
    const Point hatOnScreen = canvas->getContainer()->convertToWorldSpace(hat->getPosition());
    // The drop lies 700 below the grip, out of reach of the script it came from, so the turn and
    // the move under it stay on their own.
    drag(from, from + Point{0, -700});
    const Point hatAfter = canvas->getContainer()->convertToWorldSpace(hat->getPosition());
    EXPECT_NEAR(hatAfter.y, hatOnScreen.y, 0.5) << "neither the drag nor the new bounds scroll what is on screen";
    EXPECT_THAT(actorScripts(),
                ElementsAre("registerFlagTrigger blockMotionMove", "blockMotionTurnCW blockMotionMove"));
    expectCanvasMatchesActor();
    ASSERT_EQ(listener.attached.size(), 1u);
    EXPECT_FALSE(listener.attached[0].first) << "a new script hangs nowhere";
    // The listener is a local variable and the canvas holds only its address, so it has to be
    // removed before the test returns.
    canvas->removeListener(&listener);
}

TEST_F(CodeCanvasTest, ANewScriptStaysWhereItIsLetGoButWhollyInsideTheVisibleCanvas) {
    const float margin = 16 * mult;
    struct Case {
        const char* name;
        Point by;  // how far the top left corner is let go from the visible canvas's top left corner
        Point expected;
    };
    // The first drop is in the open and has to stay exactly there. The second is 60 beyond the
    // left edge and 40 above the top, and is brought in until the script lies one margin inside on
    // both axes.
    const Case cases[] = {
        {"in the open", {700, -600}, {700, -600}},
        {"under the palette and above the top", {-60, 40}, {margin, -margin}},
    };
    // The turn leaves its script at the first drop and moves as a script of its own at the second. Its script lies
    // clear of both places, which would otherwise move the turn off it.
    showProgram("start; motionMove 10; motionTurnCW 15");
    hero->getScripts()[0]->setUIX(400);
    hero->getScripts()[0]->setUIY(150);
    canvas->editSprite(hero);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderBlock* turn = viewOf("blockMotionTurnCW");
        ASSERT_NE(turn, nullptr);
        const Point offset = canvas->getScrollView()->getContentOffset();
        const float viewHeight = canvas->getScrollView()->getViewSize().height;
        // The offset is where the container's origin lies in the view, so the visible top left
        // corner is found by subtracting it. With an offset of {0, -300} and a view 900 high, the
        // corner is {0, 1200} in the container.
        const Point corner{-offset.x, viewHeight - offset.y};
        drag(grip(turn), gripFor(corner + c.by, turn));
        ASSERT_EQ(canvas->getNumScripts(), 2);
        RenderBlock* dropped = viewOf("blockMotionTurnCW");
        // Index 0 is the newest script, so the dropped one goes to the front also when it was a
        // script of its own before.
        ASSERT_EQ(canvas->getScriptIndex(dropped), 0);
        const Point topLeft = canvas->getContainer()->convertToWorldSpace(dropped->getPosition());
        const Point canvasTopLeft = canvas->convertToWorldSpace({0, viewHeight});
        // Measured on screen, since the drop may change the bounds and thereby the container
        // coordinates taken before it.
        EXPECT_NEAR(topLeft.x - canvasTopLeft.x, c.expected.x, 1);
        EXPECT_NEAR(topLeft.y - canvasTopLeft.y, c.expected.y, 1);
        // Zero in both coordinates stands for having no place, and such a script would be arranged
        // anew the next time the actor is shown.
        EXPECT_FALSE(dropped->getBlock()->getUIX() == 0 && dropped->getBlock()->getUIY() == 0)
            << "a dropped script has a place";
        expectCanvasMatchesActor();
    }
}

TEST_F(CodeCanvasTest, ADroppedStackSnapsUnderABlockAndIntoAMouth) {
    showProgram("start; repeat 3 { motionMove 1 }\nstart; motionTurnCW 15");
    RenderBlock* repeat = viewOf("blockControlRepeat");
    RenderBlock* turn = viewOf("blockMotionTurnCW");
    ASSERT_TRUE(repeat && turn);
    // Under the repeat: its top left goes to the repeat's bottom left.
    const Point below = repeat->getBlockPosition() - Point{0, static_cast<float>(repeat->getBlockTotalHeight())};
    // The aim is a few points off the exact joint, because a drop only has to come near it. The
    // hat that the turn hung under stays behind as a script of one block.
    drag(grip(turn), gripFor(below + Point{4, -4}, turn));
    EXPECT_THAT(actorScripts(),
                ElementsAre("registerFlagTrigger blockControlRepeat {blockMotionMove} blockMotionTurnCW",
                            "registerFlagTrigger"));
    expectCanvasMatchesActor();

    // Into the mouth, above the move.
    turn = viewOf("blockMotionTurnCW");
    RenderBlock* move = viewOf("blockMotionMove");
    // Aimed slightly above the move's top left corner, so the turn goes in before the move and not
    // after it.
    drag(grip(turn), gripFor(move->getBlockPosition() + Point{4, 6}, turn));
    EXPECT_THAT(actorScripts(),
                ElementsAre("registerFlagTrigger blockControlRepeat {blockMotionTurnCW blockMotionMove}",
                            "registerFlagTrigger"));
    expectCanvasMatchesActor();
}

/// The first object of the document that runs the step `kind`, searched depth first.
const util::JsonValue* findStep(const util::JsonValue& value, std::string_view kind) {
    if (value.IsObject()) {
        // The object itself is checked before its members, so an outer step is found before one
        // nested in it. The result points into the document and is valid only while that document
        // exists unchanged.
        if (util::JsonUtils::getString(value, "func") == kind) return &value;
        for (const auto& member : value.GetObject()) {
            if (const util::JsonValue* found = findStep(member.value, kind)) return found;
        }
    } else if (value.IsArray()) {
        for (const util::JsonValue& each : value.GetArray()) {
            if (const util::JsonValue* found = findStep(each, kind)) return found;
        }
    }
    // Plain values and branches without a match end here; null tells the caller's loop to go on
    // with the next member.
    return nullptr;
}

TEST_F(CodeCanvasTest, ABlockHeldUnderAnotherOpensAGapInThePreviewColourAndJoinsAsItsNext) {
    showProgram("start; motionMove 10\nmotionTurnCW 15");
    RenderBlock* hat = viewOf("registerFlagTrigger");
    RenderBlock* move = viewOf("blockMotionMove");
    RenderBlock* turn = viewOf("blockMotionTurnCW");
    ASSERT_TRUE(hat && move && turn);
    // Joined blocks overlap by 12 points, so a block's top lies at the top of the one above, minus
    // that block's height, plus 12. Under a block 60 points high the next one starts 48 points
    // lower.
    const float overlap = 12 * mult;
    const float moveTop = move->getBlockPosition().y;
    EXPECT_FLOAT_EQ(moveTop, hat->getBlockPosition().y - static_cast<float>(hat->getBlockHeight()) + overlap);

    press(grip(turn));
    // The finger has to rest before a block is picked up. Ten frames are enough, whereas three
    // count as a tap in a later test.
    frames(10);
    const Point underHat = hat->getBlockPosition() - Point{0, static_cast<float>(hat->getBlockHeight())};
    moveTo(gripFor(underHat + Point{4, -4}, turn));
    frames(2);
    RenderBlock* preview = canvas->getPlaceholder();
    ASSERT_NE(preview, nullptr);
    // While the block is still held, the placeholder already stands in the drawn chain and the
    // move hangs under it.
    EXPECT_EQ(describe(hat), "registerFlagTrigger PLACEHOLDER:blockMotionTurnCW blockMotionMove");
    // The shape in the preview colour, and behind it a white ring, which shows on a dark canvas too.
    const auto& shapes = preview->getSketch().getShapes();
    ASSERT_FALSE(shapes.empty());
    int filled = 0;
    int ringed = 0;
    // One filled shape carries the preview colour; the ring is made of at least four white shapes,
    // so the two kinds are counted apart.
    for (const Sketch::DrawnShape& shape : shapes) {
        (shape.isRing ? ringed : filled)++;
        EXPECT_EQ(shape.tint.toRgb(), shape.isRing ? 0xFFFFFFu : 0x2F3742u);
    }
    EXPECT_EQ(filled, 1);
    EXPECT_GE(ringed, 4);
    // The move sinks by the height of the preview less the overlap, just as it would under a real
    // block.
    EXPECT_FLOAT_EQ(move->getBlockPosition().y, moveTop - static_cast<float>(preview->getBlockHeight()) + overlap)
        << "the move makes room for the preview";

    release();
    // Gives the drop time to settle, so that the positions below are final ones.
    seconds(1);
    EXPECT_EQ(canvas->getPlaceholder(), nullptr);
    EXPECT_THAT(actorScripts(), ElementsAre("registerFlagTrigger blockMotionTurnCW blockMotionMove"));
    expectCanvasMatchesActor();
    hat = viewOf("registerFlagTrigger");
    turn = viewOf("blockMotionTurnCW");
    move = viewOf("blockMotionMove");
    EXPECT_EQ(turn->getBlockPosition().y,
              hat->getBlockPosition().y - static_cast<float>(hat->getBlockHeight()) + overlap);
    EXPECT_EQ(move->getBlockPosition().y,
              turn->getBlockPosition().y - static_cast<float>(turn->getBlockHeight()) + overlap);
    EXPECT_EQ(turn->getBlockPosition().x, hat->getBlockPosition().x);

    // The joined chain must also be in the saved program: each step holds its follower under
    // "next", so the turn has to be found inside the hat and the move inside the turn.
    util::JsonDocument saved;
    runtime::Serialize::serialize(saved, {});
    const util::JsonValue* start = findStep(saved, "registerFlagTrigger");
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->HasMember("next"));
    const util::JsonValue& next = (*start)["next"];
    EXPECT_EQ(util::JsonUtils::getString(next, "func"), "blockMotionTurnCW");
    ASSERT_TRUE(next.HasMember("next"));
    EXPECT_EQ(util::JsonUtils::getString(next["next"], "func"), "blockMotionMove");
}

TEST_F(CodeCanvasTest, ABlockLetGoOutsideTheReachOfAJointLiesClearOfTheScriptInsteadOfLookingJoined) {
    // The joint under the move is where a joined block's top left corner goes; a block joins when its top left
    // corner is within 16 points of it up or down and from 29 points left of it to 39 short of the move's right end.
    struct Case {
        const char* name;
        Point by;  // from the joint, in points
        bool joins;
    };
    const Case cases[] = {
        {"a little below and to the right", {20, -10}, true},
        {"just below the reach", {0, -17}, false},
        {"below and to the right", {40, -18}, false},
        {"level but past the right end", {0, 0}, false},
        {"over the hat", {60, 40}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The canvas turns to the stage first, so it shows none of the hero's scripts when they
        // are cleared. Without the clearing, the scripts of the previous case would still be
        // there.
        canvas->editSprite(nullptr);
        hero->getScripts().clear();
        // The turn is taken from under the move and let go near where it was.
        showProgram("start; motionMove 10; motionTurnCW 15");
        // This place keeps the script away from the canvas edges, so that no pull back inside them
        // mixes with the move that clears it.
        hero->getScripts()[0]->setUIX(300);
        hero->getScripts()[0]->setUIY(200);
        canvas->editSprite(hero);
        RenderBlock* hat = viewOf("registerFlagTrigger");
        RenderBlock* move = viewOf("blockMotionMove");
        RenderBlock* turn = viewOf("blockMotionTurnCW");
        ASSERT_TRUE(hat && move && turn);
        const auto moveWidth = static_cast<float>(move->getBlockWidth());
        const Point joint = move->getBlockPosition() + Point{0, 12 * mult - static_cast<float>(move->getBlockHeight())};
        // The reach ends 39 points short of the move's right end; four points further is just
        // outside it.
        const Point by = std::string_view(c.name) == "level but past the right end"
                             ? Point{moveWidth - 39 * mult + 4 * mult, 0}
                             : c.by * mult;
        drag(grip(turn), gripFor(joint + by, turn));
        seconds(1);
        expectCanvasMatchesActor();
        if (c.joins) {
            EXPECT_THAT(actorScripts(), ElementsAre("registerFlagTrigger blockMotionMove blockMotionTurnCW"));
            continue;
        }
        EXPECT_THAT(actorScripts(), ElementsAre("registerFlagTrigger blockMotionMove", "blockMotionTurnCW"));
        turn = viewOf("blockMotionTurnCW");
        const Point at = turn->getBlockPosition();
        // A rectangle starts at its lower left corner while a block's position is its upper left
        // one, so the height is subtracted. The total height and greatest width take in whatever
        // hangs on the block.
        const engine::Rect loose(at.x, at.y - static_cast<float>(turn->getBlockTotalHeight()),
                                 static_cast<float>(turn->getBlockMaxWidth()),
                                 static_cast<float>(turn->getBlockTotalHeight()));
        for (RenderBlock* other : {viewOf("registerFlagTrigger"), viewOf("blockMotionMove")}) {
            const Point top = other->getBlockPosition();
            const auto height = static_cast<float>(other->getBlockHeight());
            const engine::Rect block(top.x, top.y - height, static_cast<float>(other->getBlockWidth()), height);
            // The largest of four signed gaps, which is positive as soon as the boxes are apart on
            // one axis. A box 20 to the right at the same level gives 20 from the horizontal gap
            // and negative numbers from the vertical ones. Overlapping boxes give a negative
            // result.
            const float apart = std::max({block.minX() - loose.maxX(), loose.minX() - block.maxX(),
                                          block.minY() - loose.maxY(), loose.minY() - block.maxY()});
            EXPECT_GE(apart, 16 * mult - 1) << "clear of " << other->getBlock()->getStepName();
        }
        // Horizontal and vertical shift added together, measured from where the block was let go.
        const float moved = std::abs(at.x - (joint + by).x) + std::abs(at.y - (joint + by).y);
        EXPECT_LE(moved, 80 * mult) << "it moves by the least that clears it";
    }
}

TEST_F(CodeCanvasTest, AScriptThatGrowsWithAJoinMovesTheScriptsItWouldReachOverOutOfItsWay) {
    // The first script at the top left, the second beside it.
    showProgram("start; motionMove 10\nstart; motionTurnCW 15; motionTurnCCW 7");
    // Looks the block up at each call, so the joint is right also after an earlier drop has
    // changed the script. It lies 12 points above the block's lower edge, which is the overlap of
    // joined blocks.
    const auto jointUnder = [&](const char* kind) {
        RenderBlock* view = viewOf(kind);
        return view->getBlockPosition() + Point{0, 12 * mult - static_cast<float>(view->getBlockHeight())};
    };
    // The last turn just misses the joint under the move and lies clear below it; the other turn then joins there.
    RenderBlock* loose = viewOf("blockMotionTurnCCW");
    // Seventeen points below the joint is one too many, so the turn becomes a script of its own
    // right where the next block will be joined.
    drag(grip(loose), gripFor(jointUnder("blockMotionMove") + Point{0, -17 * mult}, loose));
    seconds(1);
    RenderBlock* joining = viewOf("blockMotionTurnCW");
    // This drop hits the joint exactly. The script gets longer downwards and would now cover the
    // loose turn.
    drag(grip(joining), gripFor(jointUnder("blockMotionMove"), joining));
    seconds(1);
    EXPECT_THAT(actorScripts(), ElementsAre("registerFlagTrigger blockMotionMove blockMotionTurnCW",
                                            "registerFlagTrigger", "blockMotionTurnCCW"));
    expectCanvasMatchesActor();

    loose = viewOf("blockMotionTurnCCW");
    const Point at = loose->getBlockPosition();
    const engine::Rect box(at.x, at.y - static_cast<float>(loose->getBlockTotalHeight()),
                           static_cast<float>(loose->getBlockMaxWidth()),
                           static_cast<float>(loose->getBlockTotalHeight()));
    for (const char* kind : {"registerFlagTrigger", "blockMotionMove", "blockMotionTurnCW"}) {
        RenderBlock* block = viewOf(kind);
        const Point top = block->getBlockPosition();
        const auto height = static_cast<float>(block->getBlockHeight());
        const engine::Rect rect(top.x, top.y - height, static_cast<float>(block->getBlockWidth()), height);
        // The same signed gap as in the test before, taken for one block of the grown script at a
        // time.
        const float apart = std::max(
            {rect.minX() - box.maxX(), box.minX() - rect.maxX(), rect.minY() - box.maxY(), box.minY() - rect.maxY()});
        EXPECT_GE(apart, 16 * mult - 1) << "clear of " << kind;
    }
}

TEST_F(CodeCanvasTest, AStackDroppedAboveAScriptBecomesItsTopAndTheHatTriggersFollow) {
    showProgram("motionMove 1; motionMove 2\nstart; motionTurnCW 15");
    // The two scripts get places far apart, so the hat's stack starts out well away from the one
    // it is dropped on.
    hero->getScripts()[0]->setUIX(60);
    hero->getScripts()[0]->setUIY(150);
    hero->getScripts()[1]->setUIX(400);
    hero->getScripts()[1]->setUIY(20);
    canvas->editSprite(hero);
    RenderBlock* hat = canvas->getScripts()[0];
    RenderBlock* loose = canvas->getScripts()[1];
    const Point looseTop = loose->getBlockPosition();
    // Puts the lower edge of the hat's stack 10 below the top of the loose script, close to the
    // overlap that joined blocks have.
    const Point above = looseTop + Point{0, static_cast<float>(hat->getBlockTotalHeight()) - 10};
    drag(grip(hat), gripFor(above, hat));
    seconds(1);
    EXPECT_THAT(actorScripts(), ElementsAre("registerFlagTrigger blockMotionTurnCW blockMotionMove blockMotionMove"));
    expectCanvasMatchesActor();
    RenderBlock* move = viewOf("blockMotionMove");
    // The dropped stack is fitted to the script it lands on. Were it the other way round, the old
    // script would have shifted to meet it.
    EXPECT_NEAR(move->getBlockPosition().y, looseTop.y, 1) << "the old script stays where it was";
}

TEST_F(CodeCanvasTest, AReporterDroppedIntoAnOccupiedSocketLeavesTheFormerOneAsAScript) {
    showProgram("start; motionMove (+ 1 2)\nstart; motionTurnCW 15");
    runtime::Block* move = hero->getScripts()[0]->getNext();
    RenderBlock* plus = viewOf("valueOpAdd");
    ASSERT_NE(plus, nullptr);
    // First take the reporter out, then bring it back into the turn's socket.
    RenderBlock* turn = viewOf("blockMotionTurnCW");
    auto* socket = turn->getLabel()->getSocketAt(0);
    ASSERT_NE(socket, nullptr);
    drag(grip(plus), gripFor(socket->getBlockPosition() + Point{2, 8}, plus));
    // The reporter has left one socket and filled the other: the turn's number is replaced, and
    // the move's socket holds a plain value again.
    EXPECT_FALSE(turn->getBlock()->getLabel()->getSocketAt(0)->isLiteral());
    EXPECT_TRUE(move->getLabel()->getSocketAt(0)->isLiteral());
    expectCanvasMatchesActor();
    // Still two scripts: the replaced number 15 is a literal and does not become a script, unlike
    // the reporter pushed out below.
    EXPECT_EQ(canvas->getNumScripts(), 2);

    // A second reporter pushes the first out.
    canvas->removeAllScripts();
    // The views were removed first, so none of them shows a block that goes away with the actor's
    // list.
    hero->getScripts().clear();
    showProgram("start; motionTurnCW $n\nstart; motionMove (- 5 4)");
    RenderBlock* minus = viewOf("valueOpSubtract");
    turn = viewOf("blockMotionTurnCW");
    socket = turn->getLabel()->getSocketAt(0);
    drag(grip(minus), gripFor(socket->getBlockPosition() + Point{2, 8}, minus));
    EXPECT_EQ(turn->getBlock()->getLabel()->getSocketAt(0)->getStepName(), "valueOpSubtract");
    // Only its presence is checked, since its position in the actor's list is not what this test
    // is about.
    EXPECT_THAT(actorScripts(), testing::Contains("valueVar"));
    expectCanvasMatchesActor();
}

TEST_F(CodeCanvasTest, ADragThatEndsOffTheCanvasFliesBackAndLeavesNoPlaceholder) {
    showProgram("start; motionMove 10\nstart; motionTurnCW 15");
    const std::vector<std::string> before = actorScripts();
    RenderBlock* turn = viewOf("blockMotionTurnCW");
    RenderBlock* move = viewOf("blockMotionMove");
    press(grip(turn));
    frames(10);
    // Hover where it would snap under the move: the preview appears.
    moveTo(gripFor(move->getBlockPosition() - Point{0, static_cast<float>(move->getBlockHeight())}, turn));
    frames(2);
    EXPECT_NE(canvas->getPlaceholder(), nullptr);
    // This point lies off the canvas. The preview has to go as soon as the finger is there, before
    // the release.
    moveTo(Point{50, 700});
    frames(2);
    EXPECT_EQ(canvas->getPlaceholder(), nullptr);
    release();
    // The stack flies back over some time and is put into its old script by the end of it.
    seconds(1);
    EXPECT_EQ(actorScripts(), before);
    expectCanvasMatchesActor();
}

TEST_F(CodeCanvasTest, AnActorSwitchDuringTheFlightBackLosesNothing) {
    showProgram("start; motionMove 10; motionTurnCW 15");
    const std::vector<std::string> before = actorScripts();
    drag(grip(viewOf("blockMotionTurnCW")), Point{50, 700});
    // Three frames are too few for the flight to end, so the actor is shown again while the stack
    // still belongs to no script on the canvas.
    frames(3);  // on its way back
    canvas->editSprite(hero);
    EXPECT_EQ(actorScripts(), before);
    expectCanvasMatchesActor();
    // Lets the rest of the flight's time pass: an ending that came late must not put the stack in
    // a second time.
    seconds(1);
    EXPECT_EQ(actorScripts(), before);
}

TEST_F(CodeCanvasTest, AParameterIsDraggedAsACopyAndACancelledCopyGoesNowhere) {
    showProgram("def:twice %x\nreturn (* %x 2)");
    RenderBlock* hat = canvas->getScripts()[0];
    RenderLabelInput* socket = hat->getLabel()->getSocketAt(0);
    ASSERT_NE(socket, nullptr);
    // The parameter sits as a label in the hat's socket. A drag takes a copy of it, so the
    // original has to be there after both drags below.
    RenderLabel* parameter = socket->getLabel();
    ASSERT_NE(parameter, nullptr);
    const std::vector<std::string> before = actorScripts();
    drag(grip(parameter), Point{50, 700});
    seconds(1);
    EXPECT_EQ(actorScripts(), before) << "a cancelled copy is not added as a script";
    EXPECT_NE(socket->getLabel(), nullptr) << "the hat keeps its parameter";
    expectCanvasMatchesActor();

    // The same drag, now ending 600 below the hat on the open canvas, where the copy is kept.
    drag(grip(socket->getLabel()), grip(hat) + Point{0, -600});
    EXPECT_EQ(actorScripts().size(), before.size() + 1) << "dropped on the canvas, the copy is a script";
    expectCanvasMatchesActor();
}

TEST_F(CodeCanvasTest, ATapShorterThanAPickNeitherDragsNorMovesAnything) {
    showProgram("start; motionMove 10; motionTurnCW 15");
    const std::vector<std::string> before = actorScripts();
    const Point at = grip(viewOf("blockMotionTurnCW"));
    press(at);
    frames(3);
    // The finger moves before the block is picked up, so the stack is not taken along and the
    // release drops nothing.
    moveTo(at + Point{0, -300});
    release();
    seconds(0.5);
    EXPECT_EQ(actorScripts(), before);
    expectCanvasMatchesActor();
}

TEST_F(CodeCanvasTest, NoViewScrollsWhileABlockIsDraggedAlsoWhereTheViewFollowsFingersByItself) {
    std::string program = "start; motionMove 1\n";
    for (int i = 0; i < 12; ++i) program += "start; motionMove 2; motionMove 3\n";
    showProgram(program);
    // As a phone's puzzle once its blocks no longer fit.
    canvas->setNoScrolling(false);
    ASSERT_TRUE(canvas->getScrollView()->isTouchEnabled());
    // Half way between the limits the view could scroll either up or down, so standing still is
    // not just the effect of having reached an end.
    canvas->setContentOffsetConstrained({0, canvas->getScrollView()->minContainerOffset().y / 2});
    const Point view = canvas->getViewState();
    // A block that shows, low enough in the view for the finger to go up from it.
    const engine::Rect shown = canvas->getBoundingBox();
    RenderBlock* move = nullptr;
    for (const auto& script : canvas->getScripts()) {
        RenderBlock* next = script->getNext();
        // Takes the last block that shows and lies below the middle of the canvas. The upward path
        // needs that room, or the finger would leave the canvas.
        if (next && shown.contains(grip(next)) && grip(next).y < shown.midY()) move = next;
    }
    ASSERT_NE(move, nullptr);
    const Point from = grip(move);
    // Towards the top, where the view has room to go; the block is held all the way.
    press(from);
    frames(9);
    for (int i = 1; i <= 10; ++i) {
        moveTo(from + Point{30, 40} * static_cast<float>(i));
        // Without a block in hand, an unmoved view would prove nothing about dragging, so this is
        // checked at every step.
        ASSERT_NE(layer->getDragObject(), nullptr);
        EXPECT_EQ(canvas->getViewState(), view) << "after move " << i;
    }
    release();
    frames(2);
    // The release must not send the view gliding with the speed of the finger either.
    EXPECT_EQ(canvas->getViewState(), view);
    expectCanvasMatchesActor();
}

TEST_F(CodeCanvasTest, SwipesScrollWithinTheLimitsAndZoomKeepsTheTopLeft) {
    std::string program;
    for (int i = 0; i < 12; ++i) program += "start; motionMove 1; motionMove 2; motionMove 3\n";
    showProgram(program);
    const Point start = canvas->getViewState();
    // The swipe runs over the right part of the canvas and the wait lets the view come to rest.
    swipe(Point{1500, 300}, Point{1500, 1200});
    seconds(1);
    const Point scrolled = canvas->getViewState();
    EXPECT_GT(scrolled.y, start.y) << "content moves up with the finger";
    const Point low = canvas->getScrollView()->minContainerOffset();
    // The vertical offset runs from a negative minimum, where the top of the content shows, up to
    // 0, where its bottom does. Half a point is allowed for rounding.
    EXPECT_GE(scrolled.y, low.y - 0.5f);
    EXPECT_LE(scrolled.y, 0.5f);

    // Far beyond both limits, so the offset is held at {0, 0}.
    canvas->setContentOffsetConstrained({5000, 5000});
    EXPECT_EQ(canvas->getViewState(), (Point{0, 0}));
    canvas->setZoomScale(0.5f);
    EXPECT_FLOAT_EQ(canvas->getZoomScale(), 0.5f);
    const float height = canvas->getScrollView()->getViewSize().height;
    // The content's top stays at the top of the view: with a view 800 high and content 3000 high,
    // half the scale gives 800 - 1500 = -700.
    EXPECT_NEAR(canvas->getViewState().y, height - canvas->getContentHeight() * 0.5, 1);
    canvas->setZoomScale(5);
    EXPECT_FLOAT_EQ(canvas->getZoomScale(), ZoomView::kMaxZoom);

    // Picking still finds the block under the finger when zoomed.
    canvas->setZoomScale(0.75f);
    canvas->adjustBounds(false);
    canvas->scrollToTopLeft();
    // The last entry is the oldest script, which lies at the top left, where the view has just
    // been scrolled.
    RenderBlock* move = canvas->getScripts().back()->getNext();
    drag(grip(move), grip(move) + Point{600, -40});
    expectCanvasMatchesActor();
    // Twelve scripts and the one pulled out. Had the touch been mapped without the zoom, it would
    // have missed the block and left twelve.
    EXPECT_EQ(canvas->getNumScripts(), 13);
}

TEST_F(CodeCanvasTest, ScriptsInViewShrinkEveryScriptAndPutThemBack) {
    showProgram("start; motionMove 1\nstart; motionMove 2");
    // Kept to show that the scripts come back to the very same position, not merely near it.
    const Point place = canvas->getScripts()[0]->getPosition();
    canvas->scriptInView(true);
    seconds(0.5);
    EXPECT_FLOAT_EQ(canvas->getScripts()[0]->getScale(), 0.6f);
    canvas->scriptInView(false);
    seconds(0.5);
    EXPECT_FLOAT_EQ(canvas->getScripts()[0]->getScale(), 1);
    EXPECT_EQ(canvas->getScripts()[0]->getPosition(), place);
}

TEST_F(CodeCanvasTest, ReadOnlyTakesNothingAndGivesNothing) {
    showProgram("start; motionMove 10");
    canvas->setViewOnly(true);
    const std::vector<std::string> before = actorScripts();
    drag(grip(viewOf("blockMotionMove")), Point{1500, 300});
    EXPECT_EQ(actorScripts(), before);
    // Scrolling is forbidden while the canvas is read-only. Leaving that mode must not switch the
    // view's touches on again against this setting.
    canvas->setNoScrolling(true);
    canvas->setViewOnly(false);
    EXPECT_FALSE(canvas->getScrollView()->isTouchEnabled()) << "scrolling stays off";
}

}
}

namespace editor {
namespace {

TEST_F(CodeCanvasTest, AHeldTapOnASocketOpensItsEditorAndMovesNothing) {
    // Editors open on the hub when there is one; here the test's scene stands in for it.
    struct SceneHost : EditorHost {
        engine::Node* getHub() override { return engine::Director::sharedInstance()->getRunningScene(); }
    } sceneHost;
    EditorHost& previous = EditorHost::current();
    EditorHost::install(&sceneHost);
    showProgram("start; motionMove 10");
    RenderLabelInput* socket = viewOf("blockMotionMove")->getLabel()->getSocketAt(0);
    ASSERT_NE(socket, nullptr);
    // A short way inside the socket from its left edge, converted to the screen because the tap
    // takes world coordinates.
    tap(canvas->getContainer()->convertToWorldSpace(socket->getBlockPosition() + Point{12, 0}));
    seconds(0.5);
    EXPECT_TRUE(shows("Type a number")) << "the number pad opens";
    EXPECT_EQ(actorScripts(), std::vector<std::string>{"registerFlagTrigger blockMotionMove"}) << "nothing moved";
    expectCanvasMatchesActor();
    // The host installed above is a local object, so the former one has to be back in place before
    // it disappears.
    EditorHost::install(&previous);
}

}
}

namespace editor {
namespace {

TEST_F(CodeCanvasTest, ScrollingToAScriptBringsItToTheTopLeftWithRoom) {
    std::string program;
    for (int i = 0; i < 20; ++i) program += "start; motionMove 1; motionMove 2; motionMove 3\n";
    showProgram(program);
    // The left script of the sixth row of ten: room to scroll down to it, too near the left edge to scroll across.
    RenderBlock* target = canvas->getScripts()[9];
    canvas->scrollToScript(target->getBlock());
    const Point onScreen = canvas->getContainer()->convertToWorldSpace(target->getPosition());
    const float pad = static_cast<float>(RenderBlock::getPadding());
    const float top = canvas->getScrollView()->getViewSize().height;
    // The script stops one padding below the top of the view instead of touching it.
    EXPECT_NEAR(onScreen.y, top - pad, 1);
    EXPECT_EQ(canvas->getViewState().x, 0) << "held at the left edge";
    RenderBlock* newest = canvas->getScripts()[0];

    // A copy for elsewhere lies over the script it copies, and is not part of the program.
    RenderBlock* copy = canvas->getScript(0);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->getBlock(), newest->getBlock());
    EXPECT_EQ(describe(copy), describe(newest));
    EXPECT_EQ(hero->getScripts().size(), 20u);
}

TEST_F(CodeCanvasTest, APopUpKnowsWhereItRunsOffTheView) {
    showProgram("start; motionMove 1");
    canvas->scrollToTopLeft();
    const float top = static_cast<float>(canvas->getContentHeight());
    float over = -1;
    // The point is the upper left corner of the pop-up and the last argument receives how far it
    // passes the top: negative when it fits, 50 when the corner is 50 above.
    EXPECT_FALSE(canvas->extendsOffTop({100, top - 200}, {100, 100}, over));
    EXPECT_LT(over, 0);
    EXPECT_TRUE(canvas->extendsOffTop({100, top + 50}, {100, 100}, over));
    EXPECT_NEAR(over, 50, 1);
    // The lower edge of the view in container coordinates. A pop-up 100 high that starts 50 above
    // it runs over by 50, and one that starts 500 above it fits.
    const float bottomOfView = -canvas->getViewState().y;
    EXPECT_TRUE(canvas->extendsOffBottom({100, bottomOfView + 50}, {100, 100}));
    EXPECT_FALSE(canvas->extendsOffBottom({100, bottomOfView + 500}, {100, 100}));
    EXPECT_EQ(canvas->getAdjustedUpperLeftX({100, 0}, {100, 100}), 100);
    const float width = canvas->getContentSize().width;
    // Starting 50 short of the right edge with a width of 100, it is shifted left until it ends at
    // the edge.
    EXPECT_EQ(canvas->getAdjustedUpperLeftX({width - 50, 0}, {100, 100}), static_cast<int>(width - 100));
}

TEST_F(CodeCanvasTest, AScriptGivenToAnotherActorJoinsItsListAndItsTriggers) {
    runtime::Sprite* other = addBareActor("Other");
    const auto scripts = test::parseScripts("start; motionMove 1");
    canvas->onActorSelectorCodeDropped(other, scripts[0], nullptr);
    ASSERT_EQ(other->getScripts().size(), 1u);
    // The actor gets the very block that was dropped, not a copy of it.
    EXPECT_EQ(other->getScripts()[0].get(), scripts[0].get());
}

}
}

#include "designer/Studio.h"
#include "tests/designer/support/RecordingDesigner.h"

namespace editor {
namespace {

// Answers the hub's question for an editor with whichever canvas the test sets. It holds a plain
// pointer, so the canvas has to outlive its use here.
class CanvasDesigner : public test::RecordingDesigner {
public:
    CodeCanvas* getEditor() override { return shown; }
    CodeCanvas* shown = nullptr;
};

TEST_F(CodeCanvasTest, TheHubAnswersPopUpsWithTheEdgesOfTheEditorsCanvas) {
    showProgram("start; motionMove 1");
    Studio* hub = Studio::sharedInstance();
    const engine::Ref<CanvasDesigner> designer = engine::create<CanvasDesigner>();
    designer->shown = canvas;
    // From here on the hub has a canvas to ask, and its answers can be compared with those the
    // canvas gives directly.
    hub->setProjectEditor(designer);
    const float top = static_cast<float>(canvas->getContentHeight());
    float fromHub = 0;
    float fromCanvas = 0;
    EXPECT_TRUE(hub->extendsOffTop({10, top + 40}, {50, 50}, fromHub));
    canvas->extendsOffTop({10, top + 40}, {50, 50}, fromCanvas);
    EXPECT_FLOAT_EQ(fromHub, fromCanvas);
    const float bottomOfView = -canvas->getViewState().y;
    EXPECT_TRUE(hub->extendsOffBottom({10, bottomOfView + 20}, {50, 50}));
    const float width = canvas->getContentSize().width;
    EXPECT_EQ(hub->getAdjustedUpperLeftX({width - 10, 0}, {50, 50}), static_cast<int>(width - 50));
    // The hub is shared and would otherwise go on referring to a designer and a canvas that belong
    // to this test.
    hub->setProjectEditor(nullptr);
    seconds(0.1);
}

}
}
