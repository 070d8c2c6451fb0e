/*
 * Builds a dialog with one text field, a hidden error label and a confirm button, and keeps it
 * open until the validator accepts the name. `submit` passes the field's text to the validator: an
 * empty answer dismisses the dialog, and other text is shown as the error. Showing an error runs
 * `layout` again, since the label's height decides how tall the body must be. Typing hides the
 * error without another layout.
 */
#include "widgets/dialogs/NameEditor.h"

#include "widgets/buttons/SystemButton.h"

using namespace engine;

namespace editor {

namespace {

constexpr float kMarginPoints = 25;

std::string textOr(std::string_view text, std::string_view key) {
    return text.empty() ? tr(key) : std::string(text);
}

}

bool NameEditor::init(std::string_view name, std::string_view title, std::string_view buttonText) {
    const DialogOptions options{.title = textOr(title, "TEXT_PROJECTS_EDIT_PROJECT_NAME"), .padding = 10, .clip = true};
    if (!Dialog::init(dpSize(400, 300), options)) return false;

    _addField(name);
    _initErrorLabel();
    auto* confirm =
        SystemButton::create(SystemButtonType::Primary, textOr(buttonText, "TEXT_PROJECTS_EDIT_PROJECT_NAME_CHANGE"),
                             weakCall(this, &NameEditor::submit));
    m_pButtons = makeMenuRow({confirm}, 0, priority::kDialog);
    addChild(m_pButtons, depth::kContent, tags::kDialogButtons);

    layout();
    showCentered();
    return true;
}

// Has to run before `_initErrorLabel`, which takes its wrapping width from the field.
void NameEditor::_addField(std::string_view name) {
    const Size size{getDialogSize().width - 2 * dp(kMarginPoints), dp(50)};
    m_pField = EditBox::create(size, makeFrame("parentgate/input.png", size));
    m_pField->setFont(fonts::kPlain, dp(28));
    m_pField->setFontColor(colors::kBlack);
    m_pField->setInputMode(InputMode::SingleLine);
    m_pField->setInputFlag(InputFlag::Sensitive);
    m_pField->setReturnType(ReturnType::Done);
    m_pField->setText(name);
    m_pField->setTouchPriority(priority::kDialog);
    // Set after the text, so the first text cannot reach `editBoxTextChanged` while `m_pError` is
    // still null.
    m_pField->setDelegate(this);
    addChild(m_pField);
}

void NameEditor::_initErrorLabel() {
    m_pError = makeLabel(
        {}, dp(16),
        {.color = colors::kSun, .font = fonts::kPlain, .width = widthOf(m_pField), .align = TextAlignment::Left});
    m_pError->setVisible(false);
    addChild(m_pError);
}

/// The error stands in the margin above the field, which grows if it must.
void NameEditor::layout() {
    // Stacks upwards from the bottom margin. With buttons and a field each 50 high and dp of 1,
    // the field starts at 25 + 50 + 20 = 95 and the error at 147. A 16 high error fits in the 23
    // left above it, while one of 40 makes the body 17 taller.
    const float margin = dp(kMarginPoints);
    const float fieldBottom = margin + heightOf(m_pButtons) + dp(20);
    const float errorBottom = fieldBottom + heightOf(m_pField) + dp(2);
    setBodySize({std::max(widthOf(m_pField), widthOf(m_pButtons)) + 2 * margin,
                 errorBottom + std::max(margin - dp(2), heightOf(m_pError))});

    pin(m_pButtons, getBodySize(), Anchor::BottomRight, {margin, margin});
    place(m_pField, Anchor::BottomLeft, {margin, fieldBottom});
    place(m_pError, Anchor::BottomLeft, {margin, errorBottom});
}

// The field and the menu hold priorities of their own, so both must follow the dialog's.
void NameEditor::setCustomTouchPriority(int priority) {
    Dialog::setCustomTouchPriority(priority);
    m_pField->setTouchPriority(priority);
    m_pButtons->setTouchPriority(priority);
}

void NameEditor::submit(Node* sender) {
    // The flag is cleared only after an error. Once a name is accepted it stays set, and further
    // taps do nothing while the dialog closes.
    if (std::exchange(m_bSubmitting, true)) return;

    // The validator is the owner's code and may drop the dialog, so this reference keeps it alive
    // until the method ends.
    const Ref<NameEditor> held = this;
    const std::string error = m_validator ? m_validator({m_pField->getText()}) : std::string();
    if (error.empty()) return dismiss(sender);

    _showError(error);
    m_bSubmitting = false;
}

void NameEditor::_showError(std::string_view error) {
    // The text must be in place before `layout` measures the label.
    m_pError->setString(error);
    m_pError->setVisible(true);
    layout();
    shake();
}

}
