/*
 * Asks a question with one or two buttons and reports the answer once. `init` binds the buttons to
 * `_accept` and `_cancel`, which read their targets only when pressed, so the owner can set the
 * targets after `create` has already shown the dialog. Both lead to `_answer`, which notifies the
 * chosen target and then dismisses.
 */
#include "widgets/dialogs/PromptDialog.h"

#include "widgets/buttons/SystemButton.h"

using namespace engine;

namespace appui {

namespace {

constexpr float kButtonFontSize = 28;

}

bool PromptDialog::init(std::string_view message, std::string_view acceptText, std::string_view cancelText) {
    if (!Dialog::init(dpSize(738, 50), {.padding = 32})) return false;

    const auto button = [](SystemButtonType type, std::string_view text, MenuItem::Handler handler) {
        SystemButton* made = SystemButton::create(type, text, fonts::kBold, dp(kButtonFontSize));
        made->setCallback(std::move(handler));
        return made;
    };
    auto* accept = button(SystemButtonType::Primary, acceptText, weakCall(this, &PromptDialog::_accept));
    setFocusableIndex(accept);
    Menu::Items buttons{accept};
    if (!cancelText.empty()) {
        // Cancel goes in front of accept in the row, but only accept is registered for the keys.
        buttons.emplace(buttons.begin(),
                        button(SystemButtonType::Secondary, cancelText, weakCall(this, &PromptDialog::_cancel)));
    }

    Menu* row = makeMenuRow(buttons, dp(16), priority::kDialog);
    row->setTag(tags::kDialogButtons);
    _layout(makeLabel(message, dp(22), {.width = getBodySize().width, .align = TextAlignment::Left}), row);
    showCentered();
    return true;
}

void PromptDialog::_layout(Label* message, Menu* buttons) {
    const float below = heightOf(buttons) + dp(32);
    // A message area of at least 96 keeps short questions from looking cramped. The height is read
    // back below, so the message shrinks if the body came out lower than asked.
    setBodySize({getBodySize().width, below + std::max(heightOf(message), dp(96))});
    shrinkToFit(message, {0, getBodySize().height - below});
    addPinned(getBody(), message, Anchor::TopLeft);
    addPinned(getBody(), buttons, Anchor::BottomRight);
}

void PromptDialog::_answer(const Callback<>& target) {
    // Set before the target runs, so a second tap, or a target that leads back here, cannot answer
    // twice.
    if (std::exchange(m_bAnswered, true)) return;
    notify(target);
    dismiss();
}

}
