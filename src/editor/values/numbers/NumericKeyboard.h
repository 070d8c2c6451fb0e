#pragma once

#include <string>

#include "engine/input/TextInput.h"
#include "widgets/dialogs/Dialog.h"

namespace editor {

/// A keypad for typing a number. It hands back text, not a number ("12." and ".5" stay as typed): the receiver
/// decides what the text means. Every way of closing it reports the value first.
///
/// Where the device has a keyboard of its own, the keypad also takes its keys while it is open: digits, the point
/// and the minus sign press those keys, Backspace and Delete the keypad's backspace and clear, Enter its OK, and
/// Escape closes it as Back does.
class NumericKeyboard : public Dialog, public engine::TextReceiver {
public:
    using Receiver = engine::Callback<engine::Node*, const std::string&>;

    /// `node` comes back with the text. The opener adds the keypad to its parent.
    static NumericKeyboard* create(std::string_view text, engine::Node* node, Receiver receiver,
                                   bool integersOnly = false) {
        return engine::create<NumericKeyboard>(text, node, std::move(receiver), integersOnly);
    }
    using Dialog::init;
    bool init(std::string_view text, engine::Node* node, Receiver receiver, bool integersOnly);

    /// Reports the value, then closes.
    void dismiss(Node* sender = nullptr) override;
    void onInputComplete();
    void onKeyPressed(engine::MenuItem* key);
    /// Presses the key of that text, as a tap on it does; any other text does nothing.
    void pressKey(std::string_view key);

    void onEnter() override;
    void onExit() override;

    // Typing on a keyboard.
    void insertText(std::string_view text) override;
    void setComposition(std::string_view /*text*/) override {}
    void perform(engine::EditCommand command, bool selecting) override;
    const std::string& getDisplayText() const { return m_pDisplay->getString(); }

    // The rules of the text. Those that edit mark the keypad as edited.

    std::string appendChar(const std::string& text, std::string_view digit);
    std::string appendOneInstanceOfChar(const std::string& text, std::string_view character);
    std::string changeSign(const std::string& text);
    std::string backspace(const std::string& text);
    std::string clear();
    std::string normalizeBeforeFirstEdit(const std::string& text) const;
    static bool isZero(std::string_view text);
    static std::string normalizeInput(const std::string& text);
    static std::string normalizeOutput(const std::string& text);
    static std::string normalizeDisplay(const std::string& text);

    static constexpr int kColumns = 3;
    static constexpr int kRows = 5;
    static constexpr int kKeyPoints = 72;

private:
    void initContent();
    engine::MenuItem* _makeKey(const std::string& key);
    void _stopTyping();

    std::string m_sInitialText;
    engine::WeakRef<engine::Node> m_pNode;
    Receiver m_receiver;
    engine::Label* m_pDisplay = nullptr;
    int m_iKeyWidth = kKeyPoints;
    int m_iKeyHeight = kKeyPoints;
    bool m_bEdited = false;
    bool m_bIntegersOnly = false;
    bool m_bTyping = false;
};

/// The keys from the top left, row by row.
inline constexpr std::string_view g_numericKeyboardKeys[] = {"7", "8", "9", "4", "5",         "6",   "1",  "2",
                                                             "3", "0", ".", "-", "backspace", "CLR", "OK", ""};

}
