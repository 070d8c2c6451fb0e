/*
 * Passes the host's typing to the field in `m_pReceiver`, and the field's wishes to the host in
 * `m_pHost`; without a host, the clipboard is a string kept here.
 */
#include "engine/input/TextInput.h"

#include "engine/core/Immortal.h"

namespace engine {

TextInput* TextInput::sharedInstance() {
    return &immortal<TextInput>();
}

void TextInput::insertText(std::string_view text) {
    if (const Ref<TextReceiver> receiver = m_pReceiver.lock()) receiver->insertText(text);
}

void TextInput::setComposition(std::string_view text) {
    if (const Ref<TextReceiver> receiver = m_pReceiver.lock()) receiver->setComposition(text);
}

void TextInput::perform(EditCommand command, bool selecting) {
    if (const Ref<TextReceiver> receiver = m_pReceiver.lock()) receiver->perform(command, selecting);
}

void TextInput::attach(TextReceiver* receiver, const KeyboardOptions& options) {
    // The old field must leave before the new one is stored, since `perform` goes to whichever is
    // stored. Attaching the same field again only restarts the host with the new options.
    if (m_pReceiver != receiver) perform(EditCommand::Leave);
    m_pReceiver = receiver;
    if (m_pHost) m_pHost->startTextInput(options);
}

void TextInput::detach(const TextReceiver* receiver) {
    // A field that was already replaced may detach late; that must not end its successor's
    // editing.
    if (m_pReceiver && m_pReceiver != receiver) return;
    m_pReceiver.reset();
    if (m_pHost) m_pHost->stopTextInput();
}

void TextInput::setCaretRect(const Rect& rect) {
    if (m_pHost) m_pHost->setCaretRect(rect);
}

std::string TextInput::getClipboardText() const {
    return m_pHost ? m_pHost->getClipboardText() : m_sClipboard;
}

void TextInput::setClipboardText(std::string_view text) {
    if (m_pHost) {
        m_pHost->setClipboardText(text);
    } else {
        m_sClipboard = text;
    }
}

}
