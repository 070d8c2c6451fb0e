/*
 * Lays an edit box over a socket and passes what is typed on to the socket's value. init builds
 * and places the box, and present fills it and starts the editing; from then on the delegate
 * callbacks lead. A change goes through _write, which redraws the block, and the box then takes
 * the block's new size. The return key and the end of the editing both go to _dismissSoon.
 */
#include "editor/values/inline/InputString.h"

#include "editor/EditorHost.h"
#include "editor/blocks/BlockStyle.h"
#include "editor/blocks/RenderLabelInput.h"
#include "engine/actions/Actions.h"
#include "widgets/layout/Layout.h"

namespace editor {

namespace {

// In points.
constexpr int kFontSize = 20;
constexpr int kPreferredExtraWidth = 16;

}

bool InputString::init(RenderLabelInput* socket) {
    // A null socket is refused, because size and position are read from it below.
    if (!InputBase::init(socket) || !socket) return false;

    const engine::Size size(static_cast<float>(socket->getBlockWidth()), static_cast<float>(socket->getBlockHeight()));
    m_pEditBox = engine::EditBox::create(size, makeFrame("common/input.png", size));
    m_pEditBox->setFontColor(colors::kBlack);
    m_pEditBox->setFont(RenderBlockConstants::getLabelFontFamily(), dp(kFontSize));
    m_pEditBox->setReturnType(engine::ReturnType::Done);
    m_pEditBox->setInputMode(engine::InputMode::SingleLine);
    m_pEditBox->setInputFlag(engine::InputFlag::Sensitive);
    addAt(this, m_pEditBox, Anchor::BottomLeft, {0, -heightOf(m_pEditBox) / 2});
    setPosition(socket->getBlockPosition());
    return true;
}

void InputString::present() {
    InputBase::present();
    // The box draws its text as a node, so the zoom of the canvas already applies to it.
    m_pEditBox->setFont(RenderBlockConstants::getLabelFontFamily(), dp(kFontSize));
    m_pEditBox->setText(m_pInput ? m_pInput->getValue().getString() : std::string());
    // Attached after the text is set, so that the first filling of the box does not come back as a
    // change.
    m_pEditBox->setDelegate(this);
    m_pEditBox->beginEditing();
}

void InputString::_write() {
    if (!m_pInput) return;
    const engine::Ref self = this;
    m_pInput->setValue(runtime::BlockValue(m_pEditBox->getText()));
    m_pInput->render();
    // No undo step, but the block grew or shrank: the editor's overview must show it so.
    EditorHost::current().scriptsRedrawn();
}

void InputString::editBoxTextChanged(engine::EditBox*, const std::string&) {
    // Must come first: the redraw gives the block the size that is read below.
    _write();
    if (!m_pInput) return;
    const float width = static_cast<float>(m_pInput->getBlockWidth());
    const float height = static_cast<float>(m_pInput->getBlockHeight());
    m_pEditBox->setContentSize({width, height});
    m_pEditBox->setPreferredSize({width + dp(kPreferredExtraWidth), height});
}

void InputString::editBoxReturn(engine::EditBox*) {
    _write();
    _dismissSoon();
}

void InputString::editBoxEditingDidEnd(engine::EditBox*) {
    _dismissSoon();
}

void InputString::_dismissSoon() {
    // The return key may be followed by the end of the editing. The second call finds the flag set
    // and stops here, so the closing is scheduled once.
    if (std::exchange(m_bClosing, true)) return;
    // The delay lets the edit box finish its callback before the field goes away.
    runAction(engine::act::after(kDismissDelay, this, &InputString::_dismissNow));
}

}
