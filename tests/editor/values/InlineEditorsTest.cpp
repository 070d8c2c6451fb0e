/*
 * Taps a socket of a small script and checks what answers: an inline dropdown, a text field, the
 * table dialog, or nothing for a boolean. Taps and keys then work the editor, and the outcome is
 * read from the value stored in the program, the text drawn in the socket and the host's counts of
 * undo steps and dirty marks. InputBase holds one current editor, so a null there shows that none
 * is open.
 */
#include "editor/values/inline/InputDropDown.h"
#include "editor/values/inline/InputString.h"
#include "editor/values/lists/TableDropdown.h"
#include "runtime/model/Choices.h"
#include "tests/editor/support/ValueEditorTest.h"

using namespace engine;
using editor::InputBase;
using editor::InputDropDown;
using editor::InputString;
using editor::RenderBlock;

namespace test {

namespace {

class InlineEditorsTest : public ValueEditorTest {
protected:
    // Null both when no editor is open and when the open one is of another kind, so a non-null
    // result also proves the kind.
    InputDropDown* dropdown() const { return dynamic_cast<InputDropDown*>(InputBase::getCurrentEditor()); }
    InputString* field() const { return dynamic_cast<InputString*>(InputBase::getCurrentEditor()); }
};

TEST_F(InlineEditorsTest, SixChoicesOpenUnderTheSocketAndAChoiceIsWrittenWithOneUndoStep) {
    RenderBlock* hat = showScript("KeyTrigger space");
    tapSocket(hat, 0);
    ASSERT_NE(dropdown(), nullptr);
    EXPECT_EQ(dropdown()->getItems().size(), 6u);
    // The y axis points up, so a top edge with a smaller y than the socket means the list hangs
    // below it.
    EXPECT_LT(dropdown()->getWorldBoundingBox().maxY(), socketPoint(hat, 0).y);

    tap("left arrow");
    EXPECT_EQ(stored(hat, 0), "left arrow");
    EXPECT_EQ(socketOf(hat, 0)->getDisplayText(), "left arrow");
    EXPECT_EQ(host.undos, 1);
    EXPECT_EQ(InputBase::getCurrentEditor(), nullptr);

    tapSocket(hat, 0);
    tap("left arrow");
    EXPECT_EQ(host.undos, 1);
}

TEST_F(InlineEditorsTest, ATouchElsewhereClosesTheListAndReachesTheCanvas) {
    RenderBlock* hat = showScript("KeyTrigger space");
    tapSocket(hat, 0);
    ASSERT_NE(dropdown(), nullptr);
    // Counted after the opening tap, so that the difference belongs to the tap outside alone.
    const int touches = canvas->touches;
    tap(Point(winSize().width - dp(20), dp(20)));
    EXPECT_EQ(InputBase::getCurrentEditor(), nullptr);
    EXPECT_EQ(canvas->touches, touches + 1);
    EXPECT_EQ(stored(hat, 0), "space");
    EXPECT_EQ(host.undos, 0);
}

TEST_F(InlineEditorsTest, AListThatWouldLeaveTheCanvasOpensAboveTheSocketOrFurtherLeft) {
    RenderBlock* hat = showScript("KeyTrigger space");
    // A bottom edge this high leaves no room below the socket, so the list has to flip upward. The
    // right limit of 150 dp pushes it left until its right edge meets that limit.
    host.visibleBottom = 1e9f;
    host.visibleRight = dp(150);
    tapSocket(hat, 0);
    ASSERT_NE(dropdown(), nullptr);
    EXPECT_GT(dropdown()->getWorldBoundingBox().minY(), socketPoint(hat, 0).y);
    EXPECT_NEAR(dropdown()->getBoundingBox().maxX(), dp(150), 1);
}

TEST_F(InlineEditorsTest, SevenChoicesOpenTheTableAndAReplacementListWinsOverEveryEditor) {
    RenderBlock* look = showScript("looksChangeEffect color 25");
    tapSocket(look, 0);
    EXPECT_EQ(InputBase::getCurrentEditor(), nullptr);
    auto* table = openDialog<editor::TableDropdown>();
    ASSERT_NE(table, nullptr);
    seconds(0.4);
    EXPECT_TRUE(shows("Pick one"));
    EXPECT_EQ(table->getItems().size(), 7u);
    table->dismiss();
    seconds(1.1);

    InputDropDown::addOverride("number", {{"1", "one"}, {"2", "two"}});
    EXPECT_EQ(InputDropDown::getType("number"), (editor::DropDownItems{{"1", "one"}, {"2", "two"}}));
    tapSocket(look, 1);
    ASSERT_NE(dropdown(), nullptr);
    tap("two");
    // The row shows the label "two", but the paired value "2" goes into the program.
    EXPECT_EQ(stored(look, 1), "2");

    // Overrides are set through static calls and do not belong to this script, so they are taken
    // out again here.
    InputDropDown::resetOverrides();
    EXPECT_EQ(InputDropDown::getType("number"), std::nullopt);
    EXPECT_EQ(InputDropDown::getType("keys").value_or(editor::DropDownItems()).size(), 6u);
}

TEST_F(InlineEditorsTest, OtherLanguagesOfferOnlyTranslatedChoicesButOperatorsAsTheyAre) {
    VexlorI18N::setLanguage("fr");
    const auto keys = InputDropDown::getType("keys");
    if (!keys) FAIL() << "no keys";
    // The expected number is counted from the translations instead of being written down, so it
    // follows them when they grow. A choice is looked up under its list name, for example
    // "keys:left arrow".
    const auto translated = std::ranges::count_if(editor::getChoices("keys"), [](std::string_view choice) {
        return VexlorI18N::findChoice("keys:" + std::string(choice)) != nullptr;
    });
    EXPECT_EQ(static_cast<long>(keys->size()), translated);
    const auto operators = InputDropDown::getType("mathunary");
    if (!operators) FAIL() << "no operators";
    EXPECT_EQ(operators->size(), 4u);
    EXPECT_EQ(operators->front().label, "!");
    VexlorI18N::setLanguage("en");
}

TEST_F(InlineEditorsTest, EveryKeystrokeShowsAtOnceAndReturnClosesWithoutAnUndoStep) {
    RenderBlock* say = showScript("looksSay Hello");
    const int narrow = socketOf(say, 0)->getBlockWidth();
    tapSocket(say, 0);
    ASSERT_NE(field(), nullptr);
    EXPECT_TRUE(field()->getEditBox()->isEditing());

    type(" there, friend");
    EXPECT_EQ(stored(say, 0), "Hello there, friend");
    EXPECT_EQ(socketOf(say, 0)->getDisplayText(), "Hello there, friend");
    EXPECT_GT(socketOf(say, 0)->getBlockWidth(), narrow);

    pressReturn();
    // Return only starts the closing: the field is still the current editor now and gone 0.2
    // seconds later.
    EXPECT_NE(field(), nullptr);
    seconds(0.2);
    EXPECT_EQ(field(), nullptr);
    EXPECT_EQ(host.undos, 0);
    EXPECT_EQ(host.dirty, 1);
}

TEST_F(InlineEditorsTest, ATouchElsewhereEndsTheTypingAndTheCanvasGetsNoTouchMeanwhile) {
    RenderBlock* say = showScript("looksSay Hello");
    tapSocket(say, 0);
    const int touches = canvas->touches;
    type("!");
    tap(Point(winSize().width - dp(20), dp(20)));
    EXPECT_EQ(canvas->touches, touches);
    seconds(0.2);
    EXPECT_EQ(field(), nullptr);
    EXPECT_EQ(stored(say, 0), "Hello!");
}

TEST_F(InlineEditorsTest, DismissingOneEditorForgetsWhicheverWasOpen) {
    RenderBlock* say = showScript("looksSay Hello");
    auto* first = InputString::create(socketOf(say, 0));
    auto* second = InputString::create(socketOf(say, 0));
    canvas->addChild(first);
    canvas->addChild(second);
    first->present();
    second->present();
    // The first editor is no longer the latest one presented, yet dismissing it clears the current
    // editor. Only the first lets go of its socket; the second keeps its own.
    first->dismiss();
    EXPECT_EQ(InputBase::getCurrentEditor(), nullptr);
    EXPECT_EQ(first->getInput(), nullptr);
    EXPECT_NE(second->getInput(), nullptr);
}

TEST_F(InlineEditorsTest, ABooleanFlipsWithOneUndoStepAndOpensNothing) {
    RenderBlock* hat = showScript("Trigger true");
    tapSocket(hat, 0);
    EXPECT_EQ(stored(hat, 0), "false");
    EXPECT_EQ(host.undos, 1);
    EXPECT_EQ(InputBase::getCurrentEditor(), nullptr);
    EXPECT_TRUE(hubNode->getChildren().empty());
    tapSocket(hat, 0);
    EXPECT_EQ(stored(hat, 0), "true");
    EXPECT_EQ(host.undos, 2);
}

}

}
