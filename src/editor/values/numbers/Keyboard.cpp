/*
 * Shows a text field with an OK button and gives the entered text to a receiver. init places OK
 * under the field, fits the body around both and schedules focus for a little later. OK and the
 * return key both lead to submit, which calls the receiver and then closes. In multi-line mode
 * init escapes the line breaks and submit restores them.
 */
#include "editor/values/numbers/Keyboard.h"

#include <algorithm>
#include <limits>

#include "editor/values/DialogLayout.h"
#include "engine/actions/Actions.h"
#include "widgets/buttons/SystemButton.h"

using namespace engine;

namespace editor {

namespace {

// In points.
constexpr int kMargin = 25;
constexpr int kFieldHeight = 50;
constexpr int kFieldFontSize = 28;
constexpr int kButtonGap = 20;
constexpr float kWindowInset = 80;

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty: it would match at each step and the loop would not
    // end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}

bool Keyboard::init(std::string_view text, Node* node, Receiver receiver, bool multiLine) {
    m_bMultiLine = multiLine;
    // The field has a single line, so a break becomes two visible characters: "a", a break and "b"
    // turn from three characters into four.
    m_sText = multiLine ? replaceAll(std::string(text), "\n", "\\n") : std::string(text);
    m_pNode = node;
    m_receiver = std::move(receiver);

    const Size window = windowSize();
    const Size size{window.width - kWindowInset, window.height - kWindowInset};
    if (!Dialog::init(size, {.padding = 10, .clip = true})) return false;

    const Size field{getBodySize().width - 2 * static_cast<float>(static_cast<int>(dp(kMargin))),
                     static_cast<float>(static_cast<int>(dp(kFieldHeight)))};
    m_pEditBox = EditBox::create(field, makeFrame("parentgate/input.png", field));
    m_pEditBox->setFontColor(colors::kBlack);
    m_pEditBox->setFont(fonts::kPlain, static_cast<int>(dp(kFieldFontSize)));
    m_pEditBox->setText(m_sText);
    m_pEditBox->setTouchPriority(priority::kDialog);
    m_pEditBox->setInputMode(InputMode::SingleLine);
    m_pEditBox->setInputFlag(InputFlag::Sensitive);
    m_pEditBox->setReturnType(ReturnType::Done);
    m_pEditBox->setDelegate(this);
    // Puts the field's top edge about 10 points below 0: at a scale of 1, a height of 50 gives
    // -60.
    addAt(this, m_pEditBox, Anchor::BottomLeft, {0, -static_cast<float>(static_cast<int>(field.height + dp(10)))});

    auto* ok = SystemButton::create(SystemButtonType::Primary, tr("TEXT_OK"), fonts::kBold, dp(kFieldFontSize));
    ok->setTarget(this, &Keyboard::submit);
    place(ok, Anchor::Bottom,
          {getBodySize().width / 2,
           static_cast<float>(static_cast<int>(m_pEditBox->getPositionY() - (heightOf(ok) + dp(kButtonGap))))});
    Menu* menu = addMenu(this, {ok}, priority::kDialog);
    menu->setTag(kDialogButtonsTag);

    // Comes after the field and the button are in place, since the body is fitted around them.
    layout();
    showCentered();
    runAction(act::after(kFocusDelay, this, &Keyboard::focus));
    return true;
}

void Keyboard::layout() {
    fitBodyAround(*this, static_cast<float>(static_cast<int>(dp(kMargin))));
}

void Keyboard::focus() {
    m_pEditBox->beginEditing();
}

void Keyboard::submit(Node* sender) {
    const Ref self = this;
    if (m_receiver) {
        const std::string text = m_pEditBox->getText();
        // The node is held weakly and may be gone by now, so the receiver has to accept null. The
        // reference keeps a living node alive during the call.
        const Ref<Node> node = m_pNode.lock();
        m_receiver(node.get(), m_bMultiLine ? replaceAll(text, "\\n", "\n") : text);
    }
    dismiss(sender);
}

}
