#pragma once

#include "editor/values/inline/InputBase.h"
#include "engine/ui/EditBox.h"

namespace editor {

/// A one-line field over its socket. Each keystroke shows in the block at once; the field closes when the editing
/// ends, by the return key or by a touch elsewhere. Typing records no undo step.
class InputString : public InputBase, public engine::EditBoxDelegate {
public:
    static InputString* create(RenderLabelInput* socket) { return engine::create<InputString>(socket); }
    using InputBase::init;
    bool init(RenderLabelInput* socket);

    void present() override;
    engine::EditBox* getEditBox() const { return m_pEditBox; }

    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;

    static constexpr float kDismissDelay = 0.1f;

private:
    void _write();
    void _dismissSoon();
    void _dismissNow() { dismiss(); }

    engine::EditBox* m_pEditBox = nullptr;
    bool m_bClosing = false;
};

}
