/*
 * Drives the naming dialogs and the text keyboard through simulated taps and typing. A dialog is
 * opened either from a block's edit button or by adding it to hubNode, and settle() lets its
 * opening movement end before the test touches it. Results are read from the edited block, from a
 * callback given to setTarget or from what is drawn. Dialogs opened from a block must also leave
 * the right undo count, and a refused name must leave dialog and block as they were.
 */
#include "editor/values/names/FunctionEditor.h"
#include "editor/values/names/ScriptVarEditor.h"
#include "editor/values/names/VariableEditor.h"
#include "editor/values/numbers/Keyboard.h"
#include "tests/editor/support/ValueEditorTest.h"

using namespace engine;
using editor::FunctionEditor;
using editor::RenderBlock;
using editor::ScriptVarEditor;

namespace test {

namespace {

class NamingTest : public ValueEditorTest {
protected:
    /// Replaces the text of a field, as the user would.
    void retype(EditBox* box, std::string_view text) {
        // The edit commands below name no box, so the tap has to come first to make this one the
        // box being edited.
        tap(box->getWorldBoundingBox().center());
        perform(EditCommand::SelectAll);
        perform(EditCommand::Backspace);
        // An empty text stops after Backspace, which leaves the box blank and lets a test submit a
        // missing name.
        if (!text.empty()) type(text);
    }
    /// Still open, and moving.
    bool isShaking(Dialog* dialog) const {
        // A running action alone would also match a dialog that is zooming in or out. Requiring a
        // scale of exactly 1 and a parent rules those out.
        return dialog->getFrame()->numberOfRunningActions() > 0 && dialog->getFrame()->getScale() == 1 &&
               dialog->getParent();
    }
};

TEST_F(NamingTest, ATakenNameShakesTheDialogAndAFreeOneRedrawsTheHat) {
    // This definition occupies the name "thrice", so that the first rename below collides with it.
    load("def:thrice %x", actor);
    RenderBlock* hat = showScript("def:twice %x");
    tap("button-edit.png");
    auto* editor = openDialog<FunctionEditor>();
    ASSERT_NE(editor, nullptr);
    settle();
    EXPECT_EQ(editor->getNameBox()->getText(), "twice");
    ASSERT_EQ(editor->getParameterBoxes().size(), 1u);

    retype(editor->getNameBox(), "thrice");
    tap(VexlorI18N::get("TEXT_PROPFN_OKEDIT"));
    EXPECT_TRUE(isShaking(editor));
    // Once the shake has run out, the same dialog must still be there with the refused text in its
    // box, while the block keeps its old name.
    settle();
    EXPECT_EQ(openDialog<FunctionEditor>(), editor);
    EXPECT_EQ(editor->getNameBox()->getText(), "thrice");
    EXPECT_EQ(hat->getBlock()->getName(), "twice");

    retype(editor->getNameBox(), "half");
    tap(VexlorI18N::get("TEXT_PROPFN_ADDBUTTON"));
    ASSERT_EQ(editor->getParameterBoxes().size(), 2u);
    retype(editor->getParameterBoxes()[1], "y");
    tap(VexlorI18N::get("TEXT_PROPFN_OKEDIT"));
    settle();
    EXPECT_EQ(openDialog<FunctionEditor>(), nullptr);
    EXPECT_EQ(hat->getBlock()->getName(), "half");
    // The block's own label is checked first, then the label drawn on the hat, since the two are
    // separate objects and could disagree.
    ASSERT_EQ(hat->getBlock()->getLabel()->getNumSockets(), 2);
    EXPECT_EQ(hat->getBlock()->getLabel()->getSocketAt(1)->getName(), "y");
    EXPECT_TRUE(shows("half"));
    // Both parameters are drawn on the hat, in their order.
    ASSERT_EQ(hat->getLabel()->getNumSockets(), 2);
    const Point x = wait("x").box.center();
    const Point y = wait("y").box.center();
    EXPECT_LT(x.x, y.x);
    EXPECT_NEAR(x.y, y.y, dp(5));
    // The refused attempt adds no undo step, and the new name and the added parameter are undone
    // together as one.
    EXPECT_EQ(host.undos, 1);
}

TEST_F(NamingTest, RowsKeepTheirTextsWhenOneIsRemoved) {
    auto* editor = FunctionEditor::create("f", {}, true);
    hubNode->addChild(editor, 200);
    settle();
    const float width = editor->getDialogSize().width;
    for (int i = 0; i < 3; ++i) editor->addArgument(nullptr);
    // Three added rows may make the dialog taller but not wider.
    EXPECT_EQ(editor->getDialogSize().width, width);
    editor->getParameterBoxes()[0]->setText("a");
    editor->getParameterBoxes()[2]->setText("c");
    // delArgument finds its row through the sender's tag, so a bare node can stand for the remove
    // button. Tag 1 removes the middle row, which was left without text, and "a" and "c" keep
    // theirs. Tag 7 is beyond the two remaining rows and must change nothing.
    Node middle;
    middle.setTag(1);
    editor->delArgument(&middle);
    middle.setTag(7);
    editor->delArgument(&middle);
    const editor::FunctionDef definition = editor->getDefinition();
    EXPECT_EQ(definition.parameters, (std::vector<std::string>{"a", "c"}));
}

TEST_F(NamingTest, ReturnNeitherSubmitsNorCloses) {
    int answers = 0;
    auto* editor = ScriptVarEditor::create({"b", "a"});
    editor->setTarget([&](const editor::ScriptVarDef&) {
        ++answers;
        return std::string();
    });
    hubNode->addChild(editor, 200);
    settle();
    // The box has to be in editing for Return to reach it; otherwise the test would pass without
    // proving anything.
    tap(editor->getNameBoxes()[0]->getWorldBoundingBox().center());
    ASSERT_TRUE(editor->getNameBoxes()[0]->isEditing());
    pressReturn();
    settle();
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(openDialog<ScriptVarEditor>(), editor);
    tap(VexlorI18N::get("TEXT_PROPFN_OKEDIT"));
    EXPECT_EQ(answers, 1);
}

TEST_F(NamingTest, ScriptVariablesComeBackSorted) {
    RenderBlock* vars = showScript("ScriptVar ^b ^a");
    tap("button-edit.png");
    settle();
    auto* editor = openDialog<ScriptVarEditor>();
    ASSERT_NE(editor, nullptr);
    tap(VexlorI18N::get("TEXT_PROPFN_ADDVARBUTTON"));
    settle();
    // Index 2 is the row just added, after the two variables of the block. Confirming it blank
    // shakes the dialog instead of closing it.
    retype(editor->getNameBoxes()[2], "");
    tap(VexlorI18N::get("TEXT_PROPFN_OKEDIT"));
    EXPECT_TRUE(isShaking(editor));
    settle();
    retype(editor->getNameBoxes()[2], "c");
    tap(VexlorI18N::get("TEXT_PROPFN_OKEDIT"));
    settle();
    const runtime::Label* label = vars->getBlock()->getLabel();
    ASSERT_EQ(label->getNumSockets(), 3);
    // The block was written with "b" before "a", so this order can only come from sorting on
    // confirmation.
    EXPECT_EQ(label->getSocketAt(0)->getName(), "a");
    EXPECT_EQ(label->getSocketAt(1)->getName(), "b");
    EXPECT_EQ(label->getSocketAt(2)->getName(), "c");
}

TEST_F(NamingTest, AVariableStartsGlobalWhenAskedAndReportsTheBox) {
    std::vector<editor::VariableDef> answers;
    auto* editor = editor::VariableEditor::create("score", true, true);
    editor->setTarget([&](const editor::VariableDef& variable) {
        answers.push_back(variable);
        return std::string();
    });
    hubNode->addChild(editor, 200);
    settle();
    EXPECT_TRUE(editor->getDefinition().global);
    // Tapping the caption flips the box from on to off, and the submitted definition must carry
    // the new state, not the one given to create().
    tap(VexlorI18N::get("PROPVAR_TEXT_GLOBAL"));
    EXPECT_FALSE(editor->getDefinition().global);
    tap(VexlorI18N::get("TEXT_PROPVAR_OKCREATE"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].name, "score");
    EXPECT_FALSE(answers[0].global);
}

TEST_F(NamingTest, TheKeyboardShowsLineBreaksAsBackslashN) {
    std::vector<std::string> texts;
    const auto note = [&](Node*, const std::string& text) { texts.push_back(text); };
    auto* keyboard = editor::Keyboard::create("one\ntwo", nullptr, note, true);
    hubNode->addChild(keyboard, 200);
    // The text holds a real line break, but the box shows a backslash followed by n. Submitting
    // turns it back, as the first entry of texts shows.
    EXPECT_EQ(keyboard->getEditBox()->getText(), "one\\ntwo");
    // Nothing taps the box: the keyboard starts editing by itself within this half second.
    seconds(0.5);
    EXPECT_TRUE(keyboard->getEditBox()->isEditing());
    pressReturn();
    // With the last argument false, a typed backslash and n are ordinary characters and come back
    // unchanged.
    auto* single = editor::Keyboard::create("a\\nb", nullptr, note, false);
    hubNode->addChild(single, 200);
    single->submit(nullptr);
    EXPECT_EQ(texts, (std::vector<std::string>{"one\ntwo", "a\\nb"}));

    auto* silent = editor::Keyboard::create("x", nullptr, {}, false);
    // The margin is cut to a whole number before it is doubled: if dp(25) were 37.5, each side
    // would take 37 and the body would be 74 wider than the box.
    const float margin = static_cast<float>(static_cast<int>(dp(25)));
    EXPECT_NEAR(silent->getBodySize().width, silent->getEditBox()->getContentSize().width + 2 * margin, 1);
}

}

}

namespace test {

namespace {

class PhoneNamingTest : public ValueEditorTest {
protected:
    PhoneNamingTest() : ValueEditorTest(Device::Phone) {}
};

TEST_F(PhoneNamingTest, ManyParametersShrinkToFitTheScreen) {
    auto* editor = FunctionEditor::create("name", {"a", "b", "c", "d", "e", "f", "g", "h"}, true);
    hubNode->addChild(editor, 200);
    settle();
    // The function name, the last of the eight parameters and the button lie at different ends of
    // the dialog, so if each is wholly visible the content has shrunk enough. Comparing
    // visiblePart with box catches clipping as well as absence.
    for (const std::string& text : {std::string("name"), std::string("h"), VexlorI18N::get("TEXT_PROPFN_OKCREATE")}) {
        const desktop::ShownNode shown = wait(text);
        EXPECT_EQ(shown.visiblePart, shown.box) << text;
    }
    // Touches must still land on the right box after the shrinking, not just the drawing.
    tap(editor->getParameterBoxes()[0]->getWorldBoundingBox().center());
    EXPECT_TRUE(editor->getParameterBoxes()[0]->isEditing());
}

}

}
