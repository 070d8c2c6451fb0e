/*
 * Tracks the one open inline editor by a weak reference, so that opening another can close it
 * first.
 */
#include "editor/values/inline/InputBase.h"

#include "editor/blocks/RenderLabelInput.h"

namespace editor {

bool InputBase::init(RenderLabelInput* socket) {
    if (!Layer::init()) return false;
    m_pInput = socket;
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

void InputBase::present() {
    m_pCurrentEditor = this;
}

void InputBase::dismiss() {
    // Leaving the parent may drop the last other reference, and members are still written
    // afterwards. A second call finds no socket and removes nothing.
    const engine::Ref self = this;
    if (m_pInput) {
        removeFromParent();
        m_pInput = nullptr;
    }
    m_pCurrentEditor = nullptr;
}

void InputBase::dismissCurrentEditor() {
    if (const engine::Ref<InputBase> current = m_pCurrentEditor.lock()) current->dismiss();
}

}
