/*
 * Works the numeric keypad in two ways, by tapping its buttons and by sending keys from a physical
 * keyboard, and checks the text it shows and the value it hands back on closing. Some tests open
 * it from a number socket and read the program and the undo count, others create it directly with
 * a callback. Time has to pass after opening and after closing, since the keypad is not there or
 * gone at once.
 */
#include "editor/values/numbers/NumericKeyboard.h"
#include "engine/input/KeyHandler.h"
#include "engine/input/TextInput.h"
#include "tests/editor/support/ValueEditorTest.h"

#include <functional>

using namespace engine;
using editor::NumericKeyboard;
using editor::RenderBlock;

namespace test {

namespace {

class KeypadTest : public ValueEditorTest {
protected:
    NumericKeyboard* keypad() const { return openDialog<NumericKeyboard>(); }

    /// Presses the keys in turn, named as the key table names them.
    void press(std::initializer_list<std::string_view> keys) {
        // A button's tag is the index of its name in the key table, and the buttons sit in Menu
        // children of the keypad, so those are searched for the tag. The keypad is looked up anew
        // for each key and must be open, so a key that closes it belongs last.
        for (const std::string_view key : keys) {
            const auto index =
                std::ranges::find(editor::g_numericKeyboardKeys, key) - std::begin(editor::g_numericKeyboardKeys);
            MenuItem* button = nullptr;
            for (Node* child : keypad()->getChildren()) {
                if (auto* menu = dynamic_cast<Menu*>(child)) {
                    if (Node* found = menu->getChildByTag(static_cast<int>(index)))
                        button = static_cast<MenuItem*>(found);
                }
            }
            // A failed assertion leaves only this helper; the calling test goes on.
            ASSERT_NE(button, nullptr) << key;
            tap(button->convertToWorldSpace(button->getContentSize().center()));
        }
    }
};

TEST_F(KeypadTest, TypedDigitsReplaceTheValueAndOneUndoStepIsRecorded) {
    RenderBlock* move = showScript("motionMove 10");
    tapSocket(move, 0);
    ASSERT_NE(keypad(), nullptr);
    // Opening the keypad already marks the project as changed, before any digit is typed.
    EXPECT_EQ(host.dirty, 1);
    seconds(0.5);
    press({"2", "5", "OK"});
    seconds(0.5);

    EXPECT_EQ(keypad(), nullptr);
    EXPECT_EQ(socketOf(move, 0)->getDisplayText(), "25");
    EXPECT_EQ(stored(move, 0), "25");
    EXPECT_EQ(host.undos, 1);
}

TEST_F(KeypadTest, TheSameNumberAgainRecordsNoUndoStep) {
    RenderBlock* move = showScript("motionMove 10");
    tapSocket(move, 0);
    seconds(0.5);
    press({"1", "0", "OK"});
    seconds(0.5);
    EXPECT_EQ(stored(move, 0), "10");
    EXPECT_EQ(host.undos, 0);
}

TEST_F(KeypadTest, ATapBesideTheKeypadReportsTheValueToo) {
    RenderBlock* move = showScript("motionMove 10");
    tapSocket(move, 0);
    seconds(0.5);
    press({"7"});
    tap(Point(5, 5));
    seconds(0.5);
    EXPECT_EQ(keypad(), nullptr);
    EXPECT_EQ(stored(move, 0), "7");
}

TEST_F(KeypadTest, FollowsTheRulesOfTheText) {
    struct Case {
        std::string_view start;
        std::vector<std::string_view> keys;
        std::string_view shown;
        // Handed to the callback on closing; it differs from the shown text where that is no
        // finished number, as "-" is reported as "0".
        std::string_view reported;
    };
    // The first digit, point or minus replaces the start value, while backspace edits it: from
    // "42", 7 gives "7" but backspace gives "4". Minus toggles the sign, so "-", "5", "-" ends at
    // "5". A second point is ignored. A lone zero gives way to the next digit, so "-0" and then 7
    // becomes "-7", and deleting the last digit leaves "0".
    const Case cases[] = {
        {"", {}, "0", "0"},
        {"-0", {}, "0", "0"},
        {"0.0", {}, "0", "0"},
        {"-3.5", {}, "-3.5", "-3.5"},
        {"42", {"7"}, "7", "7"},
        {"42", {"backspace"}, "4", "4"},
        {"42", {"-"}, "-", "0"},
        {"42", {"-", "5"}, "-5", "-5"},
        {"42", {"-", "5", "-"}, "5", "5"},
        {"42", {".", "5"}, ".5", ".5"},
        {"42", {".", "."}, ".", "0"},
        {"42", {"CLR"}, "0", "0"},
        {"42", {"CLR", "-", "0"}, "-0", "0"},
        {"42", {"CLR", "-", "0", "7"}, "-7", "-7"},
        {"3", {"1", "2", ".", "OK"}, "12.", "12."},
        {"42", {"backspace", "backspace"}, "0", "0"},
    };
    for (const Case& each : cases) {
        // Matches no expected value, so a callback that never runs fails the case.
        std::string reported = "(nothing)";
        auto* pad =
            NumericKeyboard::create(each.start, nullptr, [&](Node*, const std::string& text) { reported = text; });
        hubNode->addChild(pad, 200);
        seconds(0.4);
        for (const std::string_view key : each.keys) {
            // OK would close the pad before its text is read, so it is skipped and dismiss() below
            // does the reporting.
            if (key != "OK") press({key});
        }
        EXPECT_EQ(pad->getDisplayText(), each.shown) << each.start;
        pad->dismiss();
        // Read straight after dismiss(), so the callback has to run inside that call and not when
        // the pad has gone.
        EXPECT_EQ(reported, each.reported) << each.start;
        seconds(0.5);
    }
}

/// A keyboard that is always there, as on a desktop.
class PhysicalKeyboard : public TextInputHost {
public:
    // The object is the host for exactly its own lifetime, so it must be created before the keypad
    // opens.
    PhysicalKeyboard() { TextInput::sharedInstance()->setHost(this); }
    ~PhysicalKeyboard() override { TextInput::sharedInstance()->setHost(nullptr); }
    void startTextInput(const KeyboardOptions& options) override { mode = options.mode; }
    void stopTextInput() override {}
    void setCaretRect(const Rect&) override {}
    std::string getClipboardText() override { return {}; }
    void setClipboardText(std::string_view) override {}
    bool hasPhysicalKeyboard() const override { return true; }
    InputMode mode = InputMode::Any;
};

TEST_F(KeypadTest, OnADeviceWithAKeyboardTypedDigitsAndEnterDoWhatTheKeysDo) {
    const PhysicalKeyboard keyboard;
    RenderBlock* move = showScript("motionMove 10");
    tapSocket(move, 0);
    seconds(0.5);
    ASSERT_NE(keypad(), nullptr);
    ASSERT_TRUE(TextInput::sharedInstance()->isActive()) << "the keypad takes the keys while it is open";
    EXPECT_EQ(keyboard.mode, InputMode::Decimal);
    type("2");
    type("5");
    EXPECT_EQ(keypad()->getDisplayText(), "25");
    key(Key::Enter);
    seconds(0.5);
    EXPECT_EQ(keypad(), nullptr);
    EXPECT_FALSE(TextInput::sharedInstance()->isActive());
    EXPECT_EQ(stored(move, 0), "25");
    EXPECT_EQ(host.undos, 1);

    // Letters do nothing; a comma is the point; Backspace and Delete are the keypad's; Escape reports and closes.
    struct Case {
        std::function<void()> typing;
        std::string_view shown;
    };
    const Case cases[] = {
        {[&] { type("x7a"); }, "7"},
        {[&] { type("1,5"); }, "1.5"},
        {[&] { type("-3"); }, "-3"},
        {[&] {
             type("123");
             TextInput::sharedInstance()->perform(EditCommand::Backspace);
         },
         "12"},
        {[&] {
             type("9");
             TextInput::sharedInstance()->perform(EditCommand::Delete);
         },
         "0"},
    };
    // Each round starts from the value the last one stored: "123" is typed over "-3" and still
    // ends at "12".
    for (const Case& each : cases) {
        tapSocket(move, 0);
        seconds(0.5);
        ASSERT_NE(keypad(), nullptr);
        each.typing();
        EXPECT_EQ(keypad()->getDisplayText(), each.shown);
        key(Key::Back);
        seconds(0.5);
        EXPECT_EQ(keypad(), nullptr) << each.shown;
        EXPECT_EQ(stored(move, 0), each.shown);
    }
}

TEST_F(KeypadTest, WithoutAKeyboardOnlyItsKeysType) {
    RenderBlock* move = showScript("motionMove 10");
    tapSocket(move, 0);
    seconds(0.5);
    ASSERT_NE(keypad(), nullptr);
    EXPECT_FALSE(TextInput::sharedInstance()->isActive()) << "no on-screen keyboard comes up over the keypad";
}

TEST_F(KeypadTest, IntegersOnlyLeavesOutThePoint) {
    auto* pad = NumericKeyboard::create("5", nullptr, {}, true);
    hubNode->addChild(pad, 200);
    int keys = 0;
    for (Node* child : pad->getChildren()) {
        if (auto* menu = dynamic_cast<Menu*>(child)) keys += static_cast<int>(menu->getChildren().size());
    }
    // Ten digits, minus, backspace, CLR and OK make 14; a point would be the fifteenth.
    EXPECT_EQ(keys, 14);
}

}

}
