/*
 * Checks text editing from the bare EditableText up to boxes on the screen. The fixture is the
 * delegate of each box it adds and writes every callback into one log, so a test can compare the
 * order of begin, changes, end and return. Input comes either as touches and keys through the
 * robot or straight through the shared TextInput, which serves the box being edited. Boxes are
 * held weakly, since some tests destroy them halfway.
 */
#include "engine/ui/EditBox.h"

#include "engine/render/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Menu.h"
#include "tests/engine/support/EngineTest.h"

namespace engine {
namespace {

using testing::ElementsAre;

TEST(EditableTextTest, KeepsOnlyWhatTheModeAllows) {
    // A line break of two characters becomes one space, and the one at the end goes. The second
    // text mixes in a lead byte without its follower, an encoded surrogate, an overlong form, a
    // control character and a cut-off sequence; only whole, valid characters stay. Numeric drops
    // the point, so "-1.5x" and "2" join to "-152", while Decimal turns a comma into a point.
    const struct {
        std::string_view typed;
        InputMode mode;
        std::string_view kept;
    } cases[] = {
        {"one\r\ntwo\tthree\n", InputMode::SingleLine, "one two three"},
        {"a\xC3(\xED\xA0\x80\xC0\xAF\x01é\xF0\x9F", InputMode::Any, "a(é"},
        {"-1.5x\n2", InputMode::Numeric, "-152"},
        {"-1,5x", InputMode::Decimal, "-1.5"},
    };
    for (const auto& [typed, mode, kept] : cases) EXPECT_EQ(EditableText::filter(typed, mode), kept);
}

TEST(EditableTextTest, DeletesWholeCharacters) {
    for (const std::string character : {"é", "e\u0301", "日", "👍🏽", "👩\u200D🚀", "🇸🇪", "\xFF"}) {
        // Of three copies the first Backspace takes the last, the one after Home finds nothing
        // before the caret, and Delete takes the first, so exactly one must be left. Removing a
        // single code point would leave part of an emoji or an accent behind. A stray byte counts
        // as a character too.
        EditableText text;
        text.setText(character + character + character);
        text.perform(EditCommand::Backspace, false);
        text.perform(EditCommand::Home, false);
        text.perform(EditCommand::Backspace, false);
        text.perform(EditCommand::Delete, false);
        EXPECT_EQ(text.getText(), character);
    }
}

struct EditBoxTest : test::EngineTest, EditBoxDelegate {
    EditBoxTest() : EngineTest(test::Device::Exact) {}
    // The fixture dies before the scene that holds the boxes, and a box that leaves it still reports the end.
    ~EditBoxTest() override {
        for (const auto& added : boxes) {
            if (added) added->setDelegate(nullptr);
        }
    }

    EditBox* addBox(Point position) {
        EditBox* added = show(EditBox::create({200, 40}, nullptr), position);
        added->setDelegate(this);
        boxes.emplace_back(added);
        return added;
    }
    void editBoxEditingDidBegin(EditBox*) override { log.push_back("begin"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { log.push_back(text); }
    void editBoxEditingDidEnd(EditBox* ended) override {
        log.push_back("end");
        // Takes the box out of the scene in the middle of its own callback; editBoxReturn still
        // comes after this and reads its text.
        if (removesAtEnd) ended->removeFromParent();
    }
    void editBoxReturn(EditBox* returned) override { log.push_back("return " + returned->getText()); }

    TextInput& input = *TextInput::sharedInstance();
    // Must be declared before `box`, whose initialiser calls addBox and so appends to this vector.
    // The members after `box` do not exist yet at that moment, so addBox must not cause a report.
    std::vector<WeakRef<EditBox>> boxes;
    WeakRef<EditBox> box = addBox({200, 150});
    std::vector<std::string> log;
    bool removesAtEnd = false;
};

TEST_F(EditBoxTest, ReportsWhatTheUserDoesAndMayBeDestroyedMeanwhile) {
    box->setPlaceHolder("Name");
    EXPECT_TRUE(shows("Name"));
    // Set by code, so it does not appear in the log.
    box->setText("A");
    tap(Point(110, 150));
    type("dé");
    EXPECT_TRUE(shows("Adé"));
    removesAtEnd = true;
    key(Key::Enter);
    // Typing reports after each character, and Enter ends the editing before it reports the
    // return.
    EXPECT_THAT(log, ElementsAre("begin", "Ad", "Adé", "end", "return Adé"));
    // Nothing else keeps the box alive once it has left the scene and the callbacks are over.
    EXPECT_FALSE(box);
}

TEST_F(EditBoxTest, EveryWayOutEndsTheEditingOnce) {
    MenuItem* button = MenuItemSprite::create(LayerColor::create(kWhite, {40, 40}));
    show(Menu::createWithItem(button), {30, 30});
    // Removing the box has to be the last way out, as the other rounds still need it.
    const std::function<void()> exits[] = {
        [&] { tap(Point(30, 30)); },         [&] { key(Key::Back); },         [&] { key(Key::Tab); },
        [&] { scene()->setVisible(false); }, [&] { box->setEnabled(false); }, [&] { box->removeFromParent(); },
    };
    for (const auto& exit : exits) {
        // Undoes what the round before may have hidden or disabled.
        scene()->setVisible(true);
        box->setEnabled(true);
        box->beginEditing();
        exit();
        frames();
        // Takes the log and empties it for the next round. A second "end" from the frames after
        // the exit would show here.
        EXPECT_THAT(std::exchange(log, {}), ElementsAre("begin", "end"));
        EXPECT_FALSE(input.isActive());
    }
}

TEST_F(EditBoxTest, OnlyOneBoxHasTheKeyboard) {
    EditBox* other = addBox({200, 50});
    box->beginEditing();
    other->beginEditing();
    type("x");
    // The first box ends before the second begins, and the letter reaches the second alone.
    EXPECT_THAT(log, ElementsAre("begin", "end", "begin", "x"));
    EXPECT_EQ(box->getText(), "");
}

TEST_F(EditBoxTest, SelectsWithKeysAndMouseAndUsesTheClipboard) {
    box->setText("red fox");
    box->setScale(1.5f);
    box->beginEditing();
    // Selects "fox" back from the caret at the end. Cutting it leaves "red ", and pasting at the
    // start gives "foxred ".
    input.perform(EditCommand::WordLeft, true);
    input.perform(EditCommand::Cut);
    input.perform(EditCommand::Home);
    input.perform(EditCommand::Paste);
    EXPECT_EQ(box->getText(), "foxred ");

    // At scale 1.5 the box spans x from 50 to 350, so this drag runs from beyond the text back to
    // its start and selects all of it, which the typed character then replaces.
    drag(Point(340, 150), Point(52, 150));
    EXPECT_GT(pixelAt({66, 168}).b, 100) << "the selection shows";
    type("!");
    EXPECT_EQ(box->getText(), "!");
}

TEST_F(EditBoxTest, ACompositionShowsButCountsOnlyOnceCommitted) {
    box->setText("ab");
    box->beginEditing();
    input.perform(EditCommand::Left);
    input.setComposition("ni");
    // While a composition is open, Backspace must leave the text alone: otherwise the "a" before
    // the caret would go.
    input.perform(EditCommand::Backspace);
    EXPECT_TRUE(shows("anib"));
    input.insertText("你");
    input.setComposition("h");
    // Ending the editing commits the open "h" instead of dropping it. The log never holds "ni",
    // which was only shown.
    box->endEditing();
    EXPECT_THAT(log, ElementsAre("begin", "a你b", "a你hb", "end"));
}

TEST_F(EditBoxTest, ALongTextScrollsToTheCaretInsideTheBox) {
    box->beginEditing();
    input.insertText("start" + std::string(100000, 'W') + "end");
    // The line is found as the box's last child, so a child added after it would break this
    // lookup.
    const auto* line = dynamic_cast<TextLine*>(box->getChildren().back().get());
    // The left edge of the line now falls late in the 100008 characters, and the caret stands near
    // the right end of a box 200 wide.
    EXPECT_GT(line->placeAt(0), 99000);
    EXPECT_LT(line->getCaretRect().maxX(), line->getContentSize().width);
    EXPECT_GT(line->getCaretRect().minX(), 150);
    box->endEditing();
    // Without the keyboard the box shows its text from the start again.
    EXPECT_EQ(line->placeAt(0), 0);
}

TEST_F(EditBoxTest, ShowsOnlyWholeCharactersThatFitTheBox) {
    const auto* line = dynamic_cast<TextLine*>(box->getChildren().back().get());
    const auto* label = dynamic_cast<const Label*>(line->getChildren()[1].get());
    ASSERT_NE(label, nullptr);
    // Growing past the edge a letter at a time: whatever shows is a start of the text, and no letter is cut.
    const std::string name = "Catch the Star 1, then catch the Moon and all the other stars";
    bool overflowed = false;
    for (size_t length = 1; length <= name.size(); ++length) {
        const std::string text = name.substr(0, length);
        box->setText(text);
        EXPECT_LE(label->getContentSize().width, line->getContentSize().width) << text;
        EXPECT_TRUE(text.starts_with(label->getString())) << text;
        overflowed |= label->getString() != text;
    }
    // Without this the loop would prove nothing if the whole name happened to fit.
    EXPECT_TRUE(overflowed);
    // Shorter text must bring the label back in full, with nothing left of the cut one.
    box->setText("ab");
    EXPECT_EQ(label->getString(), "ab");
    box->setText("");
    EXPECT_EQ(label->getString(), "");
}

TEST_F(EditBoxTest, APasswordIsNeitherShownNorCopied) {
    // Known contents, so that a copy that did go through would be noticed.
    input.setClipboardText("before");
    box->setInputFlag(InputFlag::Password);
    box->beginEditing();
    type("abc");
    input.perform(EditCommand::SelectAll);
    input.perform(EditCommand::Copy);
    // One dot for each character typed.
    EXPECT_TRUE(shows("•••"));
    EXPECT_EQ(input.getClipboardText(), "before");
}

}
}
