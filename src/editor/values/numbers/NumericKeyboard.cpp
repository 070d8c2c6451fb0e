/*
 * Runs a number keypad whose display label is the only store of the text being entered. Taps
 * arrive through onKeyPressed and a physical keyboard through insertText and perform; they all end
 * in pressKey, which edits the display's text and writes it back. m_bEdited tells whether the
 * initial value is still untouched, in which case a digit, point or minus replaces it. dismiss
 * passes the value to the receiver before closing, so closing the keypad also submits it.
 */
#include "editor/values/numbers/NumericKeyboard.h"

#include <utility>

#include "widgets/buttons/SpriteButton.h"

using namespace engine;

namespace editor {

namespace {

// In points.
constexpr int kDisplayFontSize = 40;
constexpr int kKeyFontSize = 32;
constexpr int kKeyGap = 8;
constexpr int kStripGap = 4;
constexpr int kDisplayInset = 2;

// Other keys go into the text key as they are, so "7" gives TEXT_KEYBOARD_7.
std::string keyTextKey(std::string_view key) {
    if (key == "-") return "TEXT_KEYBOARD_NEG";
    if (key == ".") return "TEXT_KEYBOARD_DECIMAL";
    return "TEXT_KEYBOARD_" + std::string(key);
}

// Takes exactly one ASCII digit; "10" and an empty key fail.
bool isDigit(std::string_view key) {
    return key.size() == 1 && key[0] >= '0' && key[0] <= '9';
}

}

bool NumericKeyboard::init(std::string_view text, Node* node, Receiver receiver, bool integersOnly) {
    m_sInitialText = text;
    m_pNode = node;
    m_receiver = std::move(receiver);
    m_bIntegersOnly = integersOnly;

    const Size body = dpSize(kColumns * kKeyPoints, kRows * kKeyPoints);
    const DialogOptions options{.title = tr("TEXT_NUMBER_TITLE"), .noClose = true, .padding = 10, .clip = true};
    if (!Dialog::init(body, options)) return false;
    setBodySize(body);
    setBackgroundDismiss(true);
    setIgnoreClicksOnDialog(true);

    initContent();
    showCentered();
    return true;
}

void NumericKeyboard::initContent() {
    const float m = dp(1);
    m_pDisplay = makeLabel(normalizeInput(m_sInitialText), static_cast<int>(kDisplayFontSize * m));
    m_pDisplay->setAnchorPoint(Anchor::BottomRight);
    auto* frame = makeFrame("controls/input.png", {dp(kColumns * m_iKeyWidth), heightOf(m_pDisplay)});
    frame->setAnchorPoint(Anchor::BottomLeft);
    addChild(frame);
    addChild(m_pDisplay);

    const float heightAsked = dp(kRows * m_iKeyHeight);
    int keysHeight = static_cast<int>(heightAsked);
    // The height above the keys: the display, cut to a whole number, plus the gap.
    const int strip = static_cast<int>(dp(kStripGap) + static_cast<float>(static_cast<int>(heightOf(m_pDisplay))));
    setBodySize({dp(kColumns * m_iKeyWidth), static_cast<float>(keysHeight + strip)});

    // A screen too short for the keys makes them lower, and wider.
    const float bodyHeight = getBodySize().height;
    if (bodyHeight < static_cast<float>(keysHeight + strip)) {
        // Shares what is left under the strip among the rows, cut to whole points.
        const int keyHeight = static_cast<int>((bodyHeight - static_cast<float>(strip)) / (m * kRows));
        // The width grows as the height shrinks: a width of 60 and a new height of 40 give 60 * 60
        // / 40 = 90. A height of 0 or less gives a width of 0, which avoids dividing by zero.
        m_iKeyWidth = keyHeight > 0 ? m_iKeyWidth * m_iKeyWidth / keyHeight : 0;
        m_iKeyHeight = keyHeight;
        // The display, its frame and the keys are placed from this value, so it has to follow the
        // new key height.
        keysHeight = static_cast<int>(dp(kRows * m_iKeyHeight));
        setBodySize({dp(kColumns * m_iKeyWidth), static_cast<float>(keysHeight + strip)});
    }

    const float width = dp(kColumns * m_iKeyWidth);
    m_pDisplay->setPosition({width - dp(kDisplayInset), static_cast<float>(keysHeight) + dp(kStripGap)});
    // The frame was made for the first key width, which may have changed since.
    frame->setContentSize({width, heightOf(m_pDisplay)});
    frame->setPosition({0, static_cast<float>(keysHeight) + dp(kStripGap)});

    Menu::Items keys;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Counts row by row from the top left: with four columns, row 1 and column 2 would
            // give 6.
            const size_t index = static_cast<size_t>(row) * kColumns + column;
            const std::string_view key = index < std::size(g_numericKeyboardKeys) ? g_numericKeyboardKeys[index] : "";
            // A skipped key leaves its cell blank, and the others keep their places.
            if (key.empty() || (key == "." && m_bIntegersOnly)) continue;
            MenuItem* button = _makeKey(std::string(key));
            // The index in the key table, not in `keys`, so skipped keys do not shift what the
            // others mean.
            button->setTag(static_cast<int>(index));
            button->setPosition(
                {dp(m_iKeyWidth * (column + 0.5)), static_cast<float>(keysHeight) - dp(m_iKeyHeight * (row + 0.5))});
            keys.emplace_back(button);
        }
    }
    addMenu(this, keys, priority::kDialog);
}

MenuItem* NumericKeyboard::_makeKey(const std::string& key) {
    const Size size{dp(m_iKeyWidth - kKeyGap), dp(m_iKeyHeight - kKeyGap)};
    NineSlice* look = makeFrame("controls/keypad-btn.png", size);
    // The cast gives both branches one type, as a sprite and a label have only a base class in
    // common.
    Node* content = key == "backspace" ? static_cast<Node*>(makeSprite("controls/delete-icon.png"))
                                       : makeLabel(tr(keyTextKey(key)), static_cast<int>(kKeyFontSize * dp(1)));
    shrinkToFit(content, {size.width - dp(kKeyGap), size.height - dp(kKeyGap)});
    addPinned(look, content, Anchor::Center);
    SpriteButton* button = SpriteButton::create(look, look, true);
    button->setTarget(this, &NumericKeyboard::onKeyPressed);
    return button;
}

void NumericKeyboard::onKeyPressed(MenuItem* key) {
    const int index = key ? key->getTag() : -1;
    // A null key or a tag outside the table does nothing.
    if (index < 0 || index >= static_cast<int>(std::size(g_numericKeyboardKeys))) return;
    pressKey(g_numericKeyboardKeys[static_cast<size_t>(index)]);
}

void NumericKeyboard::pressKey(std::string_view pressed) {
    std::string text = m_pDisplay->getString();

    if (isDigit(pressed)) {
        // A shown 0 is replaced, not extended: 0 and then 5 gives "5", not "05".
        if (text == "0") text.clear();
        text = appendChar(normalizeBeforeFirstEdit(text), pressed);
    } else if (pressed == "." && !m_bIntegersOnly) {
        // As the first key this gives "." and not "0.", because the initial value is dropped.
        text = appendOneInstanceOfChar(normalizeBeforeFirstEdit(text), ".");
    } else if (pressed == "-") {
        text = changeSign(normalizeBeforeFirstEdit(text));
    } else if (pressed == "CLR") {
        text = clear();
    } else if (pressed == "backspace") {
        // Works on the initial value too, unlike the digits: with 12 shown, the first backspace
        // leaves 1, and the next digit is added to that.
        text = backspace(text);
    } else if (pressed == "OK") {
        // Returns before the display is written, so the value goes out as it stands.
        return dismiss(nullptr);
    } else {
        return;
    }
    m_pDisplay->setString(normalizeDisplay(text));
}

void NumericKeyboard::onEnter() {
    Dialog::onEnter();
    TextInput* input = TextInput::sharedInstance();
    // Without a physical keyboard m_bTyping stays false, and _stopTyping has nothing to detach.
    if (!input->hasPhysicalKeyboard()) return;
    m_bTyping = true;
    input->attach(this, {.mode = m_bIntegersOnly ? InputMode::Numeric : InputMode::Decimal});
}

void NumericKeyboard::onExit() {
    _stopTyping();
    Dialog::onExit();
}

void NumericKeyboard::_stopTyping() {
    // Closing and leaving the scene can both come here. The flag is cleared before detach, so a
    // repeated or nested call does nothing.
    if (!std::exchange(m_bTyping, false)) return;
    TextInput::sharedInstance()->detach(this);
}

void NumericKeyboard::insertText(std::string_view text) {
    const Ref self = this;
    for (const char typed : text) {
        // Drops the remaining characters once the keypad is no longer running.
        if (!isRunning()) return;
        // A comma is the point of many keyboards' number pads.
        const char key[] = {typed == ',' ? '.' : typed, '\0'};
        // The array ends in a zero, so pressKey gets a text of one character. Letters match no key
        // there and change nothing.
        pressKey(key);
    }
}

void NumericKeyboard::perform(EditCommand command, bool /*selecting*/) {
    switch (command) {
        case EditCommand::Backspace: return pressKey("backspace");
        case EditCommand::Delete: return pressKey("CLR");
        case EditCommand::Confirm: return pressKey("OK");
        case EditCommand::Leave: {
            // Escape, or another field taking the keyboard: the keypad closes as Back closes it.
            _stopTyping();
            const Ref self = this;
            return dismiss(nullptr);
        }
        default: return;
    }
}

std::string NumericKeyboard::appendChar(const std::string& text, std::string_view digit) {
    // The digit takes the place of the zero behind the minus: "-0" and then 5 gives "-5".
    if (text == "-0") return digit == "0" ? text : "-" + std::string(digit);
    if (text == "0" && digit == "0") return text;
    m_bEdited = true;
    return text + std::string(digit);
}

std::string NumericKeyboard::appendOneInstanceOfChar(const std::string& text, std::string_view character) {
    // A second point changes nothing, and neither does it count as an edit.
    if (text.find(character) != std::string::npos) return text;
    m_bEdited = true;
    return text + std::string(character);
}

std::string NumericKeyboard::changeSign(const std::string& text) {
    m_bEdited = true;
    // A lone minus is kept so that digits can follow. Pressing minus again empties the text, which
    // the display shows as 0.
    if (text.empty()) return "-";
    return text.starts_with('-') ? text.substr(1) : "-" + text;
}

std::string NumericKeyboard::backspace(const std::string& text) {
    if (text.empty()) return text;
    m_bEdited = true;
    return text.substr(0, text.size() - 1);
}

std::string NumericKeyboard::clear() {
    m_bEdited = true;
    return {};
}

std::string NumericKeyboard::normalizeBeforeFirstEdit(const std::string& text) const {
    // Before the first edit the initial value counts as empty: with 12 shown, 5 gives "5" and
    // another 5 gives "55". pressKey calls this before the edit itself, which sets the flag.
    return m_bEdited ? text : std::string();
}

bool NumericKeyboard::isZero(std::string_view text) {
    // True for text made up only of minus, point and zero, so "", "-", "." and "-0.00" are zero
    // and "0.5" is not.
    return text.find_first_not_of("-.0") == std::string_view::npos;
}

std::string NumericKeyboard::normalizeInput(const std::string& text) {
    return isZero(text) ? "0" : text;
}

std::string NumericKeyboard::normalizeOutput(const std::string& text) {
    // An unfinished "-" or "." reaches the receiver as "0", while "5." goes out unchanged.
    return isZero(text) ? "0" : text;
}

std::string NumericKeyboard::normalizeDisplay(const std::string& text) {
    // Replaces only empty text, so that "-" or "0.0" stays visible while the number is being
    // typed.
    return text.empty() ? "0" : text;
}

void NumericKeyboard::onInputComplete() {
    if (!m_receiver) return;
    // The node may be gone by now, so the receiver has to accept null.
    const Ref<Node> node = m_pNode.lock();
    m_receiver(node.get(), normalizeOutput(m_pDisplay->getString()));
}

void NumericKeyboard::dismiss(Node* sender) {
    const Ref self = this;
    // A tap on the mask may land on the frame, which keeps the keypad open; it stops taking keys when it leaves.
    if (!sender) _stopTyping();
    // Runs on each call, even if no key was pressed. A tap that leaves the keypad open reports as
    // well, so the receiver may be called more than once.
    onInputComplete();
    Dialog::dismiss(sender);
}

}
