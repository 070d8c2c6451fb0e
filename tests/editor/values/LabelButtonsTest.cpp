/*
 * Exercises the buttons that sit inside a block's label: plus and minus, a caption, and the
 * pencils for functions and script variables. Plus, minus and the caption are tapped on screen,
 * while the pencils' edit methods are called directly with the names a user might enter. The
 * results are compared in the program's block and in the drawn one, since an edit has to reach
 * both, and in the host's undo and dirty counts.
 */
#include "data/i18n/VexlorI18N.h"
#include "editor/blocks/RenderLabelButton.h"
#include "runtime/model/Label.h"
#include "tests/editor/support/ValueEditorTest.h"
#include "tests/engine/support/LogCapture.h"

using namespace engine;
using editor::RenderBlock;
using editor::RenderLabelButton;
using editor::RenderLabelButtonType;

namespace test {

namespace {

class LabelButtonsTest : public ValueEditorTest {
protected:
    /// The first button of that type in the script's own label.
    static RenderLabelButton* buttonOf(RenderBlock* script, RenderLabelButtonType type) {
        // A script can itself be a label, like an expression held in a socket, or own one, like
        // Print.
        const editor::RenderLabel* label =
            script->isLabel() ? static_cast<editor::RenderLabel*>(script) : script->getLabel();
        for (const auto& piece : label->getComponents()) {
            auto* button = dynamic_cast<RenderLabelButton*>(piece.get());
            if (button && button->getButtonType() == type) return button;
        }
        // Null is a normal answer, so callers check it before they use the button.
        return nullptr;
    }
};

TEST_F(LabelButtonsTest, PlusAndMinusAddAndRemoveASocketWithOneUndoStepEach) {
    RenderBlock* print = showScript("Print hello");
    const float width = print->getContentSize().width + static_cast<float>(print->getBlockWidth());
    ASSERT_EQ(print->getBlock()->getLabel()->getNumSockets(), 1);

    tap("blocks/button-add.png");
    // The program's label and the drawn label are separate objects, and each has to gain the
    // socket.
    EXPECT_EQ(print->getBlock()->getLabel()->getNumSockets(), 2);
    EXPECT_EQ(print->getLabel()->getNumSockets(), 2);
    EXPECT_EQ(host.undos, 1);
    EXPECT_GT(print->getContentSize().width + static_cast<float>(print->getBlockWidth()), width)
        << "the block is drawn again around its new socket";

    // What is typed into the new socket is what the program holds.
    print->getLabel()->getSocketAt(1)->setValue(runtime::BlockValue("world"));
    EXPECT_EQ(stored(print, 1), "world");

    tap("blocks/button-remove.png");
    EXPECT_EQ(print->getBlock()->getLabel()->getNumSockets(), 1);
    EXPECT_EQ(stored(print, 0), "hello");
    EXPECT_EQ(host.undos, 2);
    // Plus and minus give one dirty mark each; setting the socket's value in between added neither
    // a mark nor an undo step.
    EXPECT_EQ(host.dirty, 2);
}

TEST_F(LabelButtonsTest, TheMinusOfAnElseIfTakesItsSectionAndItselfAway) {
    RenderBlock* choice = showScript("ifElse (= 1 1) { motionMove 1 } elif (= 2 2) { motionMove 2 } else { }");
    ASSERT_EQ(choice->getBlock()->getNumContainers(), 3);
    tap("blocks/button-remove.png");
    // The tapped button belongs to the section it removes, so the display is read after frames
    // have run. Of if, elif and else two containers are left.
    frames();
    EXPECT_EQ(choice->getBlock()->getNumContainers(), 2);
    EXPECT_EQ(host.undos, 1);
    EXPECT_FALSE(shows("blocks/button-remove.png")) << "the button went with its section";
    EXPECT_TRUE(shows("blocks/button-add.png"));
}

TEST_F(LabelButtonsTest, ACaptionButtonOnlyLogsButTheProjectCountsAsChanged) {
    // Has to exist before the tap, or the logged line would be missed.
    LogCapture log;
    RenderBlock* print = showScript("Print (Expression \"1 + 2\")");
    RenderBlock* expression = socketOf(print, 0)->getLabel();
    ASSERT_NE(expression, nullptr);
    RenderLabelButton* button = buttonOf(expression, RenderLabelButtonType::Text);
    ASSERT_NE(button, nullptr);
    tap(button->convertToWorldSpace({static_cast<float>(button->getBlockWidth()) / 2, 0}));
    EXPECT_THAT(log.lines(), testing::Contains("Unknown button action"));
    EXPECT_EQ(host.dirty, 1);
    EXPECT_EQ(host.undos, 0);
    const auto* held = dynamic_cast<const runtime::Label*>(expression->getBlock());
    ASSERT_NE(held, nullptr);
    ASSERT_NE(held->getSocketAt(0), nullptr);
    EXPECT_EQ(held->getSocketAt(0)->getValue().getString(), "1 + 2");
    EXPECT_EQ(hubNode->getChildrenCount(), 0u) << "nothing opens";
}

TEST_F(LabelButtonsTest, TheChecksOfTheNamesFollowTheLanguage) {
    load("def:thrice %x", actor);
    RenderBlock* twice = showScript("def:twice %x");
    // Held by a Ref because an accepted edit draws the label again with new buttons; without it
    // the pencil could be destroyed while its own method is still in use.
    const Ref<RenderLabelButton> pencil = buttonOf(twice, RenderLabelButtonType::EditFunction);
    ASSERT_NE(pencil, nullptr);
    // The edit returns the message to show, or an empty text when it is accepted. A refused edit
    // changes nothing, so four refusals leave the undo count at 0.
    EXPECT_EQ(pencil->_editFunction({"thrice", {"x"}}), VexlorI18N::get("TEXT_IDE_FUNCTION_EXISTS"));
    EXPECT_EQ(pencil->_editFunction({"", {"x"}}), VexlorI18N::get("TEXT_IDE_INVALID_FUNCTION_NAME"));
    EXPECT_EQ(pencil->_editFunction({"twice", {"a", "a"}}), VexlorI18N::get("TEXT_IDE_DUPLICATE_FUNCTION_PARAMETERS"));
    EXPECT_EQ(pencil->_editFunction({"twice", {"a", ""}}), VexlorI18N::get("TEXT_IDE_BLANK_FUNCTION_PARAMETER"));
    EXPECT_EQ(host.undos, 0);

    VexlorI18N::setLanguage("de");
    EXPECT_EQ(pencil->_editFunction({"twice", {"a", "a"}}), "") << "its own name, and twins in another language";
    VexlorI18N::setLanguage("en");
    // The definition had the one parameter x; the accepted edit gives it two, with one socket
    // each.
    EXPECT_EQ(twice->getBlock()->getLabel()->getNumSockets(), 2);
    EXPECT_EQ(host.undos, 1);
}

TEST_F(LabelButtonsTest, ScriptVariablesMayAllBeTakenAway) {
    RenderBlock* vars = showScript("ScriptVar ^b ^a");
    const Ref<RenderLabelButton> pencil = buttonOf(vars, RenderLabelButtonType::EditScriptVars);
    ASSERT_NE(pencil, nullptr);
    EXPECT_EQ(pencil->_editScriptVars({{"a", "a"}}), VexlorI18N::get("TEXT_IDE_DUPLICATE_VARIABLE"));
    EXPECT_EQ(pencil->_editScriptVars({{"a", ""}}), VexlorI18N::get("TEXT_IDE_BLANK_VARIABLE_NAME"));
    // An empty list is a valid edit, though a blank name within a list is not: both ^b and ^a go
    // in one undo step.
    EXPECT_EQ(pencil->_editScriptVars({}), "");
    EXPECT_EQ(vars->getBlock()->getLabel()->getNumSockets(), 0);
    EXPECT_EQ(vars->getLabel()->getNumSockets(), 0);
    EXPECT_NE(buttonOf(vars, RenderLabelButtonType::EditScriptVars), nullptr) << "a new pencil to add them again";
    EXPECT_EQ(host.undos, 1);
}

}

}
